#pragma once

#include "platform/Text.h"

#include <QTextEdit>
#include <QVariantAnimation>

namespace penvar {

class SourceLayout;

/// The looks of the source editor: a text view in the theme's colours that keeps the reader's place in the text.
class SourceView : public QTextEdit {
public:
    explicit SourceView(QWidget* parent = nullptr);

    void setFontSize(qreal size);

protected:
    /// Scrolls just far enough for the caret to be seen with a little room.
    void revealCaret();
    /// Scrolls the selection into view and lets a frame flash around it.
    void indicateSelection();
    /// Runs a change that rewraps or replaces text, and scrolls back to the text that was at the top.
    void keepingPlace(const std::function<void()>& change);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layOutView();
    QRect indicatorFrame() const;

    SourceLayout* m_layout = nullptr;
    bool m_isLayingOut = false;
    QVariantAnimation m_indicator;
};

} // namespace penvar
