#pragma once

#include <QString>

namespace penvar {

/// A text for the user, worded in German and in English. It is kept so and resolved with `loc` only where it is shown,
/// so that a failure reported before a change of language reads in the new one. What came from outside, such as a host
/// or a server's message, is the same in both.
///
/// It lies here rather than among the values of the model because failures of the network are worded here too.
struct Wording {
    QString german;
    QString english;

    /// The same text in both languages.
    static Wording verbatim(const QString& text) { return {text, text}; }

    bool isEmpty() const { return german.isEmpty() && english.isEmpty(); }

    /// Fills the lowest place marker of both wordings with the same text.
    Wording arg(const QString& text) const { return {german.arg(text), english.arg(text)}; }
    /// Fills the lowest place marker of each wording with the value in that language.
    Wording arg(const Wording& value) const { return {german.arg(value.german), english.arg(value.english)}; }

    bool operator==(const Wording&) const = default;
};

} // namespace penvar
