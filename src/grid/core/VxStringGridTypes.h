/*
 * Declares the vocabulary the string grid shares with the code around it: option enumerations, two
 * listener interfaces, the event signatures and two small records for hints and mouse input.
 * Events are std::function values, so an unassigned one is empty and calling it throws
 * std::bad_function_call; test it first. A handler answers through its non-const reference
 * parameters, which the caller must set to a default before the call, since a handler may leave
 * them alone. Some signatures take the column first and others the row first. Both are int, so a
 * swapped pair still compiles; check each alias before binding.
 */
#pragma once
// The string grid's enumerations, listener interfaces and event types.
#include "grid/foundation/BaseGrid.h"
#include "grid/core/DragScroll.h"
#include "grid/model/RowFilter.h"
#include "platform/Canvas.h"
#include <QStringList>
#include <functional>

// Numbered none, vertical, horizontal, both from 0, the same sequence as TScrollHintType. As a
// scoped enumeration it does not convert to int or to its neighbours without a cast.
enum class TScrollBarAlways { saNone, saVert, saHorz, saBoth };
enum class TScrollHintType { shNone, shVertical, shHorizontal, shBoth };
// Runs from no icon to the most severe one, so the built-in comparison operators follow severity;
// a new level belongs at its place in that order.
enum class TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };
// Rows come before columns here, while the scroll enumerations put vertical before horizontal.
// Convert by name, not by number.
enum class THoverFixedCells { hfNone, hfFixedRows, hfFixedColumns, hfAll };
enum class THintPos { hpCell, hpCursor };
enum class TFilterDropDownColumns { fdNormal, fdAll };
// The "none" value comes last here, unlike in the other enumerations that have one. A
// value-initialized TIntelliPan is therefore ipVertical and not "off", and a cast from
// TScrollHintType would turn shNone (0) into ipVertical (0).
enum class TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
// Reaches the handler through TSearchFooterActionEvent, beside the search text and a cell, so one
// handler serves all three actions and has to branch on this value.
enum class TSearchAction { saFindFirst, saFindPrevious, saFindNext };
// Not in the order of an export's steps: esExportFail and esExportNextRow follow esExportDone in
// number. Test for the exact state; a comparison such as "greater than esExportDone" would also
// catch esExportSelRow and esExportNextRow.
enum class TGridExportState { esExportStart, esExportNewRow, esExportDone, esExportSelRow, esExportFail,
        esExportNextRow };
enum class TClipOperation { coCut, coCopy };
// The first four states match those of TGridExportState in order, but there is no failure state,
// so code that handles both cannot expect a failure to be reported through this one.
enum class TGridImportState { isImportStart, isImportNewRow, isImportDone, isImportSelRow };

// One object following the grid's selection.
class ITVxStringGridSelect {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ITVxStringGridSelect() = default;
    // Gets a single cell, column first. The similarly named TSelectionChangedEvent carries the
    // four edges of a rectangle instead, so the two cannot share a handler.
    virtual void SelectionChanged(int ACol, int ARow) = 0;
};

// A component told of every rectangle of changed cells; not owned by the grid.
class TGridChangeNotifier {
public:
    // Defaulted, so it detaches nothing. As the grid does not own the notifier, whoever does must
    // keep it alive for as long as the grid can still call it.
    virtual ~TGridChangeNotifier() = default;
    // R is in cell indexes, not pixels. TCellsChangedEvent reports the same kind of rectangle to a
    // handler and adds the sender, which an implementation does not get here.
    virtual void CellsChanged(const TRect& R) = 0;
};

using TGridWideHintEvent = TGridHintEvent;
using THasComboBoxEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& HasComboBox)>;
using THasSpinEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& HasSpinEdit)>;
using TIsFixedCellEvent = std::function<void(QObject* Sender, int ARow, int ACol, bool& IsFixed)>;
using TIsPasswordCellEvent = std::function<void(QObject* Sender, int ARow, int ACol, bool& IsPassword)>;
using TGetWordWrapEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& WordWrap)>;
using TGetCheckEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)>;
using TGetColumnFilterEvent = std::function<void(QObject* Sender, int Column, QStringList& Filter)>;
using TGetCellCursorEvent = std::function<void(QObject* Sender, int ACol, int ARow, int X, int Y, int& ACursor)>;
using TSearchFooterActionEvent =
    std::function<void(QObject* Sender, const QString& Value, int ACol, int ARow, TSearchAction SearchAction)>;
using TComboCloseUpEvent = std::function<void(QObject* Sender, int ARow, int ACol)>;
using TFixedEditEvent = std::function<void(QObject* Sender, int ACol, int ARow, TGridFixedCellEditor& AEditor,
                                           QStringList& Values)>;
using TSelectionChangedEvent = std::function<void(QObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TCellTextEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)>;
using TCellsChangedEvent = std::function<void(QObject* Sender, const TRect& R)>;

using TRowDisjunctSelectEvent = std::function<void(QObject* Sender, int ARow, bool Value, bool& Allow)>;
using TRowDisjunctSelectedEvent = std::function<void(QObject* Sender, int ARow)>;
using TScrollCellEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, int ScrollPosition, int ScrollMin, int ScrollMax)>;
using TDragScrollEvent =
    std::function<void(QObject* Sender, int TopRow, int LeftCol, TDragScrollDirections& DragScrollDir,
                       bool& CanScroll)>;
using TRowUpdateEvent = std::function<void(QObject* Sender, int OldRow, int NewRow)>;
using TColumnCalcEvent = std::function<void(QObject* Sender, int ACol, int FromRow, int ToRow, double& Res)>;
using TGroupCalcEvent = std::function<void(QObject* Sender, int ACol, int FromRow, int ToRow, double& Res)>;
using TFooterCalcEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)>;
using TFooterPaintEvent = std::function<void(QObject* Sender, int AColumn, TCanvas* Canvas, const TRect& ARect)>;
using TFilterSelectEvent =
    std::function<void(QObject* Sender, int Column, int ItemIndex, const QString& FriendlyName,
                       QString& FilterCondition)>;
using TFilterCheckEvent =
    std::function<void(QObject* Sender, int Column, int ItemIndex, const QString& FriendlyName,
                       QString& FilterCondition)>;
using TRowChangingEvent = std::function<void(QObject* Sender, int OldRow, int NewRow, bool& Allow)>;
using TCellChangingEvent =
    std::function<void(QObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)>;
using TColChangingEvent = std::function<void(QObject* Sender, int OldCol, int NewCol, bool& Allow)>;
using TWheelEvent = std::function<void(QObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TEditCellDoneEvent = std::function<void(QObject* Sender, int ACol, int ARow)>;
// What the hint window shows for the cell under the pointer, filled by BuildCellHint.
struct THintInfo {
    // Not in the same coordinate system as HintPos. Map one of them before comparing the two or
    // copying one into the other.
    QPoint CursorPos;        // viewport coordinates
    // Starts at (0, 0), which is itself a valid screen point, so it cannot serve as a sign that
    // the position has been filled in.
    QPoint HintPos;          // screen coordinates on return
    int HintMaxWidth = 0;
    // Starts as the system's hint background, so code that sets no colour of its own still leaves
    // a usable one.
    TColor HintColor = clInfoBk;
    // False selects plain text. The choice of window hangs on this flag, so it has to agree with
    // the kind of text that is shown.
    bool HtmlHint = false;   // mini-HTML or wide text, for the HTML hint window
};
using TCellValidateEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value, bool& Valid)>;
using TRowChangedEvent = std::function<void(QObject* Sender, int OldRow, int NewRow)>;
using TAutoAdvanceEvent =
    std::function<void(QObject* Sender, int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow)>;
using TComboChangeEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, int AItemIndex, const QString& ASelection)>;
using TComboObjectChangeEvent =
    std::function<void(QObject* Sender, int ACol, int ARow, int AItemIndex, const QString& ASelection,
                       TObject* AObject)>;
using TEditChangeEvent = std::function<void(QObject* Sender, int ACol, int ARow, const QString& Value)>;
using TGetEditorPropEvent = std::function<void(QObject* Sender, int ACol, int ARow, QObject* AEditLink)>;
using TGetEditMaskEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)>;
// What a press in the fixed area selects, decided by the pointer's movement.
enum class TMouseSelectMode { msNormal, msColumn, msRow, msAll, msURL, msResize };
// A mouse message as its handler takes it: the client position, the keys and buttons held, an answer.
struct TWMMouse {
    // Signed, as is YPos: a client position can be negative when the pointer is to the left of or
    // above the client area, for instance while the mouse is captured during a drag.
    int XPos = 0;
    int YPos = 0;
    // Holds buttons as well as modifier keys, so test for the member wanted instead of comparing
    // the whole set.
    TShiftState Keys;
    // Written by the handler for its caller, so the message must be passed by reference for the
    // answer to get back. It stays 0 if the handler sets nothing.
    int Result = 0;
};
using TCanClickCellEvent = std::function<void(QObject* Sender, int ARow, int ACol, bool& Allow)>;
using TSelectionResizeEvent =
    std::function<void(QObject* Sender, const TGridRect& OrigSelection, const TGridRect& NewSelection)>;
using TFileProgressEvent = std::function<void(QObject* Sender, int Progress)>;
using TControlComboListEvent =
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& CtrlID, const QString& CtrlType,
                       const QString& CtrlVal, QStringList& Values, bool& Edit, int& DropCount)>;
using TControlComboSelectEvent =
    std::function<void(QObject* Sender, int ARow, int ACol, int ItemIndex, const QString& CtrlID,
                       const QString& CtrlValue)>;
using TControlEditDoneEvent =
    std::function<void(QObject* Sender, int ARow, int ACol, const QString& CtrlID, const QString& CtrlType,
                       const QString& CtrlVal)>;
using TControlClickEvent = TControlEditDoneEvent;
using TColorSelectEvent = std::function<void(QObject* Sender, int ACol, int ARow, TColor Color, const QString& Value)>;
using TColorSelectedEvent = std::function<void(QObject* Sender, int ACol, int ARow, TColor& Color, QString& Value)>;
using TImageSelectEvent = std::function<void(QObject* Sender, int ACol, int ARow, int Index)>;
using TDropDownButtonClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, int ButtonIndex)>;
using TImageSelectedEvent = std::function<void(QObject* Sender, int ACol, int ARow, int& Index)>;
using TExpandClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool Expanded)>;
using TNodeClickEvent = std::function<void(QObject* Sender, int ARow, int ARowReal)>;
using TNodeAllowEvent = std::function<void(QObject* Sender, int ARow, int ARowReal, bool& Allow)>;
using TOleDragOverEvent = std::function<void(QObject* Sender, int ARow, int ACol, bool& Allow)>;
using TOleDropEvent = std::function<void(QObject* Sender, int ARow, int ACol, const QString& Data, bool& Allow)>;
using TOleDropColEvent = std::function<void(QObject* Sender, int ARow, int ACol, int DropCol)>;
using TOleDroppedEvent = std::function<void(QObject* Sender, const TGridRect& ARect)>;
using TOleDragStartEvent = std::function<void(QObject* Sender, int ARow, int ACol)>;
using TOleDragStopEvent = std::function<void(QObject* Sender, int OLEEffect)>;
using TOleDragEvent = std::function<void(QObject* Sender, int ARow, int ACol, const QString& Data, bool& Allow)>;
