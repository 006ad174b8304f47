#pragma once

#include "model/Todo.h"

#include <QFont>
#include <QRect>

class QPainter;

namespace penvar {

/// The stored due text as the list shows it: German short forms are translated for the English interface.
QString localizedDue(const QString& due);

/// Measures and draws tasks in the theme and the language of the moment at which it is made.
class TaskCard {
public:
    static constexpr qreal corner = 12;

    TaskCard();

    int height(const Todo& todo, int width) const;
    void paint(QPainter& painter, const QRect& card, const Todo& todo) const;
    static QRect checkboxRect(const QRect& card);

private:
    /// Empty for a task that shows no due chip.
    QSize chipSize(const Todo& todo, int width) const;
    int titleRoom(const Todo& todo, int width) const;
    bool surelyFits(const QString& title, int room) const;
    void paintDetails(QPainter& painter, QRect line, const Todo& todo) const;
    void paintChip(QPainter& painter, const QRect& chip, const QString& due) const;

    QFont m_titleFont;
    QFont m_detailFont;
    int m_titleHeight;
    int m_detailHeight;
    int m_padding;
    /// Laying out every title of a long list would take too long, and adding up its letters rules most of them out.
    /// A card is made for each pass over a list, so what it measures is kept for the next card of the same fonts.
    struct Measured {
        std::array<qreal, 256> latinAdvances{};
        QHash<QString, QSize> chipSizes;
    };
    static Measured& measuredFor(const QFont& title, const QFont& detail);

    Measured& m_measured;
};

} // namespace penvar
