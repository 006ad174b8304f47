#pragma once

#include <QLayout>

namespace penvar {

/// `16` on all sides, `{20, 16}` sideways and vertically, or `{left, top, right, bottom}`.
struct Insets : QMargins {
    Insets(int all = 0)
        : QMargins(all, all, all, all)
    {
    }

    Insets(int sideways, int vertically)
        : QMargins(sideways, vertically, sideways, vertically)
    {
    }

    Insets(int left, int top, int right, int bottom)
        : QMargins(left, top, right, bottom)
    {
    }
};

/// `natural` is the middle of a row and the left edge of a column.
enum class Align { natural, start, center, end, fill };

struct Stack {
    int spacing = 8;
    Insets padding;
    /// Where the items stand across the stack.
    Align align = Align::natural;
    /// Where the items stand along the stack when none of them takes the spare room.
    Align justify = Align::start;
    /// Gives every item the same length, whatever it asks for.
    bool uniform = false;
};

/// Owns the items of a layout whose height follows from its width.
class ListLayout : public QLayout {
public:
    ~ListLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    bool hasHeightForWidth() const override { return true; }

protected:
    /// The spacers, and the widgets that are not hidden.
    QList<QLayoutItem*> shownItems() const;

private:
    QList<QLayoutItem*> m_items;
};

/// A row or a column. Unlike in `QBoxLayout`, an item keeps the size that it asks for unless it expands. Spare room
/// goes evenly to the expanding widgets and then to the spacers; missing room is taken from the longest items first.
class StackLayout : public ListLayout {
public:
    StackLayout(Qt::Orientation axis, const Stack& options);

    /// Without `expands` the space is exactly that long.
    void addSpace(int length, bool expands);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int) const override { return minimumSize().height(); }
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    struct Measures {
        QSize hint;
        QSize minimum;
        Qt::Orientations expands;
    };

    const Measures& measures() const;
    QList<int> lengths(const QList<QLayoutItem*>& items, const QSize& room) const;
    int widthInColumn(const QLayoutItem* item, int room) const;
    int heightInRow(const QLayoutItem* item, int width, int room) const;
    int gaps(const QList<QLayoutItem*>& items) const;

    Qt::Orientation m_axis;
    Stack m_options;
    mutable std::optional<Measures> m_measures;
};

} // namespace penvar
