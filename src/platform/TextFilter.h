#pragma once

#include <QString>

namespace penvar {

/// Tells whether a text contains a phrase once both are in lower case. Canonically equivalent spellings are equal.
///
/// It reads ordinary text where it lies, at about the speed of memory, so searching needs neither an index nor a
/// lower-case copy.
class TextFilter {
public:
    explicit TextFilter(const QString& phrase);

    /// Every text contains the empty phrase.
    bool isEmpty() const { return m_phrase.isEmpty(); }
    bool matches(QStringView text) const;

private:
    bool matchesUnitByUnit(QStringView text) const;

    QString m_phrase;
};

} // namespace penvar
