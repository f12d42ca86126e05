#include "StartupRuntimeFolder.h"

// Windows has no session runtime folder for Qt to look for.
StartupRuntimeFolder::StartupRuntimeFolder() = default;

StartupRuntimeFolder::~StartupRuntimeFolder() = default;
