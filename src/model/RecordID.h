#pragma once

#include <QString>

namespace penvar {

/// Ids of the rows that this device makes. Other devices of the account make theirs at the same moments and cannot see
/// what is taken here, so every id carries a random part beside its prefix and time: eight characters of 32, drawn
/// afresh for each id, so that two devices meet on one id only by a chance of one in 2^40.
namespace RecordID {

QString uniquePart();

/// `prefix`, the time as a decimal number, a hyphen and a unique part: "notiz-1798582483-k3f9q2ma".
QString make(const QString& prefix, qint64 time);

} // namespace RecordID

} // namespace penvar
