// The command line's arguments read into a command and run.
#pragma once

// The exit status: 0 success, 1 a printer failed or the configurations differ, 2 bad usage.
int runCommandLine(int argc, char **argv);
