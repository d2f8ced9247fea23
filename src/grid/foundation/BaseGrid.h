#pragma once
// The base of every grid of the library: the toolkit string grid with merged cells, per-cell property
// objects made on demand, display-text hooks, an undo/redo link and its own cell painter.
#include "grid/foundation/GridTypes.h"
#include "grid/model/GridIndex.h"
#include "platform/Grids.h"
#include <QPointer>
#include <memory>
#include <unordered_map>

class TCellProperties;
class ZIveDoziVadeZizi;

enum class TGridSelectionStyle { ssDefault, ssVista, ssWin7, ssOffice2007 };
enum class THoverRowCell { hcNormal, hcFixed, hcSelected };
using THoverRowCells = TEnumSet<THoverRowCell>;

class TBaseGrid : public TStringGrid {
    Q_OBJECT
    friend class TCellProperties;

public:
    explicit TBaseGrid(QWidget* AOwner = nullptr);
    ~TBaseGrid() override;

    // Cell text with merged cells and display hooks; the application's way to cells.
    QString Cells(int c, int r) { return GetCellEx(c, r); }
    void SetCells(int c, int r, const QString& Value) { SetCellEx(c, r, Value); }
    // The usual grid, without merged cells or text hooks, shows what it stores: every cell is read at once.
    QString GetCellEx(int c, int r)
    {
        return !FHasCellProps && !HasDisplayHooks() ? GetGridCell(c, r) : GetShownCell(c, r);
    }
    void SetCellEx(int c, int r, const QString& Value);
    // What Cells gives, for the grid's own readers: the stored text itself where the cell shows what it stores,
    // else a text kept until the next call. Read it before changing the grid.
    const QString& CellsView(int c, int r)
    {
        if (!FHasCellProps && !HasDisplayHooks())
            return TStringGrid::Cells(c, r);
        FShownCell = GetShownCell(c, r);
        return FShownCell;
    }
    // The raw store: no merging, no hooks.
    QString GetGridCell(int c, int r) const { return TStringGrid::Cells(c, r); }
    void SetGridCell(int c, int r, const QString& Value) { TStringGrid::SetCells(c, r, Value); }
    TObject* GetGridObject(int c, int r) const { return TStringGrid::Objects(c, r); }
    void SetGridObject(int c, int r, TObject* Value) { TStringGrid::SetObjects(c, r, Value); }
    // The user object and the graphic object of a cell, kept in its properties.
    TObject* Objects(int c, int r) const { return GetObjectEx(c, r); }
    void SetObjects(int c, int r, TObject* Value) { SetObjectEx(c, r, Value); }
    TObject* GetObjectEx(int c, int r) const;
    void SetObjectEx(int c, int r, TObject* Value);
    TObject* GetGraphicObjectEx(int c, int r) const;
    void SetGraphicObjectEx(int c, int r, TObject* Value);                  // stays the caller's
    void SetGraphicObjectEx(int c, int r, std::unique_ptr<TObject> Value);  // the grid owns it from now on
    static TObject* GraphicOfProps(const TCellProperties* Props);

    // Cell properties, made on first read for any cell the store accepts (none for negative indexes).
    TCellProperties* CellProperties(int c, int r) { return GetCellProperties(c, r); }
    TCellProperties* GetCellProperties(int c, int r);
    void SetCellProperties(int c, int r, std::unique_ptr<TCellProperties> Value);  // frees the former object
    bool HasCellProperties(int ACol, int ARow) const;
    // Null where HasCellProperties is false: one look where the two calls take two.
    TCellProperties* ExistingCellProperties(int ACol, int ARow) const { return PropsIn(ACol, ARow); }
    void FreeCellObjects(int ACol1, int ARow1, int ACol2, int ARow2);
    void FreeCellProps(int ACol, int ARow);     // never the graphic object
    void FreeAllCellObjects();                  // every object the store holds, hidden columns included

    // Merged cells; columns are real ones, spans count shown columns.
    TPoint BaseCell(int ACol, int ARow) const;
    // The one map of a range's cells for every reader and writer: the cell, by real column and real row, whose
    // stored text a cell (real column and row) shows and takes. That is its range's base cell whatever hides it
    // (a column, a row, a filter, a node), the cell itself outside a range.
    TPoint RangeTextCell(int ACol, int ARealRow) const;
    // RangeTextCell for a cell of the store, in the store's rows; a base parked in a hidden row is reached
    // through BaseCell, where the range is drawn.
    TPoint TextCell(int ACol, int ARow) const;
    // The text a cell shows, as stored: no display hooks.
    QString StoredText(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    bool GetBaseCellOf(int ACol, int ARow, int& BaseCol, int& BaseRow) const;
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsMergedNonBaseCell(int ACol, int ARow) const;
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;
    TPoint CellSpan(int ACol, int ARow) const;
    TPoint CellExt(int ACol, int ARow) const;
    TRect FullCell(int c, int r) const;         // cell coordinates, inclusive
    TRect ShownFullCell(int ACol, int ARow) const;   // FullCell in display columns, of a display column
    TPoint ShownBaseCell(int ACol, int ARow) const;  // BaseCell likewise
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;
    virtual void MergeCells(int c, int r, int spanx, int spany);
    virtual void SplitCells(int c, int r);

    // Geometry.
    TRect CalcCellRect(int ACol, int ARow) const;   // also for cells out of view
    TRect CellRect(int c, int r) const;             // the whole merged range
    TPoint CellSize(int c, int r) const;
    int FixedColsWidth() const { return int(ColOffset(FixedCols())); }
    int FixedRowsHeight() const { return int(RowOffset(FixedRows())); }
    void RepaintCell(int c, int r);
    void MoveToBaseCell();

    // Slots emptied without freeing, for callers that moved the objects elsewhere.
    void ClearColSlots(int ACol);
    void ClearRowSlots(int ARow);
    void ClearCellSlot(int ACol, int ARow);

    // The cell painter: DrawCell paints on the grid's canvas; these on any canvas.
    void PaintCell(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Background, selection and lines only, in the rectangle given; a selected cell takes the active-row look.
    void PaintCellExt(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);

    // A grid that hides columns keeps them in the store (real columns) and leaves them out of display.
    virtual int DisplColIndex(int ACol) const { return ACol; }
    virtual int RealColIndex(int ACol) const { return ACol; }
    virtual bool IsHiddenColumn(int) const { return false; }
    // A grid that hides rows counts them in its real rows and keeps their texts apart; here every row is shown.
    virtual int RealRowIndex(int ARow) const { return ARow; }
    virtual int DisplRowIndex(int ARow) const { return ARow; }
    virtual bool IsHiddenRow(int) const { return false; }
    virtual QString AllCells(int c, int r) { return GetCellEx(c, r); }
    virtual void SetAllCells(int c, int r, const QString& Value) { SetCellEx(c, r, Value); }
    // The text a cell itself stores, by real row: no merging, no hooks.
    virtual QString AllGridCells(int c, int r) const { return GetGridCell(c, r); }
    virtual void SetAllGridCells(int c, int r, const QString& Value) { SetGridCell(c, r, Value); }
    virtual int TotalColCount() const { return ColCount(); }   // hidden columns included

    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor value);
    TColor GridFixedLineColor() const { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }
    TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle value);
    bool ActiveRowShow() const { return FActiveRowShow; }
    void SetActiveRowShow(bool value);
    TColor ActiveRowColor() const { return FActiveRowColor; }
    void SetActiveRowColor(TColor value);
    TColor ActiveRowColorTo() const { return FActiveRowColorTo; }
    void SetActiveRowColorTo(TColor value);
    TColor ActiveRowMirrorColor() const { return FActiveRowMirrorColor; }
    void SetActiveRowMirrorColor(TColor value);
    TColor ActiveRowMirrorColorTo() const { return FActiveRowMirrorColorTo; }
    void SetActiveRowMirrorColorTo(TColor value);
    bool HoverRow() const { return FHoverRow; }
    void SetHoverRow(bool value) { FHoverRow = value; }
    TColor HoverRowColor() const { return FHoverRowColor; }
    void SetHoverRowColor(TColor value) { FHoverRowColor = value; }
    TColor HoverRowColorTo() const { return FHoverRowColorTo; }
    void SetHoverRowColorTo(TColor value) { FHoverRowColorTo = value; }
    THoverRowCells HoverRowCells() const { return FHoverRowCells; }
    void SetHoverRowCells(THoverRowCells value) { FHoverRowCells = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    ZIveDoziVadeZizi* UndoRedo() const;
    void SetUndoRedo(ZIveDoziVadeZizi* value);   // the link clears itself when the component goes

    // Set by assignment; the grid hears it (DisplayTextsChanged).
    TDisplayTextHook OnGetDisplText;
    TDisplayTextHook OnGetDisplWideText;

protected:
    // The one place where a shown column or row becomes a real one, and back; the grid's own code converts
    // nowhere else.
    TRealCol RealOf(TShownCol Col) const { return TRealCol(RealColIndex(Col.Value())); }
    TShownCol ShownOf(TRealCol Col) const { return TShownCol(DisplColIndex(Col.Value())); }
    TRealRow RealOf(TShownRow Row) const { return TRealRow(RealRowIndex(Row.Value())); }
    TShownRow ShownOf(TRealRow Row) const { return TShownRow(DisplRowIndex(Row.Value())); }
    // A merged range as its encoding names it: base cell and spans in real columns and rows, hidden ones included.
    struct TMergeRange {
        int Col = 0, Row = 0, SpanX = 0, SpanY = 0;
    };
    bool RealMergeRange(int c, int r, TMergeRange& Range) const;
    // The same for a cell given by real row, hidden rows included.
    bool RealRowMergeRange(int c, int RealRow, TMergeRange& Range) const;
    // Every cell of the range stands alone again, its hidden rows and columns too.
    void SplitRange(const TMergeRange& Range);
    // While no row or column is hidden a range shows where its encoding places it: one look at the cell's
    // properties tells where Cells(c, r) takes its text, and the cell is its range's base (IsBaseCell) exactly where
    // that is the cell itself. UnhiddenCell reads that text as Cells does.
    TPoint UnhiddenTextCell(int c, int r) const;
    QString UnhiddenCell(int c, int r, TPoint At);
    // Text, stored in cell (c, r) of the store, as Cells shows it there: the display hooks below the footer.
    QString ShownStoredText(int c, int r, QString Text)
    {
        if (r < FNormalRowCount)
            ApplyDisplayHooks(c, r, Text);
        return Text;
    }
    // Where cell (c, r), real row, takes its range's text by its own properties (RangeTextCell, given them).
    static TPoint RangeTextOf(const TCellProperties* Props, int c, int r);
    // No range was made since the grid last held no cell properties: nothing can need a split.
    bool MayHoldRanges() const { return FHasCellProps && FRangesMade; }
    // Operations the string grid overrides.
    virtual bool IsFixed(int ACol, int ARow);
    virtual int GetNodeIndent(int ARow);
    virtual bool HasNodes();
    virtual void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    virtual void FooterChanged();
    // What cells show may have changed all at once: a display hook set, or the grid's own display rule turned.
    virtual void DisplayTextsChanged() {}
    // A normal row's stored text changed from Old to New (real column and row): the floating footer follows.
    // FooterReads is asked first, so that a column no footer reads pays nothing for the old text.
    virtual bool FooterReads(int) { return false; }
    // The footer's door for a text written: called before the write (Before) and after it, by real row.
    virtual void FooterCellWrite(int, int, bool) {}
    // A range's cells are about to be covered or uncovered (Before), or just were: every road that makes or splits
    // a range passes here (MergeCells, SplitRange), so what the cells count for their columns follows. Made: the
    // range is being made, else split.
    virtual void RangeCover(const TMergeRange&, bool, bool) {}
    // FooterReads of the cell's column, or of a range based there that shows its text in other columns, whose
    // footers may read every row as it shows (real column and row).
    bool FooterHears(int ACol, int ARealRow);
    virtual void GetDisplText(int ACol, int ARow, QString& Value);
    // Whether a cell may show another text than it stores. Asked on every read, so not virtual: a grid that
    // overrides GetDisplText keeps FOwnDisplayText up to date instead.
    bool HasDisplayHooks() const { return OnGetDisplText || OnGetDisplWideText || FOwnDisplayText; }
    virtual void GetDisplWideText(int ACol, int ARow, QString& Value);
    // Both display-text hooks over a stored text, told ARow as the cell's row.
    void ApplyDisplayHooks(int ACol, int ARow, QString& Value);
    virtual void GetDefaultCellProperties(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                          TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                          TVAlignment& VA, bool& WW, TCellGradientDirection& GD);
    virtual void CellTextChanged(int ACol, int ARow);
    virtual bool UseCellBorders();
    virtual bool IsToolkitStyled();
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                                     TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                                     TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                                     TCellGradientDirection& GD);
    // The object slot of a cell of a hidden row, where the row is parked; null when there is none (and, with
    // Grow, none can be made). A grid that hides no rows has none.
    virtual TObject** HiddenRowObjectSlot(int, int, bool) const { return nullptr; }

    // Overrides of the toolkit grid.
    void Paint() override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void TopLeftChanged() override;
    // The editor's text is the text the cell shows, wherever its range keeps it, and a value goes there through
    // SetCellEx, which the footer hears: the toolkit's edit text never reaches the raw store.
    QString GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const QString& Value) override;

    void PaintCellCore(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState, bool Full);

    bool FDefaultDrawing = false;
    int FGridLineWidth = 1;
    TColor FGridLineColor = 0xC0C0C0;
    TColor FGridFixedLineColor = 0x808080;
    int FPaintID = 1;
    bool FCustomSelect = true;
    bool FHideLastRow = false;      // the last row is a hidden footer row
    bool FFooterTold = false;       // a write the footer hears of from its door (FooterCellWrite), not from the store
    int FNormalRowCount = 0;        // rows below it get the display-text hooks
    bool FWordWrap = true;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    TColor FActiveRowColorTo = clNone;
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;
    TGridSelectionStyle FSelectionStyle = TGridSelectionStyle::ssDefault;
    int FHoverRowIdx = -1;
    bool FHoverRow = false;
    THoverRowCells FHoverRowCells{THoverRowCell::hcNormal, THoverRowCell::hcSelected};
    TColor FHoverRowColor = clInfoBk;
    TColor FHoverRowColorTo = clNone;
    bool FShowSel = true;
    bool FHasCellProps = false;
    bool FOwnDisplayText = false;   // the grid's own GetDisplText changes some text
    int FMergeCount = 0;
    bool FRangesMade = false;       // MergeCells made a range; cleared with the cell properties
    // The largest SpanX and SpanY of a range made since: a step cuts a range only that near where it breaks the
    // order of the columns or rows.
    int FRangeCols = 0, FRangeRows = 0;

private:
    QString GetShownCell(int c, int r);   // through merges and the text hooks
    // Where a cell's text is stored: a cell of the store, or with Parked a cell of a hidden row by real row.
    struct TTextPlace {
        int Col = 0, Row = 0;
        bool Parked = false;
    };
    TTextPlace TextPlace(int c, int r) const;
    QString ShownTextAt(const TTextPlace& At, int r);   // the text at At as Cells shows it at row r
    QString FShownCell;                   // what CellsView last gave of a cell it could not read in place
    TCellProperties* PropsAt(int c, int r) const;  // the slot's properties, whatever the bounds
    TCellProperties* PropsIn(int c, int r) const;  // within the bounds HasCellProperties reads
    TObject* Adopt(std::unique_ptr<TObject> object);
    void Release(TObject* object);                 // frees an object the grid owns
    void StoreCellObject(int c, int r, const std::function<void(TCellProperties*)>& store);
    void RepaintMergedCells(int c1, int r1, int c2, int r2);
    void KeepOffFooterRow();
    bool HasMergeEncoding(int c, int r) const;     // spans other than "not merged", also a 1 x 1 merge
    int StoreCol(int ACol) const;
    bool ShownMergeRange(int c, int r, TPoint& Base, TPoint& Span) const;
    TCellProperties* PropsAtRealRow(int c, int RealRow, bool Make);
    const TCellProperties* PropsAtRealRow(int c, int RealRow) const;
    TRect RangeRect(int c, int r, bool WidenEmptyEnds) const;
    void StepPastRange(std::uint16_t& Key);
    bool PaintedInPass(const TCanvas* ACanvas, int BaseCol, int BaseRow) const;

    QPointer<ZIveDoziVadeZizi> FUndoRedo;
    bool FDestroying = false;
    const TCanvas* FPassCanvas = nullptr;   // the grid's canvas while its paint pass runs
    // Every properties object and owned graphic the grid made or was given, wherever its slot went.
    std::unordered_map<const TObject*, std::unique_ptr<TObject>> FOwned;
};
