/*
 * Turns a shape's seven numbers, whose meaning depends on the kind, into a Piece: the box it
 * covers and a lambda that paints it later. Upright bars go to canvas.fill, slanted lines and
 * triangles are stroked with a pen, and the other outlines are paths built beforehand by
 * outline(). The lambdas work on the canvas's painter, so one that changes its pen or brush must
 * put them back.
 */
#include "drawing/ShapeDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vprinter {
namespace {

QPainterPath diamond(double x, double y, double w, double h) {
    QPainterPath path;
    path.moveTo(x + w / 2, y);
    path.lineTo(x + w, y + h / 2);
    path.lineTo(x + w / 2, y + h);
    path.lineTo(x, y + h / 2);
    path.closeSubpath();
    return path;
}

// Outline of thickness t inside the box, as the difference of the box figure and a smaller one.
QPainterPath outline(ShapeKind kind, const std::array<int, 7> &v) {
    const double x = v[0], y = v[1], w = v[2], h = v[3];
    QPainterPath path;
    // Odd-even filling turns the area inside both figures into a hole. Once twice the thickness
    // reaches the width or height, an ellipse or rounded box has no room for one: the inner figure
    // is left out and the shape is solid.
    path.setFillRule(Qt::OddEvenFill);
    if (kind == ShapeKind::Ellipse) {
        const double t = v[4];
        path.addEllipse(QRectF(x, y, w, h));
        if (2 * t < w && 2 * t < h)
            path.addEllipse(QRectF(x + t, y + t, w - 2 * t, h - 2 * t));
    } else if (kind == ShapeKind::RoundRectangle) {
        const double rx = v[4], ry = v[5], t = v[6];
        path.addRoundedRect(QRectF(x, y, w, h), rx, ry);
        // The inner radii shrink by t so that the band keeps its thickness round the corners: rx
        // 20 with t 5 leaves 15.
        if (2 * t < w && 2 * t < h)
            path.addRoundedRect(QRectF(x + t, y + t, w - 2 * t, h - 2 * t), std::max(0.0, rx - t),
                                std::max(0.0, ry - t));
    } else {
        const double t = v[4];
        path.addPath(diamond(x, y, w, h));
        // Each side moves inwards by t: the half diagonals shrink by t times the side's length
        // over the other half diagonal.
        const double a = w / 2, b = h / 2, side = std::hypot(a, b);
        if (a > 0 && b > 0) {
            // An 80 by 60 box with t 6 has a 40, b 30 and side 50, so a2 is 30 and b2 is 22.5. If
            // either falls to 0 or below, the diamond is solid.
            const double a2 = a - t * side / b, b2 = b - t * side / a;
            if (a2 > 0 && b2 > 0)
                path.addPath(diamond(x + a - a2, y + b - b2, 2 * a2, 2 * b2));
        }
    }
    return path;
}

} // namespace

Piece shapePiece(const ShapeElement &shape, const QRect &setUp) {
    // Captured as [v], this reference is copied as a whole array, so the piece does not need the
    // element afterwards.
    const auto &v = shape.v;
    switch (shape.kind) {
    case ShapeKind::HorizontalLine:
        return {QRect(v[0], v[1], v[2], v[3]),
                [v](Canvas &canvas) { canvas.fill(v[0], v[1], v[2], v[3]); }};
    case ShapeKind::VerticalLine:
        // Length comes before thickness in v, so the two swap places to serve as height and width.
        return {QRect(v[0], v[1], v[3], v[2]),
                [v](Canvas &canvas) { canvas.fill(v[0], v[1], v[3], v[2]); }};
    case ShapeKind::Fill:
        return {QRect(v[0], v[1], v[2], v[3]),
                [v](Canvas &canvas) { canvas.fill(v[0], v[1], v[2], v[3]); }};
    case ShapeKind::Rectangle:
        return {QRect(v[0], v[1], v[2], v[3]), [v](Canvas &canvas) {
                    const int x = v[0], y = v[1], w = v[2], h = v[3], side = v[4], top = v[5];
                    // Each thickness is capped at the box, so oversized bars fill it without
                    // reaching outside.
                    canvas.fill(x, y, w, std::min(top, h));
                    canvas.fill(x, y + h - std::min(top, h), w, std::min(top, h));
                    canvas.fill(x, y, std::min(side, w), h);
                    canvas.fill(x + w - std::min(side, w), y, std::min(side, w), h);
                }};
    case ShapeKind::LabelFill: {
        // Clipped to the label as set up, so it never widens the picture.
        const int left = std::min(v[0], v[2]), top = std::min(v[1], v[3]);
        // The corners may come in either order and the far one is left out: x from 30 to 10 covers
        // columns 10 to 29.
        const int w = std::abs(v[2] - v[0]), h = std::abs(v[3] - v[1]);
        const QRect area = QRect(left, top, w, h).intersected(setUp);
        return {QRect(), [area](Canvas &canvas) {
                    if (!area.isEmpty())
                        canvas.fill(area);
                }};
    }
    case ShapeKind::Oblique:
    case ShapeKind::Triangle: {
        const bool line = shape.kind == ShapeKind::Oblique;
        const int t = line ? v[2] : v[6];
        QPolygon points =
            line ? QPolygon({QPoint(v[0], v[1]), QPoint(v[3], v[4])})
                 : QPolygon({QPoint(v[0], v[1]), QPoint(v[2], v[3]), QPoint(v[4], v[5])});
        // Half the pen lies on each side of the points, so a thickness of 5 adds 5 / 2 + 1 = 3
        // dots each way.
        QRect bounds = points.boundingRect().adjusted(-t / 2 - 1, -t / 2 - 1, t / 2 + 1, t / 2 + 1);
        return {bounds, [=](Canvas &canvas) {
                    // Qt draws a pen of width 0 one pixel wide, so a zero thickness has to stop
                    // here.
                    if (t <= 0)
                        return;
                    QPainter &painter = canvas.painter();
                    QPen pen(Qt::black, t, Qt::SolidLine, line ? Qt::FlatCap : Qt::SquareCap,
                             Qt::MiterJoin);
                    painter.save();
                    painter.setPen(pen);
                    painter.setBrush(Qt::NoBrush);
                    if (line)
                        painter.drawLine(points[0], points[1]);
                    else
                        painter.drawPolygon(points);
                    painter.restore();
                }};
    }
    case ShapeKind::Ellipse:
    case ShapeKind::RoundRectangle:
    case ShapeKind::Diamond: {
        QPainterPath path = outline(shape.kind, v);
        return {QRect(v[0], v[1], v[2], v[3]),
                [path](Canvas &canvas) { canvas.painter().drawPath(path); }};
    }
    }
    return {};
}

} // namespace vprinter
