#include "SendFailure.h"

#include <cerrno>

std::string sendFailureReason(int error) {
    switch (error) {
    case ETIMEDOUT:
        return "the printer took no data";
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
        return "the connection was reset";
    case ENOTCONN:
        return "the connection is no longer open";
    case ENODATA:
        return "the picture file could not be read";
    default:
        return "the printer did not take the data";
    }
}
