// Picture, indicator, comment, marker, balloon and button cells: each is one kind of cell graphic.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/FilePicture.h"
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include "platform/Canvas.h"
#include <QFontMetrics>
#include <QStringList>
#include <cmath>

namespace {
// The fields every indicator shares: its kind, left and top placement.
void SetIndicatorKind(TCellGraphic& g, TCellType Kind)
{
    // Callers that need another alignment set it after this call, as the pie and rating cells do;
    // calling this later would undo their choice.
    g.SetCellType(Kind);
    g.SetCellHAlign(TCellHAlign::haLeft);
    g.SetCellVAlign(TCellVAlign::vaTop);
}

// These kinds keep their own type when they get a balloon. CellAngle 1 then marks the balloon and
// CellBitmap holds its text, whereas a cell without a graphic gets one of type ctBalloon.
bool CarriesBalloon(const TCellGraphic& g)
{
    return g.CellType() == TCellType::ctCheckBox || g.CellType() == TCellType::ctDataCheckBox ||
           g.CellType() == TCellType::ctRadioButton;
}
} // namespace

// Guards the generic fields, whose meaning depends on the kind: CellAngle is a page size in a
// scroll bar, a scale in a rating and a shape code in a shape. A missing graphic and one of
// another kind both give null, so callers leave foreign cells untouched.
TCellGraphic* TVxStringGridPrivate::GraphicOfKind(int ACol, int ARow, TCellType Kind)
{
    TCellGraphic* g = q->GetCellGraphic(ACol, ARow);
    return g && g->CellType() == Kind ? g : nullptr;
}

// Looks the graphic up at the cell BaseCell names, so the scroll bar methods reach the same
// graphic from whichever cell maps to that base. Negative coordinates are turned away before
// BaseCell is asked.
TCellGraphic* TVxStringGridPrivate::BaseGraphicOfKind(int ACol, int ARow, TCellType Kind)
{
    if (ACol < 0 || ARow < 0)
        return nullptr;
    const TPoint b = q->BaseCell(ACol, ARow);
    return GraphicOfKind(b.X, b.Y, Kind);
}

// Display columns mapped to their real columns, so the cells shown are the cells visited.
void TVxStringGridPrivate::ForEachNormalCell(const std::function<void(int, int)>& Body)
{
    // Body gets a real column but a shown row, the pair the graphic methods here take. Only
    // indexes are held during the loop, so Body may remove the graphic of the cell it is given.
    for (int c = 0; c < q->ColCount(); ++c)
        for (int r = 0; r < q->RowCount(); ++r)
            Body(RealOf(TShownCol(c)).Value(), r);
}

// ---- Pictures and images

void TVxStringGrid::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetBitmap(ABmp, Transparent, hal, val);
}

// Returns a new, still empty bitmap for the caller to fill, or null when the cell can't get a
// graphic. Unlike AddBitmap, it sets CellCreated, marking the bitmap as made here and not handed
// in.
TBitmap* TVxStringGrid::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    auto* bmp = new TBitmap;
    g->SetBitmap(bmp, Transparent, hal, val);
    g->SetCellCreated(true);
    return bmp;
}

TBitmap* TVxStringGrid::GetBitmap(int ACol, int ARow)
{
    // The kind is tested before the slot is read as a pointer, because progress, shape and rating
    // cells keep a colour in the same CellBitmap slot.
    TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctBitmap);
    return g ? g->CellBitmap().As<TBitmap>() : nullptr;
}

void TVxStringGrid::AddPicture(int ACol, int ARow, TBitmap* APicture, bool Transparent, TStretchMode StretchMode,
                               int Padding, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetPicture(APicture, Transparent, StretchMode, Padding, hal, val);
}

TBitmap* TVxStringGrid::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                      TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    auto* picture = new TBitmap;
    g->SetPicture(picture, Transparent, StretchMode, Padding, hal, val);
    // Sets the same mark as CreateBitmap, so a picture made here can be told from one passed to
    // AddPicture.
    g->SetCellCreated(true);
    return picture;
}

TBitmap* TVxStringGrid::GetPicture(int ACol, int ARow)
{
    TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctPicture);
    return g ? g->CellBitmap().As<TBitmap>() : nullptr;
}

void TVxStringGrid::AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent,
                                   TStretchMode StretchMode, int Padding, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetFilePicture(AFilePicture, Transparent, StretchMode, Padding, hal, val);
}

TFilePicture* TVxStringGrid::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                               int Padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    auto* picture = new TFilePicture;
    g->SetFilePicture(picture, Transparent, StretchMode, Padding, hal, val);
    g->SetCellCreated(true);
    return picture;
}

TFilePicture* TVxStringGrid::GetFilePicture(int ACol, int ARow)
{
    // Only this kind keeps a TFilePicture in the slot; bitmap and picture cells hold a TBitmap
    // there.
    TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctFilePicture);
    return g ? g->CellBitmap().As<TFilePicture>() : nullptr;
}

void TVxStringGrid::AddIcon(int ACol, int ARow, TBitmap* AIcon, TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetIcon(AIcon, hal, val);
}

TBitmap* TVxStringGrid::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    auto* icon = new TBitmap;
    g->SetIcon(icon, hal, val);
    g->SetCellCreated(true);
    return icon;
}

void TVxStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    // Leaving before CreateCellGraphic means that without an image list the cell keeps whatever
    // graphic it had.
    if (!d->Cells.FGridImages)
        return;
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetImageIdx(Aidx, hal, val);
}

// On false, idx keeps the caller's value, so the result must be checked first. A grid without an
// image list reports false even for a cell that has an image graphic.
bool TVxStringGrid::GetImageIdx(int ACol, int ARow, int& idx)
{
    const TCellGraphic* g = d->Cells.FGridImages ? d->GraphicOfKind(ACol, ARow, TCellType::ctImageList) : nullptr;
    if (g)
        idx = g->CellIndex();
    return g != nullptr;
}

// Changes an existing image cell only; it neither creates a graphic nor asks for a repaint.
void TVxStringGrid::SetImageIdx(int ACol, int ARow, int Idx)
{
    if (TCellGraphic* g = d->Cells.FGridImages ? d->GraphicOfKind(ACol, ARow, TCellType::ctImageList) : nullptr)
        g->SetCellIndex(Idx);
}

// The image shown is the index in the text, so an empty text takes the index given.
void TVxStringGrid::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!d->Cells.FGridImages)
        return;
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetDataImage(Aidx, hal, val);
    // Text already in the cell wins: with "4" in the cell and Aidx 2, the text stays "4"; an empty
    // cell gets "2".
    if (Cells(ACol, ARow).isEmpty())
        SetCells(ACol, ARow, QString::number(Aidx));
}

void TVxStringGrid::RemoveDataImage(int ACol, int ARow)
{
    // The text is cleared only if a data image was really removed, so calling this on an ordinary
    // cell doesn't wipe its contents.
    if (RemoveCellGraphicOfType(ACol, ARow, TCellType::ctDataImage))
        SetCells(ACol, ARow, QString());
}

void TVxStringGrid::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!d->Cells.FGridImages)
        return;
    // The callback hands back a real column, which is why it goes through RepaintDisplayCell. It
    // captures the grid, so it must not be called after the grid is gone.
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetMultiImage(ACol, ARow, Dir, hal, val,
                         [this](QObject*, int c, int r) { d->RepaintDisplayCell(TRealCol(c), r); });
}

void TVxStringGrid::AddInterfacedCell(int ACol, int ARow, ICellGraphic* AObject)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetInterfacedCell(AObject);
}

ICellGraphic* TVxStringGrid::GetInterfacedCell(int ACol, int ARow)
{
    TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctInterface);
    return g ? g->CellBitmap().As<ICellGraphic>() : nullptr;
}

// ---- Indicators

void TVxStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, 0, BKColor, 0, QString(), 0, 100);
    // AddProgressFormatted has just set the boolean, so it is cleared afterwards. That flag tells
    // these cells, given no text colours of their own, from those of AddProgressEx.
    if (TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctProgress))
        g->SetCellBoolean(false);
}

void TVxStringGrid::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                  TColor BKTextColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, QString(), 0, 100);
}

void TVxStringGrid::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                         TColor BKTextColor, const QString& Fmt, int Min, int Max)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    SetIndicatorKind(*g, TCellType::ctProgress);
    // The general fields are reused here: the bar colours go into the bitmap and icon slots, the
    // text colours into index and angle, and Min and Max into ErrFrom and ErrLen. Whatever reads a
    // progress cell must use the same mapping.
    g->CellBitmap().Value = FGColor;
    g->CellIcon().Value = BKColor;
    g->SetCellIndex(int(FGTextColor));
    g->SetCellAngle(int(BKTextColor));
    g->SetCellErrFrom(Min);
    g->SetCellErrLen(Max);
    g->SetCellText(Fmt);
    g->SetCellBoolean(true);
    if (d->Settings.AutoNumAlign)
        SetAlignments(ACol, ARow, TAlignment::taRightJustify);
}

void TVxStringGrid::AddVxProgress(int ACol, int ARow, int Min, int Max)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    SetIndicatorKind(*g, TCellType::ctXPProgress);
    // The range sits in the same two fields as for ctProgress, but no colours are stored for this
    // kind.
    g->SetCellErrFrom(Min);
    g->SetCellErrLen(Max);
}

void TVxStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    SetIndicatorKind(*g, TCellType::ctProgressPie);
    g->SetCellHAlign(TCellHAlign::haBeforeText);
    g->CellBitmap().Value = Color;
    // The value lives in CellAngle, where SetProgressPie later overwrites it without rebuilding
    // the graphic.
    g->SetCellAngle(Value);
}

void TVxStringGrid::SetProgressPie(int ACol, int ARow, int Value)
{
    if (TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctProgressPie)) {
        g->SetCellAngle(Value);
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
    }
}

void TVxStringGrid::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                      bool ShowValue)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    SetIndicatorKind(*g, TCellType::ctRangeIndicator);
    // The range takes CellIndex, with the negative colour in the bitmap slot and the positive one
    // in the icon slot.
    g->SetCellIndex(Range);
    g->CellBitmap().Value = NegColor;
    g->CellIcon().Value = PosColor;
    g->SetCellBoolean(ShowValue);
}

void TVxStringGrid::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                             TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetCellType(TCellType::ctShape);
    g->SetCellHAlign(hal);
    g->SetCellVAlign(val);
    g->SetCellAngle(int(Shape));
    // The fill colour must stay in CellIndex, since SetShapeColor and GetShapeColor read and write
    // it there; the line colour goes into the bitmap slot.
    g->SetCellIndex(int(FillColor));
    g->CellBitmap().Value = LineColor;
}

void TVxStringGrid::SetShapeColor(int ACol, int ARow, TColor FillColor)
{
    if (TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctShape))
        g->SetCellIndex(int(FillColor));
}

// Gives clNone for a cell that has no shape.
TColor TVxStringGrid::GetShapeColor(int ACol, int ARow)
{
    const TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctShape);
    return g ? TColor(g->CellIndex()) : clNone;
}

void TVxStringGrid::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    SetIndicatorKind(*g, TCellType::ctRating);
    g->SetCellHAlign(TCellHAlign::haFull);
    // CellAngle holds the scale and CellIndex the fill colour; the bitmap slot holds a colour
    // here, not a pointer.
    g->SetCellAngle(Scale);
    g->SetCellIndex(int(FillColor));
    g->CellBitmap().Value = EmptyColor;
}

// The handler gets the rate and the permission by reference, so it can adjust the new rate as well
// as refuse it. Without a handler the change is allowed.
bool TVxStringGrid::DoRatingChange(int ACol, int ARow, double& NewRate)
{
    bool allow = true;
    if (OnRatingChange)
        OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

void TVxStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    g->SetCellType(TCellType::ctScrollbar);
    g->SetCellAngle(0);     // page size
    g->SetCellErrFrom(100); // range
    g->SetCellIndex(0);     // position
    g->SetCellBoolean(AutoRange);
    // Replaces the starting page size 0 and range 100 with values worked out from the text. It has
    // to follow SetCellBoolean, because CellTextChanged returns early while the flag is off.
    if (AutoRange)
        CellTextChanged(ACol, ARow);
}

bool TVxStringGrid::HasAutoRangeScrollBar(int ACol, int ARow)
{
    const TCellGraphic* g = d->BaseGraphicOfKind(ACol, ARow, TCellType::ctScrollbar);
    return g && g->CellBoolean();
}

// Recomputes page size and range for scroll bars with the auto-range flag; others keep the values
// they were given. A row height of 40 and four lines in a font 16 pixels high give page size 40
// and range 64. The position isn't touched.
void TVxStringGrid::CellTextChanged(int ACol, int ARow)
{
    TBaseGrid::CellTextChanged(ACol, ARow);
    TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctScrollbar);
    if (!g || !g->CellBoolean())
        return;
    // Only a carriage return with line feed counts as a break; a lone line feed doesn't add a
    // line. An empty text still splits into one entry, so the range is at least one line high.
    const QStringList lines = Cells(ACol, ARow).split(QStringLiteral("\r\n"));
    // RowHeights is asked only for rows below RowCount; a row beyond that takes the default
    // height.
    g->SetCellAngle(ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight());
    g->SetCellErrFrom(int(lines.size()) * QFontMetrics(font()).height());
}

void TVxStringGrid::SetScrollPosition(int ACol, int ARow, int Pos)
{
    if (TCellGraphic* g = d->BaseGraphicOfKind(ACol, ARow, TCellType::ctScrollbar)) {
        g->SetCellIndex(Pos);
        d->RepaintDisplayCell(TRealCol(ACol), ARow);
    }
}

// Returns -1 when there is no scroll bar, which tells that case from a bar standing at position 0.
int TVxStringGrid::GetScrollPosition(int ACol, int ARow)
{
    const TCellGraphic* g = d->BaseGraphicOfKind(ACol, ARow, TCellType::ctScrollbar);
    return g ? g->CellIndex() : -1;
}

// Writes the two fields that CellTextChanged computes, so in an auto-range cell these values last
// only until the text next changes.
void TVxStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    if (TCellGraphic* g = d->BaseGraphicOfKind(ACol, ARow, TCellType::ctScrollbar)) {
        g->SetCellAngle(Prop.PageSize);
        g->SetCellErrFrom(Prop.Range);
    }
}

TScrollProp TVxStringGrid::GetScrollProp(int ACol, int ARow)
{
    const TCellGraphic* g = d->BaseGraphicOfKind(ACol, ARow, TCellType::ctScrollbar);
    return g ? TScrollProp{g->CellAngle(), g->CellErrFrom()} : TScrollProp{};
}

// ---- Comments and markers

void TVxStringGrid::AddComment(int ACol, int ARow, const QString& Comment)
{
    AddColorComment(ACol, ARow, Comment, ControlLook().CommentColor());
}

void TVxStringGrid::AddColorComment(int ACol, int ARow, const QString& Comment, TColor Color)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return;
    SetIndicatorKind(*g, TCellType::ctComment);
    g->SetCellText(Comment);
    // CellIndex carries the comment colour. SetComment changes just the text of an existing
    // comment, so the colour chosen here survives.
    g->SetCellIndex(int(Color));
}

// Comment is written only on true. GetComment relies on this: its string starts empty and stays so
// for a cell without a comment.
bool TVxStringGrid::IsComment(int ACol, int ARow, QString& Comment)
{
    const TCellGraphic* g = d->GraphicOfKind(ACol, ARow, TCellType::ctComment);
    if (g)
        Comment = g->CellText();
    return g != nullptr;
}

QString TVxStringGrid::GetComment(int ACol, int ARow)
{
    QString comment;
    IsComment(ACol, ARow, comment);
    return comment;
}

// A cell without a graphic gets a new comment in the default colour, and an existing comment gets
// the new text. With a graphic of another kind nothing happens, so a button or picture isn't
// replaced.
void TVxStringGrid::SetComment(int ACol, int ARow, const QString& Value)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        AddComment(ACol, ARow, Value);
    else if (g->CellType() == TCellType::ctComment)
        g->SetCellText(Value);
}

void TVxStringGrid::RemoveAllComments()
{
    d->ForEachNormalCell([this](int c, int r) { RemoveComment(c, r); });
}

// A marker isn't a kind of its own but two fields that a graphic of another kind can carry too, so
// a marked check box stays a check box. A cell without a graphic gets one of type ctEmpty to hold
// them.
void TVxStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) {
        g = CreateCellGraphic(ACol, ARow);
        if (!g)
            return;
        g->SetCellType(TCellType::ctEmpty);
    }
    g->SetCellMarkerFrom(ErrPos);
    g->SetCellMarkerLen(ErrLen);
    d->RepaintDisplayCell(TRealCol(ACol), ARow);
}

// Both outputs are always written, with 0 and 0 standing for a cell that has no graphic.
void TVxStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    ErrPos = g ? g->CellMarkerFrom() : 0;
    ErrLen = g ? g->CellMarkerLen() : 0;
}

void TVxStringGrid::RemoveMarker(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        return;
    // An empty graphic shows nothing besides its marker, so it is removed whole. Graphics of other
    // kinds stay and just have the marker fields reset.
    if (g->CellType() == TCellType::ctEmpty) {
        RemoveCellGraphic(ACol, ARow);
        return;
    }
    g->SetCellMarkerFrom(0);
    g->SetCellMarkerLen(0);
}

void TVxStringGrid::RemoveAllMarkers()
{
    d->ForEachNormalCell([this](int c, int r) { RemoveMarker(c, r); });
}

// ---- Balloons

void TVxStringGrid::AddBalloon(int ACol, int ARow, const QString& Title, const QString& Text, TBalloonIcon Icon)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (g && CarriesBalloon(*g)) {
        // CellAngle 1 says the slot already holds a balloon's string list, which must be freed
        // before Set puts a new one in its place. Without the flag there is no list to free.
        if (g->CellAngle() == 1)
            g->CellBitmap().Free();
        g->SetCellAngle(1);
    } else if (g && g->CellType() == TCellType::ctBalloon) {
        g->CellBitmap().Free();
    } else if (!g) {
        g = CreateCellGraphic(ACol, ARow);
        if (!g)
            return;
        g->SetCellType(TCellType::ctBalloon);
    } else {
        // Other kinds use the bitmap slot and CellIndex for their own data, which a balloon would
        // overwrite, so the request is dropped.
        return;
    }
    // Title is entry 0 and text entry 1, the order IsBalloon reads them in. The list is allocated
    // here and freed when the balloon is replaced or taken off a check box or radio button.
    g->CellBitmap().Set(new QStringList{Title, Text});
    g->SetCellIndex(int(Icon));
}

bool TVxStringGrid::IsBalloon(int ACol, int ARow, QString& Title, QString& Text, TBalloonIcon& Icon)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // For check boxes and radio buttons the type alone proves nothing; the angle flag must be set
    // as well. The three outputs are left unchanged when the result is false.
    if (!g || !(g->CellType() == TCellType::ctBalloon || (CarriesBalloon(*g) && g->CellAngle() == 1)))
        return false;
    const QStringList* lines = g->CellBitmap().As<QStringList>();
    if (!lines)
        return false;
    Title = lines->value(0);
    Text = lines->value(1);
    Icon = TBalloonIcon(g->CellIndex());
    return true;
}

void TVxStringGrid::RemoveBalloon(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // The check box or radio button has to outlive its balloon, so just the list is freed and the
    // flag cleared. Falling through wouldn't help, as the call below acts on ctBalloon graphics
    // alone.
    if (g && CarriesBalloon(*g) && g->CellAngle() == 1) {
        g->CellBitmap().Free();
        g->SetCellAngle(0);
        return;
    }
    RemoveCellGraphicOfType(ACol, ARow, TCellType::ctBalloon);
}

// ---- Buttons

void TVxStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const QString& Caption, TCellHAlign hal,
                              TCellVAlign val)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetButton(bw, bh, Caption, hal, val);
}

void TVxStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption, TBitmap* Glyph,
                                 TCellHAlign hal, TCellVAlign val)
{
    if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
        g->SetBitButton(bw, bh, Caption, Glyph, hal, val);
}

TBitmap* TVxStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption,
                                        TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    if (!g)
        return nullptr;
    auto* glyph = new TBitmap;
    g->SetBitButton(bw, bh, Caption, glyph, hal, val);
    // As with the other Create methods, the mark is set because the glyph was allocated here; the
    // caller gets it back to draw on.
    g->SetCellCreated(true);
    return glyph;
}

// Takes a shown column, unlike AddButton, so it is mapped to the real one for the lookup, while
// RepaintCell gets the shown one. The kind isn't tested: the text of whatever graphic the cell has
// is replaced.
void TVxStringGrid::SetButtonText(int ACol, int ARow, const QString& Caption)
{
    if (TCellGraphic* g = GetCellGraphic(RealOf(TShownCol(ACol)).Value(), ARow)) {
        g->SetCellText(Caption);
        RepaintCell(ACol, ARow);
    }
}

QString TVxStringGrid::GetButtonText(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(RealOf(TShownCol(ACol)).Value(), ARow);
    return g ? g->CellText() : QString();
}

void TVxStringGrid::PushButton(int ACol, int ARow, bool Push)
{
    TCellGraphic* g = GetCellGraphic(RealOf(TShownCol(ACol)).Value(), ARow);
    // Node cells are left out, so pushing never changes their boolean; for any other kind it
    // records the pushed state.
    if (g && g->CellType() != TCellType::ctNode) {
        g->SetCellBoolean(Push);
        RepaintCell(ACol, ARow);
    }
}

void TVxStringGrid::RemoveButton(int ACol, int ARow)
{
    // The second removal runs only when the first found no plain button, so one call handles
    // either kind.
    if (!RemoveCellGraphicOfType(ACol, ARow, TCellType::ctButton))
        RemoveCellGraphicOfType(ACol, ARow, TCellType::ctBitButton);
}

void TVxStringGrid::RemoveAllButtons()
{
    d->ForEachNormalCell([this](int c, int r) {
        if (HasButton(c, r))
            RemoveButton(c, r);
    });
}

// The painter leaves the button's offset in the cell packed as x + y * 65536; the size is packed the same way.
TRect TVxStringGrid::GetCellGraphicRect(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(RealOf(TShownCol(ACol)).Value(), ARow);
    if (!g)
        return TRect{0, 0, 0, 0};
    const TRect cell = CalcCellRect(ACol, ARow);
    // The offset is stored as a floating-point value, so it is rounded before the bits are split.
    // For 5 across and 3 down the value is 5 + 3 * 65536 = 196613; the low 16 bits give 5 and the
    // shift gives 3.
    const int offset = int(std::lround(g->CellValue()));
    const int size = g->CellIndex();
    TRect r;
    r.Left = cell.Left + (offset & 0xFFFF);
    r.Top = cell.Top + (offset >> 16);
    r.Right = r.Left + (size & 0xFFFF);
    r.Bottom = r.Top + (size >> 16);
    // Full alignment overrides the unpacked numbers on its own axis: a vFull button takes the
    // cell's top and bottom but keeps its stored left edge and width. With both set, the result is
    // the whole cell.
    if (g->CellVAlign() == TCellVAlign::vaFull) {
        r.Top = cell.Top;
        r.Bottom = cell.Bottom;
    }
    if (g->CellHAlign() == TCellHAlign::haFull) {
        r.Left = cell.Left;
        r.Right = cell.Right;
    }
    return r;
}
