#pragma once

#include "ui/kit/TextBlock.h"

#include <optional>

namespace penvar {

class AppState;

/// One note of the list, laid out at one width in the current theme.
class NoteCard {
public:
    static constexpr qreal corner = 11;

    /// What the card says. Most edits of a note change none of it.
    struct Content {
        QString title;
        QString date;
        bool isTitleOnly = false;
        /// The excerpt, or the progress of a to-do note.
        QString summary;
        QString summarySymbol;
        bool isProgress = false;
        QString tags;

        static Content of(const AppState& state, const QString& noteID);

        bool operator==(const Content&) const = default;
    };

    NoteCard(Content content, int width);

    /// Of a card with one line of excerpt.
    static int usualHeight();

    const Content& content() const { return m_content; }
    int height() const;
    void paint(QPainter& painter, const QRect& rect, bool isSelected) const;

private:
    void paintTitleRow(QPainter& painter, const QRect& line) const;

    Content m_content;
    std::optional<TextBlock> m_summary;
};

} // namespace penvar
