/*
 * Draws a glow around a widget by means of a second widget in one of its ancestors. An observer
 * looks for that ancestor, places the glow there and runs again when the theme, the strength or
 * `m_moves` changes. An event filter on the target and on the ancestors passed on the way feeds
 * `m_moves`, since plain Qt geometry and visibility are not observed values.
 */
#include "ui/kit/Halo.h"

#include "ui/kit/Painted.h"
#include "ui/theme/Glow.h"
#include "ui/theme/Theme.h"

#include <QAbstractScrollArea>

namespace penvar {

namespace {

constexpr QMargins reach(glowReach(), glowReach(), glowReach(), glowReach());

class HaloWidget : public Painted<> {
public:
    HaloWidget(qreal corner, Bound<qreal> strength)
        : m_corner(corner)
        , m_strength(std::move(strength))
    {
        // The glow is stacked above its siblings and overlaps the target, which must still get the
        // clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

private:
    void paint(QPainter& painter, const QRect&) override
    {
        painter.setOpacity(m_strength());
        paintGlow(painter, rect().marginsRemoved(reach), m_corner, theme().glowColor);
    }

    qreal m_corner;
    Bound<qreal> m_strength;
};

/// Nothing may show beyond a window or a scrolling viewport.
bool clipsOnPurpose(const QWidget* widget)
{
    // A scroll area is the parent of its viewport.
    return widget->isWindow() || qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
}

class Halo : public QObject {
public:
    Halo(QWidget* target, qreal corner, Bound<qreal> strength)
        : QObject(target)
        , m_target(target)
        , m_corner(corner)
        , m_strength(std::move(strength))
    {
        target->installEventFilter(this);
        observe(this, [this] { follow(); });
    }

    // The glow is a child of the host, not of this object. If the host went first, the `QPointer`
    // is null already.
    ~Halo() override { delete m_widget; }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        static constexpr QEvent::Type moves[]{
            QEvent::Move, QEvent::Resize, QEvent::Show, QEvent::Hide, QEvent::EnabledChange};
        if (std::ranges::count(moves, event->type()))
            m_moves.notify();
        return false;
    }

    void follow()
    {
        m_moves.track();
        // A window is ruled out here, so the walk below starts with a parent to go to.
        const bool glows = m_target->isVisible() && m_target->isEnabled() && !m_target->isWindow()
            && theme().glowColor.alpha() > 0 && m_strength() > 0;
        if (!glows) {
            delete m_widget;
            return;
        }
        QWidget* host = m_target;
        QRect area = m_target->rect().marginsAdded(reach);
        // Each step turns `area` into the coordinates of the next ancestor. A window ends the walk
        // at the latest, so `host` does not become null.
        do {
            area.translate(host->pos());
            host = host->parentWidget();
            // Installing the same filter again does not make it run twice.
            host->installEventFilter(this);
        } while (!host->rect().contains(area) && !clipsOnPurpose(host));

        if (!m_widget)
            m_widget = new HaloWidget(m_corner, m_strength);
        if (m_widget->parentWidget() != host)
            m_widget->setParent(host);
        m_widget->setGeometry(area);
        // `setParent` hides a widget, so it has to be shown again after each move.
        m_widget->show();
    }

    QWidget* m_target;
    qreal m_corner;
    Bound<qreal> m_strength;
    Observable m_moves;
    QPointer<QWidget> m_widget;
};

} // namespace

void addHalo(QWidget* target, qreal corner, Bound<qreal> strength)
{
    new Halo(target, corner, std::move(strength));
}

} // namespace penvar
