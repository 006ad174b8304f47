#pragma once

#include <QString>

namespace penvar {
class AppState;
}

/// The modes that draw the interface into PNG files. Each tells whether it has written all of them.
namespace penvar::Snapshot {

/// The six main screens, in the neon skin in German and in the macOS skin in English.
bool run(const QString& dir);

/// The application icon, at 1024 × 1024 pixels. The folder of `path` has to be there.
bool icon(const QString& path);

/// The CalDAV section and the editor sheets, in the same two combinations.
bool davUI(const QString& dir);

/// What a visual review needs beyond the main screens: line breaks in the preview, the About window, the credits,
/// collapsed columns, a signed-in account and both decoys.
bool uiCheck(const QString& dir);

/// The console decoy.
bool bossUI(const QString& dir);

/// Writes the first-run work notebook to `penvarPath` and reads it back, then draws the five screens in every skin and
/// appearance. It never writes over the user's own store.
bool gallery(const QString& dir, const QString& penvarPath);

/// Gives the state an account, three calendars and a busy week around today, in memory only.
void injectDemoCalendars(AppState& state);

} // namespace penvar::Snapshot
