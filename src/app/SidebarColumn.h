#pragma once

#include "state/AppState.h"

#include <QVariantAnimation>
#include <QWidget>

namespace penvar {

/// The frame around the sidebar: it gives it the width that the user drags, and slides shut over it.
class SidebarColumn : public QWidget {
public:
    explicit SidebarColumn(AppState& state);

private:
    bool isCollapsed() const;
    double columnWidth() const;
    void commitWidth();
    void slideTo(double openShare);
    void resizeEvent(QResizeEvent* event) override;

    AppState& m_state;
    QWidget* m_sidebar;
    /// Present during a drag, so that the settings are written only at its end.
    Observed<std::optional<double>> m_liveWidth;
    /// From 0 for shut to 1 for open.
    Observed<double> m_openShare;
    QVariantAnimation m_slide;
};

} // namespace penvar
