#pragma once

#include "markdown/TextEdit.h"

#include <array>

namespace penvar {

/// The formatting commands of the source editor.
enum class MarkdownFormat { bold, italic, code, heading1, heading2, heading3, link, quote, list, checkbox };

inline constexpr std::array allMarkdownFormats{
    MarkdownFormat::bold,
    MarkdownFormat::italic,
    MarkdownFormat::code,
    MarkdownFormat::heading1,
    MarkdownFormat::heading2,
    MarkdownFormat::heading3,
    MarkdownFormat::link,
    MarkdownFormat::quote,
    MarkdownFormat::list,
    MarkdownFormat::checkbox,
};

/// The command's title in the interface language.
QString help(MarkdownFormat format);

/// Whether the command formats selected text. The others would replace it with their sample.
bool wrapsSelection(MarkdownFormat format);

/// What the formatting commands and dialogs do to a text, as values for an editor to apply.
namespace MarkdownEdits {

/// Wraps the selection where the command can, and otherwise puts the command's sample in its place.
[[nodiscard]] TextEdit format(MarkdownFormat format, QStringView text, TextRange selection);

/// Puts ready-made Markdown in place of the selection. A block begins on a line of its own.
[[nodiscard]] TextEdit insert(const QString& markdown, bool isBlock, QStringView text, TextRange selection);

/// A typed address, completed with "https://" when it has no scheme. Empty for a blank address.
QString normalizedURL(QStringView address);

/// An inline link, labelled with its address when the description is blank. Empty for a blank address.
QString linkMarkdown(QStringView address, QStringView description);

/// A sample list that is nested `depth` levels deep, in the interface language.
QString listMarkdown(int depth);

} // namespace MarkdownEdits

} // namespace penvar
