#pragma once

#include <QString>

namespace penvar {
class AppState;
}

/// The modes that draw the interface into PNG files. Each tells whether it has written all of them.
namespace penvar::Snapshot {

/// The six main screens, in the neon skin in German and in the plain skin in English.
bool run(const QString& dir);

/// Gives the state an account, three calendars and a busy week around today, in memory only.
void injectDemoCalendars(AppState& state);

} // namespace penvar::Snapshot
