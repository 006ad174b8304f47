#pragma once

#include "platform/Clock.h"
#include "ui/kit/View.h"

namespace penvar {

/// Shows a date, or a date and a time, and opens a month with steppers under it. Every pick and step writes the
/// binding at once. The day buttons are named by their ISO dates.
struct DateTimeField : View {
    DateTimeField(Binding<Timestamp> date, Bound<bool> showTime);
};

} // namespace penvar
