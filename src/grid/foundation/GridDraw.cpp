/*
 * Paints the grid's buttons, arrows, gradients, selection blocks, bars, pies, turned text and
 * progress on a TCanvas. The combo, push and spin buttons choose by kind between a themed part, a
 * classic frame from DrawFrameControl and flat colour tones. Gradients come down to
 * FillGradientRect, which lays solid bands through SolidRect. The canvas carries the state between
 * calls: pen, brush and font colours that a routine sets are in general still set when it returns,
 * so a caller sets its own again before drawing on.
 */
#include "grid/foundation/GridDraw.h"
#include "grid/model/GridText.h"
#include "grid/foundation/PictureReader.h"
#include "grid/foundation/ThemeBinding.h"
#include "platform/Canvas.h"
#include <QLocale>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A rectangle drawn with pen and brush of one colour covers exactly R.
void SolidRect(TCanvas& c, const TRect& r, TColor color)
{
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(color);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(color);
    c.Rectangle(r);
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void Triangle(TCanvas& c, TPoint a, TPoint b, TPoint d, TColor color)
{
    c.Brush().SetStyle(TBrushStyle::bsSolid);
    c.Brush().SetColor(color);
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(color);
    c.Polygon({a, b, d});
}

const TColorTone& ToneOf(const TColorTones& tones, int state)
{
    // States other than hot, down and disabled take the background tone.
    switch (state) {
    case bsHot: return tones.Hover;
    case bsDown: return tones.Selected;
    case bsDisabled: return tones.Disabled;
    default: return tones.Background;
    }
}

// A themed part in state themeState, through the grid's binding.
void DrawThemedPart(TCanvas& canvas, QWidget* window, const char* cls, int part, int themeState, const TRect& r)
{
    const TThemeApiTable& api = VxXPVS().ThemeApi();
    // Without the theme functions nothing is drawn; there is no fall back to the classic look
    // here.
    if (!VxXPVS().ThemeApiLoaded())
        return;
    const HTHEME theme = api.OpenThemeData(window, QLatin1String(cls));
    api.DrawThemeBackground(theme, canvas, part, themeState, r);
    api.CloseThemeData(theme);
}

// Gives only the flat and inactive flags. Hot and pushed are added by DrawPushButton alone, so
// classic combo and spin buttons look the same when pressed.
unsigned ClassicState(int kind, int state)
{
    unsigned flags = kind == bkFlat ? DFCS_FLAT : 0;
    if (state == bsDisabled)
        flags |= DFCS_INACTIVE;
    return flags;
}

void FrameLines(TCanvas& c, const TRect& r, TColor topLeft, TColor bottomRight)
{
    c.Pen().SetStyle(TPenStyle::psSolid);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(topLeft);
    c.Polyline({{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right, r.Top}});
    c.Pen().SetColor(bottomRight);
    // Both polylines start at the bottom-left pixel, and this one comes second, so that corner
    // ends up in the bottom-right colour.
    c.Polyline({{r.Left, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}, {r.Right - 1, r.Top - 1}});
}

} // namespace

void DrawFrameControl(TCanvas& Canvas, const TRect& R, unsigned Type, unsigned State)
{
    if (R.IsEmpty())
        return;
    SolidRect(Canvas, R, clBtnFace);
    const bool pushed = (State & DFCS_PUSHED) != 0;
    if (State & DFCS_FLAT) {
        // FrameRect draws with the brush, not the pen, so the frame's colour goes there.
        Canvas.Brush().SetColor(pushed ? clBtnShadow : cl3DDkShadow);
        Canvas.FrameRect(R);
    } else if (pushed) {
        FrameLines(Canvas, R, cl3DDkShadow, clBtnHighlight);
        FrameLines(Canvas, Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1), clBtnShadow, cl3DLight);
    } else {
        FrameLines(Canvas, R, cl3DLight, cl3DDkShadow);
        FrameLines(Canvas, Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1), clBtnHighlight, clBtnShadow);
    }
    // Other types, push buttons among them, are finished with their face and frame.
    if (Type != DFC_SCROLL)
        return;
    // The arrow glyph, centred; one pixel lower and to the right while pushed.
    const int shift = pushed ? 1 : 0;
    const int cx = R.Left + R.Width() / 2 + shift, cy = R.Top + R.Height() / 2 + shift;
    const TColor glyph = (State & DFCS_INACTIVE) ? clGrayText : clBtnText;
    // The low four bits hold the glyph's number, and DFCS_SCROLLUP is 0 there, so it needs this
    // masked comparison and not a bit test. The other numbers, the combo box's included, get the
    // arrow that points down.
    if ((State & 0xF) == DFCS_SCROLLUP)
        Triangle(Canvas, {cx - 3, cy + 1}, {cx + 3, cy + 1}, {cx, cy - 2}, glyph);
    else
        Triangle(Canvas, {cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}, glyph);
}

void FillGradientRect(TCanvas& Canvas, TColor FromColor, TColor ToColor, int Steps, TRect R, bool Horizontal)
{
    if (R.Height() == 0)
        return;
    if (R.Bottom < R.Top)
        std::swap(R.Top, R.Bottom);
    if (FromColor == clNone || ToColor == clNone) {
        // With one colour missing, the rectangle is filled plainly with the other.
        SolidRect(Canvas, R, FromColor == clNone && ToColor != clNone ? ToColor : FromColor);
        return;
    }
    // System colours are resolved first, because the channels can only be taken from a real RGB
    // value.
    const TColor from = ColorToRGB(FromColor), to = ColorToRGB(ToColor);
    const int size = Horizontal ? R.Width() - 1 : R.Height() - 1;
    // No more steps than pixels to cross, and at least 1, so that a rectangle one pixel across
    // does not divide by zero. A width of 100 with 64 steps gives size 99 and bands of 1.547
    // pixels.
    const int steps = std::max(1, std::min(Steps, size));
    const double band = double(size) / steps;
    const int farEdge = Horizontal ? R.Right : R.Bottom;
    const int start = Horizontal ? R.Left : R.Top;
    auto channel = [&](int f, int t, int i) { return f + Nearest(double(i) * (t - f) / steps); };
    // The end is included, so steps + 1 bands are drawn and the last one has exactly the final
    // colour.
    for (int i = 0; i <= steps; ++i) {
        const int offset = start + int(i * band);
        // Rounding up the band's length makes it reach the next offset, so no gap shows; the next
        // band paints over the overlap. With bands of 1.547, the first three cover 0 to 2, 1 to 3
        // and 3 to 5, ends left out.
        const int end = std::min(offset + int(band + 1), farEdge);
        const TColor c = RGB(channel(GetRValue(from), GetRValue(to), i), channel(GetGValue(from), GetGValue(to), i),
                             channel(GetBValue(from), GetBValue(to), i));
        SolidRect(Canvas, Horizontal ? Rect(offset, R.Top, end, R.Bottom) : Rect(R.Left, offset, R.Right, end), c);
    }
}

void DrawMirrorGradient(TCanvas& Canvas, TRect R, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                        bool Vertical, TColor BorderColor, bool SidesOnly, bool Fill)
{
    if (Fill && Color != clNone) {
        if (MirrorColor == clNone && ColorTo == clNone) {
            // R is this function's own copy, so the added row also moves the border drawn further
            // down.
            R.Bottom += 1;
            SolidRect(Canvas, R, Color);
        } else if (MirrorColor == clNone) {
            // Vertical means that the colours change from top to bottom, the opposite sense of
            // FillGradientRect's Horizontal, hence the negation.
            FillGradientRect(Canvas, Color, ColorTo, 128, R, !Vertical);
        } else {
            // The halves share one edge. An odd length leaves the extra pixel to the second: a
            // height of 21 splits into 10 and 11.
            TRect first = R, second = R;
            if (Vertical)
                first.Bottom = second.Top = R.Top + R.Height() / 2;
            else
                first.Right = second.Left = R.Left + R.Width() / 2;
            FillGradientRect(Canvas, Color, ColorTo, 128, first, !Vertical);
            FillGradientRect(Canvas, MirrorColor, MirrorColorTo, 128, second, !Vertical);
        }
    }
    if (BorderColor == clNone)
        return;
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetColor(BorderColor);
    if (SidesOnly) {
        Line(Canvas, R.Left, R.Top, R.Left, R.Bottom);
        Line(Canvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    } else {
        // A clear brush lets Rectangle draw its outline without painting over the fill.
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        Canvas.Rectangle(R);
    }
}

void DrawSelectionBlock(TCanvas& Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                        TColor InnerTopColor, TColor InnerBottomColor, TColor BorderColor, TColor CornerColor,
                        TColor BackColor, TRect R, int Part)
{
    // The lower border runs along y = B itself, so with R from 0 to 20 it lies in row 18 and row
    // 19 stays untouched. One column at the right stays free in the same way.
    R.Bottom -= 2;
    R.Right -= 1;
    const int L = R.Left, T = R.Top, Ri = R.Right, B = R.Bottom;
    const int Mid = T + (B - T) / 2;
    // Part 0 is a block closed at both ends, 1 has only the left end and 2 only the right. Other
    // values give a middle piece open on both sides, so that pieces side by side read as one
    // block.
    const bool leftEnd = Part == 0 || Part == 1;
    const bool rightEnd = Part == 0 || Part == 2;
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    Canvas.Pen().SetWidth(1);

    // The inner edge takes InnerTopColor along the top and down the closed sides as far as Mid;
    // the second colour carries on from there.
    Canvas.Pen().SetColor(InnerTopColor);
    Line(Canvas, L, T + 1, Ri, T + 1);
    if (leftEnd)
        Line(Canvas, L + 1, T + 1, L + 1, Mid);
    if (rightEnd)
        Line(Canvas, Ri - 2, T + 1, Ri - 2, Mid);

    Canvas.Pen().SetColor(InnerBottomColor);
    Line(Canvas, L, B - 1, Ri, B - 1);
    if (leftEnd)
        Line(Canvas, L + 1, Mid, L + 1, B - 1);
    if (rightEnd)
        Line(Canvas, Ri - 2, Mid, Ri - 2, B - 1);

    // A closed end pulls the horizontal border lines in by 2 pixels, which leaves room for the
    // rounded corner set below.
    const int left = leftEnd ? 2 : 0;
    const int right = rightEnd ? 2 : 0;
    Canvas.Pen().SetColor(BorderColor);
    Line(Canvas, L + left, T, Ri - right, T);
    Line(Canvas, L + left, B, Ri - right, B);
    if (rightEnd)
        Line(Canvas, Ri - 1, T + 2, Ri - 1, B - 1);
    if (leftEnd)
        Line(Canvas, L, T + 2, L, B - 1);

    // The corner pixels must follow the lines, as they replace line ends already drawn.
    // CornerColor softens the bend, and the outermost pixel goes back to BackColor, which makes
    // the corner look round.
    if (leftEnd) {
        for (TPoint p : {TPoint{L + 1, T}, {L + 1, T + 1}, {L, T + 1}, {L + 1, B}, {L + 1, B - 1}, {L, B - 1}})
            Canvas.SetPixels(p.X, p.Y, CornerColor);
        Canvas.SetPixels(L, T, BackColor);
        Canvas.SetPixels(L, B, BackColor);
    }
    if (rightEnd) {
        for (TPoint p : {TPoint{Ri - 2, T}, {Ri - 2, T + 1}, {Ri - 1, T + 1}, {Ri - 2, B}, {Ri - 2, B - 1}, {Ri - 1, B - 1}})
            Canvas.SetPixels(p.X, p.Y, CornerColor);
        Canvas.SetPixels(Ri - 1, T, BackColor);
        Canvas.SetPixels(Ri - 1, B, BackColor);
    }

    // The face keeps clear of the frame: it starts below the inner line at T + 1 and stops above
    // the one at B - 1. At an open end it runs right to the side.
    const TRect inside = Rect(L + left, T + 2, Ri - right, B - 1);
    if (ColorTo == clNone)
        SolidRect(Canvas, inside, Color);
    else if (MirrorColor == clNone)
        FillGradientRect(Canvas, Color, ColorTo, 16, inside, false);
    else {
        const int middle = inside.Top + inside.Height() / 2;
        FillGradientRect(Canvas, Color, ColorTo, 16, Rect(inside.Left, inside.Top, inside.Right, middle), false);
        FillGradientRect(Canvas, MirrorColor, MirrorColorTo, 16, Rect(inside.Left, middle, inside.Right, inside.Bottom), false);
    }
}

void FillRectColor(TCanvas& Canvas, const TRect& R, TColor Color)
{
    // Unlike SolidRect, this leaves the pen as it was.
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Color);
    Canvas.FillRect(R);
}

void DrawComboButton(TCanvas& Canvas, QWidget* WindowHandle, const TRect& R, int Kind, int State, const TColorTones& Tones)
{
    // A strip 17 pixels wide at the right end of R, one pixel in from the top and bottom.
    TRect b = Rect(R.Right - 19, R.Top + 1, R.Right - 2, R.Bottom - 1);
    switch (Kind) {
    case bkTheme:
        // Only the disabled state has a look of its own here; hot and down are drawn as normal.
        DrawThemedPart(Canvas, WindowHandle, "combobox", 1, State == bsDisabled ? 4 : 1, b);
        break;
    case bkClassic:
    case bkFlat:
        DrawFrameControl(Canvas, b, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | ClassicState(Kind, State));
        break;
    default: {
        // The toned button is 3 pixels narrower than the others. Only its face follows State; the
        // separating line and the arrow keep the background tone's colours.
        b.Left += 3;
        SolidRect(Canvas, b, ToneOf(Tones, State).BrushColor);
        Canvas.Pen().SetColor(Tones.Background.BorderColor);
        Line(Canvas, b.Left + 1, b.Top, b.Left + 1, b.Bottom);
        // The arrow has a fixed place counted from the top left, so it is not centred in a taller
        // cell.
        Triangle(Canvas, {b.Left + 5, b.Top + 8}, {b.Left + 11, b.Top + 8}, {b.Left + 8, b.Top + 11},
                 Tones.Background.TextColor);
        break;
    }
    }
}

void DrawPushButton(TCanvas& Canvas, QWidget* WindowHandle, const TRect& R, int Kind, int State, const TColorTones& Tones)
{
    switch (Kind) {
    case bkTheme:
        // Windows numbers the push button's states from 1, as normal, hot, pressed and disabled.
        // Adding 1 works only while the bs constants run in that order from 0.
        DrawThemedPart(Canvas, WindowHandle, "button", 1, State + 1, R);
        break;
    case bkClassic:
    case bkFlat: {
        unsigned flags = DFCS_BUTTONPUSH | ClassicState(Kind, State);
        if (State == bsHot)
            flags |= DFCS_HOT;
        if (State == bsDown)
            flags |= DFCS_PUSHED;
        DrawFrameControl(Canvas, R, DFC_BUTTON, flags);
        break;
    }
    default: {
        const TColorTone& tone = ToneOf(Tones, State);
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(tone.BrushColor);
        Canvas.Pen().SetStyle(TPenStyle::psSolid);
        Canvas.Pen().SetWidth(1);
        Canvas.Pen().SetColor(tone.BorderColor);
        Canvas.Rectangle(R);
        break;
    }
    }
}

void DrawSpinButtons(TCanvas& Canvas, QWidget* WindowHandle, const TRect& R, int Kind, int State, const TColorTones& Tones)
{
    // A column 15 pixels wide, moved up by one pixel against R.
    const TRect column = Rect(R.Right - 16, R.Top - 1, R.Right - 1, R.Bottom - 1);
    const int middle = column.Top + column.Height() / 2;
    const TRect up = Rect(column.Left, column.Top, column.Right, middle);
    // One row stays free between the halves: R from 0 to 21 gives a column from -1 to 20, with the
    // upper button ending before row 9 and the lower starting at 10. The themed look closes this
    // gap by moving the lower button up.
    TRect down = Rect(column.Left, middle + 1, column.Right, column.Bottom);
    switch (Kind) {
    case bkTheme:
        down.Top = middle;
        DrawThemedPart(Canvas, WindowHandle, "spin", 1, State == bsDisabled ? 4 : 1, up);
        DrawThemedPart(Canvas, WindowHandle, "spin", 2, State == bsDisabled ? 4 : 1, down);
        break;
    case bkClassic:
    case bkFlat:
        DrawFrameControl(Canvas, up, DFC_SCROLL, DFCS_SCROLLUP | ClassicState(Kind, State));
        DrawFrameControl(Canvas, down, DFC_SCROLL, DFCS_SCROLLDOWN | ClassicState(Kind, State));
        break;
    default: {
        const TColor face = ToneOf(Tones, State).BrushColor;
        SolidRect(Canvas, up, face);
        SolidRect(Canvas, down, face);
        // Both arrows are black in every state and are placed from the button's top left, whatever
        // its height.
        Triangle(Canvas, {up.Left + 5, up.Top + 5}, {up.Left + 9, up.Top + 5}, {up.Left + 7, up.Top + 3}, clBlack);
        Triangle(Canvas, {down.Left + 5, down.Top + 1}, {down.Left + 9, down.Top + 1}, {down.Left + 7, down.Top + 3}, clBlack);
        break;
    }
    }
}

void DrawDropArrow(TCanvas& Canvas, int X, int Y, TColor Color)
{
    // X, Y is the middle of the arrow's upper edge; the tip lies 3 pixels below.
    Triangle(Canvas, {X - 3, Y}, {X + 3, Y}, {X, Y + 3}, Color);
}

void TextOutRotated(TCanvas& Canvas, int X, int Y, const QString& Text, int Angle, bool Prefix)
{
    // With Prefix an ampersand underlines the character after it; otherwise it is written as it
    // stands.
    const unsigned flags = DT_SINGLELINE | DT_NOCLIP | (Prefix ? 0u : DT_NOPREFIX);
    TRect extent = Rect(0, 0, 0, 0);
    // This call only measures, and its size decides how large the working bitmap is.
    Canvas.DrawText(Text, extent, flags | DT_CALCRECT);
    const int w = extent.Width(), h = extent.Height();
    if (w <= 0 || h <= 0)
        return;
    // Written upright on a key colour that the text does not use, then turned and copied without the key.
    const TColor key = Canvas.Font().Color() == RGB(1, 2, 3) ? RGB(3, 2, 1) : RGB(1, 2, 3);
    TBitmap flat(w, h);
    flat.Canvas().Brush().SetColor(key);
    flat.Canvas().FillRect(Rect(0, 0, w, h));
    flat.Canvas().SetFont(Canvas.Font());
    flat.Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    TRect r = Rect(0, 0, w, h);
    flat.Canvas().DrawText(Text, r, flags);
    // QTransform turns clockwise where y grows downwards, so the minus makes a positive Angle turn
    // the text anticlockwise.
    const QTransform turn = QTransform().rotate(-Angle);
    // The turned image is shifted so that its bounding box starts at 0, 0, and this is where the
    // text's top-left corner lands in it. Subtracting it in the final Draw pins that corner to X,
    // Y. At 90 degrees a text of 40 x 10 has its corner near 0, 40, so the image is drawn from
    // about Y - 40.
    const QPoint origin = QImage::trueMatrix(turn, w, h).map(QPoint(0, 0));
    // The corners the turn uncovers take the key colour too.
    const QImage image = flat.Image().transformed(turn);
    QImage keyed(image.size(), QImage::Format_RGB32);
    keyed.fill(ToQColor(key));
    QPainter(&keyed).drawImage(0, 0, image);
    TBitmap turned;
    turned.SetImage(keyed);
    turned.SetTransparent(true);
    turned.SetTransparentMode(TTransparentMode::tmFixed);
    turned.SetTransparentColor(key);
    Canvas.Draw(X - origin.x(), Y - origin.y(), turned);
}

void DrawTransparentBitmap(TCanvas& Canvas, const TBitmap& Bitmap, TColor BackColor, const TRect& R)
{
    if (Bitmap.Empty())
        return;
    // In this format each pixel has a full alpha byte, so comparing whole values compares just the
    // colours.
    QImage image = Bitmap.Image().convertToFormat(QImage::Format_RGB32);
    // The top-left pixel names the transparent colour, and each pixel of exactly that colour is
    // replaced, inside the picture too. The pixels are painted with BackColor, not left out, so
    // BackColor has to match what lies under the picture.
    const QRgb key = image.pixel(0, 0);
    const QRgb back = ToQColor(BackColor).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = back;
    }
    TBitmap copy;
    copy.SetImage(image);
    // Only the corner of R is used: the picture is neither stretched nor cut to it.
    Canvas.Draw(R.Left, R.Top, copy);
}

void DrawResourceBitmap(TCanvas& Canvas, TColor BackColor, const TRect& R, const QString& ResourceName)
{
    TBitmap bitmap;
    // The name is a path in Qt's resource system. One that gives no picture leaves the canvas
    // untouched.
    bitmap.SetImage(ReadPictureFile(QStringLiteral(":/") + ResourceName));
    if (!bitmap.Empty())
        DrawTransparentBitmap(Canvas, bitmap, BackColor, R);
}

void DrawDisabledText(TCanvas& Canvas, const QString& Text, const TRect& R, unsigned Format, TColor Light, TColor Dark)
{
    TRect r = R;
    // The light copy goes first, one pixel down and to the right, so that the dark text lies over
    // it and looks engraved.
    OffsetRect(r, 1, 1);
    Canvas.Font().SetColor(Light);
    Canvas.DrawText(Text, r, Format);
    r = R;
    Canvas.Font().SetColor(Dark);
    Canvas.DrawText(Text, r, Format);
}

void DrawErrorUnderline(TCanvas& Canvas, const QString& Text, const TRect& R, int YOffset, int ErrorPos, int ErrorLength)
{
    // Client x of character i as a single-line edit box lays the text out.
    auto charX = [&](int i) { return Canvas.TextWidth(Text.left(i)); };
    const int length = int(Text.size());
    // Past the text the line starts 4 pixels after its end, and ends 4 pixels after its last character.
    const int startX = ErrorPos < length ? charX(ErrorPos) : charX(length) + 4;
    const int endX = ErrorPos + ErrorLength < length ? charX(ErrorPos + ErrorLength - 1) : charX(std::max(0, length - 1)) + 4;
    const int base = R.Top + YOffset;
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    Canvas.Pen().SetColor(clRed);
    Canvas.Pen().SetWidth(2);
    Canvas.MoveTo(R.Left + startX, base + 3);
    // The heights alternate between 0 and 3 from a start at 3, which gives the zigzag. With startX
    // 10 and endX 17 the strokes end at 13, 16 and 19, and the closing one at 22.
    int offset = 0;
    int x = startX;
    for (; x <= endX; x += 3) {
        Canvas.LineTo(R.Left + x + 3, base + offset);
        offset = 3 - offset;
    }
    // Drawn even when the loop did not run, so an error past the end of the text still leaves a
    // mark.
    Canvas.LineTo(R.Left + x + 3, base + offset);
}

void DrawSignedBar(TCanvas& Canvas, TRect R, int Value, int Max, bool ShowValue, TColor NegativeColor, TColor PositiveColor)
{
    InflateRect(R, -2, -2);
    if (Max <= 0)
        return;   // no range, no bar
    const int half = R.Width() / 2;
    // Keeps the bar inside R and is also the number shown: 150 with a Max of 100 is written as
    // 100.
    const int value = std::clamp(Value, -Max, Max);
    // Half the width stands for Max, and the sign gives the side: half 42 with -50 of 100 gives
    // -21, a bar from 21 pixels left of the middle up to it.
    const int x = Nearest(double(half) * value / Max);
    const int middle = R.Left + half;
    if (value < 0)
        SolidRect(Canvas, Rect(middle + x, R.Top, middle, R.Bottom), NegativeColor);
    else
        SolidRect(Canvas, Rect(middle, R.Top, middle + x, R.Bottom), PositiveColor);
    if (ShowValue) {
        const QString text = QString::number(value);
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        Canvas.TextOut(R.Left + (R.Width() - Canvas.TextWidth(text)) / 2, R.Top + (R.Height() - Canvas.TextHeight(text)) / 2,
                       text);
    }
}

void DrawPiePercent(TCanvas& Canvas, const TRect& R, TColor Color, int Percent, bool FillAbove)
{
    const TColor outline = clGray;
    const int W = R.Width(), H = R.Height();
    const int cx = R.Left + W / 2, cy = R.Top + H / 2;
    // Counts in whole turns, clockwise from the top: 0 is twelve o'clock and 0.25 is three
    // o'clock.
    auto pointAt = [&](double turn) {
        const double a = turn * 2 * M_PI;
        return TPoint{cx + Nearest((W + 1) / 2.0 * std::sin(a)), cy - Nearest((H + 1) / 2.0 * std::cos(a))};
    };
    const TPoint end = pointAt(Percent / 100.0);
    auto outlineShape = [&] {
        Canvas.Pen().SetStyle(TPenStyle::psSolid);
        Canvas.Pen().SetWidth(1);
        Canvas.Pen().SetColor(outline);
        Canvas.Ellipse(R.Left, R.Top, R.Right, R.Bottom);
        Canvas.MoveTo(cx, R.Top);
        Canvas.LineTo(cx, cy);
        Canvas.LineTo(end.X, end.Y);
    };
    // This first pass fills the circle with the brush the caller left, which becomes the pie's
    // background. At 0 percent it is the whole picture.
    outlineShape();
    if (Percent == 0)
        return;
    // The slice between the two radii (the rest of the circle with FillAbove), outlined again on top.
    const double from = FillAbove ? Percent / 100.0 : 0.0;
    const double to = FillAbove ? 1.0 : Percent / 100.0;
    std::vector<TPoint> slice{{cx, cy}};
    // A full circle takes 72 segments, one for every 5 degrees, and a small slice at least 2. With
    // 30 percent, 21.6 is rounded up to 22.
    const int segments = std::max(2, int(std::ceil((to - from) * 72)));
    for (int i = 0; i <= segments; ++i)
        slice.push_back(pointAt(from + (to - from) * i / segments));
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Color);
    Canvas.Pen().SetColor(Color);
    Canvas.Polygon(slice);
    const TBrushStyle keep = Canvas.Brush().Style();
    // The slice has covered parts of the outline, so it is drawn again, with a clear brush that
    // keeps the ellipse from filling over the slice.
    Canvas.Brush().SetStyle(TBrushStyle::bsClear);
    outlineShape();
    Canvas.Brush().SetStyle(keep);
}

// Replaces each %[-][width][.precision]letter with the same Value and copies the other text; %%
// gives one percent sign. Where the decimal separator is a point, "%.1f%%" with 12.34 gives
// "12.3%".
QString FormatValue(const QString& Format, double Value)
{
    QString out;
    for (qsizetype i = 0; i < Format.size(); ++i) {
        if (Format[i] != QLatin1Char('%')) {
            out += Format[i];
            continue;
        }
        if (i + 1 < Format.size() && Format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        const bool leftAlign = j < Format.size() && Format[j] == QLatin1Char('-');
        if (leftAlign)
            ++j;
        // A precision of -1 means none was given, so each letter can apply its own default; a
        // point without digits means 0.
        int width = 0, precision = -1;
        while (j < Format.size() && Format[j].isDigit())
            width = width * 10 + Format[j++].digitValue();
        if (j < Format.size() && Format[j] == QLatin1Char('.')) {
            precision = 0;
            ++j;
            while (j < Format.size() && Format[j].isDigit())
                precision = precision * 10 + Format[j++].digitValue();
        }
        // A pattern that ends before its letter is dropped, and the text built so far is returned.
        if (j >= Format.size())
            break;
        const QLocale locale;
        QString text;
        switch (Format[j].toLower().unicode()) {
        case 'd':
        case 'u': {
            const long long v = std::llround(Value);
            // Precision is the least number of digits, and the sign comes on top: -5 with "%.3d"
            // gives "-005".
            text = QString::number(std::llabs(v)).rightJustified(std::max(precision, 0), QLatin1Char('0'));
            if (v < 0)
                text.prepend(QLatin1Char('-'));
            break;
        }
        case 'x': text = QString::number(std::llround(Value), 16).toUpper(); break;
        // The difference from n is the grouping: in an English locale 1234.5 gives "1234.50" here
        // and "1,234.50" there.
        case 'f': text = locale.toString(Value, 'f', precision < 0 ? 2 : precision).remove(locale.groupSeparator()); break;
        case 'n': text = locale.toString(Value, 'f', precision < 0 ? 2 : precision); break;
        // Precision counts all digits, so one fewer follows the decimal separator: 3 leaves two.
        case 'e': text = locale.toString(Value, 'E', precision < 0 ? 14 : std::max(0, precision - 1)); break;
        default: text = locale.toString(Value, 'g', precision < 0 ? 15 : precision).remove(locale.groupSeparator()); break;
        }
        // Width is a minimum: shorter text is padded with spaces and longer text is not cut.
        out += leftAlign ? text.leftJustified(width) : text.rightJustified(width);
        i = j;
    }
    return out;
}

void DrawFormattedProgress(TCanvas& Canvas, TRect R, TColor FillColor, TColor FillTextColor, TColor RestColor,
                           TColor RestTextColor, double Position, int MarginX, int MarginY, double Min, double Max,
                           const QString& Format, TColor BorderColor, bool TextHeightUp)
{
    // The brush colour on entry serves as the background: it draws the outer ring at the end and
    // is then the brush's colour again.
    const TColor background = Canvas.Brush().Color();
    QString text;
    int percent;
    if (Format.isEmpty()) {
        text = QString::number(Nearest(Position)) + QLatin1Char('%');
        // Without a format Position is already a percentage, and Min and Max play no part.
        percent = Nearest(Position);
    } else {
        const bool integer = Format.contains(QLatin1Char('d')) || Format.contains(QLatin1Char('u'));
        text = FormatValue(Format, integer ? Nearest(Position) : Position);
        // Equal limits give 0 instead of a division by zero. Position 30 between 20 and 60 gives
        // 10 * 100 / 40 = 25.
        percent = Max == Min ? 0 : Nearest((Position - Min) * 100 / (Max - Min));
    }
    // Only the bar is limited; the text, made before this, may still say 120%.
    percent = std::clamp(percent, 0, 100);
    InflateRect(R, -MarginX, -MarginY);
    const int filledEnd = R.Left + Nearest(percent * R.Width() / 100.0);
    // A negative height moves the text's start from the top of its centred place to the bottom: in
    // a bar 20 high, text of 12 starts at 16 instead of 4.
    const int textHeight = Canvas.TextHeight(text) * (TextHeightUp ? -1 : 1);
    const int textX = R.Left + (R.Width() - Canvas.TextWidth(text)) / 2;
    const int textY = R.Top + (R.Height() - textHeight) / 2;

    // Both parts write the whole text at the same place, each cut to its own rectangle, so the
    // text changes colour exactly where the fill ends, even within a letter.
    auto part = [&](const TRect& r, TColor color, TColor textColor) {
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(color);
        Canvas.Pen().SetColor(color);
        Canvas.Font().SetColor(textColor);
        if (!r.IsEmpty())
            Canvas.TextRect(r, textX, textY, text);
    };
    part(Rect(R.Left, R.Top, filledEnd, R.Bottom), FillColor, FillTextColor);
    part(Rect(filledEnd, R.Top, R.Right, R.Bottom), RestColor, RestTextColor);

    Canvas.Pen().SetColor(background);
    // R was shrunk by the margins, so the border lies just outside the bar and the background ring
    // one pixel beyond it. Margins of 2 keep both within the rectangle passed in.
    InflateRect(R, 1, 1);
    if (BorderColor != clNone) {
        Canvas.Brush().SetColor(BorderColor);
        Canvas.FrameRect(R);
    }
    Canvas.Brush().SetColor(background);
    InflateRect(R, 1, 1);
    Canvas.FrameRect(R);
}

void FillCellGradient(TCanvas& Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor MirrorColor,
                      TColor MirrorColorTo, bool Horizontal)
{
    // MirrorColorTo alone decides. The mirrored fill runs from top to bottom whatever Horizontal
    // says, and is drawn without a border.
    if (MirrorColorTo == clNone)
        FillGradientRect(Canvas, Color, ColorTo, 64, R, Horizontal);
    else
        DrawMirrorGradient(Canvas, R, Color, ColorTo, MirrorColor, MirrorColorTo, true, clNone, false, true);
}
