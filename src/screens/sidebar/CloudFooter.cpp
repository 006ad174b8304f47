/*
 * Shows the cloud account at the foot of the sidebar: a chip with picture, name and status, and
 * below it the storage used. Everything shown is worked out from the state whenever it is read, so
 * the footer stores no account data itself. The chip opens the sign-in sheet or the account menu,
 * depending on whether the state has an address. The menu's actions open further windows or call
 * the state, whose changes then come back through the same bindings.
 */
#include "screens/sidebar/CloudFooter.h"

#include "platform/Dates.h"
#include "platform/FileLimits.h"
#include "screens/settings/CloudAccountSheet.h"
#include "screens/settings/ProfileSheet.h"
#include "state/AppState.h"
#include "ui/kit/Alert.h"
#include "ui/kit/FileDialog.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Popover.h"

#include <QImageReader>
#include <QPointer>

namespace penvar {

namespace {

constexpr int avatarEdge = 34;
constexpr qreal avatarRadius = 10;
constexpr char16_t cloudGlyph = 0xE2BD;
constexpr char16_t cloudDoneGlyph = 0xE2BF;
constexpr qreal nearlyFull = 0.9;

/// Fills the square, cutting off what is left over of the longer side.
void paintPicture(QPainter& painter, const QWidget& self, const QImage& picture)
{
    const qreal ratio = self.devicePixelRatio();
    // Scaled to device pixels to stay sharp. At a ratio of 2 the square of 34 needs 68, so a
    // picture of 300 by 200 becomes 102 by 68.
    const QImage scaled = picture.scaled(self.size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // In the widget's units that picture is 51 by 34, so the offset is 17 - 25.5 = -8.5 across and
    // 0 down, which cuts the same amount off both sides. `QRectF` is used because the centre of a
    // `QRect` is rounded to whole pixels.
    const QPointF offset = QRectF(self.rect()).center() - QRectF(scaled.rect()).center() / ratio;
    QBrush brush(scaled);
    // The scale applies to the brush before the translation, so the offset is in the widget's
    // units and must not be multiplied by the ratio.
    brush.setTransform(QTransform::fromTranslate(offset.x(), offset.y()).scale(1 / ratio, 1 / ratio));
    paintPlate(painter, self.rect(), avatarRadius, brush);
}

QString megabytes(qint64 bytes)
{
    // Divided as a double to keep the fraction: 1572864 bytes give "1.5".
    return QString::number(double(bytes) / (1 << 20), 'f', 1);
}

QString pictureFilter()
{
    QStringList patterns;
    // Gives a filter such as "Images (*.png *.jpg)", with the formats that Qt can read on this
    // system.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns += "*." + format;
    return loc("Bilder", "Images") + " (" + patterns.join(' ') + ')';
}

// The path is taken by value because it is needed again after the wait, when the caller's string
// may be gone. The footer may be gone by then too, in which case a failure is not shown.
QCoro::Task<> changePicture(AppState& state, QPointer<QWidget> footer, QString path)
{
    const AttachmentResult result = co_await state.setProfilePicture(path);
    const auto failure = failureText(result, path, FileLimits::picture);
    if (failure && footer)
        alert(footer, {"Profilbild", "Profile picture"}, *failure);
}

} // namespace

CloudFooter::CloudFooter(AppState& state)
    : m_state(state)
{
    // Decided at the click, so the same chip serves both before and after signing in.
    const auto open = [this] {
        if (isSignedIn())
            showAccountMenu();
        else
            ModalWindow::present(this, new CloudAccountSheet(m_state));
    };
    column({.spacing = 10, .align = Align::fill}, button(accountChip(), open).name("accountChip").as(m_chip),
        storageLine().visible([this] { return isSignedIn() && m_state.cloudLimit() > 0; }))
        .attachTo(this);
    // A change of the address means another account or none, so the account's details have to be
    // fetched again.
    watch(
        this, [this] { return m_state.cloudEmail(); }, [this](const auto&) { m_state.refreshCloudAccount(); });
}

bool CloudFooter::isSignedIn() const
{
    return m_state.cloudEmail().has_value();
}

QString CloudFooter::displayName() const
{
    if (!isSignedIn())
        return loc("Anmelden", "Sign in");
    // Each part is trimmed and then the whole, so an empty last name leaves "Ada" and not "Ada "
    // with a blank. If both are empty, the name is empty and the address stands in for it.
    const QString name = Text::trimBlanks(
        Text::trimBlanks(m_state.profileFirstName()) + ' ' + Text::trimBlanks(m_state.profileLastName()));
    return name.isEmpty() ? *m_state.cloudEmail() : name;
}

QString CloudFooter::subtitle() const
{
    if (!isSignedIn())
        return "Penvar Cloud";
    // A locked device sends nothing, however its syncs end.
    if (m_state.e2eeState() == E2EEState::locked)
        return loc(AppState::lockedDevice());
    // The order sets the priority: the first condition that holds gives the text. A failure hides
    // everything below it, and whatever waits for the user or for room comes before the ordinary
    // progress of a sync.
    const DAVSyncStatus& status = m_state.cloudStatus();
    if (status.state == DAVSyncStatus::State::failed)
        return loc("Sync-Fehler", "Sync error");
    if (m_state.awaitsEncryptionChoice())
        return loc("Verschlüsselung wählen", "Choose encryption");
    if (m_state.cloudFileWaitsForRoom())
        return loc("Datei wartet auf Platz", "File waits for room");
    // Neither "syncing" nor "synced" would tell that a change still waits.
    if (m_state.cloudChangesWaiting())
        return loc("Noch nicht gesendet", "Not sent yet");
    if (status.state == DAVSyncStatus::State::syncing)
        return loc("Synchronisiert …", "Syncing …");
    if (status.lastSync)
        return loc("Synchronisiert · ", "Synced · ") + Dates::local(*status.lastSync).toString("HH:mm");
    // Reached only before the first sync. An address without a scheme has no host for `QUrl`, and
    // is then shown as it stands.
    const QString host = QUrl(m_state.cloudBaseURL()).host();
    return host.isEmpty() ? m_state.cloudBaseURL() : host;
}

View CloudFooter::accountChip()
{
    return row({.spacing = 10}, avatar(),
        column({.spacing = 1}, label([this] { return displayName(); }).font(Fonts::text, 13, QFont::DemiBold),
            // The lock's text, as the settings give it, takes two lines at the column's usual width.
            label([this] { return subtitle(); })
                .font(Fonts::mono, 10)
                .color(&Theme::textMute)
                .wrap(2)
                .elide(Qt::ElideMiddle))
            .fillWidth(),
        Sym([this] { return isSignedIn() ? "ellipsis" : "chevron.right"; }, 10, &Theme::textMute));
}

View CloudFooter::avatar()
{
    return drawing({avatarEdge, avatarEdge}, [this](QPainter& painter, const QWidget& self) {
        // The glyph stands in only while there is no picture, and tells by its shape whether
        // someone is signed in.
        if (const QImage& picture = m_state.avatarImage(); !picture.isNull()) {
            paintPicture(painter, self, picture);
        } else {
            paintPlate(painter, self.rect(), avatarRadius, theme().surface2);
            MI::paintGlyph(painter, self.rect(), isSignedIn() ? cloudDoneGlyph : cloudGlyph, 18, theme().cyan);
        }
    }).size(avatarEdge, avatarEdge);
}

View CloudFooter::storageLine()
{
    const auto share = [this] {
        // The limit is raised to at least 1 so that an unknown limit of 0 does not divide by zero,
        // and the share stops at 1 when more is used than allowed.
        return std::min(1.0, double(m_state.cloudUsed()) / std::max<qint64>(m_state.cloudLimit(), 1));
    };
    const auto paintBar = [share](QPainter& painter, const QWidget& self) {
        constexpr qreal stub = 2;
        paintPlate(painter, self.rect(), capsule, theme().surface2);
        // At least 2 wide, so that the bar shows even when nothing is stored. With 950 of 1000
        // used the share is 0.95 and the bar takes the danger colour; at exactly 0.9 it still has
        // the gradient.
        paintPlate(painter, QRectF(0, 0, std::max(stub, self.width() * share()), self.height()), capsule,
            share() > nearlyFull ? Theme::danger : theme().gradient);
    };
    const auto figures = [this] {
        return megabytes(m_state.cloudUsed()) + " / " + megabytes(m_state.cloudLimit()) + " MB";
    };
    return column({.spacing = 5, .align = Align::fill}, drawing({0, 4}, paintBar).fillWidth(),
        label(figures).font(Fonts::mono, 10).color(&Theme::textMute));
}

void CloudFooter::showAccountMenu()
{
    using UltrabeamMenu::row;
    // Inside this function `row` is the menu's row, as the using declaration hides the kit's
    // function of that name. The titles are looked up at each opening, so they follow a change of
    // language.
    const View menu = column({.spacing = 2, .padding = 6, .align = Align::fill},
        row({.title = loc("Profil bearbeiten", "Edit profile"),
            .icon = "person.text.rectangle",
            .action = [this] { ModalWindow::present(this, new ProfileSheet(m_state)); }}),
        row({.title = loc("Profilbild ändern", "Change picture"),
            .icon = "photo.circle",
            .action = [this] { pickProfilePicture(); }}),
        row({.title = loc("Jetzt synchronisieren", "Sync now"),
            .icon = "arrow.triangle.2.circlepath",
            .action = [this] { m_state.syncCloud(); }}),
        divider().padding(0, 3),
        row({.title = loc("Abmelden", "Sign out"),
            .icon = "rectangle.portrait.and.arrow.right",
            .destructive = true,
            .action = [this] { m_state.logoutCloud(); }}));
    // Anchored to the chip, which the constructor stored in `m_chip`.
    Popover::show(m_chip, View(menu).background(&Theme::surface).width(230), Qt::TopEdge);
}

void CloudFooter::pickProfilePicture()
{
    // The callback passes the footer on as a guarded pointer, since setting the picture can
    // outlast it.
    FileDialog::open(this,
        {.title = loc("Profilbild", "Profile picture"),
            .filter = pictureFilter(),
            .confirmTitle = loc("Auswählen", "Choose")},
        [this](const QString& path) { changePicture(m_state, this, path); });
}

} // namespace penvar
