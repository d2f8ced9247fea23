/*
 * Draws print output through a QPainter. Callers work in tenths of a millimetre, 254 to the inch,
 * with y growing upwards; ToDevice turns that into device dots with y growing downwards. Measuring
 * uses the same DeviceFont as drawing and converts back rounded up, so space laid out from a
 * measurement is not too small for the text. The painter is the caller's and must be active
 * throughout.
 */
#include "grid/io/PrintCanvas.h"
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {
Qt::PenStyle ToQtPenStyle(TPenStyle s)
{
    switch (s) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

int ToQtAlignment(unsigned Format)
{
    // DT_LEFT and DT_TOP are zero in Windows, so they cannot be tested for; they are what remains
    // when no other flag is set.
    int flags = (Format & DT_CENTER) ? Qt::AlignHCenter : (Format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (Format & DT_VCENTER) ? Qt::AlignVCenter : (Format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    flags |= (Format & DT_WORDBREAK) ? Qt::TextWordWrap : Qt::TextSingleLine;
    return flags;
}
} // namespace

TFont PixelFont(const TFont& Font, double UnitsPerPixel)
{
    TFont font = Font;
    // The minus sign follows the Windows convention of a character height without leading. A
    // height of 40 at 2.5 units per pixel gives -16; the floor of 1 keeps tiny fonts from reaching
    // 0.
    font.SetHeight(-std::max(1, int(std::lround(std::abs(Font.Height()) / UnitsPerPixel))));
    return font;
}

// At 600 dpi the scale is 600 / 254, about 2.36 dots per unit, so 100 units (1 cm) span 236 dots.
TPainterPrintCanvas::TPainterPrintCanvas(QPainter& Painter, QPagedPaintDevice* Device, double DpiX, double DpiY,
                                         QPointF Origin)
    : FPainter(Painter), FDevice(Device), FScaleX(DpiX / 254.0), FScaleY(DpiY / 254.0), FOrigin(Origin)
{
}

QFont TPainterPrintCanvas::DeviceFont(const TFont& Font) const
{
    QFont f = Font.toQFont();
    // A size in pixels keeps Qt from scaling by the device's resolution a second time: height 35
    // at 600 dpi is 83 dots.
    f.setPixelSize(std::max(1, int(std::lround(std::abs(Font.Height()) * FScaleY))));
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

QPointF TPainterPrintCanvas::ToDevice(TPoint P) const
{
    return {FOrigin.x() + P.X * FScaleX, FOrigin.y() - P.Y * FScaleY};
}

QRectF TPainterPrintCanvas::ToDevice(const TRect& R) const
{
    return QRectF(ToDevice(Point(R.Left, R.Top)), ToDevice(Point(R.Right, R.Bottom))).normalized();
}

QSize TPainterPrintCanvas::TextExtent(const TFont& Font, const QString& Text)
{
    const QFontMetricsF fm(DeviceFont(Font), FPainter.device());
    return {int(std::ceil(fm.horizontalAdvance(Text) / FScaleX)), int(std::ceil(fm.height() / FScaleY))};
}

int TPainterPrintCanvas::WrappedTextHeight(const TFont& Font, const QString& Text, int Width)
{
    const QFontMetricsF fm(DeviceFont(Font), FPainter.device());
    // The height of 1e7 leaves room for any wrapping, and a width of at least one dot keeps the
    // box from being empty.
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, Width * FScaleX), 1e7), Qt::TextWordWrap, Text);
    return int(std::ceil(r.height() / FScaleY));
}

void TPainterPrintCanvas::FillRect(const TRect& R, TColor Color)
{
    FPainter.fillRect(ToDevice(R), ToQColor(Color));
}

void TPainterPrintCanvas::Line(TPoint From, TPoint To, const TPen& Pen)
{
    QPen pen(ToQColor(Pen.Color()));
    // A thin pen stays one dot wide: width 1 at 200 dpi would be 0.79.
    pen.setWidthF(std::max(1.0, Pen.Width() * FScaleX));
    pen.setStyle(ToQtPenStyle(Pen.Style()));
    FPainter.setPen(pen);
    FPainter.drawLine(ToDevice(From), ToDevice(To));
}

void TPainterPrintCanvas::DrawText(const TRect& R, const QString& Text, const TFont& Font, unsigned Format)
{
    const QRectF box = ToDevice(R);
    const QFont font = DeviceFont(Font);
    QString text = Text;
    // QPainter's text flags have no ellipsis, so the text is shortened before it is drawn.
    if (Format & DT_END_ELLIPSIS)
        text = QFontMetricsF(font, FPainter.device()).elidedText(Text, Qt::ElideRight, box.width());
    FPainter.save();
    FPainter.setClipRect(box);
    FPainter.setFont(font);
    FPainter.setPen(ToQColor(Font.Color()));
    FPainter.drawText(box, ToQtAlignment(Format), text);
    FPainter.restore();
}

void TPainterPrintCanvas::DrawRotatedText(TPoint Origin, const TRect& Clip, const QString& Text, const TFont& Font,
                                          int Angle)
{
    const QFont font = DeviceFont(Font);
    FPainter.save();
    // The clip is set before the painter moves and turns, so it stays upright on the page.
    FPainter.setClipRect(ToDevice(Clip));
    FPainter.setFont(font);
    FPainter.setPen(ToQColor(Font.Color()));
    FPainter.translate(ToDevice(Origin));
    // Qt turns clockwise for positive degrees; the minus makes Angle count counterclockwise.
    FPainter.rotate(-Angle);
    // Text drawn at a point stands on its baseline; moving down by the ascent makes Origin the
    // text's top left corner.
    FPainter.drawText(QPointF(0, QFontMetricsF(font, FPainter.device()).ascent()), Text);
    FPainter.restore();
}

void TPainterPrintCanvas::NewPage()
{
    if (FDevice)
        FDevice->newPage();
}

void TPainterPrintCanvas::PaintPixels(const TRect& R, double UnitsPerPixel, const TPixelPaint& Paint)
{
    const QRectF box = ToDevice(R);
    FPainter.save();
    FPainter.setClipRect(box);
    FPainter.translate(box.topLeft());
    // From here one painter unit is one pixel of the cell: a box 500 units wide at 2.5 units per
    // pixel is 200 pixels to Paint. The height is Top minus Bottom because y grows upwards.
    FPainter.scale(UnitsPerPixel * FScaleX, UnitsPerPixel * FScaleY);
    TCanvas canvas;
    canvas.BeginPaint(&FPainter);
    Paint(canvas, Rect(0, 0, int(std::lround((R.Right - R.Left) / UnitsPerPixel)),
                       int(std::lround((R.Top - R.Bottom) / UnitsPerPixel))));
    canvas.EndPaint();
    FPainter.restore();
}
