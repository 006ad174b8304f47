#include "state/AppState.h"

namespace penvar {

void AppState::scheduleCloudSync() {}

} // namespace penvar
