#pragma once

#include "ui/kit/View.h"

#include <QVariantAnimation>

class QLineEdit;

namespace penvar {

class AppState;
class SourceEditor;

/// Floats over the top right of the source pane while the user searches the note.
/// Return goes to the next match, Shift+Return to the one before, and Escape back to the text.
class FindBar : public QWidget {
public:
    /// Lays itself over `pane`, which owns it and holds the editor.
    FindBar(AppState& state, QWidget* pane, const SourceEditor& editor);

private:
    void slide(bool in);
    void place();
    /// Moves down while it would hide the current match.
    void makeWayFor(const SourceEditor& editor);
    void keyPressEvent(QKeyEvent* event) override;

    AppState& m_state;
    QLineEdit* m_field = nullptr;
    int m_top;
    /// From 0 above the pane's edge to 1 in place.
    QVariantAnimation m_entrance;
};

} // namespace penvar
