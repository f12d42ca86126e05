#include "TextConsole.h"

#include <cstdio>

#include <windows.h>

namespace {

// No handle, or one left over from a console the program does not own.
bool leadsNowhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

} // namespace

// A windowed program starts without a console. Streams the starter redirected to a file or pipe
// are kept; only those that lead nowhere are joined to the starter's console.
void useParentConsole() {
    const bool outLeadsNowhere = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool errLeadsNowhere = leadsNowhere(STD_ERROR_HANDLE);
    if ((outLeadsNowhere || errLeadsNowhere) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (outLeadsNowhere)
            std::freopen("CONOUT$", "w", stdout);
        if (errLeadsNowhere)
            std::freopen("CONOUT$", "w", stderr);
    }
}

// The system's own platform opens no window unless asked, and needs nothing more.
void useTextOnlyPlatform() {}
