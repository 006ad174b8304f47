#pragma once

#include "ui/kit/Box.h"
#include "ui/kit/View.h"

#include <QAbstractButton>

namespace penvar {

/// Return or Enter without Shift, Ctrl or Alt: the key that presses a button. Shift+Return and the like belong to text.
bool isPlainReturn(const QKeyEvent& event);

/// Makes any content clickable, and draws nothing but its plate and the focus ring. Tab reaches it, Space and a plain
/// Return press it, and a click leaves the keyboard focus where it is.
class Button : public Painted<QAbstractButton>, public Surface {
public:
    explicit Button(Action action);

    // Both are observed.
    bool isHovered() const { return m_hovered(); }
    bool showsFocus() const { return m_showsFocus(); }

protected:
    void paint(QPainter& painter, const QRect&) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// The owner decides what is checked, so a click changes nothing by itself.
    void nextCheckState() override {}

private:
    Observed<bool> m_hovered;
    Observed<bool> m_showsFocus;
};

/// The content stands in the middle unless it expands. Its first label gives the accessible name.
/// Padding and a plate that are applied to the result are part of the click area.
View button(View content, Action action);

/// A button that tells assistive tools, and tests, whether it is on.
View checkButton(View content, Bound<bool> checked, Action action);

/// The primary action: a title on the accent gradient. It shows a spinner while `busy`.
struct GradientButton : View {
    GradientButton(Caption title, Action action, Bound<bool> busy = false);
};

struct TitlebarIconButton : View {
    TitlebarIconButton(Bound<QChar> glyph, Bound<bool> active, Caption help, Action action);
};

} // namespace penvar
