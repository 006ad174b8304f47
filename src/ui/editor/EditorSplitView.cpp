/*
 * Lays out three panes by hand, with two dividers that hold their place as a share of the split
 * and not in pixels. A change of mode or of the cheat sheet's visibility loads the shares from the
 * options, shows or hides the widgets and calls `placePanes`; a resize or a drag goes straight to
 * `placePanes`, which asks the dividers for their positions. At the end of a drag the share goes
 * out through `commit`.
 */
#include "ui/editor/EditorSplitView.h"

#include "platform/Observed.h"
#include "ui/theme/Theme.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace penvar {

namespace {

constexpr int dividerThickness = 8;
constexpr int lineThickness = 2;

} // namespace

/// Its position is the distance from the left or top edge of the split.
class EditorSplitView::Divider : public QWidget {
public:
    // The least room in pixels on either side. `fromEnd` includes the divider itself, so 220
    // leaves 212 for the pane behind it.
    struct Limits {
        int fromStart;
        int fromEnd;
    };

    Divider(EditorSplitView& split, Qt::Orientation direction, Limits limits, std::function<void(double)> onDragEnded)
        : QWidget(&split)
        , m_split(split)
        , m_movesSideways(direction == Qt::Horizontal)
        , m_limits(limits)
        , m_onDragEnded(std::move(onDragEnded))
    {
        setCursor(m_movesSideways ? Qt::SplitHCursor : Qt::SplitVCursor);
        setAttribute(Qt::WA_Hover);
        observe(this, [this] {
            theme();
            update();
        });
    }

    void setShare(double share) { m_share = share; }
    // The limits apply only to the result and leave `m_share` alone, so a split that shrinks and
    // grows again returns to its old proportions.
    int position() const { return limited(qRound(m_share * extent())); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // (8 - 2) / 2 = 3 pixels stay free on either side of the line; they only widen the area
        // that can be grabbed.
        constexpr int offset = (dividerThickness - lineThickness) / 2;
        const QRect line = rect() - (m_movesSideways ? QMargins(offset, 0, offset, 0) : QMargins(0, offset, 0, offset));
        QPainter(this).fillRect(line, underMouse() || m_grip ? theme().primary : theme().border);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_grip = along(event->pos());
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_grip)
            return;
        // Measured in the split's coordinates, because the divider moves along under the pointer.
        // In a split 1000 wide, held at 3 with the pointer at 603, the divider goes to 600 and the
        // share is 0.6. With the pointer at 903 the limit of 780 applies, and the share is 0.78.
        m_share = double(limited(along(mapToParent(event->pos())) - *m_grip)) / extent();
        m_split.placePanes();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The exchange ends the drag and tells whether there was one, so releasing another button
        // neither ends nor commits it.
        if (event->button() == Qt::LeftButton && std::exchange(m_grip, {}))
            m_onDragEnded(m_share);
        update();
    }

private:
    int along(QPoint point) const { return m_movesSideways ? point.x() : point.y(); }
    // At least 1, since the share is found by dividing by it.
    int extent() const { return std::max(1, m_movesSideways ? m_split.width() : m_split.height()); }

    /// Where the split is too small for both limits, the two sides give way alike.
    int limited(int position) const
    {
        const int needed = m_limits.fromStart + m_limits.fromEnd;
        // A width of 400 with limits of 220 and 220 gives 200. This also keeps `std::clamp` below
        // from getting a lower bound above its upper one.
        if (extent() < needed)
            return extent() * m_limits.fromStart / needed;
        return std::clamp(position, m_limits.fromStart, extent() - m_limits.fromEnd);
    }

    EditorSplitView& m_split;
    bool m_movesSideways;
    Limits m_limits;
    std::function<void(double)> m_onDragEnded;
    double m_share = 0;
    /// Where the pointer holds the divider during a drag.
    std::optional<int> m_grip;
};

EditorSplitView::EditorSplitView(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_sideBySide(new Divider(*this, Qt::Horizontal, {220, 220},
          [this](double share) { m_options.commit(std::clamp(share, 0.2, 0.8), std::nullopt); }))
    , m_stacked(new Divider(*this, Qt::Vertical, {120, 80},
          [this](double share) { m_options.commit(std::nullopt, std::clamp(1 - share, 0.12, 0.6)); }))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_sideBySide->setObjectName("sourceDivider");
    m_stacked->setObjectName("cheatDivider");
    for (QWidget* pane : {m_options.source, m_options.preview, m_options.cheat})
        pane->setParent(this);

    // The fractions are left out of the pair, so a commit alone does not bring the handler into
    // play.
    const auto arrangement = [this] { return std::pair(m_options.mode(), m_options.cheatVisible()); };
    watch(this, arrangement, [this](std::pair<EditorMode, bool> current) {
        const auto [mode, cheatVisible] = current;
        const bool showsCheat = cheatVisible && mode != EditorMode::source;
        m_sideBySide->setShare(m_options.hFraction());
        m_stacked->setShare(1 - m_options.vFraction());
        m_sideBySide->setVisible(mode == EditorMode::split);
        m_stacked->setVisible(showsCheat);
        m_options.source->setVisible(mode != EditorMode::preview);
        m_options.preview->setVisible(mode != EditorMode::source);
        m_options.cheat->setVisible(showsCheat);
        placePanes();
    });
}

void EditorSplitView::resizeEvent(QResizeEvent*)
{
    placePanes();
}

void EditorSplitView::placePanes()
{
    QRect source = rect();
    QRect second = rect();
    // `isHidden` tells what was set on the divider itself; `isVisible` would also be false while
    // the window is not yet shown.
    if (!m_sideBySide->isHidden()) {
        source.setWidth(m_sideBySide->position());
        m_sideBySide->setGeometry(source.width(), 0, dividerThickness, height());
        second.setLeft(source.width() + dividerThickness);
    }
    if (!m_stacked->isHidden()) {
        // Copied before `second` is shortened, so the cheat sheet keeps its left and bottom edges.
        // At a height of 600 and a share of 0.7, the second pane gets 420, the divider starts at
        // 420 and the cheat sheet at 428.
        QRect cheat = second;
        second.setHeight(m_stacked->position());
        m_stacked->setGeometry(second.left(), second.height(), second.width(), dividerThickness);
        cheat.setTop(second.height() + dividerThickness);
        m_options.cheat->setGeometry(cheat);
    }
    m_options.source->setGeometry(source);
    m_options.preview->setGeometry(second);
}

} // namespace penvar
