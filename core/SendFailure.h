// Why a send to a printer failed, in the words the window and the command line show, from the
// errno the printer library leaves behind.
#pragma once

#include <string>

// A reason the library does not leave is still a failure, given without its cause.
std::string sendFailureReason(int error);
