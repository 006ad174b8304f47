#pragma once

namespace penvar {

/// The normal start: shows the window until the user quits, and gives the exit code. Arguments that are not options
/// are files to open; if the store is already in use, they go to the instance that has it.
int runApplication(int argc, char** argv);

} // namespace penvar
