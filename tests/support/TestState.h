#pragma once

#include "platform/TemporaryFolder.h"
#include "state/AppState.h"

namespace penvar {

/// An `AppState` over a temporary folder, with secrets and defaults in memory. Hold one, or derive a fixture from it.
class TestState {
public:
    enum class Start { loaded, notLoaded };

    /// Loaded, it has the first-run content.
    explicit TestState(Start start = Start::loaded);

    AppState& state() { return *m_state; }
    AppState* operator->() { return m_state.get(); }

    /// Ends the state without warning, as a crash would, and starts another over the same folder.
    void restart(Start start = Start::loaded);
    /// Makes every write to the store fail, or work again.
    void setStoreWritable(bool writable);
    /// Makes only such statements fail as "UPDATE ON notes" or "INSERT ON todos" names.
    void failOn(const std::string& statements);

    TemporaryFolder folder;
    InMemorySecretStore secrets;
    UserDefaults defaults;
    /// When set, the state's clock stands still at this time.
    std::optional<Timestamp> now;
    /// Taken at the next start.
    HttpDeadlines deadlines;

private:
    std::unique_ptr<AppState> m_state;
};

/// Markdown of exactly `size` characters that differs by `index` and carries one of 500 hashtags.
QString sampleBody(int index, qsizetype size = 2048);

/// Adds the notes "note-0", "note-1" and so on, spread over the first-run notebooks, which it also writes.
/// A state that is already loaded sees them after `reloadContentFromDB`.
void fillWithNotes(Database& db, int count, qsizetype bodySize = 2048);

} // namespace penvar
