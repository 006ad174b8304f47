/*
 * Puts a synchronisation state into words, looking up the language at each call.
 */
#include "model/SyncStatus.h"

#include "model/Language.h"
#include "platform/Dates.h"

#include <QLocale>

namespace penvar {

namespace {

QString shortDateTime(Timestamp time)
{
    // The pattern alone carries the language: 5 March 2024, 14:07 gives "05.03.24, 14:07" or
    // "3/5/24, 2:07 PM".
    return QLocale::c().toString(Dates::local(time), loc("dd.MM.yy, HH:mm", "M/d/yy, h:mm AP"));
}

} // namespace

QString DAVSyncStatus::message() const
{
    switch (state) {
    case State::failed: return loc("Fehler: ", "Error: ") + loc(failure);
    case State::idle: return loc("Noch nicht synchronisiert", "Not synced yet");
    case State::syncing: return loc("Synchronisiere …", "Syncing …");
    // Without a `lastSync` the word stands alone.
    case State::ok: return loc("Aktualisiert", "Updated") + (lastSync ? " " + shortDateTime(*lastSync) : QString());
    }
    Q_UNREACHABLE();
}

} // namespace penvar
