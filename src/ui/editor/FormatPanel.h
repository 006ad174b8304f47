#pragma once

#include "markdown/MarkdownFormat.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace penvar {

/// The Material Icons glyph of a command.
QChar glyphOf(MarkdownFormat format);

/// The number signs that stand for a heading command. Empty for the others.
QString headingMarker(MarkdownFormat format);

/// The list of formatting commands that floats at the caret and is worked with the keyboard. While it is open it takes
/// its keys from the editor, which keeps the focus; any other key and any click closes it.
class FormatPanel : public QWidget {
public:
    /// Opens the panel inside the editor's window. `caret` is in the window's coordinates. Closing deletes the panel.
    FormatPanel(QWidget& editor, const QRect& caret, bool hasSelection, std::function<void(MarkdownFormat)> onChoose);

    static bool isToggle(const QKeyEvent& key);

    MarkdownFormat highlighted() const { return allMarkdownFormats[m_highlighted]; }
    /// The panel without its shadow, in the window's coordinates.
    QRect card() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Returns whether the key was the panel's.
    bool handleKey(const QKeyEvent& key);
    bool offers(MarkdownFormat format) const;
    void step(int delta);
    void paintRow(QPainter& painter, const QRect& row, MarkdownFormat format) const;

    const QObject* m_editor;
    bool m_hasSelection;
    std::function<void(MarkdownFormat)> m_onChoose;
    int m_highlighted = 0;
    QVariantAnimation m_entrance;
};

} // namespace penvar
