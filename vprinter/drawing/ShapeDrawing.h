// Shapes: lines, fills, boxes, and the outlines of ellipses, rounded boxes, triangles and
// diamonds.
#pragma once

#include "drawing/Canvas.h"
#include "label/Label.h"

#include <QRect>

namespace vprinter {

// A label fill is clipped to setUp, the label as set up, so it never widens the picture.
Piece shapePiece(const ShapeElement &shape, const QRect &setUp);

} // namespace vprinter
