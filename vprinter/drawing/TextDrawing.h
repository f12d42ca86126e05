// Text elements: the printer's fonts "A" to "F", Big5 text in "Z1", the downloaded and TrueType
// fonts' stand-ins, each magnified and turned as its command says.
#pragma once

#include "drawing/Canvas.h"
#include "label/Label.h"
#include "label/Warnings.h"

#include <optional>

namespace vprinter {

// nullopt, warned about, for a font the printer does not have.
std::optional<Piece> textPiece(const TextElement &text, const Warn &warn);

} // namespace vprinter
