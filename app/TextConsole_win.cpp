#include "TextConsole.h"

#include <cstdio>

#include <windows.h>

// A windowed program starts without a console. Streams the starter redirected to a file or pipe
// are kept; only those that lead nowhere are joined to the starter's console.
void useParentConsole() {
    const bool outLeadsNowhere = GetStdHandle(STD_OUTPUT_HANDLE) == nullptr;
    const bool errLeadsNowhere = GetStdHandle(STD_ERROR_HANDLE) == nullptr;
    if ((outLeadsNowhere || errLeadsNowhere) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (outLeadsNowhere)
            std::freopen("CONOUT$", "w", stdout);
        if (errLeadsNowhere)
            std::freopen("CONOUT$", "w", stderr);
    }
}

// The system's own platform opens no window unless asked, and needs nothing more.
void useTextOnlyPlatform() {}
