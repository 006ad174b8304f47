/*
 * Shows a fixed-size window with the logo, the version, the chip and the links, and keeps at most
 * one of them on screen. The content is a plain widget; the panel around it adds the close button,
 * dragging by the background, and a place over the main window. A static pointer that clears
 * itself decides whether to build a new panel or bring the present one forward.
 */
#include "screens/settings/AboutWindow.h"

#include "platform/Product.h"
#include "screens/settings/AboutParts.h"
#include "ui/kit/BackgroundDrag.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Panel.h"

namespace penvar {

namespace {

// The content is fixed to this size, and the close button's place is worked out from it.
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
    // Makes a new label at each call, since one widget cannot stand at two places in the row.
    const auto separator = [] { return label("·").font(Fonts::mono, size).color(&Theme::textMute); };
    return row({.spacing = 7, .padding = {22, 14}, .justify = Align::center},
        textLink(Product::makerLine, size, Product::homePage), separator(),
        textLink({"Impressum", "Imprint"}, size, Product::imprintPage), separator(),
        textLink({"Datenschutz", "Privacy"}, size, Product::privacyPage));
}

constexpr qreal aboutCorner = 12;
constexpr int closeInset = 12;

/// A window whose only control is its close button, at a fixed size. The button is its own, in the top corner over
/// the content: window managers differ in what they let a window take off their title bar, and Openbox, for one,
/// keeps minimise and maximise whatever the window asks.
class AboutPanel : public Panel {
public:
    explicit AboutPanel(QWidget* mainWindow)
        : Panel(mainWindow, Qt::Dialog, new AboutView, aboutCorner)
    {
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(Product::name);
        QWidget* close = button(Sym("xmark", 12, onHover(&Theme::text, &Theme::textMute)), [this] { this->close(); })
                             .padding(6)
                             .accessibleName({"Schließen", "Close"})
                             .name("close")
                             .widget();
        // The button belongs to the panel and to no layout, so it has to be placed and shown by
        // hand: Qt hides a widget when it gets a new parent.
        close->setParent(this);
        // A button 24 wide would start at 400 - 12 - 24 = 364, which leaves 12 to the right edge,
        // the same as above it.
        close->setGeometry(QRect({}, close->sizeHint())
                               .translated(aboutSize.width() - closeInset - close->sizeHint().width(), closeInset));
        close->show();
        moveByBackground(this);
        open();
        activateWindow();
    }

private:
    QPoint position(const QSize& size) const override
    {
        // Centre on centre: over a main window of 1000 by 800 at (100, 50), a panel of 400 by 398
        // goes to (400, 251).
        return parentWidget()->geometry().center() - QRect({}, size).center();
    }
};

} // namespace

AboutView::AboutView()
{
    // The spacer takes the height left over, so the links stay at the bottom edge.
    column({.spacing = 0, .align = Align::fill}, shape(0, 4, {.fill = &Theme::gradient}), header(), divider(),
        centered(MadeWithLoveChip()).padding(26, 22), spacer(), divider(), linkRow())
        .background(&Theme::canvas)
        .attachTo(this);
    setFixedSize(aboutSize);
}

void AboutWindow::show(QWidget* mainWindow)
{
    // A QPointer turns null when its widget is deleted, so a window that is gone is not touched.
    static QPointer<QWidget> window;
    // Whether closing deleted the last window or only hid it, the next call builds a new one.
    // While one is showing, it is raised instead, and the main window passed in plays no part.
    if (!window || window->isHidden())
        window = new AboutPanel(mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace penvar
