#pragma once

#include <QWidget>

namespace penvar {

class AppState;

/// The row of formatting buttons. They act on the state's live editor.
class MarkdownToolbar : public QWidget {
public:
    explicit MarkdownToolbar(AppState& state);
};

} // namespace penvar
