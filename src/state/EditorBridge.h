#pragma once

#include "markdown/TextEdit.h"

namespace penvar {

/// The live source editor, as far as the state works on it. The editor puts itself into `AppState::editorTextView`
/// while it is on screen, and takes itself out again.
class EditorBridge {
public:
    virtual QString text() const = 0;
    virtual TextRange selection() const = 0;
    /// Selects a match of the find bar and scrolls it into view.
    virtual void showMatch(TextRange range) = 0;
    /// Edits the text as typing would, in one undo step.
    virtual void apply(const TextEdit& edit) = 0;
    virtual bool isFocused() const = 0;
    virtual void takeFocus() = 0;

protected:
    ~EditorBridge() = default;
};

} // namespace penvar
