#pragma once
// The string grid's events in a record of their own, which TVxStringGrid inherits publicly, so that
// `Grid->OnCellValidate = ...` reads as before. Grouped by the area that fires them; an unassigned event is not called.
#include "grid/core/VxStringGridTypes.h"
#include "grid/core/GridCellObjects.h"
#include "grid/io/PrintTypes.h"
#include <functional>

class QMenu;

struct TVxStringGridEvents {
    using TClipboardEvent = std::function<void(QObject* Sender, bool& Allow)>;
    using TBeforeCellPasteEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value, bool& Allow)>;
    using TAfterCellPasteEvent = std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)>;

    // ---- Owned objects (VxStringGrid.cpp)
    // With Balloon.Enable, the pointer resting on a cell shows the cell's text as a balloon; the cell's own
    // balloon and then this event may give another title, text and icon.
    TGridBalloonEvent OnCellBalloon;

    // ---- Painting (grid/paint/VxStringGridPaint.cpp)
    TFloatFormatEvent OnGetFloatFormat;
    TGridGradientEvent OnGetCellGradient;
    TGridBorderPropEvent OnGetCellBorderProp;
    TCustomCellDrawEvent OnCustomCellBkgDraw;
    TCustomCellDrawEvent OnCustomCellDraw;
    TNotifyEvent OnPainted;

    // ---- Hooks (VxStringGridHooks.cpp); display column, row as the caller holds them.
    // Events of the hooks above; row before column where the toolkit put it so.
    std::function<void(QObject* Sender, int ACol, bool& CanShow)> OnCanShowFixedDropDown;
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;
    TGridHintEvent OnGridHint;
    TGridWideHintEvent OnGridWideHint;
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridAlignEvent OnGetAlignment;
    TGridFormatEvent OnGetFormat;
    TGetEditorTypeEvent OnGetEditorType;
    THasComboBoxEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    TIsFixedCellEvent OnIsFixedCell;
    TCanEditCellEvent OnCanEditCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TGetWordWrapEvent OnGetWordWrap;
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;
    TGetColumnFilterEvent OnGetColumnFilter;
    TGetCellCursorEvent OnGetCellCursor;
    TSearchFooterActionEvent OnSearchFooterAction;
    TButtonClickEvent OnButtonClick;
    TExpandClickEvent OnExpandClick;
    TComboCloseUpEvent OnComboCloseUp;
    TComboCloseUpEvent OnComboDropDown;
    TFixedEditEvent OnFixedEdit;
    TSelectionChangedEvent OnSelectionChanged;
    TNotifyEvent OnFilterDone;
    TCellTextEvent OnLoadCell;
    TCellsChangedEvent OnCellsChanged;

    // ---- Cell graphics and sizes, selection flags and navigation, hidden rows, row and column operations, clearing and merging
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    TCanAddRowEvent OnCanAddRow;
    TCanInsertRowEvent OnCanInsertRow;

    // ---- Check boxes, typed values, header lists and highlighting, scrolling, size changes and stretching, auto-size
    TCheckBoxClickEvent OnCheckBoxChange;
    std::function<void(QObject* Sender, int ACol, int ARow, int AIdx)> OnRadioClick;
    TNotifyEvent OnRichEditSelectionChange;
    TScrollHintEvent OnScrollHint;
    TScrollCellEvent OnScrollCell;
    TDragScrollEvent OnDragScroll;
    TUpdateColumnSizeEvent OnUpdateColumnSize;

    // ---- Nodes, moving rows and columns, grouping, sorting, column and row calculations
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    TRowUpdateEvent OnRowUpdate;
    TColumnCalcEvent OnColumnCalc;
    TGroupCalcEvent OnGroupCalc;
    TFooterCalcEvent OnFooterCalc;
    TFooterPaintEvent OnFooterPaint;
    TNotifyEvent OnCreatedFloatingFooter;

    // ---- Filtering, find and replace, layout and settings persistence, picture and marker cells
    TCustomFilterEvent OnCustomFilter;
    TFilterProgressEvent OnFilterProgress;
    TFilterSelectEvent OnFilterSelect;
    TNotifyEvent OnCreatedSearchFooter;   // the search footer's strip is made and laid out
    TFilterCheckEvent OnFilterCheck;
    TRatingChangeEvent OnRatingChange;

    // ---- Clipboard: the grid's cut, copy and paste (grid/io/VxStringGridClipboard.cpp) and the text editor's
    // (grid/edit/GridInplaceEdit.cpp). A pasted value may be changed or refused before it lands.
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardPaste;
    TBeforeCellPasteEvent OnClipboardBeforePasteCell;
    TAfterCellPasteEvent OnClipboardAfterPasteCell;
    // A pasted wide text ("|\" and its characters in byte pairs) goes to these, decoded, in place of the two above.
    TBeforeCellPasteEvent OnClipboardBeforePasteWideCell;
    TAfterCellPasteEvent OnClipboardAfterPasteWideCell;

    // ---- Interaction: keys, Tab and row appending, wheel and panning, grid timer, update lock (src/grid/interaction/)
    TAutoAddRowEvent OnAutoAddRow;
    TRowChangingEvent OnRowChanging;
    TCellChangingEvent OnCellChanging;
    TColChangingEvent OnColChanging;
    TWheelEvent OnMouseWheelDown;
    TWheelEvent OnMouseWheelUp;
    TNotifyEvent OnEditingDone;
    TEditCellDoneEvent OnEditCellDone;
    TNotifyEvent OnGridResize;
    TAnchorHintEvent OnAnchorHint;
    TCanDeleteRowEvent OnCanDeleteRow;
    TAutoInsertRowEvent OnAutoInsertRow;
    TAutoDeleteRowEvent OnAutoDeleteRow;

    // ---- In-place editing
    TColorSelectEvent OnColorSelect;
    TColorSelectedEvent OnColorSelected;
    TImageSelectEvent OnImageSelect;
    TImageSelectedEvent OnImageSelected;
    // A button of a drop-down editor's pop-up header or footer, with the current cell and the button's index.
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    TCellValidateEvent OnCellValidate;
    TCellValidateEvent OnCellValidateWide;
    TRowChangedEvent OnRowChanged;
    TAutoAdvanceEvent OnAutoAdvance;
    TAutoInsertColEvent OnAutoInsertCol;
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    TEditChangeEvent OnEditChange;
    TGetEditorPropEvent OnGetEditorProp;
    TGetEditMaskEvent OnGetEditMask;
    TEllipsClickEvent OnEllipsClick;
    // The unit editor's unit changed: the current column, the real current row and the new unit.
    std::function<void(QObject* Sender, int ACol, int ARow, const QString& NewUnit)> OnUnitChanged;
    TSpinClickEvent OnSpinClick;
    std::function<void(QObject* Sender, int ACol, int ARow, double AValue, bool UpDown)> OnFloatSpinClick;
    std::function<void(QObject* Sender, int ACol, int ARow, TDateTime AValue, bool UpDown)> OnDateSpinClick;
    std::function<void(QObject* Sender, int ACol, int ARow, TDateTime AValue, bool UpDown)> OnTimeSpinClick;
    // A picker editor's value changed; 0 when the picker holds no date.
    std::function<void(QObject* Sender, int ACol, int ARow, TDateTime AValue)> OnDateTimeChange;
    TClickCellEvent OnDatePickerCloseUp;    // row first; either picker's calendar closed
    TClickCellEvent OnDatePickerDropDown;   // the date picker's calendar opened
    // Reads a date cell's text for the date picker in place of the locale's rules.
    std::function<void(QObject* Sender, const QString& Value, TDateTime& ADate)> OnCustomStrToDate;

    // ---- Mouse: press, movement and leave, release, double click, right button (src/grid/interaction/)
    TCanClickCellEvent OnCanClickCell;
    TClickCellEvent OnClickCell;
    TDblClickCellEvent OnDblClickCell;
    TClickCellEvent OnRightClickCell;
    TCheckBoxClickEvent OnCheckBoxClick;
    std::function<void(QObject* Sender, int ACol, int ARow)> OnRadioButtonClick;
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TAnchorClickEvent OnAnchorClick;
    // A click on a node's glyph, with the row shown and the real row.
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TNodeClickEvent OnExpandNode;
    TNodeClickEvent OnContractNode;
    TCanSortEvent OnCanSort;
    TClickSortEvent OnClickSort;
    TColumnSizeEvent OnColumnSize;
    TColumnSizingEvent OnColumnSizing;
    TRowSizingEvent OnRowSizing;
    TRowSizeEvent OnRowSize;   // asked before a row's border in the fixed column is sized
    TEndColumnSizeEvent OnEndColumnSize;
    TEndRowSizeEvent OnEndRowSize;
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;
    // A header dragged to move its column or row: asked at every movement; Moving answers for the place under
    // the pointer, and a refusal shows the no-drop cursor and moves nothing at the release.
    TColumnSizeEvent OnColumnMove;
    TColumnSizeEvent OnColumnMoving;
    TRowSizeEvent OnRowMove;
    TRowSizeEvent OnRowMoving;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;   // with the anchor under the pointer, which is none
    std::function<void(QObject* Sender, int ACol, int ARow, int AIdx)> OnRadioMouseUp;
    // The drop-down button of a fixed cell; the handler may give another menu, or none.
    std::function<void(QObject* Sender, int ACol, int ARow, QMenu*& AMenu, bool& KeepFixedCellHighlighted)>
        OnFixedDropDownClick;

    // ---- Drag and drop, search footer, filter lists, form controls, custom and header editors, auxiliary windows
    // Whole percentages of a file or stream written or read; fired only when the value changes.
    TFileProgressEvent OnFileProgress;
    TCellTextEvent OnSaveCell;
    TSearchEditChangeEvent OnSearchEditChange;
    TNotifyEvent OnSearchFooterClose;
    TControlComboListEvent OnControlComboList;
    TControlComboSelectEvent OnControlComboSelect;
    TControlEditDoneEvent OnControlEditDone;
    TControlClickEvent OnControlClick;   // a BUTTON, CHECK or RADIO clicked, with its new value
    TOleDragOverEvent OnOleDragOver;
    TOleDropEvent OnOleDrop;
    TOleDropEvent OnOleDropFile;
    TOleDropEvent OnOleDropURL;
    TOleDropColEvent OnOleDropCol;
    TOleDroppedEvent OnOleDropped;
    TOleDragStartEvent OnOleDragStart;
    TOleDragStopEvent OnOleDragStop;
    TOleDragEvent OnOleDrag;

    // ---- Printing and print preview (grid/io/VxStringGridPrint.cpp, the page engine in grid/io/PrintPageEngine)
    TPrintStartEvent OnPrintStart;
    TPrintPageEvent OnPrintPage;
    // After a cell is measured for printing (Printing true; ASize in 0.1 mm, measured on Canvas as the page measures
    // it): may change the size.
    std::function<void(QObject* Sender, TCanvas* Canvas, int ACol, int ARow, TPoint& ASize, bool Printing)>
        OnCustomCellSize;
    TPrintNewPageEvent OnPrintNewPage;
    TPrintPageDoneEvent OnPrintPageDone;
    TPrintCancelEvent OnPrintCancel;
    TFitToPageEvent OnFitToPage;
    TPrintColumnWidthEvent OnPrintSetColumnWidth;
    TPrintRowHeightEvent OnPrintSetRowHeight;
    TPrintPageNumEvent OnPrintGetPageNum;
};
