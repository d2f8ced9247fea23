/*
 * Reads and writes grid cells one at a time: their text, their colours, fonts and other
 * properties, the text of the current cell, and the row numbers that sorting and hiding change.
 * Text asked for by real row is first tested for being hidden: a hidden cell goes to its stored
 * text, while a shown one is converted to its display row and takes the ordinary path. Property
 * getters look for an existing record and fall back to a default, and the single-cell setters
 * share one helper that fetches the record, writes it and repaints. The row-wide setters do their
 * own clearing and repainting.
 */
#include <QScopedValueRollback>
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/model/HiddenRows.h"
#include "grid/core/RowSorter.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/model/GridText.h"

// Real rows: a filtered-out or hidden row is read and written where it is parked.

// While a search runs a display-text hook as if every row showed, a real row is the display row of that number.

// A hidden cell, of a hidden row or a hidden column, is read and written by real index as its own stored text; a
// shown cell of a range reads and writes the range's text, whatever hides the base.
bool TVxStringGridPrivate::HiddenCell(int c, int r) const
{
    // A hidden column alone does not make a cell hidden: when the range's text lies in this very
    // cell, the ordinary path already reaches it. Only a cell whose range keeps its text elsewhere
    // needs the way by real index.
    return q->IsHiddenRow(r) || (q->IsHiddenColumn(c) && q->RangeTextCell(c, r) != TPoint{c, r});
}

QString TVxStringGrid::AllCells(int c, int r)
{
    if (c < 0 || r < 0)
        return QString();
    if (d->Find.FAllRows)
        return Cells(c, r);
    if (!d->HiddenCell(c, r))
        return Cells(c, ShownOf(TRealRow(r)).Value());
    // The hooks work on this local text, so the stored one stays as it is. A hidden row has no
    // display row and hands the hook its real number; a shown row, here only because of its
    // column, hands over its display row, and only when that lies below FNormalRowCount.
    QString text = AllGridCells(c, r);
    if (IsHiddenRow(r)) {
        GetDisplText(c, r, text);
    } else if (const int displ = ShownOf(TRealRow(r)).Value(); displ < FNormalRowCount) {
        ApplyDisplayHooks(c, displ, text);
    }
    return text;
}

void TVxStringGrid::SetAllCells(int c, int r, const QString& Value)
{
    if (d->Find.FAllRows) {
        SetCells(c, r, Value);
        return;
    }
    if (d->HiddenCell(c, r)) {
        SetAllGridCells(c, r, Value);
        return;
    }
    // One display row serves both the write and the repaint. The column stays real in both calls,
    // and RepaintDisplayCell converts it.
    const int displ = ShownOf(TRealRow(r)).Value();
    SetCells(c, displ, Value);
    d->RepaintDisplayCell(TRealCol(c), displ);
}

QString TVxStringGrid::AllGridCells(int c, int r) const
{
    if (d->Find.FAllRows)
        return GetGridCell(c, r);
    if (!IsHiddenRow(r))
        return GetGridCell(c, ShownOf(TRealRow(r)).Value());
    // A parked list may be shorter than the grid is wide: with three cells parked, column 5 reads
    // as empty text. A row that is not found reads the same way.
    const TGridCells* parked = static_cast<const THiddenRows&>(*d->Cells.FHiddenRows).Find(r);
    return parked && c >= 0 && c < int(parked->size()) ? (*parked)[std::size_t(c)].Text : QString();
}

void TVxStringGrid::SetAllGridCells(int c, int r, const QString& Value)
{
    if (d->Find.FAllRows) {
        SetGridCell(c, r, Value);
        return;
    }
    // Stays true until the method returns by whatever path, then takes back its former value, so a
    // nested call leaves the outer call's setting in place.
    const QScopedValueRollback told(FFooterTold, true);
    const bool hidden = IsHiddenRow(r);
    // The -1 lets a hidden row pass the test against the last row below. With ten rows, display
    // row 8 and a hidden row pass, and display row 9, the last, does not.
    const int displ = hidden ? -1 : ShownOf(TRealRow(r)).Value();
    const bool footed = FHideLastRow && displ < RowCount() - 1 && FooterHears(c, r);
    // The old text has to be compared before the write below replaces it. When both are equal,
    // neither of the two footer calls is made.
    const bool heard = footed && AllGridCells(c, r) != Value;
    if (heard)
        FooterCellWrite(c, r, true);
    if (!hidden) {
        SetGridCell(c, displ, Value);
        d->RepaintDisplayCell(TRealCol(c), displ);
    } else if (TGridCells* parked = static_cast<THiddenRows&>(*d->Cells.FHiddenRows).Find(r); parked && c >= 0) {
        // Written where the row is parked, its list grown to the column.
        if (int(parked->size()) <= c)
            parked->resize(std::size_t(c) + 1);
        (*parked)[std::size_t(c)].Text = Value;
    }
    // Closes the pair opened with true above. The write must stay between the two calls, and both
    // hang on the same flag, so one never comes without the other.
    if (heard)
        FooterCellWrite(c, r, false);
}

TObject* TVxStringGrid::AllObjects(int c, int r) const
{
    return Objects(c, r);
}

void TVxStringGrid::SetAllObjects(int c, int r, TObject* Value)
{
    SetObjects(c, r, Value);
}

int TVxStringGrid::LinesInCell(int c, int r)
{
    // Counts carriage returns, not line feeds: "a\rb" gives 2, and empty text or text with line
    // feeds alone gives 1.
    return int(Cells(c, r).count(QLatin1Char('\r'))) + 1;
}

void TVxStringGridPrivate::RepaintDisplayCell(TRealCol RealCol, int ARow)
{
    // Takes a real column but a display row. A hidden column has no place on screen, so there is
    // nothing to invalidate.
    if (!q->IsHiddenColumn(RealCol.Value()))
        q->InvalidateCell(ShownOf(RealCol).Value(), ARow);
}

TCellProperties* TVxStringGridPrivate::ExistingProps(int c, int r)
{
    return q->ExistingCellProperties(c, r);
}

// Properties are made when missing; the cell is repainted unless an update is open.
void TVxStringGridPrivate::WriteProps(int c, int r, const std::function<void(TCellProperties&)>& write)
{
    // A null answer drops the write silently; the setters built on this report nothing back.
    TCellProperties* props = q->GetCellProperties(c, r);
    if (!props)
        return;
    write(*props);
    RepaintDisplayCell(TRealCol(c), r);
}

TColor TVxStringGrid::Colors(int c, int r) const
{
    // clNone has two meanings here: the cell has no properties, or it has some whose colour is
    // clNone.
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->BrushColor() : clNone;
}

void TVxStringGrid::SetColors(int c, int r, TColor Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetBrushColor(Value); });
}

TColor TVxStringGrid::ColorsTo(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->BrushColorTo() : clNone;
}

void TVxStringGrid::SetColorsTo(int c, int r, TColor Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetBrushColorTo(Value); });
}

TCellGradientDirection TVxStringGrid::Gradients(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->GradientDirection() : TCellGradientDirection::GradientVertical;
}

void TVxStringGrid::SetGradients(int c, int r, TCellGradientDirection Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetGradientDirection(Value); });
}

// One scratch font per grid: the answer is valid until the next call.
const TFont& TVxStringGrid::GetCellFont(int i, int j)
{
    // A cell without properties answers with the grid's own font, otherwise the scratch font is
    // refilled. A caller comparing the fonts of two cells must copy the first before asking for
    // the second.
    const TCellProperties* p = d->ExistingProps(i, j);
    if (!p)
        return Font();
    d->Shared.FCellFont->SetName(p->FontName());
    d->Shared.FCellFont->SetSize(p->FontSize());
    d->Shared.FCellFont->SetStyle(p->FontStyle());
    d->Shared.FCellFont->SetColor(p->FontColor());
    return *d->Shared.FCellFont;
}

void TVxStringGrid::SetFonts(int c, int r, const TFont& Value)
{
    // All four attributes go through one WriteProps call, so the cell is repainted once rather
    // than four times.
    d->WriteProps(c, r, [&](TCellProperties& p) {
        p.SetFontName(Value.Name());
        p.SetFontSize(Value.Size());
        p.SetFontStyle(Value.Style());
        p.SetFontColor(Value.Color());
    });
}

TColor TVxStringGrid::FontColors(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->FontColor() : clNone;
}

void TVxStringGrid::SetFontColors(int c, int r, TColor Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetFontColor(Value); });
}

TFontStyles TVxStringGrid::FontStyles(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->FontStyle() : TFontStyles();
}

void TVxStringGrid::SetFontStyles(int c, int r, TFontStyles Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetFontStyle(Value); });
}

int TVxStringGrid::FontSizes(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->FontSize() : 0;
}

void TVxStringGrid::SetFontSizes(int c, int r, int Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetFontSize(Value); });
}

QString TVxStringGrid::FontNames(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->FontName() : QString();
}

void TVxStringGrid::SetFontNames(int c, int r, const QString& Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetFontName(Value); });
}

TAlignment TVxStringGrid::Alignments(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p ? p->Alignment() : TAlignment::taLeftJustify;
}

void TVxStringGrid::SetAlignments(int c, int r, TAlignment Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetAlignment(Value); });
}

bool TVxStringGrid::ReadOnly(int c, int r) const
{
    const TCellProperties* p = d->ExistingProps(c, r);
    return p && p->ReadOnly();
}

void TVxStringGrid::SetReadOnly(int c, int r, bool Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetReadOnly(Value); });
}

bool TVxStringGrid::WordWraps(int c, int r)
{
    // Unlike the other getters this one asks GetCellProperties, which makes a missing record, so
    // reading can add properties to a cell. That is also why the method is not const.
    const TCellProperties* p = GetCellProperties(c, r);
    return p && p->WordWrap();
}

void TVxStringGrid::SetWordWraps(int c, int r, bool Value)
{
    d->WriteProps(c, r, [&](TCellProperties& p) { p.SetWordWrap(Value); });
}

void TVxStringGrid::SetRowColor(int r, TColor Value)
{
    // Walks hidden columns too, so a column shown later has the colour already. Fixed columns keep
    // theirs.
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value != clNone)
            GetCellProperties(c, r)->SetBrushColor(Value);
        else if (TCellProperties* p = d->ExistingProps(c, r)) {
            // Clearing drops the whole record when it carries no graphic, and with it every other
            // property of the cell. With a graphic, the record must stay and only the colour is
            // reset.
            if (!GraphicOfProps(p))
                SetCellProperties(c, r, nullptr);
            else
                p->SetBrushColor(clNone);
        }
    }
    // The loop above counts columns up to AllColCount, this one only the ColCount on display,
    // because repainting concerns shown cells.
    for (int c = 0; c < ColCount(); ++c)
        InvalidateCell(c, r);
}

void TVxStringGrid::SetRowColorTo(int r, TColor Value)
{
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        if (Value != clNone)
            GetCellProperties(c, r)->SetBrushColorTo(Value);
        else if (d->ExistingProps(c, r))
            FreeCellObjects(c, r, c, r);
    }
    for (int c = 0; c < ColCount(); ++c)
        InvalidateCell(c, r);
}

void TVxStringGrid::SetRowFontColor(int r, TColor Value)
{
    for (int c = FixedCols(); c < AllColCount(); ++c) {
        // Clearing depends on the background: a cell whose brush colour is clNone has its objects
        // freed, while one with a red background keeps its record and loses only the font colour.
        if (Value != clNone)
            GetCellProperties(c, r)->SetFontColor(Value);
        else if (TCellProperties* p = d->ExistingProps(c, r); p && p->BrushColor() == clNone)
            FreeCellObjects(c, r, c, r);
        else if (p)
            p->SetFontColor(clNone);   // new properties take the grid's background: the colour must go all the same
    }
    for (int c = 0; c < ColCount(); ++c)
        InvalidateCell(c, r);
}

// The current cell: real column and row, or the base of the merged range it lies in.
QString TVxStringGrid::GetCurrentCell()
{
    return StoredText(d->CurrentRealCol().Value(), Row());
}

QString TVxStringGrid::GetCurrentCellText()
{
    const TPoint b = d->CurrentBaseCell();
    return Cells(b.X, b.Y);
}

void TVxStringGrid::SetCurrentCell(const QString& AValue)
{
    const TPoint b = d->CurrentBaseCell();
    SetCells(b.X, b.Y, AValue);
}

void TVxStringGrid::SetCurrentEditText(const QString& Value)
{
    const TPoint b = d->CurrentBaseCell();
    // The qualified call goes straight to the base class and so passes by this class's
    // SetEditText, with its Written step and its comparison with the stored text.
    TBaseGrid::SetEditText(b.X, b.Y, Value);
}

QString TVxStringGrid::GetEditText(int ACol, int ARow)
{
    d->Edit.FNoEditChange = true;
    // The editor names a shown column, while cells are kept by real column. TextCell then leads
    // from any cell of a merged range to the one holding its text.
    const TPoint b = TextCell(RealOf(TShownCol(ACol)).Value(), ARow);
    const QString text = TBaseGrid::GetEditText(b.X, b.Y);
    // The editor shows the text the cell shows: a cell painted as mini-HTML loses its tags, unless they are edited.
    if (EditWithTags() || ClassifyCellText(text, d->Settings.EnableHTML) != TCellTextKind::ctkHtml)
        return text;
    return MiniHtmlToPlainText(text);
}

// The text goes where the cell's range keeps it, also a base parked in a hidden row, as every write does.
void TVxStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    const TPoint b = TextCell(RealOf(TShownCol(ACol)).Value(), ARow);
    // An empty answer drops the edit altogether. Otherwise the answer, which may differ from
    // Value, is what is stored and passed on. Text equal to the stored one is not written again,
    // yet the base class still receives it.
    if (const std::optional<QString> written = d->Edit.Written(b.X, b.Y, Value)) {
        if (*written != StoredText(b.X, b.Y))
            SetCellEx(b.X, b.Y, *written);
        TCustomGrid::SetEditText(b.X, b.Y, *written);
    }
}

QString TVxStringGrid::StrippedCells(int c, int r) { return MiniHtmlToPlainText(Cells(c, r)); }

int TVxStringGrid::SortedRowIndex(int ARow)
{
    const TSortXRef& xref = SortRowXRef();
    // A row outside the sort reference stands for itself. With a reference of 2, 0, 1, row 0
    // becomes display row 2, which is then converted to its real row.
    return RealOf(TShownRow(ARow >= 0 && ARow < xref.Count() ? xref.Items(ARow) : ARow)).Value();
}

int TVxStringGrid::UnSortedRowIndex(int ARow)
{
    const TSortXRef& xref = SortRowXRef();
    if (xref.Count() == 0)
        return ARow;
    // The inverse of the lookup in SortedRowIndex, found by a linear search: with 2, 0, 1, row 2
    // gives 0. A row not listed gives the count, here 3, so callers must not take every answer for
    // a valid index.
    for (int i = 0; i < xref.Count(); ++i)
        if (xref.Items(i) == ARow)
            return i;
    return xref.Count();
}

int TVxStringGrid::UnSortedCellRow(int ARow)
{
    // Rows past the reference keep their number instead of collapsing to the count: with three
    // entries, row 7 stays 7.
    return ARow <= SortRowXRef().Count() ? UnSortedRowIndex(ARow) : ARow;
}

int TVxStringGrid::RealCol() const
{
    return d->CurrentRealCol().Value();
}

int TVxStringGrid::RealRow() const
{
    return RealOf(TShownRow(Row())).Value();
}
