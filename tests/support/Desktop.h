#pragma once

#include "platform/TemporaryFolder.h"
#include "store/Database.h"
#include "support/ChildProcess.h"

namespace penvar {

/// A display of its own with a window manager and an empty home folder, on which the real program is driven from
/// outside. Input is sent without waiting for its effect, so await that in the store.
class Desktop {
public:
    Desktop();

    /// Starts the program, and waits until its window has the keyboard.
    std::unique_ptr<ChildProcess> start(const QStringList& arguments = {},
        const QString& program = ChildProcess::penvar(), std::chrono::milliseconds patience = std::chrono::seconds(30));
    /// Starts the program without waiting for anything.
    std::unique_ptr<ChildProcess> launch(
        const QStringList& arguments = {}, const QString& program = ChildProcess::penvar());

    /// Keys in xdotool's spelling: "ctrl+n", "Return".
    void press(const QString& keys);
    void type(const QString& text);
    /// At a position in the active window.
    void click(QPoint position);
    /// Gives what the command prints.
    QString xdotool(const QStringList& arguments);

    QString storePath() const;
    /// Both read the store as another program would.
    QList<Note> storedNotes() const;
    QJsonValue storedSetting(const QString& key) const;
    /// Whether the store holds exactly one note of that title.
    bool storesNote(const QString& title) const;
    /// The title of the note that the stored settings select, or nothing.
    QString selectedNoteTitle() const;

    TemporaryFolder home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    ChildProcess m_display;
    std::optional<ChildProcess> m_windowManager;
};

} // namespace penvar
