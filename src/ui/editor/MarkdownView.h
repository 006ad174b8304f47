#pragma once

#include "ui/editor/PreviewPage.h"
#include "ui/editor/PreviewParser.h"

#include <QAbstractScrollArea>

#include <functional>

namespace penvar {

/// Draws Markdown, read-only. It costs what is visible, and nothing while it is hidden.
class MarkdownView : public QAbstractScrollArea {
public:
    /// The functions are observed.
    struct Options {
        std::function<QString()> markdown;
        /// Whose text it is, such as a note's id. Once it changes, nothing of the text before is shown, not even while
        /// the new one is parsed, and the view begins at the top.
        std::function<QString()> source;
        /// The size of running text. Without one it follows the theme's density.
        std::function<qreal()> baseSize;
        /// Without one, the window's theme.
        std::function<Theme()> theme;
        /// A small line above the text, which scrolls with it.
        std::function<QString()> caption;
        /// Around the text, below the caption.
        QMargins padding;
        /// A view that scrolls lies on its theme's canvas. One that does not is transparent, and as high as its text.
        bool scrolls = false;
    };

    explicit MarkdownView(Options options, QWidget* parent = nullptr);

    /// Whether the newest text is drawn, or will be at the next paint.
    bool isUpToDate() const { return !m_parser.isBusy() || m_parser.hasRows(); }

    bool hasHeightForWidth() const override { return !m_options.scrolls; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewStyle currentStyle() const;
    void startOver();
    /// The space around the rows, caption included.
    QMargins margins() const;
    /// Brings the page up to date with text, style, size and scroll position, and returns the top of the view.
    int layOutPage();

    Options m_options;
    PreviewPage m_page;
    /// For a large text in a view that scrolls.
    PreviewParser m_parser;
    QString m_caption;
    QString m_source;
    /// Changes wait here until the next paint.
    std::optional<QString> m_newMarkdown;
    std::optional<PreviewStyle> m_newStyle;
};

} // namespace penvar
