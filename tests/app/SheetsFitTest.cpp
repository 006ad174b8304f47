/*
 * Opens the application's sheets, menus, popovers and alerts one after another in a real window
 * and measures whether their contents fit. For each one the test brings it to the front, check
 * finds it, and cutOff compares every laid-out widget with the room of its parent. The walk is one
 * long test because its steps build on each other: accounts are signed in, locked and unlocked
 * along the way. It runs once for each combination of language, skin and appearance, and can save
 * a picture at every stop.
 */
#include "app/MainWindow.h"
#include "app/QuietMoment.h"
#include "caldav/Recurrence.h"
#include "platform/Dates.h"
#include "screens/calendar/EventEditor.h"
#include "screens/planner/PlannerEventEditor.h"
#include "screens/settings/AboutWindow.h"
#include "screens/settings/AddAccountSheet.h"
#include "screens/settings/CloudAccountSheet.h"
#include "screens/settings/E2EESheets.h"
#include "screens/settings/ProfileSheet.h"
#include "screens/sidebar/NotebookEditSheet.h"
#include "screens/tasks/TodoEditor.h"
#include "support/CloudUiFixture.h"
#include "support/ScriptedServer.h"
#include "tools/Snapshot.h"
#include "ui/editor/InsertDialogs.h"
#include "ui/kit/Label.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Popover.h"

#include <QAbstractScrollArea>
#include <QApplication>

namespace penvar {
namespace {

/// A label by its text, anything else by its name or else by the first text in it.
QString nameOf(const QWidget* widget)
{
    if (const auto* label = dynamic_cast<const Label*>(widget))
        return "label “" + label->text() + "”";
    // The object name comes first, as it is what the tests look widgets up by.
    QString name = widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
    for (const QWidget* child : widget->findChildren<QWidget*>()) {
        // Once a label has given the name, it is no longer empty and later labels are passed over.
        if (const auto* label = dynamic_cast<const Label*>(child); name.isEmpty() && label)
            name = "with “" + label->text() + "”";
    }
    return widget->metaObject()->className() + (name.isEmpty() ? QString() : " " + name);
}

/// What of a window's visible content sticks out of the room that its layout gives it, or shows less of its text
/// than it has. A scrolled area may hold more than it shows, but not more than its width.
QStringList cutOff(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const QWidget* parent = widget->parentWidget();
        // Only widgets that a layout manages are judged. Those placed by hand, such as overlays,
        // have no room assigned, and windows of their own are measured separately. isVisibleTo
        // ignores whether the window itself is on show.
        if (!widget->isVisibleTo(window) || widget->isWindow() || !parent->layout()
            || parent->layout()->indexOf(widget) < 0)
            continue;
        // Both rectangles are in the parent's coordinates, so they can be compared directly.
        const QRect room = parent->layout()->contentsRect();
        const QRect place = widget->geometry();
        // In a scroll area the content's parent is the viewport and the area comes one level above
        // it, so the test looks at the grandparent of the widgets inside the content.
        const bool scrolls = dynamic_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (scrolls ? place.left() < room.left() || place.right() > room.right() : !room.contains(place))
            faults += nameOf(widget) + " lies outside the room of " + nameOf(parent);
        if (const auto* label = dynamic_cast<const Label*>(widget)) {
            // A wrapping label may be narrower than its size hint, so its height at the present
            // width decides. A single line is judged by its width: 90 where the hint says 120 is
            // cut short.
            const bool wholly = label->hasHeightForWidth() ? label->height() >= label->heightForWidth(label->width())
                                                           : label->width() >= label->sizeHint().width();
            if (!wholly)
                faults += nameOf(widget) + " is cut short";
        }
    }
    // Applies to windows that have another window as parent. The main window has none and skips
    // this.
    if (const QWidget* main = window->parentWidget();
        main && main->isWindow() && !main->geometry().contains(window->geometry()))
        faults += "the window is larger than the main window";
    return faults;
}

// One combination of settings that the whole walk is run with.
struct Look {
    AppLanguage language;
    Skin skin;
    Appearance appearance;
};

/// Device `b` in the real window at its default size, on an encrypted account, with calendars to edit.
/// The error line of the sheet in front says that https:// was tried.
bool showsHttpsTried()
{
    // With no error on show the list of parts is empty and the answer is false, so waitUntil can
    // go on polling.
    const QWidget* error = Ui::lookUp("error");
    const QList<QWidget*> parts = error ? error->findChildren<QWidget*>() : QList<QWidget*>();
    return std::ranges::any_of(parts, [](const QWidget* part) { return part->accessibleName().contains("https://"); });
}

// Each instance covers one look. The look is applied in the constructor, and check puts it into
// the picture's file name so that runs do not overwrite each other.
class EverySheet : public CloudUiFixture, public testing::WithParamInterface<Look> {
protected:
    // Members are initialised before this body runs, so the window is already open and has to
    // follow the language, the skin and the appearance as they change.
    EverySheet()
    {
        a.signIn();
        a.encrypt();
        Snapshot::injectDemoCalendars(b.state());
        b->language = GetParam().language;
        b->skin = GetParam().skin;
        b->appearance = GetParam().appearance;
        // The sheets follow each other far quicker than a person types, and a sign-in's follow-up would wait.
        QuietMoment::pause = {};
    }

    // The pause is shared by the process, so it is given a value again for the tests that follow.
    ~EverySheet() override { QuietMoment::pause = std::chrono::seconds(3); }

    /// Checks the sheet, the alert or the popover in front, and saves a picture of it where PENVAR_PICTURES says.
    void check(const QString& name)
    {
        // Layouts and newly opened windows need events to run before they can be measured.
        settle();
        // A popover or menu lies above a modal sheet, and a sheet above the window, so they are
        // asked for in that order.
        QWidget* front = QApplication::activePopupWidget();
        front = front ? front : ModalWindow::current();
        front = front ? front : QApplication::activeWindow();
        // A failure here leaves only this helper; the walk goes on with its next step.
        ASSERT_TRUE(front) << name.toStdString();
        EXPECT_EQ(cutOff(front), QStringList()) << name.toStdString();
        if (const QString folder = qEnvironmentVariable("PENVAR_PICTURES"); !folder.isEmpty()) {
            const Look look = GetParam();
            const QString file =
                QString("%1-%2-%3-%4.png")
                    .arg(rawValue(look.skin), rawValue(look.language), rawValue(look.appearance), name);
            front->grab().save(QDir(folder).filePath(file));
        }
    }

    void present(QWidget* sheet, const QString& name)
    {
        ModalWindow::present(window.get(), sheet);
        check(name);
    }

    void closeFront()
    {
        // One press closes one layer. With a popover open on a sheet, closeFront has to be called
        // twice.
        Ui::press(Qt::Key_Escape);
        settle();
    }

    const std::unique_ptr<QWidget> window = Ui::show(new MainWindow(b.state()), {1240, 820});
};

// The order matters throughout. The account is changed by each stage, and the sheets for unlocking
// or changing a passphrase are opened only once the device is in the state they are about.
TEST_P(EverySheet, FitsWithNothingCutOffOrOverlapping)
{
    // A separate account for the set-up sheet, since the constructor has already encrypted the one
    // that `a` uses.
    b.signIn("eve@penvar.example", false);
    present(new E2EESetupSheet(b.state()), "set-up");
    // The chip is part of the main window and not of the sheet in front, so check does not reach
    // it.
    EXPECT_EQ(cutOff(window->findChild<QWidget*>("accountChip")), QStringList());
    Ui::enter("password", CloudDevice::passphrase);
    Ui::enter("repetition", CloudDevice::passphrase);
    Ui::click("submit");
    // The same sheet has moved on to its next page, which has other contents to measure.
    check("set-up-recovery-key");
    closeFront();
    present(new ProfileSheet(b.state()), "profile");
    closeFront();
    // On a busy machine the sheet may take a moment longer to go.
    ASSERT_TRUE(waitUntil([] { return Ui::sees("accountChip"); }));
    Ui::click("accountChip");
    check("account-menu");
    closeFront();
    // Signs out so that the sign-in sheet starts without an account.
    b->logoutCloud();

    present(new CloudAccountSheet(b.state()), "sign-in");
    Ui::enter("email", CloudDevice::email);
    Ui::enter("password", "not the password");
    Ui::click("submit");
    ASSERT_TRUE(appears("error"));
    check("sign-in-failed");
    // Without a scheme https is tried, and this service speaks only http: the longest of the sheet's errors.
    const ScriptedServer plainHttp([](const HttpRequest&) { return ScriptedServer::answer(400); });
    // The address is changed while the sheet is open, for the next submit to use. authority() is
    // the host and port without the scheme, which leaves the sheet to choose one.
    qputenv("PENVAR_CLOUD_URL", plainHttp.url().authority().toUtf8());
    Ui::click("submit");
    ASSERT_TRUE(waitUntil([] { return showsHttpsTried(); }));
    check("sign-in-https-tried");
    // Back to the real service, which has to answer that the address is taken.
    qputenv("PENVAR_CLOUD_URL", cloud.url().toUtf8());
    Ui::click(loc("Registrieren", "Register"));
    Ui::enter("firstName", "Ada");
    Ui::enter("password", CloudDevice::password);
    Ui::enter("repetition", CloudDevice::password);
    Ui::click("submit");
    // The address typed before the switch to registering belongs to an existing account, so the
    // sheet offers to sign in instead.
    ASSERT_TRUE(appears("signInInstead"));
    check("register-taken");
    closeFront();

    // Signed in without the passphrase, the device still has to be unlocked, which the sheet is
    // for.
    b.signIn();
    present(new E2EEUnlockSheet(b.state()), "unlock");
    Ui::enter("password", "not the passphrase");
    Ui::click("submit");
    ASSERT_TRUE(appears("error"));
    check("unlock-failed");
    Ui::click(loc("Wiederherstellung", "Recovery key"));
    check("unlock-recovery-key");
    closeFront();
    // The attempt in the sheet failed on purpose, so the helper unlocks the device before the
    // passphrase can be changed.
    b.unlock();
    present(new E2EEChangeSheet(b.state()), "change-passphrase");
    closeFront();

    present(new AddAccountSheet(b.state()), "caldav-account");
    Ui::enter("server", "http://127.0.0.1:1");
    Ui::enter("username", "ada");
    Ui::enter("password", CloudDevice::password);
    Ui::click("submit");
    ASSERT_TRUE(appears("error"));
    check("caldav-account-failed");
    // The same for a calendar server.
    Ui::enter("server", plainHttp.url().authority());
    Ui::click("submit");
    ASSERT_TRUE(waitUntil([] { return showsHttpsTried(); }));
    check("caldav-account-https-tried");
    closeFront();
    // A week to either side of now, with repeating events expanded. The list is kept because an
    // iterator into it is used further down.
    const QList<CalEvent> events = b->expandedEvents({b->clock() - 7 * day, b->clock() + 7 * day});
    present(new EventEditor(b.state(), true, events.first()), "event-new");
    Ui::click("start");
    check("event-start");
    // The first call closes the popover for the start time, the second the editor.
    closeFront();
    closeFront();
    const auto occurrence = std::ranges::find_if(events, &CalEvent::isOccurrence);
    ASSERT_NE(occurrence, events.end());
    present(new EventEditor(b.state(), false, *occurrence), "event-occurrence");
    // An actual change is needed so that saving has something to ask about: this occurrence or the
    // whole series.
    Ui::enter("title", "Daily, später");
    Ui::click("save");
    check("event-occurrence-choice");
    closeFront();
    closeFront();
    // An hour later, the occurrence at 23:00 would fall on the next day and the one at 08:00 would not.
    const CalEvent twiceADay{.id = "twice",
        .calendarID = events.first().calendarID,
        .summary = "Daily",
        .start = Dates::at(Dates::localDate(b->clock()), {8, 0}),
        .end = Dates::at(Dates::localDate(b->clock()), {9, 0}),
        .rrule = "FREQ=DAILY;BYHOUR=8,23"};
    // The series has to be among the state's events before one of its occurrences is edited.
    b->calEvents = b->calEvents() + QList<CalEvent>{twiceADay};
    present(new EventEditor(b.state(), false, Series(twiceADay).occurrence(twiceADay.start)), "event-series");
    Ui::click("start");
    // Moves the start from 08:00 to 09:00. The popover is then closed alone, so the editor stays
    // open for saving.
    Ui::click("hourUp");
    closeFront();
    Ui::click("save");
    // Applied to the whole series the move cannot be expressed, so an error must appear and the
    // editor stay open.
    Ui::click(loc("Ganze Serie", "All events in the series"));
    ASSERT_TRUE(appears("error"));
    check("event-series-refused");
    closeFront();
    present(new TodoEditor(b.state(), false, b->todos().first()), "task");
    closeFront();
    present(new PlannerEventEditor(b.state(), false, b->events().first()), "planner-entry");
    closeFront();
    present(new NotebookEditSheet(b.state(), b->notebooks().first()), "notebook");
    Ui::click("color");
    check("notebook-color");
    // Closes the colour popover first and then the sheet.
    closeFront();
    closeFront();
    Ui::click("addNotebook");
    check("new-notebook");
    closeFront();
    b->raiseAlert({.title = loc("Nicht alles wurde übernommen", "Not everything was taken over"),
        .message = "/home/ada/.local/share/Penvar/notes/Eine Notiz mit einem recht langen Namen.md"});
    check("alert");
    closeFront();
    QStringList missing;
    // None of the files exists, so each adds a line to the report. With 80 long paths it has to
    // limit its height, or cutOff reports it as larger than the main window.
    for (int index = 0; index < 80; ++index)
        missing.append(
            QString("/home/ada/Dokumente/Notizen/Ein Entwurf mit einem recht langen Namen %1.md").arg(index));
    b->openFiles(missing);
    check("files-not-opened");
    closeFront();

    // The menus and the deletion below need a selected note on the notes screen.
    b->view = AppView::notes;
    b->selectedNoteID = note;
    // The object name of each button also serves as the name of its picture.
    for (const char* menu : {"noteActions", "createButton"}) {
        Ui::click(menu);
        check(menu);
        closeFront();
    }
    Ui::click("noteActions");
    Ui::click(loc("Notiz löschen", "Delete note"));
    check("delete-note");
    closeFront();
    // The row in the sidebar is found by the notebook's id, which is its object name.
    Ui::rightClick(Ui::find(b->notebooks().first().id));
    Ui::click(loc("Löschen", "Delete"));
    check("delete-notebook");
    closeFront();
    Popover::show(window.get(), new LinkDialog(b.state()));
    check("link");
    closeFront();
    Popover::show(window.get(), new ListDialog(b.state()));
    check("list");
    closeFront();
    // Its notebook deleted on another device while the sheet is open.
    const Notebook deleted = b->notebooks().last();
    present(new NotebookEditSheet(b.state(), deleted), "notebook");
    // Deletes the row in the database directly and reloads, so the open sheet still holds a
    // notebook that the state has lost. Saving must then end in a message that fits as well.
    ASSERT_TRUE(b->db.softDelete(Database::Table::notebooks, deleted.id));
    b->reloadContentFromDB();
    Ui::click("save");
    check("notebook-deleted");
    closeFront();
    AboutWindow::show(window.get());
    check("about");
}

// Two languages, two skins and two appearances make eight runs. The lambda is called on the spot
// to build the list, and the parentheses of ValuesIn keep its commas from splitting the macro's
// arguments.
INSTANTIATE_TEST_SUITE_P(BothLanguagesSkinsAndAppearances, EverySheet, testing::ValuesIn([] {
    std::vector<Look> looks;
    for (const AppLanguage language : {AppLanguage::de, AppLanguage::en})
        for (const Skin skin : {Skin::neon, Skin::macOS})
            for (const Appearance appearance : {Appearance::light, Appearance::dark})
                looks.push_back({language, skin, appearance});
    return looks;
}()));

} // namespace
} // namespace penvar
