#pragma once

#include "platform/Clock.h"

#include <QString>

namespace penvar::DateLabel {

/// When a note was changed, the more exact the nearer that is to `now`: "Today · 14:05", "Yesterday", "Mon · 09:30",
/// "March 4".
QString string(Timestamp time, Timestamp now);

} // namespace penvar::DateLabel
