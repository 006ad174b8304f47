/*
 * Splits a text into styled runs in one pass from left to right. At a position where a span opens,
 * scan stores the plain text before it, then the span, and goes on behind the closing marker;
 * elsewhere the character joins the plain text. The closers of a SpanFinder remember their last
 * hit, so a finder serves one text and must be asked at rising positions.
 */
#include "markdown/MarkdownInline.h"

#include <optional>

namespace penvar {

namespace {

/// A marker that carries a combining mark, such as the asterisk of a keycap emoji, is another character.
bool isMarkerAt(QStringView text, qsizetype at, QStringView marker)
{
    const QStringView rest = text.sliced(at);
    return rest.startsWith(marker) && (rest.size() == marker.size() || !rest[marker.size()].isMark());
}

/// Finds one closing marker from positions that never move backwards. Remembering the last answer keeps a text full of
/// unmatched openers from being searched to its end for each of them.
class Closer {
public:
    Closer(QStringView text, QStringView marker)
        : m_text(text)
        , m_marker(marker)
    {
    }

    QStringView marker() const { return m_marker; }

    std::optional<qsizetype> find(qsizetype from)
    {
        // A remembered hit at or after this position is still the nearest one, as the search began
        // no later than here. A failed search is stored as the text's size, which no later
        // position exceeds, so it is not repeated.
        if (m_found < from) {
            m_found = m_text.indexOf(m_marker.front(), from);
            while (m_found >= 0 && !isMarkerAt(m_text, m_found, m_marker))
                m_found = m_text.indexOf(m_marker.front(), m_found + 1);
            if (m_found < 0)
                m_found = m_text.size();
        }
        return m_found < m_text.size() ? std::optional(m_found) : std::nullopt;
    }

private:
    QStringView m_text;
    QStringView m_marker;
    qsizetype m_found = -1;
};

// The content is a view into the scanned text, which must outlive the span.
struct Span {
    QStringView content;
    MDInlineStyle style;
    /// The position after the closing marker.
    qsizetype end;
};

class SpanFinder {
public:
    explicit SpanFinder(QStringView text)
        : m_text(text)
    {
    }

    std::optional<Span> spanAt(qsizetype at)
    {
        switch (m_text[at].unicode()) {
        case u'*':
            // Bold has to be tried first, as "**" also begins with the italic marker. For an
            // unclosed "**a" the second asterisk then closes the first, and the scan goes on at 2.
            if (const auto bold = enclosed(at, m_doubleAsterisk, MDInlineStyle::bold))
                return bold;
            return enclosed(at, m_asterisk, MDInlineStyle::italic);
        case u'_': return enclosed(at, m_underscore, MDInlineStyle::italic);
        case u'`': return enclosed(at, m_backtick, MDInlineStyle::code);
        case u'[': return link(at);
        default: return std::nullopt;
        }
    }

private:
    std::optional<Span> enclosed(qsizetype at, Closer& closer, MDInlineStyle style)
    {
        if (!isMarkerAt(m_text, at, closer.marker()))
            return std::nullopt;
        const qsizetype start = at + closer.marker().size();
        const auto close = closer.find(start);
        if (!close)
            return std::nullopt;
        // For "**ab**" at 0, start is 2 and the closer is at 4, which gives two characters of
        // content and an end of 6.
        return Span{m_text.sliced(start, *close - start), style, *close + closer.marker().size()};
    }

    std::optional<Span> link(qsizetype at)
    {
        const auto labelEnd = m_bracket.find(at + 1);
        // The nearest "]" alone is tried, so "[a] b](c)" gives no link at its first bracket.
        if (!labelEnd || !isMarkerAt(m_text, *labelEnd, u"]("))
            return std::nullopt;
        const auto targetEnd = m_parenthesis.find(*labelEnd + 2);
        if (!targetEnd)
            return std::nullopt;
        return Span{m_text.sliced(at + 1, *labelEnd - at - 1), MDInlineStyle::link, *targetEnd + 1};
    }

    // Must stay declared before the closers, whose initializers read it.
    QStringView m_text;
    Closer m_doubleAsterisk{m_text, u"**"};
    Closer m_asterisk{m_text, u"*"};
    Closer m_underscore{m_text, u"_"};
    Closer m_backtick{m_text, u"`"};
    Closer m_bracket{m_text, u"]"};
    Closer m_parenthesis{m_text, u")"};
};

} // namespace

MDInlineRuns MarkdownInline::scan(const QString& text)
{
    MDInlineRuns runs;
    SpanFinder finder(text);
    qsizetype plainStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > plainStart)
            runs.append({text.mid(plainStart, end - plainStart), MDInlineStyle::plain});
    };
    for (qsizetype at = 0; at < text.size();) {
        if (const auto span = finder.spanAt(at)) {
            flush(at);
            runs.append({span->content.toString(), span->style});
            // The end lies beyond the opener, so the loop moves on, and the content is not scanned
            // again.
            at = plainStart = span->end;
        } else {
            ++at;
        }
    }
    flush(text.size());
    return runs;
}

} // namespace penvar
