/*
 * Lays out the title bar, the sliding sidebar and the current screen, and turns changes in
 * AppState into what the window shows. A new view rebuilds the screen and fades it in, a new theme
 * is put in force, and the boss mode presents or dismisses the decoy. In the other direction it
 * reports its width to the state and arms the search field a moment after the window appears.
 */
#include "app/RootView.h"

#include "app/TitleBar.h"
#include "screens/calendar/CalendarView.h"
#include "screens/decoy/BossPresenter.h"
#include "screens/notes/NotesView.h"
#include "screens/planner/PlannerView.h"
#include "screens/settings/SettingsView.h"
#include "screens/sidebar/Sidebar.h"
#include "screens/tasks/TasksView.h"
#include "ui/kit/Kit.h"
#include "ui/kit/SlidingColumn.h"

#include <QVariantAnimation>

namespace penvar {

namespace {

/// Lets what `area` shows emerge from the canvas. A veil is far cheaper than an opacity effect on a whole screen.
void fadeIn(QWidget* area)
{
    // Created without a parent because the veil, which will own it, needs the pointer for its
    // painting first.
    auto* fade = new QVariantAnimation;
    QWidget* veil = drawing({}, [fade](QPainter& painter, const QWidget& self) {
        painter.setOpacity(fade->currentValue().toReal());
        painter.fillRect(self.rect(), theme().canvas);
    }).widget();
    veil->setParent(area);
    // Clicks reach the new screen while the veil is still fading.
    veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    veil->setGeometry(area->rect());
    veil->show();

    fade->setParent(veil);
    // The veil starts at 80 % canvas colour. With OutQuad most of it goes early: after 60 of the
    // 120 ms, three quarters of the way are done and the opacity is 0.2.
    fade->setStartValue(0.8);
    fade->setEndValue(0.0);
    fade->setDuration(120);
    fade->setEasingCurve(QEasingCurve::OutQuad);
    QObject::connect(fade, &QVariantAnimation::valueChanged, veil, qOverload<>(&QWidget::update));
    // Deleting the veil deletes the animation too, as its child. It has to be deferred, since the
    // animation is still emitting this signal.
    QObject::connect(fade, &QVariantAnimation::finished, veil, &QObject::deleteLater);
    fade->start();
}

SlidingColumn* sidebarColumn(AppState& state)
{
    return new SlidingColumn("sidebar", new Sidebar(state),
        {.hidden = [&state] { return state.navCollapsed() || state.autoHideNav(); },
            .width = state.sidebarWidth,
            .widths = {.least = 200, .most = 440, .standard = AppState::defaultSidebarWidth},
            .onCommit = [&state] { state.persistSettings(); }});
}

} // namespace

RootView::RootView(AppState& state)
    : m_state(state)
{
    watch(
        this, [&state] { return state.theme(); }, setTheme);

    const auto currentView = [&state] { return state.view(); };
    QWidget* content = rebuild(currentView, [this](AppView view) { return screen(view); }).expand().widget();
    column({.spacing = 0, .align = Align::fill}, new TitleBar(state), sidebarColumn(state)->beside(content))
        .background(&Theme::canvas)
        .attachTo(this);

    // The veil covers only the area that changes, so the title bar and the sidebar stay steady.
    onChange(this, currentView, [content] { fadeIn(content); });
    // Ownership is checked here as well as in the menu: for a user who is not the owner, a boss
    // mode that is on still ends in dismiss().
    onChange(this, Bound<bool>(state.bossMode), [this](bool wanted) {
        if (wanted && m_state.isOwner())
            BossPresenter::present(m_state, window());
        else
            BossPresenter::dismiss();
    });
}

View RootView::screen(AppView view)
{
    // There is no default, so a new AppView needs its own case here; without one, control would
    // run into Q_UNREACHABLE, which is undefined behaviour.
    switch (view) {
    case AppView::notes: return new NotesView(m_state);
    case AppView::tasks: return new TasksView(m_state);
    case AppView::planner: return new PlannerView(m_state);
    case AppView::calendar: return new CalendarView(m_state);
    case AppView::settings: return new SettingsView(m_state);
    }
    Q_UNREACHABLE();
}

void RootView::resizeEvent(QResizeEvent*)
{
    m_state.updateAvailableWidth(width());
}

void RootView::showEvent(QShowEvent*)
{
    // Counted from the latest show, so the time spent building the window does not use up the
    // delay.
    m_searchArming.restart();
}

bool RootView::focusNextPrevChild(bool next)
{
    // When the widget with the keyboard is hidden, Qt would pass it on to the next one, perhaps the search field.
    if (focusWidget() && !focusWidget()->isVisible()) {
        // Taking the focus itself and returning true ends Qt's search for a next widget.
        setFocus();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

} // namespace penvar
