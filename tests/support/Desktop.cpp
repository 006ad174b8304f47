/*
 * Runs a program on a virtual X display, sends it input through xdotool and reads the results from
 * its database. The display, the window manager and the programs started share one environment,
 * which points them at the temporary home. Each look at the store opens the database anew and
 * read-only, so it shows what has been written by then and not what the program still holds in
 * memory.
 */
#include "support/Desktop.h"

#include "state/AppState.h"
#include "support/Wait.h"

namespace penvar {

Desktop::Desktop()
    : m_display("Xvfb", {"-displayfd", "1", "-screen", "0", "1440x900x24", "-nolisten", "tcp", "-noreset"})
{
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.path());
    // Xvfb picks a free display number itself and prints it on standard output, so this must be
    // read before anything that needs a display starts.
    environment.insert("DISPLAY", ":" + m_display.nextLine());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    m_windowManager.emplace("openbox", QStringList{"--sm-disable", "--startup", "echo ready"}, environment);
    // Openbox runs the startup command once it is up, so no program is launched before windows are
    // managed.
    while (m_windowManager->nextLine() != "ready") {
    }
}

std::unique_ptr<ChildProcess> Desktop::start(
    const QStringList& arguments, const QString& program, std::chrono::milliseconds patience)
{
    auto process = launch(arguments, program);
    const QString id = QString::number(process->processId());
    // The process ID is compared because another window may hold the focus. A program that hands
    // over to a different process therefore never matches, and runs into the exception.
    if (!waitUntil([&] { return xdotool({"getwindowfocus", "getwindowpid"}) == id; }, patience))
        throw std::runtime_error("no window appears: " + process->readAllStandardError().toStdString());
    return process;
}

std::unique_ptr<ChildProcess> Desktop::launch(const QStringList& arguments, const QString& program)
{
    return std::make_unique<ChildProcess>(program, arguments, environment);
}

void Desktop::press(const QString& keys)
{
    xdotool({"key", keys});
}

void Desktop::type(const QString& text)
{
    // The dashes end the options, so that text such as "-5" is typed and not parsed.
    xdotool({"type", "--", text});
}

void Desktop::click(QPoint position)
{
    const QString window = xdotool({"getactivewindow"});
    xdotool(
        {"mousemove", "--window", window, QString::number(position.x()), QString::number(position.y()), "click", "1"});
}

QString Desktop::xdotool(const QStringList& arguments)
{
    ChildProcess tool("xdotool", arguments, environment);
    tool.result();
    return tool.readAll().trimmed();
}

QString Desktop::storePath() const
{
    return AppState::storePath(home.filePath(".local/share/Penvar"));
}

QList<Note> Desktop::storedNotes() const
{
    // A store that cannot be read looks the same as one without notes.
    return Database(storePath(), Database::Mode::readOnly).loadNotes().value_or(QList<Note>());
}

QJsonValue Desktop::storedSetting(const QString& key) const
{
    const QString record = Database(storePath(), Database::Mode::readOnly).meta(MetaKey::settings).value_or("");
    return QJsonDocument::fromJson(record.toUtf8()).object().value(key);
}

bool Desktop::storesNote(const QString& title) const
{
    return std::ranges::count(storedNotes(), title, &Note::title) == 1;
}

QString Desktop::selectedNoteTitle() const
{
    const QList<Note> notes = storedNotes();
    const auto selected = std::ranges::find(notes, storedSetting("selectedNoteID").toString(), &Note::id);
    return selected == notes.end() ? QString() : selected->title;
}

} // namespace penvar
