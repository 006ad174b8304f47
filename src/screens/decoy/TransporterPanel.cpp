/*
 * Draws the console in two layers. `compose` renders what stands still into one image and collects
 * the motions, and `paint` puts up that image and runs the motions over it. The composed scene is
 * kept in `m_scene` until something that it read changes, so the timer can repaint just the region
 * of the motions.
 */
#include "screens/decoy/TransporterPanel.h"

#include "screens/decoy/ConsoleRegions.h"
#include "state/AppState.h"

namespace penvar {

TransporterPanel::TransporterPanel(const AppState& state)
    : m_state(state)
{
    setObjectName("console");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_frames.setTimerType(Qt::PreciseTimer);
    m_frames.setInterval(std::chrono::milliseconds(16));
    m_frames.callOnTimeout([this] { update(m_scene().moving); });
}

void TransporterPanel::showEvent(QShowEvent*)
{
    // The clock starts again each time the panel is shown, so the motions begin at zero seconds.
    m_sinceShown.start();
    m_frames.start();
}

QTransform TransporterPanel::canvasTransform() const
{
    // If the canvas were 1000 × 500, a widget of 800 × 600 would fit it at 800 × 400, with a scale
    // of 0.8 and 100 above and below.
    const QSizeF fitted = ConsoleCanvas::size.scaled(size(), Qt::KeepAspectRatio);
    const qreal scale = fitted.width() / ConsoleCanvas::size.width();
    return QTransform::fromTranslate((width() - fitted.width()) / 2, (height() - fitted.height()) / 2)
        .scale(scale, scale);
}

TransporterPanel::Scene TransporterPanel::compose() const
{
    using namespace ConsoleRegions;
    // The widget's size and pixel ratio are not observed values. `paint` compares them with the
    // image and announces a change through `m_resolution`.
    m_resolution.track();
    Scene scene{.still = QImage(size() * devicePixelRatio(), QImage::Format_RGB32)};
    scene.still.setDevicePixelRatio(devicePixelRatio());
    scene.still.fill(LC::bg);

    QPainter painter(&scene.still);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(canvasTransform());
    ConsoleCanvas canvas{painter};
    Room room = QRectF({}, ConsoleCanvas::size).adjusted(46, 40, -46, -40);
    constexpr qreal regionGap = 26;
    header(canvas, room, m_state.clock);
    footer(canvas, room);
    leftRegion(canvas, room.cutLeft(726, regionGap), m_counters());
    midSpine(canvas, room.cutLeft(360, regionGap), ConsoleReadouts::subsysteme(m_state),
        ConsoleReadouts::penvarStatus(m_state));
    rightRegion(canvas, room, ConsoleReadouts::notebookBars(m_state));
    painter.end();

    scene.motions = canvas.motions;
    // The rounding goes outwards, and one more pixel on each side takes in the smoothed edges. A
    // smaller region would leave traces behind.
    for (const Motion& motion : scene.motions)
        scene.moving += canvasTransform().mapRect(motion.area).toAlignedRect().adjusted(-1, -1, 1, 1);
    return scene;
}

void TransporterPanel::paint(QPainter& painter, const QRect&)
{
    // This must come before the scene is drawn, so that the call below composes it at the new
    // size.
    if (m_scene().still.size() != size() * devicePixelRatio())
        m_resolution.notify();
    const Scene& scene = m_scene();
    painter.drawImage(QPoint(), scene.still);
    painter.setTransform(canvasTransform());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double seconds = m_sinceShown.isValid() ? m_sinceShown.elapsed() / 1000.0 : 0;
    for (const Motion& motion : scene.motions)
        motion.paint(painter, seconds);
}

} // namespace penvar
