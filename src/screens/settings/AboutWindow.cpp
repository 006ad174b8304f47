#include "screens/settings/AboutWindow.h"

#include "platform/Product.h"
#include "screens/settings/AboutParts.h"
#include "ui/kit/BackgroundDrag.h"
#include "ui/kit/Kit.h"

#include <QDialog>

namespace penvar {

namespace {

constexpr QSize aboutSize(400, 398);

View finePrint(Caption text)
{
    return label(std::move(text)).font(Fonts::mono, 9).tracking(1.8).upper().color(&Theme::textMute);
}

View versionPill()
{
    return label(QString("Version %1").arg(Product::version))
        .font(Fonts::mono, 11)
        .padding(14, 6)
        .plate({.radius = capsule, .fill = &Theme::surface2, .stroke = &Theme::border});
}

View header()
{
    return column({.spacing = 14, .padding = {0, 26, 0, 22}, .align = Align::center}, LogoMark(78),
        column({.spacing = 6, .align = Align::center},
            label(Product::name).font(Fonts::display, 30, QFont::ExtraBold).tracking(3).upper(),
            finePrint("Notizen · Aufgaben · Planer · Kalender")),
        versionPill(), finePrint({"Für Linux", "For Linux"}));
}

View linkRow()
{
    constexpr qreal size = 10;
    const auto separator = [] { return label("·").font(Fonts::mono, size).color(&Theme::textMute); };
    return row({.spacing = 7, .padding = {22, 14}, .justify = Align::center},
        textLink(Product::makerLine, size, Product::homePage), separator(),
        textLink({"Impressum", "Imprint"}, size, Product::imprintPage), separator(),
        textLink({"Datenschutz", "Privacy"}, size, Product::privacyPage));
}

/// Asks for a title bar with only the close button, and a fixed size. Openbox grants the fixed size, so its maximise
/// button does nothing, but by its own rule lets no window take away its minimise and maximise buttons.
class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* mainWindow)
        : QDialog(mainWindow, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(true);
        setWindowTitle(Product::name);
        View(new AboutView).attachTo(this);
        setFixedSize(aboutSize);
        moveByBackground(this);
    }
};

} // namespace

AboutView::AboutView()
{
    column({.spacing = 0, .align = Align::fill}, shape(0, 4, {.fill = &Theme::gradient}), header(), divider(),
        centered(MadeWithLoveChip()).padding(26, 22), spacer(), divider(), linkRow())
        .background(&Theme::canvas)
        .attachTo(this);
    setFixedSize(aboutSize);
}

void AboutWindow::show(QWidget* mainWindow)
{
    static QPointer<QWidget> window;
    if (!window || window->isHidden())
        window = new AboutDialog(mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace penvar
