#include "CupsPasswordPrompts_linux.h"

#include <cups/cups.h>

namespace cups_prompts {
namespace {

const char *noPassword(const char *, http_t *, const char *, const char *, void *) {
    return nullptr;
}

} // namespace

void refusePasswordPrompts() {
    cupsSetPasswordCB2(noPassword, nullptr);
}

} // namespace cups_prompts
