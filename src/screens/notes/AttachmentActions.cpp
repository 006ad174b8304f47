/*
 * Carries out the two actions on attachments. Adding goes from a check of the account through the
 * file dialog to `upload`. Opening fetches the data, writes a private copy to the temporary folder
 * of the process and hands that to the launcher. Both wait in coroutines that may outlive this
 * object, so they touch its members after the wait only if it is still alive. Failures of both end
 * in `report`.
 */
#include "screens/notes/AttachmentActions.h"

#include "platform/FileLimits.h"
#include "platform/Files.h"
#include "platform/TemporaryFolder.h"
#include "state/AppState.h"
#include "ui/kit/Alert.h"
#include "ui/kit/FileDialog.h"
#include "ui/kit/ModalWindow.h"

#include <QCryptographicHash>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace penvar {

namespace {

bool isAttachable(const QMimeType& type)
{
    // The name of an OpenDocument text must end there, so `opendocument.text-template` does not
    // match. Whatever derives from plain text is let in by the second test.
    static const QRegularExpression kinds("^image/|^application/(pdf|rtf)$|opendocument\\.text$"
                                          "|spreadsheet|presentation|ms-excel|ms-powerpoint|apple\\.(numbers|keynote)");
    return kinds.match(type.name()).hasMatch() || type.inherits("text/plain");
}

QString attachableFilter()
{
    QStringList patterns;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (isAttachable(type))
            patterns << type.globPatterns();
    }
    // A name filter knows nothing but plain extensions.
    patterns = patterns.filter(QRegularExpression(R"(^\*\.[\w.+-]+$)"));
    return loc("Bilder und Dokumente", "Images and documents") + " (" + patterns.join(u' ') + ")";
}

/// Gives the path of the copy. The name and the id may come from another device, so neither gets to choose the place.
std::optional<QString> writePrivateCopy(const Attachment& attachment, const QByteArray& data)
{
    // Only what follows the last slash counts: `../../plan.pdf` becomes `plan.pdf`, and a name
    // that ends in a slash becomes empty and is refused below.
    const QString name = (attachment.filename.isEmpty() ? attachment.id : attachment.filename).section(u'/', -1);
    const TemporaryFolder& temporary = TemporaryFolder::ofProcess();
    // The id needs no such test, because only its hash, 40 hexadecimal digits, goes into the path.
    if (name.isEmpty() || name == "." || name == ".." || name.contains(QChar::Null) || !temporary.isValid())
        return std::nullopt;

    // A folder each, as two attachments can have the same name.
    const QString folder =
        temporary.filePath(QCryptographicHash::hash(attachment.id.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString path = folder + u'/' + name;
    return Files::makePrivateFolder(folder) && Files::write(path, data) ? std::optional(path) : std::nullopt;
}

} // namespace

AttachmentActions::AttachmentActions(AppState& state, QWidget* screen, Launcher launch)
    : m_state(state)
    , m_screen(screen)
    , m_launch(std::move(launch))
{
}

void AttachmentActions::attachFile(const QString& noteID)
{
    if (!m_state.cloudEmail() || !m_state.e2eeUnlocked()) {
        report({"Anhänge sind ein Pro-Feature — bitte in der Cloud anmelden und E2EE entsperren.",
            "Attachments are a Pro feature — sign in to the cloud and unlock E2EE."});
        return;
    }
    const FileDialog::Options options{.title = loc("Anhang hinzufügen", "Add attachment"),
        .filter = attachableFilter(),
        .confirmTitle = loc("Anhängen", "Attach")};
    // The id is copied, so the file goes to the note for which the dialog was opened, even if
    // another has been selected since.
    FileDialog::open(m_screen, options, [this, noteID](const QString& path) { upload(path, noteID); });
}

// The parameters are taken by value, as a reference could dangle by the time the coroutine
// resumes.
QCoro::Task<> AttachmentActions::upload(QString path, QString noteID)
{
    // Becomes null when this object is destroyed during the wait. The upload itself does not
    // depend on it.
    const QPointer alive(this);
    const AttachmentResult result = co_await m_state.addAttachment(path, noteID);
    if (const auto failure = failureText(result, path, FileLimits::attachment); failure && alive)
        report(*failure);
}

QCoro::Task<> AttachmentActions::open(Attachment attachment)
{
    const QPointer alive(this);
    // Copied before the wait, because `m_launch` goes with this object while the file is still to
    // be opened.
    const Launcher launch = m_launch;
    const std::optional<QByteArray> data = co_await m_state.attachmentData(attachment.id);
    const auto path = data ? writePrivateCopy(attachment, *data) : std::nullopt;
    // Without data there is no path, and without a path nothing is launched, so each of these
    // failures leads to the same message.
    const bool opened = path && launch(QUrl::fromLocalFile(*path));
    if (!opened && alive)
        report({"Der Anhang konnte nicht geöffnet werden.", "Could not open the attachment."});
}

void AttachmentActions::report(const Wording& message)
{
    // Set before the test, so that an alert that is still visible takes on the new message and no
    // second one opens.
    m_message = message;
    if (m_alert && m_alert->isVisible())
        return;
    alert(m_screen, {"Anhang", "Attachment"}, m_message);
    // Has to follow at once, while the current window is the alert just opened. The pointer clears
    // itself when that window is deleted.
    m_alert = ModalWindow::current();
}

} // namespace penvar
