#pragma once

#include "screens/decoy/ConsoleCanvas.h"
#include "screens/decoy/ConsoleReadouts.h"
#include "ui/kit/Painted.h"

#include <QElapsedTimer>
#include <QTimer>

namespace penvar {

/// The console decoy: an animated control panel whose figures are the user's own. It is composed on a fixed canvas,
/// which is scaled to fit and centred on black. It moves only while it is shown.
class TransporterPanel : public Painted<> {
public:
    explicit TransporterPanel(const AppState& state);

private:
    /// The canvas at one size and with one set of figures.
    struct Scene {
        QImage still;
        QList<Motion> motions;
        /// Where the motions are in the widget: all that a frame has to paint.
        QRegion moving;
    };

    void paint(QPainter& painter, const QRect& exposed) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override { m_frames.stop(); }

    QTransform canvasTransform() const;
    Scene compose() const;

    const AppState& m_state;
    /// Kept apart, because counting the words reads every note and the other figures change with every sync.
    Computed<QList<CounterRow>> m_counters{[this] { return ConsoleReadouts::counters(m_state); }};
    Observable m_resolution;
    Computed<Scene> m_scene{[this] { return compose(); }};
    QElapsedTimer m_sinceShown;
    QTimer m_frames{this};
};

} // namespace penvar
