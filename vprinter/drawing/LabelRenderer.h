// Draws a label at its resolution into a 1-bit picture. Needs a QGuiApplication for text.
#pragma once

#include "label/Label.h"
#include "label/Warnings.h"

#include <QImage>

namespace vprinter {

// Format_Mono, colour index 1 black. The picture is the label as set up, grown to the right
// and down to hold every element that reaches past it (a printer would print those dots on the
// liner or the next label), at most 300 mm a side. Elements that cannot be drawn are warned
// about and left out.
QImage renderLabel(const Label &label, const Warn &warn);

} // namespace vprinter
