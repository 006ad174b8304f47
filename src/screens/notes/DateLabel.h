#pragma once

#include "platform/Clock.h"

#include <QDate>

namespace penvar::DateLabel {

/// When a note was changed, the more exact the nearer that is to `today`: "Today · 14:05", "Yesterday", "Mon · 09:30",
/// "March 4".
QString string(Timestamp time, QDate today);

} // namespace penvar::DateLabel
