/*
 * Folds Win32 and Winsock error numbers into four errno values. failedWith stores the value and
 * returns false, so a failing write can return its result directly.
 */
#include "system/WinError_win.h"

#include <winsock2.h>

#include <windows.h>

#include <cerrno>

namespace pelcom {

int errnoForWinError(unsigned long error) {
    switch (error) {
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENETRESET:
    case ERROR_NETNAME_DELETED:
    case ERROR_CONNECTION_ABORTED:
        return ECONNRESET;
    case WSAESHUTDOWN:
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case WSAETIMEDOUT:
    case ERROR_SEM_TIMEOUT:
    case WAIT_TIMEOUT:
        return ETIMEDOUT;
    // Even 0 becomes EIO, so failedWith never leaves errno at zero.
    default:
        return EIO;
    }
}

bool failedWith(unsigned long error) {
    errno = errnoForWinError(error);
    return false;
}

} // namespace pelcom
