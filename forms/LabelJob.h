// One printed label: its elements between the label start and the label end.
#pragma once

#include "FPrinter.h"

template <typename DrawElements> void printLabel(DrawElements &&drawElements) {
    PrnLabelStart();
    drawElements();
    PrnLabelEnd();
}
