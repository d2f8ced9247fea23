/*
 * Draws the grid's cursor and marker pictures in code, from a few shapes set around the middle of
 * a 32-pixel square. DrawArrows puts arrow heads at a given distance from that middle, in whatever
 * pen and brush the painter holds at the time. Pictures and hot spots have to be changed together:
 * the tips of the select arrows lie where SelectCursorHotSpot says.
 */
#include "grid/interaction/GridCursorPictures.h"
#include "grid/core/VxStringGrid.h"
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {
constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kFill = 0xFFFFFFFF;
constexpr QRgb kMarkerBack = 0xFFFF00FF;   // the marker's transparent colour
constexpr QRgb kMarkerFill = 0xFFE8E8E8;

// A filled arrow head pointing from the middle of a Size square towards (Dx, Dy), its tip Reach pixels out.
QPolygon ArrowHead(int Size, int Dx, int Dy, int Reach)
{
    // Normalised, so a diagonal tip lies as far out as a straight one. For Size 32, direction (0,
    // 1) and Reach 14 the tip is (16, 30) and the base runs from (21, 24) to (11, 24). A direction
    // of (0, 0) has no length and must not be passed in.
    const double len = std::hypot(Dx, Dy);
    const double ux = Dx / len, uy = Dy / len;
    const double c = Size / 2.0;
    const auto at = [&](double along, double across) {
        return QPoint(int(std::lround(c + ux * along - uy * across)), int(std::lround(c + uy * along + ux * across)));
    };
    return QPolygon({at(Reach, 0), at(Reach - 6, -5), at(Reach - 6, 5)});
}

void DrawArrows(QPainter& p, int Size, const std::vector<std::pair<int, int>>& Directions, int Reach)
{
    for (const auto& [dx, dy] : Directions)
        p.drawPolygon(ArrowHead(Size, dx, dy, Reach));
}

const std::vector<std::pair<int, int>> kFourWays{{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
} // namespace

QImage PanCursorImage(int Dx, int Dy)
{
    QImage img(kPanCursorSize, kPanCursorSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QColor::fromRgba(kInk));
    p.setBrush(QColor::fromRgba(kFill));
    const int c = kPanCursorSize / 2;
    p.drawEllipse(QPoint(c, c), 3, 3);
    p.setBrush(QColor::fromRgba(kInk));
    // The four-way picture also keeps a zero direction away from ArrowHead.
    if (Dx == 0 && Dy == 0)
        DrawArrows(p, kPanCursorSize, kFourWays, 13);
    else
        DrawArrows(p, kPanCursorSize, {{Dx, Dy}}, 14);
    return img;
}

QImage PanMarkerImage(TIntelliPan Mode)
{
    // This format has no alpha, so transparency goes by colour. The circle of radius 14 spans 2 to
    // 30 and leaves pixel (0, 0) in the background colour.
    QImage img(kPanMarkerSize, kPanMarkerSize, QImage::Format_RGB32);
    img.fill(kMarkerBack);
    QPainter p(&img);
    const int c = kPanMarkerSize / 2;
    p.setPen(QColor::fromRgba(kInk));
    p.setBrush(QColor::fromRgba(kMarkerFill));
    p.drawEllipse(QPoint(c, c), 14, 14);
    p.setBrush(QColor::fromRgba(kInk));
    p.drawEllipse(QPoint(c, c), 1, 1);
    switch (Mode) {
    case TIntelliPan::ipVertical: DrawArrows(p, kPanMarkerSize, {{0, -1}, {0, 1}}, 11); break;
    case TIntelliPan::ipHorizontal: DrawArrows(p, kPanMarkerSize, {{-1, 0}, {1, 0}}, 11); break;
    default: DrawArrows(p, kPanMarkerSize, kFourWays, 11); break;
    }
    return img;
}

namespace {
// The tip is at 16 + 14 = 30; the 14 is the Reach that SelectCursorImage gives the same arrow.
QPoint SelectCursorHotSpot(TSelectCursor Kind)
{
    const int c = kSelectCursorSize / 2;
    switch (Kind) {
    case TSelectCursor::scColumn: return {c, c + 14};
    case TSelectCursor::scRow: return {c + 14, c};
    default: return {c, c};
    }
}
} // namespace

QImage SelectCursorImage(TSelectCursor Kind)
{
    QImage img(kSelectCursorSize, kSelectCursorSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const int c = kSelectCursorSize / 2;
    p.setPen(QColor::fromRgba(kInk));
    p.setBrush(QColor::fromRgba(kInk));
    switch (Kind) {
    case TSelectCursor::scColumn:
        // The shaft ends at 2 + 22 = 24, where the base of the arrow head begins.
        p.drawRect(c - 1, 2, 2, 22);
        DrawArrows(p, kSelectCursorSize, {{0, 1}}, 14);
        break;
    case TSelectCursor::scRow:
        p.drawRect(2, c - 1, 22, 2);
        DrawArrows(p, kSelectCursorSize, {{1, 0}}, 14);
        break;
    case TSelectCursor::scCross:
    case TSelectCursor::scOutlinedCross: {
        // The pen stays black, so the white filling turns the cross into an outline.
        if (Kind == TSelectCursor::scOutlinedCross)
            p.setBrush(QColor::fromRgba(kFill));
        const QPolygon cross({{c - 2, 4},  {c + 2, 4},  {c + 2, c - 2}, {c + 12, c - 2}, {c + 12, c + 2}, {c + 2, c + 2},
                              {c + 2, 28}, {c - 2, 28}, {c - 2, c + 2}, {c - 12, c + 2}, {c - 12, c - 2}, {c - 2, c - 2}});
        p.drawPolygon(cross);
        break;
    }
    }
    return img;
}

QCursor SelectCursor(TSelectCursor Kind)
{
    const QPoint hot = SelectCursorHotSpot(Kind);
    return QCursor(QPixmap::fromImage(SelectCursorImage(Kind)), hot.x(), hot.y());
}
