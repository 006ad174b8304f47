#pragma once

#include "platform/TemporaryFolder.h"
#include "state/AppState.h"

namespace penvar {

/// A state that shares nothing with the user's and leaves nothing behind: its folder is a fresh one, and its secrets
/// and defaults live in memory. It is not loaded yet.
struct ScratchState {
    explicit ScratchState(const QString& folderPrefix = "penvar", Clock clock = systemTime)
        : folder(folderPrefix)
        , state(folder.path(), secrets, defaults, std::move(clock))
    {
    }

    TemporaryFolder folder;
    InMemorySecretStore secrets;
    UserDefaults defaults;
    AppState state;
};

} // namespace penvar
