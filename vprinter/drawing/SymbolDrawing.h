// Barcodes and 2D symbols: encoded by libzint, drawn in the printer's dots, turned as their
// command says; a symbol that cannot be encoded is warned about and left out.
#pragma once

#include "drawing/Canvas.h"
#include "label/Label.h"
#include "label/Warnings.h"

#include <optional>

namespace vprinter {

// Bars of the command's narrow and wide widths (modules of the narrow width, for symbologies of
// one bar width), with the human-readable line under them where the command asks for it.
std::optional<Piece> barcodePiece(const BarcodeElement &bar, const Warn &warn);

// QR Code, PDF417, Aztec, DataMatrix and MaxiCode, sized for the printer's resolution.
std::optional<Piece> symbolPiece(const SymbolElement &element, int dotsPerMm, const Warn &warn);

} // namespace vprinter
