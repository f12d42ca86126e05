// Why a printer's work failed: a kind that scripts tell failures apart by, and the message for
// people.
#pragma once

#include <string>

enum class ErrorKind {
    BadUsage,
    Unreachable,
    NoAnswer,
    IncompleteAnswer,
    RefusedField,
    WriteFailed,
    FileFailed,
};

// As scripts read it: "bad-usage", "unreachable", "no-answer", ...
const char *errorKindName(ErrorKind kind);

struct Problem {
    ErrorKind kind = ErrorKind::Unreachable;
    std::string message;
};
