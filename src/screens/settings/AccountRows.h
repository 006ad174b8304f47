#pragma once

#include "model/SyncStatus.h"
#include "ui/kit/View.h"

// What the sections of the cloud account and of the CalDAV accounts share.

namespace penvar {

/// A small text in the accent that acts, with a symbol before it unless that is empty.
View linkButton(Caption title, Action action, const QString& symbol = {});

/// The top of an account's box: a tile, two lines, and buttons at the right.
View accountRow(const QString& symbol, Caption title, Caption subtitle, View buttons);
View syncButton(Action action);
View destructiveButton(const QString& symbol, Caption help, Action action);

/// The status mark and the status message.
View accountStatusLine(Bound<DAVSyncStatus> status);

} // namespace penvar
