// Help, version and usage errors are text for the console the program was started from.
#pragma once

// Lets standard output and standard error reach that console, where the system does not do so
// by itself.
void useParentConsole();

// For a run that only writes text: no window opens, so none needs a display.
void useTextOnlyPlatform();
