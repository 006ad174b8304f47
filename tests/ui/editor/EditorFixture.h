#pragma once

#include "support/TestState.h"
#include "support/Ui.h"
#include "ui/editor/MarkdownToolbar.h"
#include "ui/editor/SourceEditor.h"
#include "ui/kit/Kit.h"

#include <gtest/gtest.h>

namespace penvar {

/// A window with the toolbar, the source editor and one more field, over the first-run notes.
class EditorFixture : public testing::Test, public TestState {
protected:
    void SetUp() override
    {
        editor = new SourceEditor(state());
        window = Ui::show(
            column({}, new MarkdownToolbar(state()), View(editor).expand(), textField(title).name("title")).widget());
        editor->setFocus();
    }

    /// Gives the open note a body from outside, as a sync does.
    void syncBody(const QString& body)
    {
        state().flushNotePersist();
        Note note = *state().selectedNote();
        note.body = body;
        ASSERT_TRUE(state().db.upsertNote(note, 0));
        state().reloadContentFromDB();
        settle();
    }

    QString body() { return state().selectedNote()->body; }
    QString otherNoteID() { return state().filteredNoteIDs().last(); }
    void undo() { Ui::press(Qt::Key_Z, Qt::ControlModifier); }

    Observed<QString> title;
    SourceEditor* editor = nullptr;
    std::unique_ptr<QWidget> window;
};

} // namespace penvar
