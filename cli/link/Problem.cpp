#include "link/Problem.h"

const char *errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::BadUsage:
        return "bad-usage";
    case ErrorKind::Unreachable:
        return "unreachable";
    case ErrorKind::NoAnswer:
        return "no-answer";
    case ErrorKind::IncompleteAnswer:
        return "incomplete-answer";
    case ErrorKind::RefusedField:
        return "refused-field";
    case ErrorKind::WriteFailed:
        return "write-failed";
    case ErrorKind::FileFailed:
        return "file-failed";
    }
    return "";
}
