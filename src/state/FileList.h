#pragma once

#include <QStringList>

namespace penvar {

/// How many files a message names before it only counts the rest.
inline constexpr qsizetype namedFiles = 5;

/// The files of a message, one on a line. Past the first few it says how many more there are, so that its alert fits
/// on any screen.
QString fileList(const QStringList& lines);

} // namespace penvar
