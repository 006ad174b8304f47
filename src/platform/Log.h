#pragma once

#include <QString>

#include <cstdio>

namespace penvar {

/// Writes one line to standard output, at once. Log lines begin with their area in brackets, such as "[db] ".
inline void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

} // namespace penvar
