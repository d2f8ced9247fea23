// The grid's property accessors whose values live in the private half.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/core/FloatingFooterPanel.h"

#include "grid/core/GridSettings.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/foundation/PictureContainer.h"

// A stored value with no side effect.
#define VX_GRID_VALUE(Type, Name) \
    Type TVxStringGrid::Name() const { return d->Settings.Name; } \
    void TVxStringGrid::Set##Name(Type value) { d->Settings.Name = value; }
// A value whose change repaints the grid.
#define VX_GRID_LOOK(Type, Name) \
    Type TVxStringGrid::Name() const { return d->Settings.Name; } \
    void TVxStringGrid::Set##Name(Type value) { SetProperty(d->Settings.Name, value, [this] { Invalidate(); }); }
// An appearance value the looks set and the painter reads.
#define VX_GRID_APPEARANCE(Type, Name) \
    Type TVxStringGrid::Name() const { return d->Shared.FAppearance.Name; } \
    void TVxStringGrid::Set##Name(Type value) \
    { \
        SetProperty(d->Shared.FAppearance.Name, value, [this] { Invalidate(); }); \
    }

// Connects the grid's public getters and setters to the fields the grid works on, which d groups
// into parts such as Settings, Shared, Edit and Find. Some setters just store, some pass a
// callback that invalidates the grid or its texts, and some hand the work on, to Group or
// ::SetLook for instance. The kind decides whether a change shows at once or the caller has to
// repaint. Many settings objects are handed out by reference, so edits made through them bypass
// the setters here. StartUpdate, ResetUpdate and LockUpdate share one count.
VX_GRID_VALUE(TColor, SelectionRectangleColor)
QString TVxStringGrid::FloatFormat() const { return d->Settings.FloatFormat; }
// The footer shows its values in this format: a new one shows at once, not at the next change of a value.
void TVxStringGrid::SetFloatFormat(QString value)
{
    SetProperty(d->Settings.FloatFormat, value, [this] { DisplayTextsChanged(); });
}
VX_GRID_VALUE(QString, CheckTrue)
VX_GRID_VALUE(QString, CheckFalse)
VX_GRID_VALUE(QChar, PasswordChar)
VX_GRID_VALUE(QString, XMLEncoding)
VX_GRID_VALUE(QString, FilterDropDownClear)
VX_GRID_VALUE(TColor, HintColor)
VX_GRID_VALUE(TColor, DisabledFontColor)
VX_GRID_VALUE(TColor, ScrollColor)
VX_GRID_VALUE(int, ScrollWidth)
VX_GRID_VALUE(TScrollHintType, ScrollHints)
VX_GRID_VALUE(bool, ScrollSynch)
VX_GRID_VALUE(TEditorType, DefaultEditor)
VX_GRID_VALUE(TInvalidEntryIcon, InvalidEntryIcon)
VX_GRID_VALUE(QString, InvalidEntryTitle)
VX_GRID_VALUE(QString, InvalidEntryText)
VX_GRID_VALUE(QString, EditMask)
VX_GRID_VALUE(THoverFixedCells, HoverFixedCells)
VX_GRID_VALUE(THintPos, HintShowLargeTextPos)
VX_GRID_VALUE(TFilterDropDownColumns, FilterDropDownColumns)
VX_GRID_VALUE(TIntelliPan, IntelliPan)
int TVxStringGrid::GroupColumn() const { return d->Settings.GroupColumn; }
// The write groups or ungroups; column 0 carries the node marks and is never grouped by it.
void TVxStringGrid::SetGroupColumn(int value)
{
    // The field is not written here: the getter reports what Group() and UnGroup() leave in it.
    // SetGroupColumn(3) calls Group(3) and -1 calls UnGroup(), while 0 and values below -1 match
    // neither branch and change nothing.
    if (value == -1)
        UnGroup();
    else if (value > 0)
        Group(value);
}
VX_GRID_VALUE(int, MinRowHeight)
VX_GRID_VALUE(int, MaxRowHeight)
VX_GRID_VALUE(int, MinColWidth)
VX_GRID_VALUE(int, MaxColWidth)
VX_GRID_VALUE(int, PreviewPage)
VX_GRID_VALUE(QChar, Delimiter)
int TVxStringGrid::FilterDropDownRow() const { return d->Settings.FilterDropDownRow; }
// The buttons stand on a header row only: another is refused. A header row stays one while no record shows.
void TVxStringGrid::SetFilterDropDownRow(int value)
{
    // GivenFixedRows() is the header count as given, so the test holds while a filter hides all
    // records and the grid shows fewer header rows. With two header rows, 0 and 1 are taken and 2
    // leaves the old row in place without any sign to the caller. A negative value passes the test
    // too.
    if (value < d->GivenFixedRows())
        SetProperty(d->Settings.FilterDropDownRow, value, [this] { Invalidate(); });
}
VX_GRID_VALUE(int, MaxComboLength)
VX_GRID_VALUE(QString, ValidChars)
const TCharSet& TVxStringGrid::ValidCharSet() const { return d->Settings.ValidCharSet; }
// The new set replaces the old one as a whole, nothing is merged. ValidCharSet() returns a
// reference to this same field, so a caller holding that reference sees the new characters after
// this call.
void TVxStringGrid::SetValidCharSet(const TCharSet& value) { d->Settings.ValidCharSet = value; }
// A write to one of these plain switches takes effect when the code that reads it next runs. A
// caller that wants a visible difference at once has to ask for the repaint itself. To make a
// switch repaint on its own, declare it with VX_GRID_LOOK instead.
VX_GRID_VALUE(bool, FitCellsInGrid)
VX_GRID_VALUE(bool, FilterNormalCellsOnly)
VX_GRID_VALUE(bool, AutoFilterUpdate)
VX_GRID_VALUE(bool, UseInternalHintClass)
VX_GRID_VALUE(bool, EnhRowColMove)
VX_GRID_VALUE(bool, ShowEditProcess)
VX_GRID_VALUE(bool, UseDisabledFont)
VX_GRID_VALUE(bool, EnableWheel)
VX_GRID_VALUE(bool, IntelliZoom)
VX_GRID_VALUE(bool, LoadFirstRow)
VX_GRID_VALUE(bool, QuoteEmptyCells)
VX_GRID_VALUE(bool, EnableHTML)
VX_GRID_VALUE(bool, ShowNullDates)
VX_GRID_VALUE(bool, SaveFixedCells)
VX_GRID_VALUE(bool, SaveVirtCells)
VX_GRID_VALUE(bool, SaveWithHTML)
VX_GRID_VALUE(bool, SizeGrowOnly)
VX_GRID_VALUE(bool, HideFocusRect)
VX_GRID_VALUE(bool, FixedAsButtons)
VX_GRID_VALUE(bool, AlwaysQuotes)
VX_GRID_VALUE(bool, SaveFixedRows)
VX_GRID_VALUE(bool, SaveFixedCols)
VX_GRID_VALUE(bool, SaveHiddenCells)
VX_GRID_VALUE(bool, JavaCSV)
VX_GRID_VALUE(bool, OemConvert)
VX_GRID_VALUE(bool, NoDefaultDraw)
VX_GRID_VALUE(bool, ClearTextOnly)
VX_GRID_VALUE(bool, FilterIncremental)
VX_GRID_VALUE(bool, PrinterDriverFix)
VX_GRID_VALUE(bool, ExcelClipboardFormat)
VX_GRID_VALUE(bool, FindBusy)
VX_GRID_VALUE(bool, AnchorHint)
VX_GRID_VALUE(bool, AutoNumAlign)
VX_GRID_VALUE(bool, EditWithTags)
VX_GRID_VALUE(bool, FilterDropDownAuto)
VX_GRID_VALUE(bool, FilterDropDownCheck)
VX_GRID_VALUE(bool, HintShowCells)
VX_GRID_VALUE(bool, HintShowLargeText)
VX_GRID_VALUE(bool, HintShowSizing)
VX_GRID_VALUE(bool, HTMLHint)
VX_GRID_VALUE(bool, Multilinecells)
VX_GRID_LOOK(bool, SelectionRTFKeep)
VX_GRID_VALUE(bool, SaveWithRTF)
VX_GRID_VALUE(bool, SizeWithForm)
VX_GRID_VALUE(bool, EnhTextSize)
VX_GRID_VALUE(bool, NoImageAndText)
VX_GRID_VALUE(bool, XYOffsetTopLeftOnly)
VX_GRID_VALUE(bool, URLEdit)

VX_GRID_LOOK(bool, SelectionColorMixer)
VX_GRID_LOOK(bool, SelectionRectangle)
VX_GRID_LOOK(bool, SelectionResizer)

VX_GRID_APPEARANCE(TColor, SelectionColor)
VX_GRID_APPEARANCE(TColor, SelectionColorTo)
VX_GRID_APPEARANCE(TColor, SelectionMirrorColor)
VX_GRID_APPEARANCE(TColor, SelectionMirrorColorTo)
VX_GRID_APPEARANCE(TColor, SelectionTextColor)

TSearchFooter& TVxStringGrid::SearchFooter() const
{
    // The pointer is dereferenced without a test, so the object must exist before the first call.
    // The getter is const but its result is not: constness of the grid does not pass through d, so
    // even a holder of a const grid can change the object. The same goes for the getters below
    // that return a plain reference in this way.
    return *d->Shared.FSearchFooter;
}

TNavigation& TVxStringGrid::Navigation() const
{
    return *d->Shared.FNavigation;
}

TMouseActions& TVxStringGrid::MouseActions() const
{
    return *d->Shared.FMouseActions;
}

TSyncGrid& TVxStringGrid::SyncGrid() const
{
    return *d->Shared.FSyncGrid;
}

TBands& TVxStringGrid::Bands() const
{
    return *d->Shared.FBands;
}

TFocusHelper& TVxStringGrid::FocusHelper() const
{
    return *d->Shared.FFocusHelper;
}

TControlLook& TVxStringGrid::ControlLook() const
{
    return *d->Shared.FControlLook;
}

TBackGround& TVxStringGrid::BackGround() const
{
    return *d->Shared.FBackGround;
}

TShowModified& TVxStringGrid::ShowModified() const
{
    return *d->Shared.FShowModified;
}

TCellNode& TVxStringGrid::CellNode() const
{
    return *d->Shared.FCellNode;
}

TSizeWhileTyping& TVxStringGrid::SizeWhileTyping() const
{
    return *d->Shared.FSizeWhileTyping;
}

TColumnSize& TVxStringGrid::ColumnSize() const
{
    return *d->Shared.FColumnSize;
}

TBalloonSettings& TVxStringGrid::Balloon() const
{
    return *d->Shared.FBalloon;
}

THTMLSettings& TVxStringGrid::HTMLSettings() const
{
    return *d->Shared.FHTMLSettings;
}

TPrintSettings& TVxStringGrid::PrintSettings() const
{
    return *d->Shared.FPrintSettings;
}

THTMLPictureCache& TVxStringGrid::ImageCache() const
{
    return *d->Shared.FImageCache;
}

TPictureContainer* TVxStringGrid::PictureContainer() const
{
    return d->Settings.PictureContainer;
}

void TVxStringGrid::SetPictureContainer(TPictureContainer* Value)
{
    // Pointers are compared, not contents: setting the container that is already in place costs no
    // repaint, and pictures changed inside it are not noticed here.
    if (d->Settings.PictureContainer == Value)
        return;
    // The former container is replaced without being deleted, so whoever created it stays in
    // charge of its lifetime.
    d->Settings.PictureContainer = Value;
    Invalidate();
}

// Gathers what the HTML renderer needs from two places, the settings and the shared part, so that
// callers supply just the rectangle. Members not assigned here keep what the default construction
// of the parameters gives them.
TMiniHtmlParams TVxStringGrid::MiniHtmlParams(const TRect& Rect) const
{
    TMiniHtmlParams params;
    params.Rect = Rect;
    params.Container = d->Settings.PictureContainer;
    // A bare pointer to a cache the grid goes on owning: the parameters are meant for use while
    // the grid lives and must not be kept beyond it.
    params.Cache = d->Shared.FImageCache.get();
    params.URLColor = d->Settings.URLColor;
    return params;
}

TSortIndexList& TVxStringGrid::SortIndexes() const
{
    return *d->Shared.FSortIndexes;
}

TIntList& TVxStringGrid::MergedColumns() const
{
    // The caller edits the stored list itself. No setter runs on such an edit, so nothing here
    // repaints the grid after a column is added or taken out; IgnoreColumns() works the same way.
    return *d->Shared.FMergedColumns;
}

TIntList& TVxStringGrid::IgnoreColumns() const
{
    return *d->Shared.FIgnoreColumns;
}

const TFont& TVxStringGrid::FixedFont() const
{
    // Returned as const, unlike the settings objects above: a caller can read or copy the font but
    // not alter it in place. ActiveCellFont() and RowIndicator() keep to the same rule.
    return *d->Shared.FFixedFont;
}

const TFont& TVxStringGrid::ActiveCellFont() const
{
    return *d->Shared.FActiveCellFont;
}

const TBitmap& TVxStringGrid::RowIndicator() const
{
    return *d->Shared.FRowIndicator;
}

const QStringList& TVxStringGrid::ColumnHeaders() const
{
    return d->Shared.FColumnHeaders;
}

const QStringList& TVxStringGrid::RowHeaders() const
{
    return d->Shared.FRowHeaders;
}

QStringList& TVxStringGrid::LookupItems()
{
    // This list is open to change through the reference, whereas the column headers, the row
    // headers and the filter list are handed out for reading. The getter is therefore not const.
    return d->Shared.FLookupItems;
}

const QStringList& TVxStringGrid::FilterList() const
{
    return d->Shared.FFilterList;
}

std::vector<QWidget*> TVxStringGrid::EditorControls() const
{
    // Runs before the loop so that the loop reads the list as this call leaves it. Moving it below
    // the loop would return the state of an earlier call.
    d->ListEditorControls();
    std::vector<QWidget*> controls;
    // A QPointer turns null when its widget is deleted, so entries of widgets that are gone are
    // skipped. The returned vector holds bare pointers without that tracking: use it at once, and
    // call again after anything that may delete an editor.
    for (const QPointer<QWidget>& control : d->Shared.FEditorControls)
        if (control)
            controls.push_back(control);
    return controls;
}

int TVxStringGrid::FixedRowsMin() const
{
    return d->Shared.FFixedRowsMin;
}

int TVxStringGrid::FixedColsMin() const
{
    return d->Shared.FFixedColsMin;
}

bool TVxStringGrid::FixedRowAlways() const
{
    return d->Shared.FFixedRowAlways;
}

void TVxStringGrid::SetFixedRowAlways(bool Value)
{
    d->Shared.FFixedRowAlways = Value;
}

bool TVxStringGrid::FixedColAlways() const
{
    return d->Shared.FFixedColAlways;
}

void TVxStringGrid::SetFixedColAlways(bool Value)
{
    d->Shared.FFixedColAlways = Value;
}

int TVxStringGrid::FixedFooters() const
{
    return d->Shared.FFixedFooters;
}

void TVxStringGrid::SetFixedFooters(int Value)
{
    // The count does more than affect painting: RecordRows ends its scan at RowCount() -
    // FixedFooters() at the latest. With 10 rows and 1 footer that is row 9, so row 8 is the last
    // that a removal or hiding by content or marks can pick.
    SetPropertyAlways(d->Shared.FFixedFooters, Value, [this] { Invalidate(); });
}

int TVxStringGrid::FixedRightCols() const
{
    return d->Shared.FFixedRightCols;
}

void TVxStringGrid::SetFixedRightCols(int Value)
{
    SetPropertyAlways(d->Shared.FFixedRightCols, Value, [this] { Invalidate(); });
}

int TVxStringGrid::FixedRowHeight() const
{
    return d->Shared.FFixedRowHeight;
}

TAlignment TVxStringGrid::DefaultAlignment() const
{
    return d->Shared.FDefaultAlignment;
}

void TVxStringGrid::SetDefaultAlignment(TAlignment Value)
{
    SetProperty(d->Shared.FDefaultAlignment, Value, [this] { Invalidate(); });
}

TVAlignment TVxStringGrid::VAlignment() const
{
    return d->Shared.FVAlignment;
}

bool TVxStringGrid::WordWrap() const
{
    return d->Shared.FOwnWordWrap;
}

int TVxStringGrid::LargestRowCount() const
{
    return d->Shared.FLargestRowCount;
}

int TVxStringGrid::LargestColCount() const
{
    return d->Shared.FLargestColCount;
}

int TVxStringGrid::ZoomFactor() const
{
    return d->Shared.FZoomFactor;
}

TEditorType TVxStringGrid::CurrentEditor() const
{
    return d->Shared.FCurrentEditor;
}

int TVxStringGrid::SelectionColorMixerFactor() const
{
    return d->Settings.SelectionColorMixerFactor;
}

bool TVxStringGrid::ShowSelection() const
{
    return d->Settings.ShowSelection;
}

int TVxStringGrid::MaxEditLength() const
{
    return d->Settings.MaxEditLength;
}

bool TVxStringGrid::SpreadSheet() const
{
    return d->Settings.SpreadSheet;
}

bool TVxStringGrid::AutoSize() const
{
    return d->Settings.AutoSize;
}

void TVxStringGrid::SetAutoSize(bool Value)
{
    // Just the flag is stored: no column is measured or resized by this call.
    d->Settings.AutoSize = Value;
}

bool TVxStringGrid::Flat() const
{
    return d->Shared.FAppearance.Flat;
}

TColor TVxStringGrid::ZarnGradientFrom() const
{
    return d->Shared.FAppearance.Zarn.From;
}

void TVxStringGrid::SetZarnGradientFrom(TColor Value)
{
    // The field and the new value go together to one helper, which serves the four gradient
    // colours alike. Keep new gradient setters on this path, so that they do not differ from the
    // others in what follows a change.
    d->SetZarnColor(d->Shared.FAppearance.Zarn.From, Value);
}

TColor TVxStringGrid::ZarnGradientTo() const
{
    return d->Shared.FAppearance.Zarn.To;
}

void TVxStringGrid::SetZarnGradientTo(TColor Value)
{
    d->SetZarnColor(d->Shared.FAppearance.Zarn.To, Value);
}

TColor TVxStringGrid::ZarnGradientMirrorFrom() const
{
    return d->Shared.FAppearance.Zarn.MirrorFrom;
}

void TVxStringGrid::SetZarnGradientMirrorFrom(TColor Value)
{
    d->SetZarnColor(d->Shared.FAppearance.Zarn.MirrorFrom, Value);
}

TColor TVxStringGrid::ZarnGradientMirrorTo() const
{
    return d->Shared.FAppearance.Zarn.MirrorTo;
}

void TVxStringGrid::SetZarnGradientMirrorTo(TColor Value)
{
    d->SetZarnColor(d->Shared.FAppearance.Zarn.MirrorTo, Value);
}

TGridAppearance& TVxStringGrid::Appearance()
{
    // The writable overload gives direct access to the fields that the appearance setters guard. A
    // write through it triggers no Invalidate(), so a caller that changes colours this way has to
    // see to the repaint. The const overload serves readers.
    return d->Shared.FAppearance;
}

const TGridAppearance& TVxStringGrid::Appearance() const
{
    return d->Shared.FAppearance;
}

TLookHost& TVxStringGrid::LookHost() const
{
    return *d->Shared.FLookHost;
}

// The leading :: in the body is needed: inside the class the plain name finds this member first
// and hides the free function, so the call with host and style would not reach it.
// SetComponentStyle, SetColorTones, SetTheme and SetLook depend on it in the same way.
void TVxStringGrid::SetStyle(TVxGridStyle AStyle)
{
    ::SetStyle(*d->Shared.FLookHost, AStyle);
}

void TVxStringGrid::SetComponentStyle(TZarnStyle AStyle)
{
    ::SetComponentStyle(*d->Shared.FLookHost, AStyle);
}

void TVxStringGrid::SetColorTones(const TColorTones& ATones)
{
    ::SetColorTones(*d->Shared.FLookHost, ATones);
}

void TVxStringGrid::SetTheme(int Scheme)
{
    ::SetTheme(*d->Shared.FLookHost, Scheme);
}

TGridLook TVxStringGrid::Look() const
{
    return d->Shared.FAppearance.Look;
}

// Reading and writing take different paths: Look() returns the appearance field directly, while
// the write goes through the look host. Assigning the field alone would skip the rest of what the
// free function does for a look.
void TVxStringGrid::SetLook(TGridLook Value)
{
    ::SetLook(*d->Shared.FLookHost, Value);
}

bool TVxStringGrid::IntegralHeight() const
{
    return d->Settings.IntegralHeight;
}

void TVxStringGrid::BeginLoading()
{
    // Loading() and IsLoaded() read two separate flags, and this call sets the first and leaves
    // the second as it was. Do not treat one as the negation of the other.
    d->Shared.FLoading = true;
}

bool TVxStringGrid::Loading() const
{
    return d->Shared.FLoading;
}

bool TVxStringGrid::IsLoaded() const
{
    return d->Shared.FLoaded;
}

TColor TVxStringGrid::BorderColor() const
{
    return d->Shared.FAppearance.BorderColor;
}

bool TVxStringGrid::SelectionHidden() const
{
    // The flag alone is not enough: the selection must still be the one that was hidden. If cell
    // (2,3) was hidden and the selection moves to (2,4), the answer is false although the flag is
    // still set, and moving back makes it true again. Code that ends the hiding for good clears
    // the flag, as ShownRowsRemoved does.
    return d->Shared.FSelHidden && Selection() == d->Shared.FHiddenSelection;
}

bool TVxStringGrid::ShowDesignHelper() const
{
    return d->Shared.FShowDesignHelper;
}

void TVxStringGrid::SetShowDesignHelper(bool Value)
{
    SetProperty(d->Shared.FShowDesignHelper, Value, [this] { Invalidate(); });
}

TColor TVxStringGrid::HighlightColor() const
{
    return d->Shared.FHighlightColor;
}

TColor TVxStringGrid::HighlightTextColor() const
{
    return d->Shared.FHighlightTextColor;
}

bool TVxStringGrid::Hovering() const
{
    return d->Shared.FHovering;
}

void TVxStringGrid::SetHovering(bool Value)
{
    d->Shared.FHovering = Value;
}

bool TVxStringGrid::AutoThemeAdapt() const
{
    return d->Shared.FAutoThemeAdapt;
}

bool TVxStringGrid::ActiveCellShow() const
{
    return d->Shared.FActiveCellShow;
}

void TVxStringGrid::SetActiveCellShow(bool Value)
{
    SetPropertyAlways(d->Shared.FActiveCellShow, Value, [this] { Invalidate(); });
}

TColor TVxStringGrid::ActiveCellColor() const
{
    return d->Shared.FAppearance.ActiveCellColor;
}

void TVxStringGrid::SetActiveCellColor(TColor Value)
{
    SetPropertyAlways(d->Shared.FAppearance.ActiveCellColor, Value, [this] { Invalidate(); });
}

TColor TVxStringGrid::ActiveCellColorTo() const
{
    return d->Shared.FAppearance.ActiveCellColorTo;
}

void TVxStringGrid::SetActiveCellColorTo(TColor Value)
{
    SetPropertyAlways(d->Shared.FAppearance.ActiveCellColorTo, Value, [this] { Invalidate(); });
}

TPoint TVxStringGrid::XYOffset() const
{
    return d->Shared.FXYOffset;
}

void TVxStringGrid::SetXYOffset(TPoint Value)
{
    SetPropertyAlways(d->Shared.FXYOffset, Value, [this] { Invalidate(); });
}

void TVxStringGrid::UpdateXYOffset(int X, int Y)
{
    // Stores the offset without a repaint, where SetXYOffset() passes the callback that
    // invalidates. Use it when a repaint follows anyway or is not wanted.
    d->Shared.FXYOffset = Point(X, Y);
}

void TVxStringGrid::RegisterSelListener(std::shared_ptr<ITVxStringGridSelect> AListener)
{
    // There is one slot, so a new listener takes the place of the former one. The shared pointer
    // keeps the listener alive as long as it stays registered here.
    d->Shared.FISelect = std::move(AListener);
}

void TVxStringGrid::UnRegisterSelListener(const ITVxStringGridSelect*)
{
    d->Shared.FISelect = nullptr;
}

TGridProgressAppearance& TVxStringGrid::ProgressAppearance() const
{
    return *d->Shared.FProgressAppearance;
}

int TVxStringGrid::TotalXOffset() const
{
    // With XYOffsetTopLeftOnly the offset counts on one side of the cell, otherwise on both. An X
    // offset of 4 gives 4 in the first case and 8 in the second; TotalYOffset() does the same for
    // the height.
    return XYOffsetTopLeftOnly() ? d->Shared.FXYOffset.X : 2 * d->Shared.FXYOffset.X;
}

int TVxStringGrid::TotalYOffset() const
{
    return XYOffsetTopLeftOnly() ? d->Shared.FXYOffset.Y : 2 * d->Shared.FXYOffset.Y;
}

TCustomImageList* TVxStringGrid::GetImageList()
{
    return d->Cells.FGridImages;
}

TCustomImageList* TVxStringGrid::GridImages() const
{
    return d->Cells.FGridImages;
}

void TVxStringGrid::SetGridImages(TCustomImageList* Value)
{
    d->Cells.FGridImages = Value;
}

std::vector<int> TVxStringGrid::SelectedRowList() const
{
    std::vector<int> rows;
    rows.reserve(d->Cells.FSelectedRows.size());
    // The selection is kept as real rows, and RowDoorOf() turns them into the row numbers used by
    // the grid's public methods. The result follows the stored order and is not sorted here. It is
    // a copy, so a later change of rows or selection does not show in it.
    for (TRealRow r : d->Cells.FSelectedRows)
        rows.push_back(d->RowDoorOf(r));
    return rows;
}

const THiddenRowStore& TVxStringGrid::HiddenRows() const
{
    return *d->Cells.FHiddenRows;
}

bool TVxStringGrid::URLShow() const
{
    return d->Settings.URLShow;
}

bool TVxStringGrid::URLShowInText() const
{
    return d->Sizing.FURLShowInText;
}

bool TVxStringGrid::URLFull() const
{
    return d->Sizing.FURLFull;
}

TColor TVxStringGrid::URLColor() const
{
    return d->Settings.URLColor;
}

bool TVxStringGrid::URLUnderlineOnHover() const
{
    return d->Sizing.FURLUnderlineOnHover;
}

void TVxStringGrid::SetURLUnderlineOnHover(bool Value)
{
    d->Sizing.FURLUnderlineOnHover = Value;
}

TScrollBarAlways TVxStringGrid::ScrollBarAlways() const
{
    return d->Settings.ScrollBarAlways;
}

bool TVxStringGrid::ScrollProportional() const
{
    return d->Settings.ScrollProportional;
}

bool TVxStringGrid::ScrollHintShowing() const
{
    return d->Sizing.FScrollHintShow;
}

QString TVxStringGrid::ScrollHintText() const
{
    return d->Sizing.FScrollHintText;
}

TDragScrollOptions& TVxStringGrid::DragScrollOptions()
{
    return d->Sizing.FDragScrollOptions;
}

TDragScrollDirections TVxStringGrid::DragScrollDirection() const
{
    return d->Sizing.FDragScrollDirection;
}

bool TVxStringGrid::ColSizeFlg() const
{
    return d->Sizing.FColSizeFlg;
}

void TVxStringGrid::SetColSizeFlg(bool Value)
{
    d->Sizing.FColSizeFlg = Value;
}

TSortSettings& TVxStringGrid::SortSettings() const
{
    return *d->Order.FSortSettings;
}

const TSortXRef& TVxStringGrid::SortRowXRef() const
{
    return *d->Order.FSortRowXRef;
}

int TVxStringGrid::SortDir() const
{
    return d->Order.FSortDir;
}

int TVxStringGrid::Compares() const
{
    return d->Order.FCompares;
}

int TVxStringGrid::Swaps() const
{
    return d->Order.FSwaps;
}

TFloatingFooter& TVxStringGrid::FloatingFooter() const
{
    return *d->Order.FFloatingFooter;
}

TFooterPanel* TVxStringGrid::FooterPanel() const
{
    return d->Order.FFooterPanel;
}

TGrouping& TVxStringGrid::Grouping() const
{
    return *d->Order.FGrouping;
}

int TVxStringGrid::FilterCol() const
{
    return d->Find.FFilterCol;
}

void TVxStringGrid::SetFilterCol(int Value)
{
    d->Find.FFilterCol = Value;
}

TPoint TVxStringGrid::SearchCell() const
{
    return d->Find.FSearchCell;
}

QString TVxStringGrid::SearchCache() const
{
    return d->Find.FSearchCache;
}

int TVxStringGrid::FindCol() const
{
    return d->Find.FFindCol;
}

void TVxStringGrid::SetFindCol(int Value)
{
    d->Find.FFindCol = Value;
}

int TVxStringGrid::FindRow() const
{
    return d->Find.FFindRow;
}

void TVxStringGrid::SetFindRow(int Value)
{
    d->Find.FFindRow = Value;
}

void TVxStringGrid::StartUpdate()
{
    // Calls add up: two StartUpdate() calls bring the count from 0 to 2, and LockUpdate() stays
    // true until it is back at 0. Nothing is painted or saved here.
    ++d->Interaction.FUpdateCount;
}

void TVxStringGrid::ResetUpdate()
{
    // Drops all levels at once, whatever the count was. An outer block that is still running loses
    // its lock as well, so this is not the counterpart of a single StartUpdate().
    d->Interaction.FUpdateCount = 0;
}

bool TVxStringGrid::LockUpdate() const
{
    // The test is for a count other than zero, not above it: a count below zero would read as
    // locked too. Code that lowers the count has to match the calls that raised it.
    return d->Interaction.FUpdateCount != 0;
}

int TVxStringGrid::UpdateCount() const
{
    return d->Interaction.FUpdateCount;
}

bool TVxStringGrid::EnableBlink() const
{
    return d->Interaction.FEnableBlink;
}

void TVxStringGrid::SetEnableBlink(bool Value)
{
    d->Interaction.FEnableBlink = Value;
}

bool TVxStringGrid::GridBlink() const
{
    return d->Interaction.FGridBlink;
}

int TVxStringGrid::TimerTicks() const
{
    return d->Interaction.FTimerTicks;
}

const QString& TVxStringGrid::SearchInc() const
{
    // A reference to the live search text, which changes as the field does. A caller that needs
    // the text of this moment must copy it; SearchCache() already returns a copy.
    return d->Interaction.FSearchInc;
}

bool TVxStringGrid::WheelPanning() const
{
    return d->Interaction.FWheelPan;
}

QChar TVxStringGrid::StartEditChar() const
{
    return d->Edit.FStartEditChar;
}

bool TVxStringGrid::ExcelStyleDecimalSeparator() const
{
    return d->Interaction.FExcelStyleDecimalSeparator;
}

void TVxStringGrid::SetExcelStyleDecimalSeparator(bool Value)
{
    d->Interaction.FExcelStyleDecimalSeparator = Value;
}

bool TVxStringGrid::Lookup() const
{
    return d->Edit.FLookup;
}

void TVxStringGrid::SetLookup(bool Value)
{
    d->Edit.FLookup = Value;
}

bool TVxStringGrid::LookupCaseSensitive() const
{
    return d->Edit.FLookupCaseSensitive;
}

void TVxStringGrid::SetLookupCaseSensitive(bool Value)
{
    d->Edit.FLookupCaseSensitive = Value;
}

bool TVxStringGrid::LookupHistory() const
{
    return d->Edit.FLookupHistory;
}

void TVxStringGrid::SetLookupHistory(bool Value)
{
    d->Edit.FLookupHistory = Value;
}

bool TVxStringGrid::AlwaysValidate() const
{
    return d->Edit.FAlwaysValidate;
}

void TVxStringGrid::SetAlwaysValidate(bool Value)
{
    d->Edit.FAlwaysValidate = Value;
}

bool TVxStringGrid::EditMode() const
{
    return d->Edit.FEditMode;
}

TEditorType TVxStringGrid::EditControl() const
{
    return d->Edit.FEditControl;
}

QWidget* TVxStringGrid::EditCtrl() const
{
    return d->Edit.FEditCtrl;
}

bool TVxStringGrid::GridModified() const
{
    return d->Edit.FGridModified;
}

void TVxStringGrid::SetGridModified(bool Value)
{
    d->Edit.FGridModified = Value;
}

QString TVxStringGrid::NewCellText() const
{
    return d->Edit.FNewCellText;
}

QString TVxStringGrid::CellCache() const
{
    return d->Edit.FCellCache;
}

void TVxStringGrid::SetNoAutoAdvance(bool Value)
{
    d->Edit.FNoAutoAdvance = Value;
}

TGridCheckBox* TVxStringGrid::EditCheck() const
{
    // Asks a method of the private half instead of reading a field, so whatever that method does
    // on a call happens here too. EditBtn, UnitEditBtn, GridButton, SearchPanel and the drop lists
    // go the same way, while EditCtrl() reads its field directly.
    return d->EditCheck();
}

TGridEditBtn* TVxStringGrid::EditBtn() const
{
    return d->EditBtn();
}

TGridUnitEditBtn* TVxStringGrid::UnitEditBtn() const
{
    return d->UnitEditBtn();
}

TGridButton* TVxStringGrid::GridButton() const
{
    return d->GridButton();
}

void TVxStringGrid::SetComboSelection(int Idx)
{
    // Records the index alone; no combo box is touched by this call.
    d->Edit.FComboIdx = Idx;
}

TMouseSelectMode TVxStringGrid::MouseSelectMode() const
{
    return d->Mouse.FMouseSelectMode;
}

std::uint32_t TVxStringGrid::SortTime() const
{
    return d->Mouse.FSortTime;
}

const QString& TVxStringGrid::SizingHint() const
{
    return d->Mouse.FSizingHint;
}

TDragDropSettings& TVxStringGrid::DragDropSettings() const
{
    return *d->Aux.FDragDropSettings;
}

TGridDropTarget* TVxStringGrid::GridDropTarget() const
{
    // The grid keeps ownership: the caller must not delete the target, and gets null while none is
    // held.
    return d->Aux.FGridDropTarget.get();
}

bool TVxStringGrid::OleDropTargetAssigned() const
{
    return d->Aux.FOleDropTargetAssigned;
}

TSearchPanel* TVxStringGrid::SearchPanel() const
{
    return d->SearchPanel();
}

bool TVxStringGrid::ControlEditing() const
{
    return d->Aux.FCtrlEditing;
}

QString TVxStringGrid::EditedControlID() const
{
    return d->Aux.FCtrlID;
}

TControlEdit* TVxStringGrid::ControlEdit() const
{
    return d->ControlEdit();
}

TControlCombo* TVxStringGrid::ControlCombo() const
{
    return d->ControlCombo();
}

TGridTransEdit* TVxStringGrid::TransEdit() const
{
    return d->TransEdit();
}

TGridTransCombo* TVxStringGrid::TransCombo() const
{
    return d->TransCombo();
}

TFilterDropDown& TVxStringGrid::FilterDropDown() const
{
    return *d->Aux.FFilterDropDown;
}

TDropList* TVxStringGrid::DropList() const
{
    return d->DropList();
}

TDropCheckList* TVxStringGrid::DropCheckList() const
{
    return d->DropCheckList();
}

TGridRect TVxStringGrid::DropSelection() const
{
    return d->Aux.FDropSelection;
}

void TVxStringGrid::SetDropSelection(const TGridRect& Value)
{
    d->Aux.FDropSelection = Value;
}

void TVxStringGrid::SetFilterListEntries(const QStringList& Entries)
{
    // Replaces the entries as a whole. FilterList() refers to this same list, so references
    // obtained earlier show the new entries.
    d->Shared.FFilterList = Entries;
}

int TVxStringGrid::GetEditLimit()
{
    return d->Settings.MaxEditLength;
}
