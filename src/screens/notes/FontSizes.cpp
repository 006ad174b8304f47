/*
 * Changes the font size of the editor or the preview, within limits, for the buttons and the
 * keyboard alike. Both ways end in adjustFont(), which takes the limits for a side from ruleOf()
 * and writes the size in AppState. For the keyboard, a key is first turned into an adjustment, and
 * the side is then chosen by mode and focus.
 */
#include "screens/notes/FontSizes.h"

#include "state/AppState.h"
#include "ui/kit/EventHook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace penvar {

namespace {

struct SizeRule {
    // Points to a member and not to a value, so a rule can be made without a state and applied to
    // whichever one is at hand.
    Observed<double> AppState::*size;
    double standard;
    double least;
    double most;
};

SizeRule ruleOf(FontSide side)
{
    return side == FontSide::editor ? SizeRule{&AppState::editorFontSize, AppState::defaultEditorFontSize, 10, 24}
                                    : SizeRule{&AppState::previewFontSize, AppState::defaultPreviewFontSize, 11, 30};
}

std::optional<FontAdjust> adjustmentFor(const QKeyEvent& key)
{
    // Shift and the keypad flag are left out of the comparison; of the rest, Ctrl has to be held
    // alone. Ctrl+Shift+= passes, Ctrl+Alt+- does not.
    if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_0: return FontAdjust::reset;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return FontAdjust::increase;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return FontAdjust::decrease;
    default: return std::nullopt;
    }
}

FontSide sideInUse(const AppState& state)
{
    // This matters in split mode only: there, focus in the title or the find field counts as the
    // preview's side. A missing text view counts as not writing.
    const bool isWriting = state.editorTextView && state.editorTextView->isFocused();
    const EditorMode mode = state.editorMode();
    return mode == EditorMode::source || (mode == EditorMode::split && isWriting) ? FontSide::editor
                                                                                  : FontSide::preview;
}

} // namespace

double fontSize(const AppState& state, FontSide side)
{
    return (state.*ruleOf(side).size)();
}

void adjustFont(AppState& state, FontSide side, FontAdjust adjust)
{
    const SizeRule rule = ruleOf(side);
    Observed<double>& size = state.*rule.size;
    switch (adjust) {
    case FontAdjust::reset: size = rule.standard; break;
    // Steps by one and stops at the limit: an editor at 23.5 goes to 24 and stays there.
    case FontAdjust::increase: size = std::min(size() + 1, rule.most); break;
    case FontAdjust::decrease: size = std::max(size() - 1, rule.least); break;
    }
}

void installFontShortcuts(QWidget* screen, AppState& state)
{
    // As shortcuts, "+" and "=" would be ambiguous on keyboards that have both on one key.
    onEvent(screen, qApp, {QEvent::KeyPress}, [screen, &state](QEvent& event) {
        const auto adjust = adjustmentFor(static_cast<QKeyEvent&>(event));
        // The hook sits on the application and sees the keys of other screens and windows too, so
        // it has to check that its own screen is shown and a note is open. Keys it does not use go
        // on as usual.
        if (!adjust || !screen->isVisible() || !state.selectedNote())
            return false;
        adjustFont(state, sideInUse(state), *adjust);
        // Consumed even at the limit, where the size no longer changes.
        return true;
    });
}

} // namespace penvar
