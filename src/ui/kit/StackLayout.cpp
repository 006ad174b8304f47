/*
 * Arranges widgets and spacers in a row or a column inside the margins. On `setGeometry` the
 * hidden widgets are filtered out, `lengths` shares the room along the axis through `level`, and
 * each item then gets its size across the axis as it is placed. Hints, minimums and expanding
 * directions come from one cached measurement, which `invalidate` drops and the next query
 * rebuilds.
 */
#include "ui/kit/StackLayout.h"

#include <QWidget>

#include <numeric>

namespace penvar {

namespace {

// Bounds of one item's length. Where `least` is above `most`, `level` lets `least` win.
struct Range {
    int least;
    int most;
};

int along(Qt::Orientation axis, const QSize& size)
{
    return axis == Qt::Horizontal ? size.width() : size.height();
}

// An expanding policy alone is not enough: an item whose minimum and maximum are equal along the
// axis, such as a widget of fixed width, does not count.
bool expands(const QLayoutItem* item, Qt::Orientation axis)
{
    return item->expandingDirections().testFlag(axis)
        && along(axis, item->maximumSize()) > along(axis, item->minimumSize());
}

int heightAt(const QLayoutItem* item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

int sum(const QList<int>& lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), 0);
}

/// Lengths that are as equal as their ranges allow, and that come as close to `total` as they can.
QList<int> level(const QList<Range>& ranges, int total)
{
    const auto at = [&](int level) {
        QList<int> lengths;
        for (const Range& range : ranges)
            lengths << std::max(range.least, std::min(level, range.most));
        return lengths;
    };
    // Searches for the highest common level that still fits. Ranges of 0 to 50, 0 to 100 and 0 to
    // 100 with a total of 200 end at level 75, which gives 50, 75 and 75. If even the least
    // lengths do not fit, the level stays 0 and the sum exceeds `total`.
    int low = 0;
    for (int high = total; low < high;) {
        // `std::midpoint` rounds towards its first argument, so `high` comes first to round up.
        // Rounded down, 4 and 5 would give 4 again and the loop would never end.
        const int middle = std::midpoint(high, low);
        if (sum(at(middle)) <= total)
            low = middle;
        else
            high = middle - 1;
    }
    QList<int> lengths = at(low);
    int rest = total - sum(lengths);
    // Pixels lost to rounding go one by one to the first items at the level that may still grow:
    // 100 over three ranges of 0 to 100 gives level 33, then 34, 33 and 33.
    for (qsizetype i = 0; i < lengths.size() && rest > 0; ++i) {
        if (lengths[i] == low && low < ranges[i].most) {
            ++lengths[i];
            --rest;
        }
    }
    return lengths;
}

// `fill` and `natural` count as `start` here. When the content is too long, `spare` is negative
// and `center` or `end` moves it out before the near edge.
int offset(Align align, int spare)
{
    return align == Align::center ? spare / 2 : align == Align::end ? spare : 0;
}

} // namespace

void ListLayout::addItem(QLayoutItem* item)
{
    m_items << item;
    invalidate();
}

// The caller owns the item from here on, since the destructor deletes only what is still in the
// list.
QLayoutItem* ListLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

QList<QLayoutItem*> ListLayout::shownItems() const
{
    QList<QLayoutItem*> items = m_items;
    // `QSpacerItem::isEmpty` is true for every spacer, so without the second test spacers would be
    // dropped with the hidden widgets.
    items.removeIf([](QLayoutItem* item) { return item->isEmpty() && !item->spacerItem(); });
    return items;
}

StackLayout::StackLayout(Qt::Orientation axis, const Stack& options)
    : m_axis(axis)
    , m_options(options)
{
    setContentsMargins(options.padding);
    if (options.align == Align::natural)
        m_options.align = axis == Qt::Horizontal ? Align::center : Align::start;
}

void StackLayout::addSpace(int length, bool expands)
{
    // `MinimumExpanding` makes `length` the lower bound and leaves the upper one open; `Fixed`
    // makes it both. Across the axis the spacer asks for 0, so it never makes the stack thicker.
    const auto policy = expands ? QSizePolicy::MinimumExpanding : QSizePolicy::Fixed;
    addItem(m_axis == Qt::Horizontal ? new QSpacerItem(length, 0, policy, QSizePolicy::Fixed)
                                     : new QSpacerItem(0, length, QSizePolicy::Fixed, policy));
}

QSize StackLayout::sizeHint() const
{
    return measures().hint.grownBy(contentsMargins());
}

QSize StackLayout::minimumSize() const
{
    return measures().minimum.grownBy(contentsMargins());
}

Qt::Orientations StackLayout::expandingDirections() const
{
    return measures().expands;
}

void StackLayout::invalidate()
{
    m_measures.reset();
    ListLayout::invalidate();
}

const StackLayout::Measures& StackLayout::measures() const
{
    // The returned reference holds only until the next `invalidate`.
    if (m_measures)
        return *m_measures;
    const QList<QLayoutItem*> items = shownItems();
    const auto stacked = [&](QSize (QLayoutItem::*measure)() const) {
        int total = 0;
        QSize largest(0, 0);
        for (const QLayoutItem* item : items) {
            const QSize size = (item->*measure)();
            total += along(m_axis, size);
            largest = largest.expandedTo(size);
        }
        // With `uniform`, every item counts as long as the longest: three items, the longest 80,
        // with a spacing of 8 need 3 * 80 + 16 = 256.
        total = gaps(items) + (m_options.uniform ? along(m_axis, largest) * int(items.size()) : total);
        return m_axis == Qt::Horizontal ? QSize(total, largest.height()) : QSize(largest.width(), total);
    };
    Measures result{.hint = stacked(&QLayoutItem::sizeHint), .minimum = stacked(&QLayoutItem::minimumSize)};
    for (const QLayoutItem* item : items) {
        for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
            if (expands(item, axis))
                result.expands |= axis;
        }
    }
    return m_measures.emplace(result);
}

int StackLayout::gaps(const QList<QLayoutItem*>& items) const
{
    // Without the lower bound an empty stack would have a gap of minus one spacing.
    return m_options.spacing * std::max(0, int(items.size()) - 1);
}

int StackLayout::widthInColumn(const QLayoutItem* item, int room) const
{
    const bool fills = m_options.align == Align::fill || expands(item, Qt::Horizontal);
    const int wanted = (fills ? item->maximumSize() : item->sizeHint()).width();
    // The minimum wins over the room, so an item may stick out of a column that is too narrow.
    return std::max(item->minimumSize().width(), std::min(wanted, room));
}

int StackLayout::heightInRow(const QLayoutItem* item, int width, int room) const
{
    const bool fills = m_options.align == Align::fill || expands(item, Qt::Vertical);
    const int wanted = fills ? item->maximumSize().height() : heightAt(item, width);
    return std::max(item->minimumSize().height(), std::min(wanted, room));
}

QList<int> StackLayout::lengths(const QList<QLayoutItem*>& items, const QSize& room) const
{
    // Can be negative in a very small stack; `level` then falls back to the least lengths.
    const int total = along(m_axis, room) - gaps(items);
    if (m_options.uniform)
        return level(QList<Range>(items.size(), {0, total}), total);

    QList<int> wanted;
    for (const QLayoutItem* item : items) {
        // In a column the width has to be settled first, because the height of wrapped text
        // depends on it.
        wanted << (m_axis == Qt::Horizontal ? item->sizeHint().width()
                                            : heightAt(item, widthInColumn(item, room.width())));
    }
    const auto fit = [&](auto rangeOf) {
        QList<Range> ranges;
        for (qsizetype i = 0; i < items.size(); ++i)
            ranges << rangeOf(items[i], wanted[i]);
        return level(ranges, total);
    };
    if (sum(wanted) > total) {
        // In a column, what scrolls gives way before wrapped text is cut.
        const bool anyGives = m_axis == Qt::Vertical && measures().expands.testFlag(m_axis);
        // Shrinking cuts the longest items down to a common level: wanted lengths of 50, 200 and
        // 150 in 300 become 50, 125 and 125. An item that keeps its length has equal bounds.
        return fit([&](const QLayoutItem* item, int length) {
            const bool keeps = anyGives && !expands(item, m_axis) && item->hasHeightForWidth();
            return Range{keeps ? length : along(m_axis, item->minimumSize()), length};
        });
    }
    // Widgets grow first, and the spacers share only what is left once those reach their maximum.
    // It is the final lengths that are levelled, not the additions: growing items of 40 and 100 in
    // 200 both end at 100.
    for (const bool spacers : {false, true}) {
        wanted = fit([&](QLayoutItem* item, int length) {
            const bool grows = expands(item, m_axis) && bool(item->spacerItem()) == spacers;
            return Range{length, grows ? along(m_axis, item->maximumSize()) : length};
        });
    }
    return wanted;
}

int StackLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int room = width - margins.left() - margins.right();
    const QList<QLayoutItem*> items = shownItems();
    int height = 0;
    if (m_axis == Qt::Horizontal) {
        // The height of the room is not read for a row, so 0 will do.
        const QList<int> widths = lengths(items, {room, 0});
        for (qsizetype i = 0; i < items.size(); ++i)
            height = std::max(height, heightAt(items[i], widths[i]));
    } else {
        height = gaps(items);
        for (const QLayoutItem* item : items)
            height += heightAt(item, widthInColumn(item, room));
    }
    return height + margins.top() + margins.bottom();
}

void StackLayout::setGeometry(const QRect& rect)
{
    ListLayout::setGeometry(rect);
    const QRect room = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = shownItems();
    const QList<int> sizes = lengths(items, room.size());
    // `position` counts from the corner of the room. For lengths 50 and 60, a gap of 8 and a room
    // of 200, `end` leaves 82 spare, so the items start at 82 and 140.
    int position = offset(m_options.justify, along(m_axis, room.size()) - gaps(items) - sum(sizes));
    for (qsizetype i = 0; i < items.size(); ++i) {
        QRect place;
        if (m_axis == Qt::Horizontal) {
            const int height = heightInRow(items[i], sizes[i], room.height());
            place.setRect(position, offset(m_options.align, room.height() - height), sizes[i], height);
        } else {
            const int width = widthInColumn(items[i], room.width());
            place.setRect(offset(m_options.align, room.width() - width), position, width, sizes[i]);
        }
        items[i]->setGeometry(place.translated(room.topLeft()));
        position += sizes[i] + m_options.spacing;
    }
}

} // namespace penvar
