/*
 * Shows the notes screen in a window and reaches its list, editor and menus through the support
 * helpers, so that tests act by clicks and names as a user does.
 */
#pragma once

#include "screens/notes/NoteList.h"
#include "screens/notes/NotesView.h"
#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/editor/SourceEditor.h"

namespace penvar {

/// The notes screen over the first-run notes, with the first of them open.
struct NotesFixture : testing::Test {
    static NoteList* list() { return Ui::find<NoteList>("noteList"); }
    static SourceEditor* editor() { return Ui::find<SourceEditor>("sourceEditor"); }

    static void clickCard(const QString& id) { Ui::click(list()->viewport(), list()->cardRect(id).center()); }

    static void chooseFromCardMenu(const QString& id, const QString& title)
    {
        Ui::rightClick(list()->viewport(), list()->cardRect(id).center());
        Ui::click(title);
    }

    static void chooseFromActions(const QString& title)
    {
        Ui::click("noteActions");
        Ui::click(title);
    }

    Note note(const QString& id) { return app->notes.row(id).value().note; }

    // The order of these members matters: the ids are read from the state and the window is built
    // on it, and on destruction the window goes first.
    TestState app;
    // A snapshot from the start: notes added or removed by a test do not change it.
    const QStringList ids = app->notes.ids();
    std::unique_ptr<QWidget> window = Ui::show(new NotesView(app.state()), {1100, 760});
};

} // namespace penvar
