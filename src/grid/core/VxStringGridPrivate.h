#pragma once
// The string grid's private half: its state, one record per area, and what only its own implementation, its
// hosts and its editors need. Code outside the grid uses VxStringGrid.h.
#include "grid/core/VxStringGrid.h"
#include "grid/edit/EditSession.h"
#include "grid/model/GridCalc.h"
#include "platform/ImageList.h"
#include <array>
#include <map>
#include <set>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct TGridPrintState;
class TFindMatcher;
class TFilterCondition;
class TControlList;
class TRichCellLayouts;
struct TGroupRow;
class THiddenIndexMap;
class THiddenRowStore;
class TArrowWindow;
class TDateTimePicker;
class THeaderDragButton;
class TBalloonWindow;
class TScrollControl;
class TPictureContainer;
class TGridFocusWindow;
class TRowFilter;
class TRowSorter;
struct TNodeChange;
class QLabel;
class QScrollBar;
class QTimer;
struct TMiniHtmlResult;

constexpr int kCellScrollBarWidth = 17;   // the bar of a cell with a scroll bar, live or painted

struct TGridCellState {
    QPointer<TCustomImageList> FGridImages;   // the program's; forgotten when it goes
    std::unique_ptr<TCellGraphic> FRowCheckBox;             // shared by every row of column 0
    std::unique_ptr<THiddenRowStore> FHiddenRows;   // raw cells reached by their facts' functions only
    // The disjunct selection, kept with the records whatever kind of index its doors take (RowSelectDoor).
    TIndexFlags<TRealRow> FRowSelect;
    TIndexFlags<TRealCol> FColSelect;
    std::vector<TRealRow> FSelectedRows;                     // in the order of selection
    std::vector<std::uint8_t> FModifiedRows;
    std::vector<std::uint8_t> FEnabledRows;                  // 1 = disabled
    bool FUseEnabledRows = false;
    bool FNilObjects = false;    // clearing drops object references without freeing them
    bool FSelChange = false;
};

struct TGridSizingState {
    bool FIsColChanging = false;   // a stretch is running
    bool FColchgFlg = true;        // width changes may stretch; off while a stretch sets widths
    bool FColSizeFlg = false;      // a width changed; the mouse handling reads and clears it
    bool FColSized = false;        // the user finished resizing FColclicked
    bool FRowsized = false;
    int FColclicked = -1;
    int FRowclicked = -1;
    int FColclickedsize = 0;
    int FRowclickedsize = 0;
    bool FURLShowInText = false;
    bool FURLFull = false;
    bool FURLUnderlineOnHover = false;
    std::vector<int> FMaxWidths = std::vector<int>(512);   // print layout, by column
    std::vector<int> FIndents = std::vector<int>(512);
    bool FScrollLock = false;
    bool FScrollHintShow = false;
    QString FScrollHintText;
    TDragScrollOptions FDragScrollOptions;
    TDragScrollDirections FDragScrollDirection;
    QTimer* FDragTmr = nullptr;   // child of the grid's parent while a drag hovers near an edge
};

struct TGridOrderState {
    long long FRowsRead = 0;   // rows the judging of moves and swaps read, all told: their cost, for the tests
    // Inside MoveRow the move CanMoveRow judged is the one RowMoved makes: nothing changes the rows between.
    bool FJudgingMove = false;
    std::optional<std::pair<std::pair<int, int>, TRowChange>> FJudgedMove;   // from and to, the change
    QPointer<TFooterPanel> FFooterPanel;   // a child widget, the grid's, handed out by FooterPanel()
    std::unique_ptr<TGridSortHost> FSortHost;
    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TSortXRef> FSortRowXRef;
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    // The footer's columns as last read, by real column: a change of a cell updates its column from here. A change
    // of rows that only reorders them keeps them; any other change of rows or columns, or of ranges, drops them
    // and the column is read whole again.
    std::map<int, TFooterColumn> FFooterRuns;
    unsigned FFooterRunsAge = 0;   // counts the times a kept value went or moved
    // The footer reading cells, whose display hooks may write the grid: a kept value marked dirty meanwhile goes
    // once the reading is done, not under it (TFooterReading).
    int FFooterReading = 0;
    std::vector<int> FFooterRunsToDrop;
    long long FFooterRowsRead = 0;   // rows the footer's calculations read, all told: their cost, for the tests
    std::set<int> FFooterDirty;      // real columns read whole at the next read of their footer cell
    std::set<int> FFooterFirstDirty; // extremes whose first row is read again then
    // The door's step under way (VxStringGridCalc.cpp): the rows it started from and the columns it touched.
    // Where the cells handed on take their texts, where the step knows it without a look at their properties (a
    // range it makes or splits itself): their own, or the range's base while it covers them.
    struct TFooterPlace {
        bool Known = false;
        bool Covered = false;
        TPoint Base;
    };
    // What the footer reads of the grid's layout, looked up once for a run of cells.
    struct TFooterView {
        int Hidden = 0, Total = 0, FixedRows = 0, Last = 0;
        bool Unhidden = false;
    };
    struct TFooterStep {
        struct TColumn {
            TColumnCalcType Kind = TColumnCalcType::acNONE;
            bool Followed = false;   // kept by difference through the step
            bool Changed = false;
            bool In = false;         // taking part in the step under way
            std::optional<double> Before;   // the value the footer showed as the column joined the step
            const TCellProperties* Props = nullptr;   // the footer cell's, found by a range made or split alone
            TFooterColumn* Run = nullptr;   // its kept value, found while the kept values were as at RunAge
            unsigned RunAge = 0;
        };
        int Depth = 0;
        bool On = false;
        bool RowsMoved = false;   // cells went to other rows, the footer's own row perhaps
        int FixedRows = 0, RowCount = 0, Hidden = 0;
        int FirstReal = -1;         // where the reading started as the step began
        bool FirstHanded = false;   // that row's cell was handed on in some column
        // A display hook wrote the grid while a cell was read for the step: what the step counted may hold a cell
        // twice, so its columns are read whole at their next read.
        bool WroteWhileReading = false;
        QChar Dec, Thousand;   // the locale's, asked once a step at the first cell that needs them
        int Cols = -1;         // every column, hidden ones too, where the step asked (a range made alone)
        // A range made or split outside any other step: it stands whole, and no calculation comes or goes with it.
        bool RangeAlone = false;
        // A range's rows and hidden rows, the same as it is made or split as before: looked at once for both.
        std::optional<TFooterView> RangeView;
        // A range made or split alone over columns that all follow it, with nothing hidden: the step's start and
        // end read no more than those columns need (FooterRangeAloneBegin). A step that comes inside it joins as
        // into any other, and its end is then the usual one.
        bool Lean = false;
        struct TLeanColumn {
            int Col = 0;
            TFooterColumn* Run = nullptr;   // found while the kept values were as at RunAge
            unsigned RunAge = 0;
            std::optional<double> Before;
            const TCellProperties* Props = nullptr;   // the footer cell's
        };
        std::vector<TLeanColumn> LeanColumns;
        // By real column, kept from step to step so that a step allocates nothing; Touched: the columns in it.
        std::vector<TColumn> Columns;
        std::vector<int> Touched;
        std::vector<std::pair<int, TColumn>> Ending;   // the columns of the step that ends, taken out of it
    };
    TFooterStep FFooterStep;
    // The values the cells of the last range made, its base aside, counted for their columns as it came over them,
    // in the order the door hands them on, beside the text each was read from: its split hands them on without the
    // display hooks and a parse. A cell that holds another text by then is read again.
    struct TFooterKept {
        int Col = 0, Row = 0;   // real
        QString Stored;
        bool Texts = false;   // kept for a count of texts (the text shown as stored), else the value
        std::optional<double> Value;
    };
    std::vector<TFooterKept> FFooterKept;
    // The base's text as the cells a range covers show it, which is its stored text (Base: none where the display
    // hooks showed another), and its value.
    struct TFooterKeptBase {
        TPoint Base{-1, -1};
        QString Stored;
        std::optional<double> Value;
        bool Parsed = false;
    };
    TFooterKeptBase FFooterKeptBase;
    bool FFooterKeptFresh = false;   // the next cell kept starts the list anew
    std::size_t FFooterKeptAt = 0;   // the next cell a split looks for
    std::unique_ptr<TIntList> FColumnOrder;
    std::unique_ptr<TGridNodes> FNodes;
    std::unique_ptr<TGrouping> FGrouping;
    QString FGroupCaption;
    QString FGroupFooter;
    int FGroupWidth = 0;
    int FSortDir = 1;
    int FCompares = 0;
    int FSwaps = 0;
    int FSortRow = -1;   // the current row, followed through a sort
    bool FSortForGroup = false;   // the sort is a step of Group: the marks of each row follow it as through a move
    int FHiddenSortColumn = -1;   // the real column sorted on while it is hidden: no mark, back when shown
    // Each sub-grouping until UnGroup or its SubUnGroup, in order; real columns that follow column changes, a
    // removed one TNodeRecord::GoneColumn.
    struct TSubGroup {
        int Col;       // sub-grouped
        int TextCol;   // where its sub-header rows hold the run's value
    };
    std::vector<TSubGroup> FSubGroups;
    int FGroupTextCol = -1;   // while grouped: the real column of the group header texts, -1 once removed
    // While hidden rows are shown for a relayout: each real row before it, at its real row now (-1 gone).
    std::vector<std::vector<int>*> FRowTracks;
};

struct TGridFindState {
    std::unique_ptr<TGridFilterHost> FFilterHost;
    std::unique_ptr<TRowFilter> FRowFilter;
    int FFilterCol = -1;
    TPoint FSearchCell{-1, -1};
    QString FSearchCache;
    std::unique_ptr<TFindMatcher> FFindMatcher;
    std::unique_ptr<TFilterCondition> FFindCondition;   // a search by expression: read once for every cell
    TFindParams FFindParams;
    int FFindCol = 0;
    int FFindRow = 0;
    // Within a search: the real row asked last and the hidden rows before it.
    struct THiddenCursor {
        int Row = -1, Before = 0;
    } FHiddenCursor;
    // While a search through hidden rows runs a display-text hook, rows are read and written as the grid with
    // every row shown reads them (a view of the store, ShownAsAllRows).
    bool FAllRows = false;
    // While a search runs, another one asked for (from a hook, a notification, a move to the match) is refused.
    bool FSearchRuns = false;
    // The hidden rows' filter level each level of the row filter laid, oldest first; 0 once the program lifted it
    // (UnHideRowList, UnHideRowsAll). The program's own levels (HideRowList) stand among them.
    std::vector<int> FFilterLevels;
};

struct TGridInteractionState {
    int FUpdateCount = 0;
    int FGridTimerID = 0;
    int FTimerTicks = 0;
    QString FSearchInc;
    int FSearchTics = 0;
    bool FGridBlink = false;
    bool FEnableBlink = false;
    TGridRect FMoveSelection;
    TGridCoord FLastKeyCell;
    int FLastTabCol = -1;
    int FLastTabRow = -1;
    bool FTabAskedChanging = false;   // a Tab to another row asked the changing events; the move must not again
    int FWheelAccumulator = 0;
    bool FWheelPan = false;
    QPoint FWheelPanPos;
    QPoint FWheelPanDirection;   // the direction whose cursor is shown
    int FWheelTimerID = 0;
    TPoint FLastBalloonPos{-1, -1};   // base cell of the balloon shown last, until the pointer leaves it
    TBalloonWindow* FHToolTip = nullptr;   // child of the grid while balloons are initialised
    TBalloonWindow* FInvalidEntryTip = nullptr;   // child of the grid, made at the first refused value
    bool FWindowCreated = false;     // the first show stands for the window's creation
    bool FExcelStyleDecimalSeparator = false;
    bool FBlockFocus = false;           // no enter step while set
    bool FInvokedFocusChange = false;   // the grid moves the focus itself: no focus-gain handling
    TPoint FLastHintPos{-1, -1};   // base cell whose hint shows
    QString FLastAnchorHint;
    int FOldSize = 0;               // grid width the recorded column widths belong to
    std::vector<int> FOrigColSizes;
    QPointer<QWidget> FOwnerForm;   // the window whose resizes the grid follows
    QObject* FOwnerFilter = nullptr;
    int FPrevSizeX = 0;
    int FPrevSizeY = 0;
};

struct TGridMouseState {
    bool FIntegralSizing = false;   // set while the corrected height is applied
    TMouseSelectMode FMouseSelectMode = TMouseSelectMode::msNormal;
    bool FDoOnClick = false;
    bool FMouseKeepDown = false;
    bool FMouseDownMove = false;
    bool FMouseDown = false;        // the held press started a fresh disjunct row or column selection
    bool FDeselectState = false;
    bool FMouseResize = false;
    std::vector<QStringList> FResizerBlock;   // the block the resizer copied, pasted at the release
    TPoint FPushedCellButton{-1, -1};
    bool FSpinUpClick = false;   // the press hit an always-visible spin button: the editor it opens steps once
    bool FSpinDnClick = false;
    bool FFixedCellPushed = false;
    int Colclicked = -1;
    int Rowclicked = -1;
    int FMouseSelectStart = -1;
    bool FSizeFixed = false;
    bool FSizeFixedR = false;
    bool FSizingFixed = false;
    bool FSizingFixedR = false;
    int FSizingFixedCol = -1;
    int FSizingFixedRow = -1;
    int FSizeFixedX = 0;
    int FSizeFixedY = 0;
    int FOldTopRow = 0;
    int FOldKeepLeftCol = 0;
    bool ColMoveFlg = false;
    bool FSyncMoving = false;   // moving the SyncGrid's row or column along: it must not move this grid back
    bool FDblClk = false;
    bool FOnResizer = false;
    std::uint32_t FSortTime = 0;
    std::vector<TGridCoord> FSelectedCells;
    QString FSizingHint;
    int FPressRow = -1;                 // the row under the last press, for the header sort
    bool FCellSelectorMode = false;
    qint64 FLastPressTime = -1;         // for telling the second press of a double click
    QPoint FLastPressPos;
    Qt::MouseButton FLastPressButton = Qt::NoButton;
    // A header dragged with feedback, the link under the pointer, a held form BUTTON, the fixed drop-down button.
    int Movecell = -1;            // the column (fixed row) or row (fixed column) a header press may move
    int MoveOfsX = 0;             // press point less the pressed cell's top-left corner
    int MoveOfsY = 0;
    int FMoveColInd = -1;         // where the arrows stand: the place recorded at the movement before
    int FMoveRowInd = -1;
    bool FMoveFeedback = false;   // the drag cursor shows: the release ends the move itself
    bool FMoveAllowed = true;
    QPoint FPressPos;
    THeaderDragButton* MoveButton = nullptr;   // child of the grid, made on first use
    QWidget* MoveForm = nullptr;               // the moved cells with ShowCells, while a move runs
    QString FAnchor;
    bool FCtrlDown = false;
    QPoint FCtrlPos;              // the pointer while that BUTTON is held
    bool FDropDownDown = false;
    bool FNoMouseLeave = false;   // a fixed cell's menu is open: its cell stays hovered
    QPointer<QMenu> FFixedDropDownMenu;
    // What the pointer rests on, as painting draws it; (-1,-1) for nothing.
    int FHoverFixedX = -1;        // the hovered fixed cell of HoverFixedCells
    int FHoverFixedY = -1;
    TPoint FHotFixedCell{-1, -1};   // the list-view look's cell under the pointer
    TPoint FHoverButton{-1, -1};    // the cell whose button or expand button is under the pointer
    TPoint FHoverCell{-1, -1};      // the cell whose link is underlined, and that link, from 1; -1 for none
    int FHoverlink = -1;
    QScrollBar* FScrollBar = nullptr;   // the cell scroll bar shared by every such cell, child of the viewport
    QScrollBar* FPaintScrollBar = nullptr;   // hidden: the cells' bars are drawn from it
    int FScrollCol = -1;                // the cell it stands in
    int FScrollRow = -1;
};

struct TGridAuxState {
    std::unique_ptr<TDragDropSettings> FDragDropSettings;
    std::unique_ptr<TGridDropTarget> FGridDropTarget;
    bool FOleDropTargetAssigned = false;
    TGridRect FDropSelection{-1, -1, -1, -1};
    bool FOleDragging = false;   // a drag started here is running
    // Children of the grid its getters hand out: a program may delete one, and the getter makes it again.
    QPointer<TSearchPanel> FSearchPanel;
    std::unique_ptr<TFilterDropDown> FFilterDropDown;
    QPointer<TDropList> FDropList;
    QPointer<TDropCheckList> FDropCheckList;
    bool FSelectionClick = false;   // a press on the selection of a drag source: moving may start a drag
    QPoint FClickPos;
    QPointer<TControlEdit> FControlEdit;   // these four likewise
    QPointer<TControlCombo> FControlCombo;
    QPointer<TGridTransEdit> FEditTrans;
    QPointer<TGridTransCombo> FComboTrans;
    bool FCtrlEditing = false;
    TPoint FCtrlXY{-1, -1};   // real column, display row
    QString FCtrlID;
    QString FCtrlType;
    int FFixedColEdit = -1;
    int FFixedRowEdit = -1;
    TGridRect FOleDropBlock{-1, -1, -1, -1};   // where that drag landed, when it landed in this grid
    std::unique_ptr<TRichCellLayouts> FRichLayouts;   // made on the first rich cell painted
    bool FPainting = false;                           // within a paint of the screen
    int FOleDragCol = -1;
    int FOleDragIndex = -1;
    QPointer<QListWidget> FOleDragList;
    TScrollType FScrollType = TScrollType::ssNormal;
    std::array<std::unique_ptr<TScrollControl>, 2> FMetroBars;   // vertical, horizontal: only while the kind is Metro
};

struct TGridSharedState {
    std::shared_ptr<TGridPrintState> FPrintState;   // made at the first print
    std::unique_ptr<TGridProgressAppearance> FProgressAppearance;
    // Clipboard state: the last copy's top-left cell and operation, and whether a paste fills the whole grid.
    TPoint FClipTopLeft{-1, -1};
    TClipOperation FClipLastOp = TClipOperation::coCopy;
    bool FPasteAll = false;
    TGridAppearance FAppearance;
    // Owned objects, in the order the constructor makes them.
    std::unique_ptr<TLookHost> FLookHost;
    std::unique_ptr<TFont> FCellFont;   // scratch font answered by GetCellFont
    std::unique_ptr<TFocusHelper> FFocusHelper;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TPrintSettings> FPrintSettings;
    std::unique_ptr<THTMLSettings> FHTMLSettings;
    std::unique_ptr<TControlLook> FControlLook;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TColumnSize> FColumnSize;
    std::unique_ptr<TBalloonSettings> FBalloon;
    std::unique_ptr<TCellNode> FCellNode;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping;
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<THTMLPictureCache> FImageCache;
    std::unique_ptr<TFont> FFixedFont;
    std::unique_ptr<TFont> FActiveCellFont;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    std::unique_ptr<TIntList> FMergedColumns;
    std::unique_ptr<TBitmap> FRowIndicator;
    std::unique_ptr<TBackGround> FBackGround;
    std::unique_ptr<TControlList> FControlList;
    std::unique_ptr<TSyncGrid> FSyncGrid;
    std::unique_ptr<TShowModified> FShowModified;
    std::unique_ptr<TIntList> FIgnoreColumns;
    std::unique_ptr<THiddenIndexMap> FHiddenColumns;
    QStringList FColumnHeaders;
    QStringList FRowHeaders;
    QStringList FLookupItems;
    QStringList FFilterList;
    std::vector<QPointer<QWidget>> FEditorControls;   // children of the grid, handed out by EditorControls()
    bool FEditorControlsListed = false;
    TGridFocusWindow* FFocusWindow = nullptr;    // child of the grid, made by FocusWindow()
    bool FFocusHaloAway = false;                 // hidden while the edited cell is scrolled out of view
    QObject* FFocusFollower = nullptr;           // moves the halo; child of the grid, made with it
    TArrowWindow* FArrows[4] = {};               // children of the grid: up, down, left, right; made by Arrow()
    // Dimensions.
    int FFixedRowsMin = 0;
    int FFixedColsMin = 0;
    int FFixedRowsGiven = 0;   // by the constructor, the program or the end of loading
    int FFixedColsGiven = 0;
    bool FFixedRowAlways = false;
    bool FFixedColAlways = false;
    int FFixedFooters = 0;
    int FFixedRightCols = 0;
    int FFixedRowHeight = 0;
    int FLargestRowCount = 0;
    int FLargestColCount = 0;
    int FZoomFactor = 0;
    bool FOwnWordWrap = true;
    TAlignment FDefaultAlignment;
    TVAlignment FVAlignment = TVAlignment::vtaTop;
    std::vector<int> FAllColWidths =
        std::vector<int>(TVxStringGrid::MaxHiddenColumns + 1, 0); // hidden widths, by real index
    Qt::CursorShape FRememberedCursor = Qt::ArrowCursor;
    TEditorType FCurrentEditor = TEditorType::edNormal;
    // Loading and window.
    bool FLoading = false;
    bool FLoaded = false;
    bool FEditChange = false;     // skips one repaint after an edit change
    bool FDestroying = false;
    // Appearance and listeners.
    TGridRect FOldSelection;
    bool FSelHidden = false;
    TGridRect FHiddenSelection;   // where hiding put the selection: moved from there, it is no longer hidden
    bool FSelectionChanged = false;   // for the painter: the selection moved since it last looked
    bool FShowDesignHelper = true;
    int FDesignChoice = -1;            // the helper entry last under the mouse
    bool FDesignColNumbers = true;     // column numbers in row 0 at design time
    TColor FHighlightColor = clHighlight;
    TColor FHighlightTextColor = clHighlightText;
    bool FHovering = false;
    bool FAutoThemeAdapt = false;
    bool FActiveCellShow = false;
    TPoint FXYOffset{2, 2};
    std::shared_ptr<ITVxStringGridSelect> FISelect;   // the grid's reference keeps the listener
    std::vector<std::weak_ptr<TGridChangeNotifier>> FNotifierList;   // a program's; one it frees is passed over
};

struct TGridSettings {
    QString FloatFormat = QStringLiteral("%.2f");
    QString CheckTrue = QStringLiteral("Y");
    QString CheckFalse = QStringLiteral("N");
    QChar PasswordChar = QLatin1Char('*');
    QString XMLEncoding = QStringLiteral("ISO-8859-1");
    QString FilterDropDownClear = QStringLiteral("(All)");
    bool SelectionColorMixer = false;
    int SelectionColorMixerFactor = 50;
    TColor SelectionRectangleColor = clBlack;
    bool SelectionRectangle = false;
    bool SelectionResizer = false;
    bool ShowSelection = true;
    TColor HintColor = clInfoBk;
    TColor URLColor = 0xFF0000;
    TColor DisabledFontColor = clSilver;
    TColor ScrollColor = clNone;
    int ScrollWidth = 0;
    TScrollBarAlways ScrollBarAlways = TScrollBarAlways::saNone;
    TScrollHintType ScrollHints = TScrollHintType::shNone;
    bool ScrollProportional = false;
    bool ScrollSynch = false;
    TEditorType DefaultEditor = TEditorType::edNormal;
    TInvalidEntryIcon InvalidEntryIcon = TInvalidEntryIcon::ieWarning;
    QString InvalidEntryTitle;
    QString InvalidEntryText;
    QString EditMask;   // the toolkit's mask syntax, handed to the editors by GetEditMask
    THoverFixedCells HoverFixedCells = THoverFixedCells::hfNone;
    THintPos HintShowLargeTextPos = THintPos::hpCell;
    TFilterDropDownColumns FilterDropDownColumns = TFilterDropDownColumns::fdNormal;
    TIntelliPan IntelliPan = TIntelliPan::ipVertical;
    int GroupColumn = -1;
    int MinRowHeight = 0;
    int MaxRowHeight = 0;
    int MinColWidth = 0;
    int MaxColWidth = 0;
    int PreviewPage = 1;
    QChar Delimiter;
    int FilterDropDownRow = 0;
    int MaxEditLength = 0;
    int MaxComboLength = 0;
    QString ValidChars;
    TCharSet ValidCharSet;
    bool SpreadSheet = false;
    bool AutoSize = false;
    bool FitCellsInGrid = true;
    bool FilterNormalCellsOnly = true;
    bool AutoFilterUpdate = true;
    bool UseInternalHintClass = true;
    bool UseHTMLHints = false;
    bool EnhRowColMove = true;
    bool UseDisabledFont = true;
    bool EnableWheel = true;
    bool IntelliZoom = true;
    bool LoadFirstRow = true;
    bool ShowEditProcess = false;
    QPointer<TPictureContainer> PictureContainer;
    bool QuoteEmptyCells = true;
    bool EnableHTML = true;
    bool ShowNullDates = true;
    bool SaveFixedCells = true;
    bool SaveVirtCells = true;
    bool SaveWithHTML = true;
    bool SizeGrowOnly = false;
    bool HideFocusRect = false;
    bool FixedAsButtons = false;
    bool AlwaysQuotes = false;
    bool SaveFixedRows = false;
    bool SaveFixedCols = false;
    bool SaveHiddenCells = false;
    bool JavaCSV = false;
    bool OemConvert = false;
    bool NoDefaultDraw = false;
    bool ClearTextOnly = false;
    bool FilterIncremental = false;
    bool PrinterDriverFix = false;
    bool ExcelClipboardFormat = false;
    bool FindBusy = false;
    bool AnchorHint = false;
    bool AutoNumAlign = false;
    bool EditWithTags = false;
    bool FilterDropDownAuto = false;
    bool FilterDropDownCheck = false;
    bool HintShowCells = false;
    bool HintShowLargeText = false;
    bool HintShowSizing = false;
    bool HTMLHint = false;
    bool IntegralHeight = false;
    bool Multilinecells = false;
    bool SelectionRTFKeep = false;
    bool SaveWithRTF = false;
    bool SizeWithForm = false;
    bool URLShow = false;
    bool URLEdit = false;
    bool EnhTextSize = false;
    bool NoImageAndText = false;
    bool XYOffsetTopLeftOnly = false;
};

// Everything the grid holds, one record per area, and the helpers of its implementation; the grid reaches it
// through d, the helpers reach the grid through q.
struct TVxStringGridPrivate {
    explicit TVxStringGridPrivate(TVxStringGrid* AGrid);
    ~TVxStringGridPrivate();
    TVxStringGrid* const q;

    TGridCellState Cells;
    TGridSizingState Sizing;
    TGridOrderState Order;
    TGridFindState Find;
    TGridInteractionState Interaction;
    TGridEditSession Edit;
    TGridMouseState Mouse;
    TGridAuxState Aux;
    TGridSettings Settings;   // plain settings with their constructor values
    TGridSharedState Shared;

    void PaintOutsideCells(TCanvas& c);
    void CreateOwnedObjects();
    // Run-time children of the grid, made when first used so that a grid costs none of them at start-up, and again
    // when a program deleted the one it was handed; none at design time.
    template <class W, class... Setup>
    W* ChildOnFirstUse(QPointer<W>& Field, Setup&&... setup)
    {
        if (!Field && !q->IsDesigning()) {
            Field = new W(q);
            (setup(*Field), ...);
        }
        return Field;
    }
    TSearchPanel* SearchPanel();
    TDropList* DropList();
    TDropCheckList* DropCheckList();
    TGridCheckBox* EditCheck();
    TGridEditBtn* EditBtn();
    TGridUnitEditBtn* UnitEditBtn();
    // The look's style and the colour tones reach the grid's own editors and the drop-down editors made so far.
    void StyleDropDownEditors(TZarnStyle Style);
    void ToneEditors(const TColorTones& Tones);
    TGridButton* GridButton();
    TGridTransEdit* TransEdit();
    TGridTransCombo* TransCombo();
    TControlEdit* ControlEdit();
    TControlCombo* ControlCombo();
    void ListEditorControls();   // makes them all, in the order EditorControls() promises
    void SetZarnColor(TColor& field, TColor Value);
    void RepaintDisplayCell(TRealCol RealCol, int ARow);
    TCellProperties* ExistingProps(int c, int r);   // none without properties
    void WriteProps(int c, int r, const std::function<void(TCellProperties&)>& write);
    void ApplyColumnWidthsAfterHide(int DisplCol, bool Hiding);
    // One path for every structural change of the columns: the store with the parked rows, the hidden map,
    // widths, flags, undo entries, the sort column, cell controls and merged ranges (split where the change cuts
    // one) follow Change. ShownWidthsMoved: the toolkit grid has moved the shown widths already (a header drag).
    struct TColFollow {
        bool ShownWidthsMoved = false;
        bool KeepCells = false;   // the cells stay where they are (columns past a lowered count)
    };
    void ApplyColChange(const TColChange& Change, const TColFollow& Follow);
    void ApplyColChange(const TColChange& Change, bool ShownWidthsMoved = false)
    {
        TColFollow follow;
        follow.ShownWidthsMoved = ShownWidthsMoved;
        ApplyColChange(Change, follow);
    }
    // The counts as the toolkit grid keeps them, no record following: for the path's own steps.
    void SetStoreRowCount(int Value);
    void SetStoreColCount(int Value);
    void DropShownColsFrom(TShownCol First);   // a lowered column count
    void FollowColumnList(TIntList& List, const TColChange& Change, bool SortIndexes);
    void FollowGroupColumn(const TColChange& Change);
    // Every merged range whose real rows (or columns) Keeps does not keep as one block is split; given Windows
    // (ascending, apart), only those based in them are looked at.
    void SplitRangesCutBy(bool Rows, const std::function<bool(int First, int Last)>& Keeps,
                          const std::vector<std::pair<int, int>>* Windows = nullptr);
    void SplitRangesCutBy(const TRowChange& Change);
    void SplitRangesCutBy(const TColChange& Change);
    std::function<bool(int, int)> KeepsFixedRowRanges() const;   // for a new layout of the normal rows
    int GivenFixedRows() const;   // the fixed rows given, also while the toolkit has lowered the count
    // Shown rows First .. First + Perm.size() - 1 take the rows Perm names: that change in real rows.
    TRowChange ShownReorder(const std::vector<int>& Perm, int First) const;
    // The shown rows DisplRow .. DisplRow + Count - 1 go, the hidden ones between them stay: that change in real
    // rows.
    TRowChange ShownRowsGone(int DisplRow, int Count) const;
    TRowChange ShownBlockMove(int First, int End, int To, bool* Strands = nullptr);   // shown rows, see MoveRows
    bool CutsAGroup(const TRowChange& Change);   // true when the change leaves a row in no group at a summary row
    bool MovesAHiddenRecord(int First, int End, const TRowChange& Change);
    int HiddenOutsideClosedNodes(int From, int To);   // the first such real row of From..To-1, To for none
    bool SwapsNodeRows(int First, int Second);   // SwapRows of shown rows, one a node's; false when refused
    int RemovableRows(int RowIndex, int RCount) const;   // of RCount shown rows from RowIndex
    // The shown rows before the one the floating footer shows, every row while it does not.
    int RecordsEnd() const { return q->RowCount() - (q->FHideLastRow ? 1 : 0); }
    void RespanOutline(const TRowChange* Change = nullptr);   // after rows of a grouped grid moved, came or went
    void DropUnnamedPictures();
    void BeginRichPaint();   // the rich cells' part of a paint of the screen
    bool MakeRoomForPicturesInView();   // true when bytes of the picture budget came back
    // What a reorder carries besides whole records: a sort of one column moves that column's cells only, a sort
    // of the normal cells leaves column 0 where it is, and a sort carries the enabled, modified and selection marks
    // only as the grid asks.
    struct TRowFollow {
        int OnlyCol = -1;   // a real column
        bool KeepCol0 = false;
        bool Sort = false;
        bool ShownRowsMoved = false;   // the toolkit grid has moved the shown rows' cells and heights (MoveRow)
        bool Carries(int Col) const { return OnlyCol >= 0 ? Col == OnlyCol : !(KeepCol0 && Col == 0); }
    };
    // Where a change takes the open edit's cell: its real and shown column and row, -1 where it goes.
    struct TEditCellMove {
        int RealCol = -1, RealRow = -1, ShownCol = -1, ShownRow = -1;
        bool operator==(const TEditCellMove&) const = default;
    };
    // The one rule for an open edit over a change of rows, columns or the current cell: it belongs to its record
    // and column, so it goes on only where the change leaves its cell where it stands, real and shown; otherwise it
    // ends first, writing nothing. Move tells the change, from where the cell stands now.
    void EditBeforeChange(const std::function<void(TEditCellMove&)>& Move);
    // Shown rows Displays (ascending) leave, or come back at those places (Arriving).
    void EditBeforeShownRows(std::span<const int> Displays, bool Arriving);
    // One path for every structural change of the rows: the store with the parked rows and the hidden map,
    // heights, the row flags, node and group marks, undo entries, cell controls and merged ranges (split where the
    // change cuts one) follow Change. A new record that follows rows joins here.
    void ApplyRowChange(const TRowChange& Change, const TRowFollow& Follow);
    void ApplyRowChange(const TRowChange& Change) { ApplyRowChange(Change, TRowFollow()); }
    // The shown rows take the new places of their real rows (OldReal: each shown row's real row before).
    void ReorderShownRows(const std::vector<int>& OldReal, const TRowChange& Change, const TRowFollow& Follow);
    void MoveShownRows(const std::vector<int>& From, const std::vector<int>& To, const TRowFollow& Follow);
    // The grid's one conversion of shown and real columns and rows, for its helpers.
    TRealCol RealOf(TShownCol Col) const { return q->RealOf(Col); }
    TShownCol ShownOf(TRealCol Col) const { return q->ShownOf(Col); }
    TRealRow RealOf(TShownRow Row) const { return q->RealOf(Row); }
    TShownRow ShownOf(TRealRow Row) const { return q->ShownOf(Row); }
    // The column sorted on, as a real column: the marked one, or the one remembered while it is hidden.
    TRealCol SortedRealCol() const;
    QString CheckRecords() const;   // VxStringGridCheck.h
    // The grid's state for its test hooks (VxStringGridCheck.h), which the public header does not name.
    static const TVxStringGridPrivate& Of(const TVxStringGrid& Grid) { return *Grid.d; }
    void PlaceSortColumn(TRealCol Real);   // marked where it shows, remembered while hidden, forgotten for none
    void KeepSortColumnOnData(const std::function<void()>& Change);
    // The shown rows' heights changed as one list, for rows that move in runs: one pass over the rows from From,
    // the first whose height Edit may change.
    void MoveRowHeights(const std::function<void(std::vector<int>& Heights)>& Edit, int From = 0);
    void InsertStorageRows(int RowIndex, int RCount);       // display rows; no record or flag bookkeeping
    void RotateShownRows(int First, int Middle, int End);   // as std::rotate, cells and heights
    void DeleteStorageRows(int RowIndex, int RCount);
    void RestoreRecords(TParkedRows Rows, bool EveryRow = false);   // rows taken out of the hidden rows
    // The parked rows Taken picks (by real row and filter level), taken by Take and restored, as one footer step.
    void ShowParkedRows(const std::function<bool(int Real, int Level)>& Taken,
                        const std::function<TParkedRows()>& Take, bool EveryRow = false);
    // The one rule for whether a real row shows: no filter level and no program hide parks it, and no contracted
    // node above it covers it. Reals ascending; linear in them and the nodes.
    std::vector<char> RowsShow(const std::vector<int>& Reals) const;
    void SyncHiddenMaps();
    void HideFilterRows(const std::vector<int>& Rows);   // display rows, one new filter level (HideRowList)
    void LiftHiddenLevel(int Level);
    // The footer's one door (VxStringGridCalc.cpp): a step that changes what cells count for their columns hands
    // each cell's count before (FooterLeave) and after (FooterEnter), between FooterStepBegin and FooterStepEnd.
    void FooterStepBegin();
    void FooterStepFresh(bool On, int FixedRows, int RowCount, int Hidden, int FirstReal);
    void FooterStepEnd();
    // A read of cells by the footer, while which a display hook's write marks columns without dropping their kept
    // values.
    struct TFooterReading {
        TVxStringGridPrivate& D;
        explicit TFooterReading(TVxStringGridPrivate& Grid) : D(Grid) { ++D.Order.FFooterReading; }
        ~TFooterReading()
        {
            if (--D.Order.FFooterReading == 0 && !D.Order.FFooterRunsToDrop.empty())
                D.FooterDropRuns();
        }
        TFooterReading(const TFooterReading&) = delete;
        TFooterReading& operator=(const TFooterReading&) = delete;
    };
    void FooterDropRuns();
    void FooterDropRun(int c);
    // A step that ends however its scope ends.
    struct TFooterStepScope {
        TVxStringGridPrivate& D;
        explicit TFooterStepScope(TVxStringGridPrivate& Grid) : D(Grid) { D.FooterStepBegin(); }
        ~TFooterStepScope() { D.FooterStepEnd(); }
        TFooterStepScope(const TFooterStepScope&) = delete;
        TFooterStepScope& operator=(const TFooterStepScope&) = delete;
    };
    void FooterLeave(int c, int RealRow);
    void FooterEnter(int c, int RealRow);
    // Every counted column's cells of real rows Reals, and (WithRanges) every cell of a range over them.
    void FooterRows(const std::vector<int>& Reals, bool Leave, bool WithRanges = false);
    // The same cells found once, before a step changes where they stand, and handed on before and after it: each
    // outside a range (Own) and each of a range over the rows (Ranged), once.
    struct TFooterCells {
        std::vector<std::pair<int, int>> Own;
        std::set<std::pair<int, int>> Ranged;
    };
    TFooterCells FooterCellsOfRows(const std::vector<int>& Reals, bool WithRanges);
    TFooterCells FooterRangesBeside(const std::function<bool(int Real, int Level)>& Taken);
    void FooterPass(const TFooterCells& Cells, bool Leave, bool Own);
    bool FooterReadsWatched() const;
    // Every cell of the ranges based in columns FromCol..ToCol (real), while the footer counts.
    std::vector<std::pair<int, int>> FooterRangeCells(int FromCol, int ToCol);
    void FooterCellAndRange(int c, int RealRow, bool Leave);
    // Rows moved: every counted column whose cells moved (Moved; none: every one) reads its first row again.
    void FooterTouchAll(const std::function<bool(int)>& Moved = {});
    void FooterMarkedRowsAsRecords(const std::vector<int>& Cols, bool Before);
    std::vector<int> NodeAndSummaryRows() const;   // real rows, which a grouped grid's footer does not count
    // The column's place in the step under way (none: no step, or the footer counts nothing).
    TGridOrderState::TFooterStep::TColumn* FooterStepColumn(int c)
    {
        TGridOrderState::TFooterStep& step = Order.FFooterStep;
        if (!step.On || step.Depth == 0)
            return nullptr;
        if (std::size_t(c) < step.Columns.size() && step.Columns[std::size_t(c)].In)
            return &step.Columns[std::size_t(c)];
        return FooterStepJoin(c);
    }
    TGridOrderState::TFooterStep::TColumn* FooterStepJoin(int c);
    int FooterFirstReal(int FixedRows, int RowCount, int Hidden);
    // The column's kept value while the step follows it; none once something dropped it (a write past the door).
    TFooterColumn* FooterRunOf(int c, TGridOrderState::TFooterStep::TColumn& Col)
    {
        if (!Col.Followed)
            return nullptr;
        return Col.Run && Col.RunAge == Order.FFooterRunsAge ? Col.Run : FooterRunFind(c, Col);
    }
    TFooterColumn* FooterRunFind(int c, TGridOrderState::TFooterStep::TColumn& Col);
    // The grid's layout as the footer reads it, looked up once for a run of cells that no change comes between:
    // the hidden rows it counts, the real rows, the rows read (FixedRows..Last: real rows with Hidden, else shown)
    // and whether nothing is hidden, where a real row is its shown row and a range shows where it stands.
    using TFooterView = TGridOrderState::TFooterView;
    TFooterView FooterViewNow();
    TFooterView FooterViewOfRange();   // as a range made or split on its own sees it
    // The cells of a range about to be made or split (Before) or just made or split, handed on.
    void FooterHandRangeAlone(const TVxStringGrid::TMergeRange& Range, bool Before, bool Made, const TFooterView& View);
    void FooterHandRangeColumn(TFooterColumn& Run, int Col, const TVxStringGrid::TMergeRange& Range, bool Before,
                               bool Made, const TFooterView& View);
    bool FooterRangeAloneBegin(const TVxStringGrid::TMergeRange& Range, bool Made);
    bool FooterRangeAloneLeave(const TVxStringGrid::TMergeRange& Range, bool Made);
    void FooterRangeAloneEnd(const TVxStringGrid::TMergeRange& Range, bool Made);
    void FooterRangeAloneEnter(const TVxStringGrid::TMergeRange& Range, bool Made);
    void FooterShowRun(TFooterColumn& Run, int c, bool FirstAgain, int FirstReal, const std::optional<double>* Before,
                       const TCellProperties* const* Props);
    const TCellProperties* FooterCellProps(int c, int Cols, int RowCount);
    void FooterHandRange(const TVxStringGrid::TMergeRange& Range, bool Before, bool Made, const TFooterView& View);
    // The last text read in a run of one column's cells with nothing changing between, and where it stands.
    struct TFooterTextMemo {
        TPoint At{-1, -1};
        QString Text;
        std::optional<double> Value;
    };
    // What a recount reads of the cell; FirstRow: its value also where it does not count (an extreme starts there).
    // A range about to cover cells keeps what they count (Keep); one just split hands it on (Use).
    enum class TFooterKeep { No, Keep, Use };
    using TFooterPlace = TGridOrderState::TFooterPlace;
    TFooterCount FooterCountOf(const TFooterView& View, int c, int RealRow, TColumnCalcType Kind, bool FirstRow,
                               TFooterTextMemo* Memo = nullptr, TFooterKeep Keep = TFooterKeep::No);
    void FooterHand(int c, int FromRow, int ToRow, bool Leave, const TFooterView* View);
    void FooterHandColumn(TGridOrderState::TFooterStep::TColumn& Col, int c, int FromRow, int ToRow, bool Leave,
                          const TFooterView* View, TFooterKeep Keep, const TFooterPlace& Place);
    void FooterHandPlaced(TFooterColumn& Run, int c, int FromRow, int ToRow, bool Leave, const TFooterView& View,
                          TFooterKeep Keep, const TFooterPlace& Place);
    // The cell's text as a number for the footer: the usual cell read in place, another text by the parser.
    std::optional<double> FooterNumber(const QString& Text)
    {
        if (const auto v = PlainInteger(Text))
            return v;
        return FooterNumberRead(Text);
    }
    std::optional<double> FooterNumberRead(const QString& Text);
    TGridOrderState::TFooterKept* FooterKeptOf(int c, int Row, const QString& Stored, bool Texts);
    void FooterKeep(int c, int Row, QString Stored, bool Texts, const std::optional<double>& Value);
    std::vector<int> FooterColumns();   // the counted columns, real
    bool FooterCounts() const;   // the footer shows the last row and calculates
    // The footer's value of every column compared with a recount (the test build): a difference aborts.
    void FooterSelfCheck(int c);
    void FooterSwitched();   // a switch of the footer turned: every column counts anew at its next read
    void ParkShownRows(std::span<const int> Displays, bool FilterLevel);   // hidden with their cells, heights
    void CloseUpShownRows(std::span<const int> Displays);                  // gone, cells and heights
    void CloseUpHeights(std::span<const int> Displays, int Count, bool Parked = false);
    static bool ClosesUp(const TRowChange& Change, int Total, const std::vector<int>& OldReal,
                         std::vector<int>& Gone);
    // Work lays every row out anew, the hidden ones shown meanwhile, and answers the new real row of each old one
    // (-1 for a row gone); the rows hidden before are hidden again there, each at its own filter level.
    void RelayoutWithHiddenRows(const std::function<std::vector<int>()>& Work);
    // Work runs with every hidden row shown in its real place, then they are hidden again as they were, at the
    // places the rows Work moved went to. The answer: each real row's new one (-1 gone).
    std::vector<int> WithHiddenRowsShown(const std::function<void()>& Work);
    void GotoFoundCell(TPoint Found, TFindParams FindParams);
    TPoint ShowFoundCell(TPoint Found, TFindParams FindParams);
    bool NeverCurrent(int ACol, int ARow) const;   // refused by SelectCell whatever the road
    void ShowInvalidEntryBalloon();   // InvalidEntryTitle and InvalidEntryText, over a refused value's editor   // opens the nodes over it; -1 where it stays hidden
    bool RowFlagOf(int DisplayRow);   // a shown row's disjunct mark, which every reader of marks goes through
    // The shown rows Displays (strictly ascending) go in one change, with their cell objects; hidden rows stay.
    void RemoveShownRowList(const std::vector<int>& Displays);
    void HideShownRowList(std::span<const int> Displays);   // hidden, level 0, in one pass
    void HideRealRows(const std::vector<int>& Reals);
    void ShownRowsRemoved(const TRowChange& Change, int First, int Last, bool UpdateCellControls);
    std::vector<int> MarkedRows(bool Marked);
    std::vector<int> RecordRows(const std::function<bool(int Shown)>& Picks);
    // The row RowSelect, SelectRows and the selected-row list name: the real one with RowSelectPersistent, else
    // the shown one (a row past the shown ones lies past the real ones).
    TRealRow RealOfRowDoor(int ARow) const;
    // The display row a door taking real row ARow reads, the last row for one past them.
    int ShownRowOfDoor(int ARow) const;
    int RowDoorOf(TRealRow Row) const;
    // The sort indexes and IgnoreColumns name real columns.
    TRealCol SortIndexCol(int i) const;
    int SortIndexOf(TRealCol Col) const;   // its place in the sort indexes, -1 when none
    bool IsIgnored(TRealCol Col) const;
    // The sort indexes as the sorter reads them, by shown column; a hidden column takes no part meanwhile.
    void ShownSortIndexes(TSortIndexList& Shown) const;
    void ScrollHint(bool Horizontal, TScrollCode Code, int Pos);
    void ReleaseScrollHint();
    int ThumbToIndex(bool Horizontal, int Pos);
    void ApplyScrollBarAlways();
    TFont CellMeasureFont(TRealCol ACol, int ARow, bool Zoom);
    QString ReadForMark(int c, int r);
    void SortFrame(const std::function<void()>& Body);
    void ApplyRowOrder(const std::vector<int>& Perm, int First, bool ForSort = true);
    void SortRowRange(bool Indexed, int ACol, int First, int Last);
    std::vector<int> SortedRange(TRowSorter& Sorter, bool Indexed, int ACol, int First, int Last);
    void SortNormalRows(bool Indexed);
    bool ShowsStoredText() const;   // no cell's shown text differs from its stored one
    double CalcFloat(const QString& Text);
    static double CalcFloat(const QString& Text, QChar Dec, QChar Thousand);
    static std::optional<double> CellNumber(const QString& Text, QChar Dec, QChar Thousand);
    static std::optional<double> PlainNumber(const QString& Text, QChar Dec, QChar Thousand);   // none: read it whole
    // Digits alone, perhaps after a minus, the usual cell: read without the parser, exactly while they fit a double.
    static std::optional<double> PlainInteger(const QString& Text)
    {
        const qsizetype size = Text.size();
        if (size == 0 || size > 16)
            return std::nullopt;
        const QChar* s = Text.constData();
        const qsizetype first = s[0] == u'-' ? 1 : 0;
        std::int64_t whole = 0;
        qsizetype i = first;
        for (; i < size && s[i] >= u'0' && s[i] <= u'9'; ++i)
            whole = whole * 10 + (s[i].unicode() - u'0');
        if (i < size || size == first)
            return std::nullopt;
        return first ? -double(whole) : double(whole);
    }
    TCalcSource CalcSourceFor(int ToRow);   // real rows when ToRow lies past the shown rows
    TCalcSource CalcSource(bool RealRows);
    // The footer's source over its rows (real ones when hidden rows count), each row read counted.
    TCalcSource FooterSource(int Hidden);
    int FooterHiddenRows() const;   // the hidden rows the footer counts
    void MarkFooterDirty(int c);   // real column
    void FooterCellWritten(int c, int r);   // any text written into the store, by its place there
    void FooterCellRead(int c, int r);      // any text read from the store, while a footer column is dirty
    void SettleFooter();                    // every dirty column counted again
    void FooterMarksFollow(const TColChange& Change);
    int ShownRowOfReal(int ARow);   // -1 while hidden
    const QString& ParkedAtCursor(int c, int ARow);   // ARow hidden
    // A cell of real row ARow as it shows when every row shows, read where the row stands.
    QString ShownAsAllRows(int c, int ARow, int Shown);
    TPoint FindAndKeep(TPoint StartCell, const QString& s, TFindParams FindParams);
    void ResolveCalcRange(int& FromRow, int& ToRow);
    void ClipCalcCols(int& FromCol, int& ToCol);
    QString WriteCalcValue(int c, int r, double Value, bool IsInteger);   // the text written
    QString CalcValueText(double Value, bool IsInteger) const;
    void CalcValueText(double Value, bool IsInteger, QString& Out) const;   // in place, reusing Out's room
    // The digits of a "%.<n>f" FloatFormat, -1 for any other format. The format last read is kept, shared: its
    // text can change only into another buffer, so the same buffer is the same format.
    int FixedFormatDigits() const
    {
        const QString& format = Settings.FloatFormat;
        return format.constData() == FDigitsFormat.constData() && format.size() == FDigitsFormat.size()
                   ? FDigits
                   : ParseFixedFormatDigits();
    }
    int ParseFixedFormatDigits() const;
    mutable QString FDigitsFormat;
    mutable int FDigits = -1;
    // The floating footer's value of column c, its text made when the cell is next read.
    // Props: the footer cell's properties where the step looked them up already.
    void WriteFooterValue(int c, double Value, bool IsInteger, const TCellProperties* const* Props = nullptr);
    bool CalcCounted(bool RealRows, int c, int r);   // a cell a column aggregate counts (CalcSource)
    bool CalcCounted(bool RealRows, int c, int r, bool Hidden);
    bool RecordRow(int Row) { return Settings.GroupColumn == -1 || GroupedRecordRow(Row); }
    bool GroupedRecordRow(int Row);
    void FloatingFooterChanged(bool VisibilityChanged);
    int FooterPanelHeight() const;   // 0 while the floating footer is hidden
    void PlaceBelowCells();
    void PlaceMetroBars();     // along the right and bottom edges
    void RepaintMetroBars();   // their thumbs follow the top-left cell and the counts
    void PaintBorder(QWidget& On, QPoint Offset);   // the look's own border over the frame
    TRect EditorPlace(int ACol, int ARow) const;     // where an editor of the shown cell stands
    void FollowEditedCell();                         // after a scroll
    bool CellInView(int ACol, int ARow) const;       // any of the shown cell (its whole range) in the cells' area
    TRect ShownPartOfCell(int ACol, int ARow) const;   // that part, in the viewport; empty out of view
    void RepaintForMove(const TGridRect& OldSel, int ACol, int ARow);   // SelectCell's answer was yes          // the room of the floating footer and the search strip below the cells
    void MoveSyncGrid(bool Rows, int FromIndex, int ToIndex);
    void RestoreUserFixedCounts();
    // The cells of embedded controls moved: each item takes NewIndex of its real row (or column); -1 drops it,
    // its control hidden. For rows, Carried names the real columns whose cells moved (none given: all).
    void RenumberControls(bool Rows, const std::function<int(int)>& NewIndex,
                          const std::function<bool(int)>& Carried = {});
    TGridNodes& NodesInStep();   // the node rows follow the real row count
    void ApplyNodeChange(const TNodeChange& Change);
    void MarkHiddenByNode(const std::vector<int>& Reals);
    bool IsOutlineRow(int Real);   // a group's header or summary row, or a sub-header: no record
    void ColorGroupRows(int First, const std::vector<TGroupRow>& Plan);
    std::vector<int> GroupRows(int Colindex);   // each old row's new place, as RelayoutWithHiddenRows wants
    std::vector<int> UnGroupRows();
    void SubGroupRows(int Colindex);   // every row shown and expanded
    void UndoSubGroup(const TGridOrderState::TSubGroup& Sub);
    void WireRowFilter();
    bool LiftFilterLevel();   // for a key's work among all rows; lay it again with SetFilterActive(true)
    // The real rows the filter's own level hides, ascending: what a key that changed nothing puts back.
    std::vector<int> FilterHiddenReals() const;
    void RelayFilterLevel(const std::vector<int>& Reals);
    TCellGraphic* GraphicOfKind(int ACol, int ARow, TCellType Kind);   // nil for another kind
    TCellGraphic* BaseGraphicOfKind(int ACol, int ARow, TCellType Kind);
    void ForEachNormalCell(const std::function<void(int, int)>& Body);
    void ResetColumnsTo(const std::vector<int>& Order);
    void StandardKeyDown(std::uint16_t& Key, TShiftState Shift);
    bool CellEditable(int ACol, int ARow);
    bool HomeEndKey(std::uint16_t Key, TShiftState Shift);
    bool SkipFixedCells(std::uint16_t& Key, TShiftState Shift);
    bool ClipboardShortCut(std::uint16_t Key, TShiftState Shift);
    void SelectAllCells();
    void MoveRowsWithCursor(std::uint16_t Key);
    void WrapCursor(std::uint16_t Key);
    void FireSelectionChanged();
    void ClickGraphicByKey(std::uint16_t Key);
    int RowFlagIndex(int ARow) const;   // where a shown row's disjunct mark is kept: the rule's one statement
    void DisjunctSelectByKey(TShiftState Shift);
    void ToggleDisjunctByKey(int ACol, int ARow);   // the shown cell current as the key came
    void InsertRowByKey(int ARow);                   // a shown row
    void DeleteRowByKey(int ARow);   // a shown row
    int KeyTargetRow(std::uint16_t Key, bool Ctrl) const;
    void SkipDisabledRow(int From, int Target);
    bool TabStep(bool Backward, bool MayAppend);
    bool EndOfGrid();
    bool TabToCell(int ACol, int ARow, bool OtherRow);
    bool TabLastRow(bool MayAppend);
    int NextRowWithSelectableCol(int ARow);
    void ClearNewLastRow();
    void BlinkScan();
    void HoverFocus();
    void MouseWheelStep(bool Down, TShiftState Shift, QPoint GlobalPos);
    void StartWheelPan(QPoint Pos);
    void EndWheelPan();
    bool KeyToOpenEditor(QKeyEvent* e);
    // The object slot of a hidden row's cell, grown to the column when Grow asks and the column exists.
    TObject** ParkedObjectSlot(int ACol, int ARealRow, bool Grow) const;
    const TGridCells* ParkedCells(int ARealRow) const;   // a hidden row's own cells; null for a row that shows
    // A cell of a hidden row, or of a hidden column whose range keeps its text elsewhere: by real index its own.
    bool HiddenCell(int c, int r) const;
    void IncrementalGoto(QChar Key);
    void SetWheelPanCursor(QPoint Direction);
    void InvalidateWheelPanMarker();
    bool ShowCellHint(QEvent* e);   // a tool-tip request on the viewport
    bool ShowCellBalloon(QPoint Pos);   // the balloon's text request for the viewport point Pos
    void RelayBalloonMove(QPoint Pos);
    void PopBalloon();
    void LoadSavedColSizes();        // with ColumnSize.Save; stored widths that do not read keep the current ones
    void SynchColumnSizes(int NewWidth);
    void AfterResize();
    void ChainOwnerForm();
    bool AdvanceTarget(int ACol, int ARow, bool Forward, int& c, int& r);
    void OpenComboEditor(TRealCol RC, int ARow, const TRect& R, TColor K);
    void PostStartChar(QWidget* Editor);
    void BindPickerRelays(TDateTimePicker& Picker, bool DropDown);
    bool OnSelectionResizer(int X, int Y);
    void GrabResizer(int X, int Y, TShiftState Shift, bool HeldBack);
    void PasteResizerBlock();
    bool FixedSizingPress(int X, int Y);
    bool LinkPress(int ACol, int ARow, TRealCol RealCol, int X, int Y);
    // The mini-HTML of a cell laid out as painted and hit-tested at (X, Y); true over a link or a control.
    bool HtmlHitTest(int ACol, int ARow, TRealCol RealCol, const QString& Text, int X, int Y, TMiniHtmlResult& Result);
    void HoverAnchor(int ACol, int ARow, int X, int Y);
    void HoverLink(int ACol, int ARow, int Link);   // the link under the pointer, for URLUnderlineOnHover
    // The hovered fixed cell, the list-view look's hot cell and the hovered cell button follow the pointer.
    void UpdateHoverCells(int ACol, int ARow, int X, int Y);
    void PlaceCellScrollBar(int ACol, int ARow);
    QScrollBar* CellScrollBar();   // made on first use; moving it scrolls its cell
    // A cell's own scroll bar shows only while its page is smaller than its range.
    bool CellScrollBarShown(TRealCol RealCol, int Row);
    int CellScrollOffset(TRealCol RealCol, int Row);   // how far the shown bar moved the content up; 0 without
    // The bar takes the cell's range, page and position.
    void SetUpCellScrollBar(QScrollBar& Bar, TRealCol RealCol, int Row);
    QScrollBar* PaintScrollBar();
    // After a scroll or a change of sizes the shared bar stands over its cell again, or hides with it.
    void FollowCellScrollBar();
    bool OnCellButton(int ACol, int ARow, int X, int Y);   // on the button or expand button the cell draws
    void RepaintValidCell(TPoint Cell);
    void HeaderMoveFeedback(int ACol, int ARow, int X, int Y);
    // The release of a header move with feedback; false when no such move runs.
    bool FinishHeaderMove(int ACol, int ARow);
    void EndMoveFeedback();
    void CancelHeaderMove();
    bool FixedDropDownPress(int ACol, int ARow, int X);
    void ApplyMouseCursor(int X, int Y);   // the cursor for the pointer at (X, Y), after a movement
    void ReleaseHeldControl();   // a held form BUTTON comes up
    void ControlPress(int ACol, int ARow, TRealCol RealCol, const TMiniHtmlResult& Control);
    bool NodeGlyphPress(int ACol, int ARow, TShiftState Modifier, int X, int Y);
    bool NodeColumnPress(int ACol, int ARow, TShiftState Modifier, int X, int Y);
    bool CheckBoxPress(int ACol, int ARow, TRealCol RealCol, bool CanEdit, int X, int Y);
    TCellGraphic* CreateCheckBoxGraphic(int ACol, int ARow);
    // A user's toggle asks CanEditCell first, unless the control is always active.
    bool UserMayToggle(TRealCol ACol, int ARow, bool ByUser, bool AlwaysActive);
    void RadioGroupClick(TRealCol ACol, int ARow, int X, int Y);   // X, Y from the cell's top-left corner
    TCellGraphic* RealRowGraphic(int ACol, int ARow);   // the graphic of a real row, parked ones included
    void ForEachCheckBoxRow(const std::function<void(int ARow)>& Visit);
    void HeaderSelectPress(int ACol, int ARow, TShiftState Modifier, const TGridRect& OldSel);
    void DirectEditPress(int ACol, int ARow, int X, bool CanEdit, bool Combo);
    void FinishFixedSizing(int X, int Y);
    void ReleaseSort(int ACol, int ARow, int X, TShiftState Shift);
    void DisjunctCellRelease(int ACol, int ARow, TShiftState Shift);
    int FixedBorderAt(bool Cols, int Pos);   // the fixed column or row whose far edge is under Pos, or -1
    void UpdateSizingFeedback();
    void UpdateSelectMode(int ACol, int ARow, int X, int Y, bool ScrolledUp);
    bool ArmOleDrag(int ACol, int ARow, TShiftState Modifier, int X, int Y);
    TGridRect DraggedBlock();
    void SyncCurrentCell();
    bool OleDragMove(TShiftState Shift, int X, int Y);
    bool OleDragNotStarted(int ACol, int ARow, TShiftState Shift, int X, int Y);
    TFindParams SearchFooterParams(bool ForEditChange);
    void SearchFooterStep(bool Backward);
    void RemoveDragSource();
    int PasteClipboardAt(int ACol, int ARow, int& Rows, int& Cols);
    void CopyRectToClipboard(const TGridRect& R, bool OnlySelected);
    QString BlockText(const TGridRect& R);   // the cells of R as text, rows the disjunct selection left out skipped
    std::vector<int> CopiedRows(const TGridRect& R, bool OnlySelected);
    // The clipboard text of R; Announce reports each row to ExportNotification as its text is built.
    QString RectText(const TGridRect& R, bool OnlySelected, bool Announce);
    // How printing and copying announce a row of R: as one of a part of the rows or of them all.
    TGridExportState RowExportState(const TGridRect& R);
    void DateSeries(const std::vector<TPoint>& Cells, const QString& First, const QString& Second,
                    const std::function<void(int, int, QString)>& Fill);
    void SmartFill(const TGridRect& Sel, int Pasted, int Rows, int Cols);
    TArrowWindow* Arrow(int Index);
    TGridFocusWindow* FocusWindow();
    int IntegralHeightFor(int AHeight);
    int LastTabRow();
    std::int32_t BinStreamID();   // what this grid writes as its ID
    // ARect's cells as a stream; Shown: with each text as the grid shows it, for the clipboard and a drag.
    QByteArray RectBinStream(const TGridRect& ARect, bool Shown);
    // A cell stream read into the grid (io/VxStringGridBinStream.cpp). Whole: a full grid's stream replaces
    // the grid; otherwise every stream is a block at ACell, which GrowRows lets add the rows it needs.
    // FileName names the file in a refusal; a stream or the clipboard has none. Read, once the stream is known
    // good, before any cell is written, is told the block's size and ID (a paste makes room for it there).
    bool LoadBinStream(TPoint ACell, const QByteArray& Stream, bool Whole, bool GrowRows,
                       const QString& FileName = QString(),
                       const std::function<void(int Cols, int Rows, std::int32_t ID)>& Read = {});
    // The node of display row ARow as the graphic a stream carries: the rows it covers are counted among the
    // display rows up to LastRow, as those are what the stream holds of it.
    void FillNodeGraphic(TCellGraphic& Graphic, int ARow, int LastRow);
    // The picture of ARect's cells that follows the pointer while they are dragged (interaction/GridDragDrop.cpp).
    QImage SelectionToImage(const TGridRect& ARect);
    // A release on a filter button of the filter row opens that column's list; false for any other release,
    // which closes an open plain list.
    bool FilterDropDownRelease(int X, int Y);
    void StretchOnChange();
    // The text of a cell as shown, measured in its font: the widest line, and the lines' height (wrapped at
    // WrapWidth when it is positive).
    TPoint CellTextExtent(TRealCol ACol, int ARow, int WrapWidth = 0);
    void WheelPanTick();
    void ShowFocusHaloOnCell();   // with FocusHelper.Enabled, around the cell being edited
    struct ValidationFrame;
    void ReopenRefusedEdit();
    // Qt's mouse events on the viewport become the grid's mouse handlers; true when the event was one of them.
    bool MouseEvent(QEvent* e);

    // Painting, printing, files and the clipboard (src/grid/paint, src/grid/io): where a column they walk
    // becomes the cell it stands for. Of lets their helpers outside the grid's members reach the conversions.
    static TVxStringGridPrivate& Of(TVxStringGrid& Grid) { return *Grid.d; }
    // With SaveHiddenCells a file holds every real column in turn, hidden ones included, up to SavedEndCol;
    // otherwise the shown ones up to SaveEndCol. FileCol is the cell the file's column Col stands for.
    int SavedEndCol() const;
    TRealCol FileCol(int Col) const;
    // The last row a file the grid reads back holds: the floating footer's row is left out, as its loader adds
    // the footer's row after the records. Exports read only by people keep SaveEndRow and so show the totals.
    int FileEndRow() const;
    // A rectangle of shown columns as the real columns CellsChanged reports.
    TRect RealCellsRect(const TGridRect& Shown) const;
    // With ShowModified on, the record shown at Row is marked changed.
    void MarkRowModified(TShownRow Row);

    // ---- Shown and real columns at the grid's doors
    TRealCol CurrentRealCol() const { return RealOf(TShownCol(q->Col())); }
    TPoint CurrentBaseCell() const { return q->TextCell(CurrentRealCol().Value(), q->Row()); }   // real column
};

#include "grid/core/HiddenRowStore.h"
