/*
 * Lays out mini-HTML text line by line on a canvas and draws it, measures it, or finds the link or
 * control under the mouse. RenderMiniHtml makes a TRenderer whose Run sends each line through
 * LayoutLine up to twice: first to cut the line from the text and measure it, then, with the tag
 * state set back, to draw or hit-test the part taken. LayoutLine consumes text runs itself and
 * passes tags to ApplyTag, which changes the shared state S or hands over to the link, picture and
 * control methods. Positions come from the first pass, so the second depends on its result.
 */
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/model/GridText.h"
#include "grid/foundation/GridDraw.h"
#include "grid/foundation/MiniHtml.h"
#include "platform/Canvas.h"
#include <algorithm>

namespace {

// Pixels per list level: text at level 2 starts 24 to the right, with its bullet in the 12 before
// it.
constexpr int kListIndent = 12;
constexpr TColor kControlFrame = 0x808080;

// Everything the tags switch; set back before the second pass of a line, so that both passes read the line's
// tags from the same start.
struct TLayoutState {
    // Tags change only this copy; the canvas gets it through UseFont, which has to run before text
    // is measured or drawn.
    TFont Font;
    TColor Bg = clNone;              // text background; clNone draws transparently
    TColor CallBg = clWhite;         // the canvas background of the call (<BLINK>, animated pictures)
    THtmlAlign Align = THtmlAlign::haLeft;
    int Indent = 0;
    int ListLevel = 0;
    bool InLink = false;
    QString Href, Title;
    // Links opened so far, the open one included. As part of the state it is set back with the
    // rest, so a link has the same number in both passes.
    int LinkCount = 0;
    int PicCount = 0;
    bool Sub = false, Sup = false, Shadow = false, Mark = false, Hidden = false, Band = false;
    int Rotation = 0;                // degrees counter-clockwise, from <R>
    TColor BandColor = clNone;
    // These hold one value each, not a stack: a nested tag of the same kind overwrites the value
    // its outer tag saved.
    TColor FontSavedBg = clNone, ParaSavedBg = clNone;
    TColor HiSavedText = clNone, HiSavedBg = clNone;
    TColor LinkSavedText = clNone, LinkSavedBg = clNone;
    // Set when the mouse is over link text but the link's end is not reached yet; CloseLink then
    // fills in the hover rectangle and clears it.
    bool LinkHitPending = false;
    int LinkStartX = 0, LinkStartTop = 0, LinkStartLine = 0;
};

// One pass over one line.
struct TLine {
    QString Text;                    // the part of the text the line took, tags included
    int Width = 0;
    int Height = 0;
    // SubRoom and SupRoom are extra pixels added to the line for lowered and raised text;
    // PicOffset is how far the text is lifted beside a picture with ALIGN.
    int SubRoom = 0, SupRoom = 0, PicOffset = 0;
    int BlankWidth = 0;              // a final blank, not counted in the width
    bool EndsInBlank = false;        // the line's visible text so far ends in a blank
    bool HasListItem = false;
    bool LinkHit = false;            // the mouse is over link text
    bool PicHit = false;             // over a picture inside a link, or a control
};

// trEndLine ends the line after consuming the tag. trFull ends it before the tag, which stays in
// the text and is read again as part of the next line.
enum class TTagResult { trContinue, trEndLine, trFull };

// Made for a single call: Run sets only a few fields of S and leaves LineNo and PicUnderMouse
// alone, so a second Run on the same object would carry on from the first one's state.
class TRenderer {
public:
    TRenderer(TCanvas& canvas, const TMiniHtmlParams& params, TMiniHtmlResult& result)
        : C(canvas), P(params), R(result)
    {
    }
    bool Run(const QString& text);

private:
    // Pass state of the line being laid out.
    struct TPass {
        TRect Line;
        bool Draw = false;
        bool Second = false;
        int X = 0;                   // x advance from the line's left edge
        // Canvas x of the next item. It advances together with X, but <IND> sets it from
        // P.Rect.Left, while X counts from the line's left edge.
        int Pen = 0;
        int FocusStart = -1;         // x where this line's part of the focus link starts
        bool FocusContinues = false; // the focus link started on an earlier line
        TLine* L = nullptr;
        // Set for the second pass only. Text bottoms depend on the room the whole line needs,
        // which has to be known before its first run is drawn.
        const TLine* Measured = nullptr;
    };

    void LayoutLine(QString& text, TPass& p);
    TTagResult ApplyTag(const QString& tag, TPass& p);
    TTagResult ApplyPicture(const QString& tag, TPass& p);
    TTagResult ApplyControl(const QString& tag, TPass& p);
    void OpenLink(const QString& tag, TPass& p);
    void CloseLink(TPass& p);
    void DrawRun(const QString& run, TPass& p, int width);
    void DrawControl(const QString& type, const QString& value, int height, int width, TPass& p, int& itemH);
    void DrawFocusFrame(TPass& p);
    THTMLPicture* Picture(const QString& source);

    int TextBottom(const TPass& p) const;
    int RunWidth(const QString& run);
    int GhHeight();
    // P.FocusLink counts from 0 and LinkCount from 1: inside the first link LinkCount is 1, which
    // matches FocusLink 0.
    bool FocusLink() const { return S.InLink && S.LinkCount - 1 == P.FocusLink; }
    // P.HoverLink counts from 1, like R.MouseLink. InLink is not tested, so the answer has a
    // meaning only while a link is being opened or closed.
    bool Hovered() const { return S.LinkCount == P.HoverLink; }
    void UseFont() { C.SetFont(S.Font); }
    void SetStyle(TFontStyle style, bool on);

    TCanvas& C;
    const TMiniHtmlParams& P;
    TMiniHtmlResult& R;
    TLayoutState S;
    TFont BaseFont;
    int LineNo = 0;
    // Number of the linked picture under the mouse. It is kept outside S, so a hit found while
    // measuring survives the reset and is known when the line is drawn.
    int PicUnderMouse = -1;
};

// Height of a plain text row in the current font, from a letter pair that reaches both below and
// above. Leaves S.Font set on the canvas.
int TRenderer::GhHeight()
{
    UseFont();
    return C.TextHeight(QStringLiteral("gh"));
}

int TRenderer::RunWidth(const QString& run)
{
    UseFont();
    // The rectangle is far larger than real text, so nothing limits the measured width. Tabs are
    // expanded as in DrawRun; otherwise the advance would not match the drawn text.
    TRect r = Rect(0, 0, 1 << 20, 1 << 20);
    C.DrawText(run, r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    return r.Width();
}

void TRenderer::SetStyle(TFontStyle style, bool on)
{
    // Changes one style bit and keeps the others, so bold inside italic stays italic.
    TFontStyles s = S.Font.Style();
    s.setFlag(style, on);
    S.Font.SetStyle(s);
}

int TRenderer::TextBottom(const TPass& p) const
{
    // With a line from 0 to 24 and 4 pixels of room each for sub and sup, plain text ends at 20,
    // lowered text at 24 and raised text at 16. PicOffset lifts all three alike.
    const TLine& m = p.Measured ? *p.Measured : *p.L;
    return p.Line.Bottom - m.SubRoom - (S.Sup ? m.SupRoom : 0) + (S.Sub ? m.SubRoom : 0) - m.PicOffset;
}

THTMLPicture* TRenderer::Picture(const QString& source)
{
    // A source without a colon is a name in the container; one with "://" goes to the cache. The
    // result is null for other sources with a colon, or when the container or cache needed is
    // absent, and callers have to test for it.
    if (source.isEmpty())
        return nullptr;
    const QString up = source.toUpper();
    // Image lists and system icons are not offered on this platform.
    if (up.startsWith(QStringLiteral("IDX:")) || up.startsWith(QStringLiteral("SSYS:")) ||
        up.startsWith(QStringLiteral("LSYS:")))
        return nullptr;
    if (!source.contains(u':'))
        return P.Container ? P.Container->FindPicture(source) : nullptr;
    if (!source.contains(QStringLiteral("://")) || !P.Cache)
        return nullptr;
    return P.Cache->Load(source);
}

void TRenderer::DrawRun(const QString& run, TPass& p, int width)
{
    // The ellipsis is for unwrapped text only, where a run can reach past the right edge.
    const unsigned flags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | (P.WordWrap ? 0u : DT_END_ELLIPSIS);
    const int bottom = TextBottom(p);
    UseFont();
    // Upright in the rest of the line, or turned about the top-left corner the upright run would have.
    auto write = [&](int offset) {
        if (S.Rotation != 0) {
            TextOutRotated(C, p.Pen + offset, bottom - C.TextHeight(run) + offset, run, S.Rotation, true);
            return;
        }
        TRect r = Rect(p.Pen + offset, p.Line.Top + offset, p.Line.Right + offset, bottom + offset);
        C.DrawText(run, r, flags);
    };
    // The shadow goes first so that the text lies over it; UseFont afterwards brings back the text
    // colour.
    if (S.Shadow) {
        C.Font().SetColor(P.ShadowColor);
        C.Brush().SetStyle(TBrushStyle::bsClear);
        write(P.ShadowOffset);
        UseFont();
    }
    if (S.Bg == clNone) {
        C.Brush().SetStyle(TBrushStyle::bsClear);
    } else {
        C.Brush().SetStyle(TBrushStyle::bsSolid);
        C.Brush().SetColor(S.Bg);
    }
    write(0);
    C.Brush().SetStyle(TBrushStyle::bsClear);
    if (FocusLink())
        R.FocusAnchor = S.Href;
    if (S.Mark) {
        // A red zigzag under the run: one pixel below the text bottom at x divisible by 4, one above between.
        C.Pen().SetColor(clRed);
        C.Pen().SetWidth(1);
        C.Pen().SetStyle(TPenStyle::psSolid);
        std::vector<TPoint> points;
        // Starting at an even x keeps the pattern tied to the canvas, so zigzags of neighbouring
        // runs meet. With Pen 13 the points are at 12 (low), 14 (high), 16 (low).
        for (int x = p.Pen & ~1; x <= p.Pen + width; x += 2)
            points.push_back({x, x % 4 == 0 ? bottom + 1 : bottom - 1});
        C.Polyline(points);
    }
}

void TRenderer::DrawFocusFrame(TPass& p)
{
    if (p.FocusStart < 0)
        return;
    const int bottom = TextBottom(p);
    // The frame stands one pixel outside the link's first letter, but a part continued from an
    // earlier line begins exactly at the line's left edge.
    const int left = p.Line.Left + p.FocusStart - (p.FocusContinues ? 0 : 1);
    const int right = p.Line.Left + p.X + 1;
    C.DrawFocusRect(Rect(left, bottom - GhHeight(), right, bottom));
    // Marks the frame as done, so a further call on this line draws nothing.
    p.FocusStart = -1;
}

void TRenderer::OpenLink(const QString& tag, TPass& p)
{
    ++S.LinkCount;
    // Both passes read the tag, so the total is raised in the first only.
    if (!p.Second)
        ++R.HyperLinks;
    S.InLink = true;
    S.Href = HtmlTagValue(tag, QStringLiteral("HREF"), true);
    S.Title = HtmlTagValue(tag, QStringLiteral("TITLE"), true);
    // The start is remembered here because the hover rectangle can be built only when the closing
    // tag gives its right edge.
    S.LinkStartX = p.X;
    S.LinkStartTop = p.Line.Top;
    S.LinkStartLine = LineNo;
    if (p.Draw && FocusLink()) {
        p.FocusStart = p.X;
        p.FocusContinues = false;
    }
    // Without HoverStyle each link gets the underline and hover background; with it, only the link
    // numbered P.HoverLink. The colours replaced are saved for CloseLink, which tests the same
    // condition.
    if (p.Draw && (!P.HoverStyle || Hovered())) {
        SetStyle(TFontStyle::fsUnderline, true);
        if (P.HoverColor != clNone) {
            S.LinkSavedBg = S.Bg;
            S.Bg = P.HoverColor;
        }
        if (P.HoverFontColor != clNone) {
            S.LinkSavedText = S.Font.Color();
            S.Font.SetColor(P.HoverFontColor);
        }
    }
    // Selected text keeps its own colour, and under HoverStyle a hover font colour set just above
    // must not be overwritten.
    if (!P.Selected && !(P.HoverStyle && Hovered() && P.HoverFontColor != clNone))
        S.Font.SetColor(P.URLColor);
}

void TRenderer::CloseLink(TPass& p)
{
    // Has to come before InLink is cleared at the end, since FocusLink depends on it.
    if (p.Draw && FocusLink())
        DrawFocusFrame(p);
    if (p.Draw && (!P.HoverStyle || Hovered())) {
        SetStyle(TFontStyle::fsUnderline, false);
        if (P.HoverColor != clNone)
            S.Bg = S.LinkSavedBg;
        if (P.HoverFontColor != clNone)
            S.Font.SetColor(S.LinkSavedText);
    }
    // Unselected text goes back to the base font colour, whatever colour was in force before the
    // link; the saved colour counts only for selected text.
    if (!P.Selected)
        S.Font.SetColor(BaseFont.Color());
    if (S.InLink && S.LinkHitPending) {
        // For a link begun on an earlier line the rectangle covers only its part on this line,
        // from the left edge to the closing tag.
        const bool sameLine = S.LinkStartLine == LineNo;
        R.HoverRect = Rect(p.Line.Left + (sameLine ? S.LinkStartX : 0), sameLine ? S.LinkStartTop : p.Line.Top,
                           p.Line.Left + p.X, TextBottom(p));
        R.MouseLink = S.LinkCount;
        S.LinkHitPending = false;
    }
    S.InLink = false;
}

// Finds the picture, works out its size, then either leaves it for the next line or draws it,
// tests the mouse and advances. A missing or empty picture takes no room but still counts in
// PicCount.
TTagResult TRenderer::ApplyPicture(const QString& tag, TPass& p)
{
    ++S.PicCount;
    // Sources keep their case: file names on this platform depend on it.
    QString source = HtmlTagValue(tag, QStringLiteral("SRC"), true);
    // The mouse was found over this picture, so the ALT source, if there is one, is shown in its
    // place.
    if (PicUnderMouse == S.PicCount) {
        const QString alt = HtmlTagValue(tag, QStringLiteral("ALT"), true);
        if (!alt.isEmpty())
            source = alt;
    }
    THTMLPicture* pic = Picture(source);
    if (!pic || pic->Empty())
        return TTagResult::trContinue;
    const int w = HtmlNumber(HtmlTagValue(tag, QStringLiteral("WIDTH")));
    const int h = HtmlNumber(HtmlTagValue(tag, QStringLiteral("HEIGHT")));
    const bool given = w > 0 || h > 0;
    int itemW = pic->MaxWidth();
    int itemH = pic->MaxHeight();
    // With one side given the other keeps the proportions: a 200 by 100 picture with WIDTH 50
    // becomes 50 by 25. A zero side in the picture gives 0 instead of a division by zero.
    if (w > 0 && h > 0) {
        itemW = w;
        itemH = h;
    } else if (w > 0) {
        itemW = w;
        itemH = pic->Width() > 0 ? Nearest(double(pic->Height()) * w / pic->Width()) : 0;
    } else if (h > 0) {
        itemH = h;
        itemW = pic->Height() > 0 ? Nearest(double(pic->Width()) * h / pic->Height()) : 0;
    }
    const int lineW = p.Line.Width();
    // With a line of 100 and X at 70, a picture 40 wide moves to the next line, while one 120 wide
    // stays because no line could hold it. The second pass must not split again: the line's
    // content is settled.
    if (!p.Second && itemW > lineW - p.X && itemW <= lineW) {
        --S.PicCount;  // read again on the next line
        return TTagResult::trFull;
    }
    if (p.Draw) {
        const int top = p.Line.Top;
        if (given) {
            // The picture object comes from the container or cache and outlives this call, so its
            // own stretch setting is put back after drawing.
            const bool stretch = pic->Stretch();
            pic->SetStretch(true);
            pic->Draw(C, Rect(p.Pen, top, p.Pen + itemW, top + itemH));
            pic->SetStretch(stretch);
        } else if (pic->FrameCount() > 1) {
            // Frames may cover only part of the picture, so the whole area is cleared to the
            // call's background before the current frame goes to its offset.
            FillRectColor(C, Rect(p.Pen, top, p.Pen + pic->MaxWidth(), top + pic->MaxHeight()), S.CallBg);
            C.Brush().SetStyle(TBrushStyle::bsClear);
            pic->Draw(C, Rect(p.Pen + pic->FrameXPos(), top + pic->FrameYPos(), p.Pen + itemW, top + itemH));
        } else {
            pic->Draw(C, Rect(p.Pen, top, p.Pen + itemW, top + itemH));
        }
    }
    if (S.InLink) {
        const int mx = P.XPos - p.Line.Left;
        if (mx > p.X && mx < p.X + itemW && P.YPos > p.Line.Top && P.YPos < p.Line.Top + itemH) {
            p.L->PicHit = true;
            R.AnchorVal = S.Href;
            R.AnchorHint = S.Title;
            PicUnderMouse = S.PicCount;
        }
    }
    p.X += itemW;
    p.Pen += itemW;
    p.L->Height = std::max(p.L->Height, itemH);
    const QString align = HtmlTagValue(tag, QStringLiteral("ALIGN"));
    if (align == u"TOP")
        p.L->PicOffset = p.L->Height - GhHeight();
    else if (align == u"MIDDLE")
        p.L->PicOffset = (p.L->Height - GhHeight()) / 2;
    return TTagResult::trContinue;
}

void TRenderer::DrawControl(const QString& type, const QString& value, int height, int width, TPass& p, int& itemH)
{
    const int l = p.Pen;
    const int b = TextBottom(p);
    // ApplyControl sets this height just before the call. A value of 23 puts an edit frame from b
    // - 19 to b + 2.
    const int s = p.L->Height;
    auto over = [&] {
        // Reads itemH when it is called, so the button branch sets its 24 first.
        return l - 2 < P.XPos && P.XPos < l + width - 2 && b - itemH - 2 < P.YPos && P.YPos < b - 2;
    };
    const bool checked = value.toUpper() == u"TRUE";
    C.Pen().SetStyle(TPenStyle::psSolid);
    C.Pen().SetColor(kControlFrame);
    C.Brush().SetStyle(TBrushStyle::bsSolid);
    C.Brush().SetColor(clWhite);
    // Controls use the base font without styles, not the font the tags have built up; the next
    // text run puts S.Font back through UseFont.
    C.SetFont(BaseFont);
    C.Font().SetColor(clWindowText);
    C.Font().SetStyle({});
    if (type == u"EDIT" || type == u"PASSWORD" || type == u"MASK" || type == u"COMBO") {
        const bool combo = type == u"COMBO";
        C.Rectangle(l, b - s + 4, l + width, b + 2);
        const QString shown = type == u"PASSWORD" ? QString(value.size(), u'*') : value;
        // A combo box keeps its last 18 pixels free of text for the drop-down button.
        TRect text = combo ? Rect(l + 4, b - s + 4, l + width - 18, b) : Rect(l + 2, b - s + 4, l + width, b);
        C.Brush().SetStyle(TBrushStyle::bsClear);
        C.DrawText(shown, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (combo) {
            const TRect btn = Rect(l + width - 18, b - s + 5, l + width - 1, b + 1);
            C.Brush().SetStyle(TBrushStyle::bsSolid);
            C.Brush().SetColor(clBtnFace);
            C.Rectangle(btn);
            const int cx = (btn.Left + btn.Right) / 2, cy = (btn.Top + btn.Bottom) / 2;
            C.Pen().SetColor(clBlack);
            C.Brush().SetColor(clBlack);
            C.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
        }
    } else if (type == u"CHECK") {
        C.Rectangle(l + 2, b - 15, l + 15, b);
        if (checked) {
            C.Pen().SetColor(clBlack);
            C.Polyline({{l + 5, b - 8}, {l + 7, b - 5}, {l + 12, b - 11}});
        }
    } else if (type == u"RADIO") {
        C.Ellipse(l + 2, b - 14, l + 14, b);
        if (checked) {
            C.Pen().SetColor(clBlack);
            C.Brush().SetColor(clBlack);
            C.Ellipse(l + 6, b - 10, l + 10, b - 4);
        }
    } else if (type == u"BUTTON") {
        itemH = 24;
        TRect face = Rect(l + 2, b - height, l + width - 2, b);
        const bool pushed = P.MouseDown && over();
        C.Brush().SetColor(clBtnFace);
        C.Pen().SetColor(pushed ? clBlack : kControlFrame);
        C.Rectangle(face);
        InflateRect(face, -2, -2);
        if (pushed)
            OffsetRect(face, 1, 1);
        C.Brush().SetStyle(TBrushStyle::bsClear);
        C.DrawText(value, face, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    C.Brush().SetStyle(TBrushStyle::bsClear);
}

TTagResult TRenderer::ApplyControl(const QString& tag, TPass& p)
{
    QString type, id, value, widthText, heightText, prop, maxLen;
    // The parser wants the text after "<CONTROL", which is 8 characters long.
    ParseHtmlControlTag(tag.mid(8), type, id, value, widthText, heightText, prop, maxLen);
    bool heightValid = false;
    int height = HtmlNumber(heightText, &heightValid);
    if (!heightValid)
        height = 25;
    bool widthValid = false;
    const int width = HtmlNumber(widthText, &widthValid);
    if (widthText.isEmpty() || !widthValid)
        return TTagResult::trContinue;  // no room for a control without a usable width
    int itemW = width;
    int itemH = GhHeight() + 10;
    const bool box = type == u"CHECK" || type == u"RADIO";
    // A HEIGHT of 40 gives 38; up to 25, the default, a check or radio box gives 16 and other
    // types 23. DrawControl reads the value back, so it must be set before drawing.
    p.L->Height = height > 25 ? height - 2 : box ? 16 : 23;
    if (p.Draw)
        DrawControl(type, value, height, width, p, itemH);
    if (type == u"BUTTON" || type == u"COMBO")
        itemH = 25;
    if (box)
        itemW = itemH = 16;
    // A control that moves to the next line is hit there, never at the end of this one.
    const int lineW = p.Line.Width();
    if (!p.Second && itemW > lineW - p.X && itemW <= lineW)
        return TTagResult::trFull;
    const int mx = P.XPos - p.Line.Left;
    // A hot-spot call also reports the control whose ID the caller named, wherever the mouse is,
    // which gives the caller its rectangle and value.
    if ((mx > p.X && mx < p.X + itemW && P.YPos > p.Line.Top && P.YPos < p.Line.Top + itemH) ||
        (P.CheckHotSpot && id == P.ControlID)) {
        p.L->PicHit = true;
        R.AnchorVal = QStringLiteral("ctrl");
        R.ControlRect = Rect(p.Line.Left + p.X, p.Line.Top, p.Line.Left + p.X + itemW, p.Line.Top + itemH);
        R.ControlValue = value;
        R.ControlID = id;
        R.ControlType = type;
    }
    p.X += itemW;
    p.Pen += itemW;
    p.L->Height = std::max(p.L->Height, itemH);
    return TTagResult::trContinue;
}

// Applies one tag to S and tells LayoutLine whether the line goes on. What changes widths or line
// breaks must act in both passes, or the second would not match the measured line; colours, marks
// and shadows can wait for drawing.
TTagResult TRenderer::ApplyTag(const QString& tag, TPass& p)
{
    const THtmlTagKind k = ClassifyHtmlTag(tag);
    const bool open = !k.Closing;
    switch (k.Tag) {
    case THtmlTag::htA:
        if (open)
            OpenLink(tag, p);
        else
            CloseLink(p);
        break;
    case THtmlTag::htB: SetStyle(TFontStyle::fsBold, open); break;
    case THtmlTag::htI: SetStyle(TFontStyle::fsItalic, open); break;
    case THtmlTag::htS: SetStyle(TFontStyle::fsStrikeOut, open); break;
    case THtmlTag::htU: SetStyle(TFontStyle::fsUnderline, open); break;
    case THtmlTag::htBR:
        // The plain text is collected while measuring only, or it would appear twice.
        if (!p.Second)
            R.StripVal += u'\r';
        return TTagResult::trEndLine;
    case THtmlTag::htBlink:
        // In the dark phase the text takes the background colour: it disappears but keeps its
        // width, so the layout does not jump.
        if (!open)
            S.Font.SetColor(BaseFont.Color());
        else if (!P.BlinkOn)
            S.Font.SetColor(S.CallBg);
        break;
    case THtmlTag::htBody:
        if (open && p.Draw) {
            const THtmlBodyTag body = ReadHtmlBodyTag(tag);
            THTMLPicture* pic = Picture(body.Background);
            if (pic && !pic->Empty() && pic->Width() > 0 && pic->Height() > 0) {
                C.SetClipRect(P.Rect);
                for (int y = P.Rect.Top; y < P.Rect.Bottom; y += pic->Height())
                    for (int x = P.Rect.Left; x < P.Rect.Right; x += pic->Width())
                        pic->Draw(C, Rect(x, y, x + pic->Width(), y + pic->Height()));
                C.ResetClipRect();
            }
            if (body.BgColor) {
                C.Brush().SetStyle(TBrushStyle::bsSolid);
                C.Brush().SetColor(*body.BgColor);
                C.Pen().SetColor(*body.BgColor);
                C.Rectangle(P.Rect);
                C.Brush().SetStyle(TBrushStyle::bsClear);
                // Later <BLINK> text and animated pictures have to blend into the new background.
                S.CallBg = *body.BgColor;
            }
        }
        break;
    case THtmlTag::htControl: return ApplyControl(tag, p);
    case THtmlTag::htE:
        if (p.Draw)
            S.Mark = open;
        break;
    case THtmlTag::htFont:
        if (open) {
            const THtmlFontTag f = ReadHtmlFontTag(tag);
            if (!f.Face.isEmpty())
                S.Font.SetName(f.Face);
            // Face and size apply in both passes because they change run widths. The background is
            // needed only when drawing, and selected text keeps its colours.
            if (f.Size && *f.Size > 0)
                S.Font.SetSize(*f.Size);
            if (f.Color && !P.Selected)
                S.Font.SetColor(*f.Color);
            S.FontSavedBg = S.Bg;
            if (f.BgColor && !P.Selected && p.Draw)
                S.Bg = *f.BgColor;
        } else {
            // Returns to the base font, not to an enclosing <FONT>, so these tags do not nest.
            S.Font.SetName(BaseFont.Name());
            S.Font.SetHeight(BaseFont.Height());
            if (p.Draw && !P.Selected) {
                S.Font.SetColor(BaseFont.Color());
                S.Bg = S.FontSavedBg;
            }
        }
        break;
    case THtmlTag::htHI:
        if (p.Draw && open) {
            // Run presets the saved text colour to the base font's, so a closing tag without an
            // opening one still finds a usable colour.
            S.HiSavedText = S.Font.Color();
            S.HiSavedBg = S.Bg;
            S.Bg = HtmlHighlightColor();
            S.Font.SetColor(HtmlHighlightTextColor());
        } else if (p.Draw) {
            S.Font.SetColor(S.HiSavedText);
            S.Bg = S.HiSavedBg;
        }
        break;
    case THtmlTag::htHR:
        if (open) {
            if (p.Draw) {
                C.Pen().SetColor(clBlack);
                C.Pen().SetStyle(TPenStyle::psSolid);
                C.MoveTo(p.Line.Left, TextBottom(p) + 1);
                C.LineTo(p.Line.Right, TextBottom(p) + 1);
            }
            return TTagResult::trEndLine;
        }
        break;
    case THtmlTag::htInd:
        if (open) {
            bool valid = false;
            const int x = HtmlNumber(HtmlLetterValue(tag, u'x'), &valid);
            // An indent only moves forward: with X already at 80, x="50" is ignored, so text is
            // not drawn over earlier text.
            if (valid && x > p.X) {
                p.X = x;
                p.Pen = P.Rect.Left + x;
            }
        }
        break;
    case THtmlTag::htImg:
        if (open)
            return ApplyPicture(tag, p);
        break;
    case THtmlTag::htLI:
        if (!open)
            return TTagResult::trEndLine;
        // A second item in the same line starts a new one; the tag is left in the text and found
        // there again.
        if (p.L->HasListItem)
            return TTagResult::trFull;
        p.L->HasListItem = true;
        // X moves by the full indent at once, while Pen first stops 12 short for the bullet and
        // then catches up. At level 2 the bullet is at 12 and the text at 24.
        p.X += kListIndent * S.ListLevel;
        p.Pen += kListIndent * S.ListLevel - kListIndent;
        if (p.Draw) {
            TFont bullet = S.Font;
            bullet.SetName(QStringLiteral("Symbol"));
            C.SetFont(bullet);
            C.Brush().SetStyle(TBrushStyle::bsClear);
            TRect r = Rect(p.Pen, p.Line.Top, p.Pen + kListIndent, p.Line.Bottom);
            C.DrawText(S.ListLevel % 2 ? QStringLiteral("\u00B7") : QStringLiteral("o"), r,
                       DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            UseFont();
        }
        p.Pen += kListIndent;
        break;
    case THtmlTag::htP:
        if (open) {
            const THtmlParagraphTag para = ReadHtmlParagraphTag(tag);
            // Run reads alignment and indent after the first pass, so they hold for the whole line
            // the tag stands in. </P> does not reset them; they last until another <P> sets them.
            if (para.Align)
                S.Align = *para.Align;
            if (para.Indent)
                S.Indent = *para.Indent;
            if (para.BgColor != clNone && p.Draw) {
                S.ParaSavedBg = S.Bg;
                S.Bg = para.BgColor;
                // The band spans the full rectangle, not just the text. LayoutLine repeats it on
                // the following lines while Band is set.
                S.Band = true;
                S.BandColor = para.BgColor;
                FillRectColor(C, Rect(P.Rect.Left, p.Line.Top, P.Rect.Right, p.Line.Bottom), para.BgColor);
                C.Brush().SetStyle(TBrushStyle::bsClear);
            }
        } else {
            if (p.Draw) {
                S.Bg = S.ParaSavedBg;
                S.Band = false;
            }
            return TTagResult::trEndLine;
        }
        break;
    case THtmlTag::htShad:
        if (p.Draw)
            S.Shadow = open;
        break;
    case THtmlTag::htSub:
        if (open)
            S.Sub = true;
        else
            S.Sub = S.Sup = false;
        break;
    case THtmlTag::htSup: S.Sup = true; break;
    case THtmlTag::htUL:
        if (open) {
            ++S.ListLevel;
            return TTagResult::trEndLine;
        }
        // With no list open the tag is taken as the end of an underline. The test also keeps the
        // level from going below 0.
        if (S.ListLevel < 1)
            SetStyle(TFontStyle::fsUnderline, false);
        else
            --S.ListLevel;
        break;
    case THtmlTag::htZ: S.Hidden = open; break;
    case THtmlTag::htR: S.Rotation = open ? HtmlNumber(HtmlLetterValue(tag, u'a')) : 0; break;
    case THtmlTag::htUnknown: break;
    }
    return TTagResult::trContinue;
}

// Takes items from the front of text until the line is full or a tag ends it, and adds what it
// took to L.Text. What remains in text belongs to the next line.
void TRenderer::LayoutLine(QString& text, TPass& p)
{
    TLine& L = *p.L;
    p.X = 0;
    p.Pen = p.Line.Left;
    // A focus link still open from the line before has its frame begin at this line's left edge.
    p.FocusStart = p.Draw && FocusLink() ? 0 : -1;
    p.FocusContinues = p.FocusStart == 0;
    if (p.Draw && S.Band) {
        FillRectColor(C, Rect(P.Rect.Left, p.Line.Top, P.Rect.Right, p.Line.Bottom), S.BandColor);
        C.Brush().SetStyle(TBrushStyle::bsClear);
    }
    const int lineW = p.Line.Width();
    while (!text.isEmpty()) {
        if (text[0] != u'<') {
            const qsizetype lt = text.indexOf(u'<');
            qsizetype end = lt < 0 ? text.size() : lt;
            if (P.WordWrap) {
                // Only up to the next tag: a search of the whole rest for each run grew with the square of a cell.
                const qsizetype blank = QStringView(text).first(end).indexOf(u' ');
                if (blank >= 0)
                    end = blank + 1;
            }
            const QString raw = text.left(end);
            const QString run = DecodeHtmlRunEntities(raw);
            // Hidden text takes no width, but it goes into the plain text, and into L.Text so that
            // the second pass reads the same line.
            if (S.Hidden) {
                if (!p.Second)
                    R.StripVal += run;
                L.Text += raw;
                text.remove(0, end);
                continue;
            }
            const int w = RunWidth(run);
            bool dropRest = false;
            if (!p.Second) {
                // A run that would not fit is accepted if it is wider than a whole line, as moving
                // it would not help, or if no blank precedes it: "ab<B>cd</B>" is one word and
                // must not be torn apart at the tag.
                const bool fits = p.X + w < lineW || w >= lineW || !L.EndsInBlank;
                if (!fits && P.WordWrap)
                    break;  // the run starts the next line
                // Without wrapping, the run that overflows is still taken, to be drawn with an
                // ellipsis, and everything after it is dropped.
                dropRest = !fits && !L.Text.isEmpty();
                R.StripVal += run;
            }
            UseFont();
            const int h = C.TextHeight(run);
            L.Height = std::max(L.Height, h);
            // Lowered or raised text needs a quarter of its height as extra room: a run 16 high
            // adds 4, and the largest run counts.
            if (S.Sub)
                L.SubRoom = std::max(L.SubRoom, h / 4);
            if (S.Sup)
                L.SupRoom = std::max(L.SupRoom, h / 4);
            // True only in the second pass of a hot-spot call, when alignment has already fixed
            // the line's real position.
            if (!p.Draw && p.Second && S.InLink) {
                const int mx = P.XPos - p.Line.Left;
                if (mx >= p.X && mx <= p.X + w && P.YPos >= p.Line.Top && P.YPos < p.Line.Bottom) {
                    L.LinkHit = true;
                    R.AnchorVal = S.Href;
                    R.AnchorHint = S.Title;
                    S.LinkHitPending = true;
                }
            }
            if (p.Draw)
                DrawRun(run, p, w);
            p.X += w;
            p.Pen += w;
            L.Text += raw;
            text.remove(0, end);
            L.EndsInBlank = run.endsWith(u' ');
            // Overwritten with each run, so only a blank at the very end of the line remains to be
            // taken off the width.
            L.BlankWidth = L.EndsInBlank ? RunWidth(QStringLiteral(" ")) : 0;
            if (dropRest) {
                text.clear();
                break;
            }
            continue;
        }
        const qsizetype gt = text.indexOf(u'>');
        if (gt < 0) {
            text.clear();  // an unterminated tag drops the rest
            break;
        }
        const QString tag = text.left(gt + 1);
        const int xBefore = p.X;
        const TTagResult result = ApplyTag(tag, p);
        if (result == TTagResult::trFull)
            break;
        if (p.X != xBefore)
            L.BlankWidth = 0;   // a picture, control or indent after the blank: it is no final blank
        L.Text += tag;
        text.remove(0, gt + 1);
        if (result == TTagResult::trEndLine)
            break;
    }
    // Leaves the final blank out, so that right-aligned and centred lines are placed by their
    // visible text.
    L.Width = p.X - L.BlankWidth;
    if (p.Draw && FocusLink())
        DrawFocusFrame(p);
}

// Draws, measures or hit-tests the whole text and returns whether the mouse is on a link or
// control. The canvas font, colours, pen width and brush style are saved first and put back at the
// end; the pen style ends up solid.
bool TRenderer::Run(const QString& text)
{
    BaseFont = C.Font();
    const TColor penColor = C.Pen().Color();
    const int penWidth = C.Pen().Width();
    const TColor brushColor = C.Brush().Color();
    const TBrushStyle brushStyle = C.Brush().Style();
    S.Font = BaseFont;
    S.CallBg = brushColor;
    S.HiSavedText = BaseFont.Color();
    C.Brush().SetStyle(TBrushStyle::bsClear);
    R = TMiniHtmlResult();
    // Gives the caller's ID back even when the text has no such control.
    if (P.CheckHotSpot)
        R.ControlID = P.ControlID;

    QString rest = PrepareMiniHtml(text);
    TRect work = P.Rect;
    work.Left += 1;
    bool hit = false;
    bool anyLine = false;
    while (!rest.isEmpty()) {
        // Lowered and raised text does not carry over to the next line, even if its tag is still
        // open.
        S.Sub = S.Sup = false;
        const int gh = GhHeight();
        const TLayoutState before = S;
        TLine measured;
        measured.Height = gh;
        TPass first;
        first.Line = work;
        first.L = &measured;
        LayoutLine(rest, first);
        if (measured.Text.isEmpty())
            break;  // nothing could be taken: never loop on the same text

        // With 199 pixels available and a measured width of 100, right alignment shifts the line
        // by 99 and centring by 49. A line too wide for the room stays at the left edge.
        TRect line = work;
        if (S.Align == THtmlAlign::haRight)
            line.Left = std::max(line.Left, work.Right - measured.Width);
        else if (S.Align == THtmlAlign::haCenter && (work.Width() - measured.Width) / 2 > 0)
            line.Left += (work.Width() - measured.Width) / 2;
        line.Left += S.Indent;
        const int height = measured.Height + measured.SubRoom + measured.SupRoom;
        line.Bottom = line.Top + height;

        // When only the height is wanted, the state simply runs on from the measuring pass.
        // Otherwise it goes back, or the line's tags would count twice.
        if (!P.CheckHeight) {
            S = before;
            QString lineText = measured.Text;
            TLine second;
            second.Height = gh;
            TPass pass;
            pass.Line = line;
            pass.Draw = !P.CheckHotSpot;
            pass.Second = true;
            pass.L = &second;
            pass.Measured = &measured;
            LayoutLine(lineText, pass);
            const int bottom = line.Bottom - measured.PicOffset;
            // A link counts only within the height of one text row, so the empty space beside a
            // tall picture is no hit. Pictures and controls have tested their own rectangles.
            if ((second.LinkHit && P.YPos > bottom - gh && P.YPos < bottom) || second.PicHit)
                hit = true;
        }
        work.Top += height;
        R.YSize += height;
        R.XSize = std::max(R.XSize, measured.Width);
        anyLine = true;
        ++LineNo;
        // Stops once another row would not fit: with the bottom at 100, the next top at 90 and a
        // row of 16, 106 is too far. A height request goes on to the end of the text.
        if (!P.CheckHeight && work.Top + gh > P.Rect.Bottom)
            break;
    }
    // Text that yields no line still reports the height of one row in the base font.
    if (!anyLine) {
        S.Font = BaseFont;
        R.YSize = GhHeight();
    }
    C.SetFont(BaseFont);
    C.Pen().SetColor(penColor);
    C.Pen().SetWidth(penWidth);
    C.Pen().SetStyle(TPenStyle::psSolid);
    C.Brush().SetColor(brushColor);
    C.Brush().SetStyle(brushStyle);
    return hit;
}

} // namespace

// Each call uses a new renderer, so no state passes between calls. Result is reset at the start,
// so values from an earlier call do not remain in it.
bool RenderMiniHtml(TCanvas& Canvas, const QString& Text, const TMiniHtmlParams& Params, TMiniHtmlResult& Result)
{
    return TRenderer(Canvas, Params, Result).Run(Text);
}
