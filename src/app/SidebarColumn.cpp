/*
 * Shows the sidebar in a column as wide as columnWidth() times an open share between 0 and 1.
 * Dragging changes the live width and collapsing animates the share; one observer turns both into
 * widget sizes.
 */
#include "app/SidebarColumn.h"

#include "screens/sidebar/Sidebar.h"
#include "ui/kit/ColumnResizer.h"

namespace penvar {

SidebarColumn::SidebarColumn(AppState& state)
    : m_state(state)
    , m_sidebar(new Sidebar(state))
    , m_openShare(isCollapsed() ? 0 : 1)
{
    setObjectName("sidebarColumn");
    m_sidebar->setParent(this);
    auto* resizer =
        new ColumnResizer(this, {[this] { return columnWidth(); }, [this](double width) { m_liveWidth = width; }},
            {.least = 200, .most = 440, .standard = AppState::defaultSidebarWidth}, [this] { commitWidth(); });
    resizer->setObjectName("sidebarResizer");

    m_slide.setDuration(240);
    m_slide.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_slide, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& share) { m_openShare = share.toDouble(); });
    onChange(
        this, [this] { return isCollapsed(); }, [this](bool collapsed) { slideTo(collapsed ? 0 : 1); });

    // The sidebar keeps its full width while the column closes over it, so nothing in it moves.
    observe(this, [this, resizer] {
        m_sidebar->setFixedWidth(qRound(columnWidth()));
        // At a width of 300 and a share of 0.5, the sidebar stays 300 wide in a column of 150.
        setFixedWidth(qRound(columnWidth() * m_openShare()));
        m_sidebar->setVisible(m_openShare() > 0);
        // Gone as soon as closing begins, so nobody drags a moving edge.
        resizer->setVisible(!isCollapsed());
    });
}

bool SidebarColumn::isCollapsed() const
{
    return m_state.navCollapsed() || m_state.autoHideNav();
}

double SidebarColumn::columnWidth() const
{
    return std::clamp<double>(m_liveWidth().value_or(m_state.sidebarWidth()), 0, QWIDGETSIZE_MAX);
}

void SidebarColumn::commitWidth()
{
    // Stored before the live width is cleared; the other way round, columnWidth() would return the
    // old value.
    m_state.sidebarWidth = columnWidth();
    m_liveWidth = std::nullopt;
    m_state.persistSettings();
}

void SidebarColumn::slideTo(double openShare)
{
    m_slide.stop();
    // Starts from the current share, so a reversal halfway does not jump.
    m_slide.setKeyValues({{0, m_openShare()}, {1, openShare}});
    m_slide.start();
}

void SidebarColumn::resizeEvent(QResizeEvent*)
{
    m_sidebar->resize(m_sidebar->width(), height());
}

} // namespace penvar
