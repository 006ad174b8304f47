#include "ui/kit/ModalWindow.h"

#include "ui/kit/BackgroundDrag.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Panel.h"
#include "ui/kit/Shapes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

namespace penvar {

namespace {

constexpr qreal corner = 12;
constexpr auto isDefaultProperty = "isDefaultButton";

/// Dims a window that takes no input, which also sets the sheet off where windows have no shadow.
QWidget* scrimOver(QWidget* window)
{
    QWidget* scrim =
        shape(0, 0, {.fill = [] { return Color::faded(Qt::black, theme().isDark() ? 0.4 : 0.18); }}).widget();
    scrim->setParent(window);
    scrim->setGeometry(window->rect());
    onEvent(scrim, window, {QEvent::Resize}, [=](QEvent&) { scrim->setGeometry(window->rect()); });
    scrim->show();
    return scrim;
}

class ModalPanel : public Panel {
public:
    /// From the sheet up to the topmost alert.
    static inline QList<ModalPanel*> shown;
    /// The desktop's dialogs that are open, in the order in which they were opened.
    static inline QList<QPointer<QWidget>> adopted;
    static inline QPointer<QWidget> cover;
    /// What waits for the last modal window to close.
    static inline QList<std::pair<QPointer<QObject>, Action>> waiting;

    /// Queued, because a window that replaces the one closing opens right after it.
    static bool noneOpen()
    {
        adopted.removeAll(nullptr);
        return shown.isEmpty() && adopted.isEmpty();
    }

    /// Queued when the last has closed, so that what closing it does comes first.
    static void whenLastClosed()
    {
        if (noneOpen() && !waiting.isEmpty())
            QMetaObject::invokeMethod(qApp, &ModalPanel::runWaiting, Qt::QueuedConnection);
    }

    static void runWaiting()
    {
        if (!noneOpen())
            return;
        for (const auto& [context, action] : std::exchange(waiting, {})) {
            if (context)
                action();
        }
    }

    ModalPanel(QWidget* window, QWidget* owner, View content)
        : Panel(window, Qt::Dialog, content, corner)
        , m_scrim(scrimOver(window))
    {
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(window->windowTitle());
        moveByBackground(this);
        shown << this;
        // The content may read its owner, so it must not be painted or updated once more.
        connect(owner, &QObject::destroyed, this, [this] {
            stopObservers(this);
            close();
        });
        if (cover)
            connect(cover, &QObject::destroyed, this, &ModalPanel::appear);
        else
            appear();
    }

    ~ModalPanel() override { leave(); }

private:
    QPoint position(const QSize& size) const override
    {
        return parentWidget()->geometry().center() - QRect({}, size).center();
    }

    void appear()
    {
        open();
        activateWindow();
        focusFirstInput();
    }

    void focusFirstInput()
    {
        if (focusWidget())
            return;
        setFocus();
        for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
            if (next->testAttribute(Qt::WA_InputMethodEnabled) && next->isVisible() && next->isEnabled()) {
                next->setFocus();
                if (auto* line = qobject_cast<QLineEdit*>(next))
                    line->selectAll();
                return;
            }
        }
    }

    void leave()
    {
        delete m_scrim;
        const qsizetype index = shown.indexOf(this);
        if (index < 0)
            return;
        shown.remove(index);
        if (index < shown.size())
            shown[index]->close();
        whenLastClosed();
    }

    void closeEvent(QCloseEvent*) override { leave(); }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            Panel::keyPressEvent(event);
            return;
        }
        for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
            if (button->property(isDefaultProperty).toBool() && button->window() == this && button->isVisible())
                return button->click();
        }
    }

    QPointer<QWidget> m_scrim;
};

QWidget* mainWindowOf(QWidget* widget)
{
    QWidget* window = widget->window();
    return window->parentWidget() ? mainWindowOf(window->parentWidget()) : window;
}

} // namespace

void ModalWindow::closePopups()
{
    for (QWidget* popup = nullptr; (popup = QApplication::activePopupWidget()) && popup->close();) {
    }
}

void ModalWindow::present(QWidget* owner, View sheet)
{
    QWidget* window = mainWindowOf(owner);
    closePopups();
    if (!ModalPanel::shown.isEmpty())
        ModalPanel::shown.first()->close();
    // An owner inside the replaced sheet or a closed menu is about to go, and would take the new sheet with it.
    new ModalPanel(window, owner->window() == window ? owner : window, sheet);
}

void ModalWindow::presentOnTop(QWidget* owner, View alert)
{
    closePopups();
    QWidget* window = current() ? current() : mainWindowOf(owner);
    new ModalPanel(window, owner->window() == window ? owner : window, alert);
}

void ModalWindow::dismiss(const QWidget* inside)
{
    if (auto* panel = dynamic_cast<ModalPanel*>(inside->window()))
        panel->close();
}

void ModalWindow::waitBehind(QWidget* cover)
{
    ModalPanel::cover = cover;
}

void ModalWindow::adopt(QWidget* dialog)
{
    ModalPanel::adopted.append(dialog);
    const auto forget = [dialog](QEvent&) {
        ModalPanel::adopted.removeAll(dialog);
        ModalPanel::whenLastClosed();
    };
    onEvent(dialog, dialog, {QEvent::Hide}, forget);
    // Destroyed unseen, it is not hidden.
    QObject::connect(dialog, &QObject::destroyed, qApp, ModalPanel::whenLastClosed);
}

void ModalWindow::whenNoneOpen(QObject* context, Action action)
{
    if (ModalPanel::noneOpen())
        action();
    else
        ModalPanel::waiting.append({context, std::move(action)});
}

QWidget* ModalWindow::current()
{
    // Nothing opens a sheet over a dialog of the desktop, which takes the input from the sheet that it is opened from.
    ModalPanel::noneOpen();
    if (!ModalPanel::adopted.isEmpty())
        return ModalPanel::adopted.last();
    return ModalPanel::shown.isEmpty() ? nullptr : ModalPanel::shown.last();
}

View ModalWindow::defaultButton(View button)
{
    button.widget()->setProperty(isDefaultProperty, true);
    return button;
}

} // namespace penvar
