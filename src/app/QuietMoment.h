#pragma once

#include "state/AppState.h"
#include "ui/kit/Bound.h"

#include <QElapsedTimer>
#include <QTimer>

namespace penvar {

/// Holds back what the program would change on the screen by itself, such as the switch to the settings after a
/// sign-in, until the user is in the middle of nothing: no sheet or dialog open, the palette and the find bar closed,
/// and no key typed for a few seconds. Otherwise the change would take the keys that were meant for a note.
class QuietMoment : public QObject {
public:
    explicit QuietMoment(AppState& state);

    void whenReached(Action change);

    /// How long after the last key the user counts as having stopped typing. A test that types far quicker than a
    /// person may shorten it.
    static inline std::chrono::milliseconds pause = std::chrono::seconds(3);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// How much of the pause after the last key is still to come.
    std::chrono::milliseconds pauseLeft() const;
    bool isBusy() const;
    void tryNow();

    AppState& m_state;
    QList<Action> m_waiting;
    QElapsedTimer m_sinceKey;
    QTimer m_pauseOver;
    bool m_waitsForSheets = false;
};

} // namespace penvar
