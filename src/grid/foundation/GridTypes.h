/*
 * Gives grid code its common enumerations and the function types its events are stored in.
 * Handlers can answer through reference parameters, such as a bool or a QString that they change
 * in place. The toolkit and grid classes are merely named, because the signatures use them as
 * pointers. The one class with behaviour, TAssignedEvent, wraps such a function and calls a
 * listener after an assignment, so that its owner can react to the new handler.
 */
#pragma once
// The grid library's shared vocabulary: enumerations, small sets, errors and event signatures.
#include "grid/model/ModelTypes.h"
#include "platform/EnumSet.h"
#include "platform/Property.h"
#include "platform/Types.h"
#include <QFlags>
#include <QString>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

// Names are enough here, and they keep the headers of these classes out of the files that include
// this one.
class QObject;
class TBaseGrid;
class TCanvas;
class TBrush;
class TFont;
class TPen;
// A scoped enumeration can be named ahead of its definition once its underlying type is known. The
// definition has to repeat unsigned, or the two declarations conflict.
enum class TGridDrawStateItem : unsigned;   // the toolkit grid's, in platform/Grids.h
using TGridDrawState = QFlags<TGridDrawStateItem>;

// With no type written, the underlying type is int, and the definition has to agree with that.
enum class TAlignment;   // the toolkit's, in platform/Canvas.h

// TGetEditorTypeEvent passes one of these by reference, so a handler can choose another editor for
// a single cell.
enum class TEditorType {
    edNormal, edSpinEdit, edComboEdit, edComboList, edEditBtn, edCheckBox, edDateEdit, edDateEditUpDown,
    edTimeEdit, edButton, edDataCheckBox, edNumeric, edPositiveNumeric, edFloat, edCapital, edMixedCase,
    edPassword, edUnitEditBtn, edLowerCase, edUpperCase, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit,
    edNumericEditBtn, edFloatEditBtn, edCustom, edRichEdit, edNone, edDateTimeEdit, edValidChars,
    edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown, edDetailDropDown,
    edGridDropDown, edColorPickerDropDown, edImagePickerDropDown, edVxGridDropDown, edPositiveFloat,
    edNumericUnitEditBtn, edFloatUnitEditBtn, edMaskEditBtn
};

// A set of 8-bit characters, as the editor's allowed characters are given.
using TCharSet = std::bitset<256>;

// TGridFormatEvent passes the style by reference along with a prefix and a suffix, so the three
// can be answered together for a column.
enum class TSortStyle {
    ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase, ssShortDateEU, ssShortDateUS,
    ssCustom, ssFinancial, ssAnsiAlphaCase, ssAnsiAlphaNoCase, ssRaw, ssHTML, ssImages, ssCheckBox,
    ssDateTime, ssTime, ssAlphaNumeric, ssAlphaNumericNoCase
};

enum class TVAlignment { vtaTop, vtaCenter, vtaBottom };
// TGridBorderEvent hands over a set of these by reference, so a handler can add or remove single
// sides.
enum class TCellBorder { cbTop, cbLeft, cbRight, cbBottom };
using TCellBorders = TEnumSet<TCellBorder>;
enum class TCellGradientDirection { GradientVertical, GradientHorizontal };
enum class TArrowDirection { arrUp, arrDown, arrLeft, arrRight };
enum class TVxGridButtonStyle { tasButton, tasCheck };
enum class TSearchDirection { sdTopBottom, sdLeftRight };
enum class THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum class TClipboardPasteAction { paReplace, paInsert };
enum class TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum class TInsertPosition { pInsertBefore, pInsertAfter };
enum class TCursorAdvance { caDefault, caSnake, caLoop };
enum class TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum class TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum class TWheelAction { waMoveSelection, waScroll };

// Events: the sender first, then the parameters in the published order (some pass the row first).
using TGetDisplTextEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& Value)>;

// An event its owner hears being set: what it answers may change every value derived from it (a display hook
// changes what each cell shows, so what each footer counts). A copy is a plain event again: only the owner's own
// member tells the owner.
template <typename Signature>
class TAssignedEvent;
// Matches function types such as void(int); the primary template has no definition, so other
// arguments do not compile. The handler and the listener are separate members: copying and
// assigning carry the handler over, while the listener stays with the object it was registered on.
template <typename R, typename... Args>
class TAssignedEvent<R(Args...)> {
public:
    // Needed because the constructors below suppress the implicit one; the event starts with
    // neither handler nor listener.
    TAssignedEvent() = default;
    // FAssigned is left out on purpose: a copied listener would make changes to the copy notify
    // the original's owner.
    TAssignedEvent(const TAssignedEvent& Other) : FEvent(Other.FEvent) {}
    // Moving follows the same rule: the new object has no listener, and the source keeps its own.
    TAssignedEvent(TAssignedEvent&& Other) noexcept : FEvent(std::move(Other.FEvent)) {}
    // Assignment into an owner's member goes through Set, so that member's listener hears it even
    // though the value comes from another event.
    TAssignedEvent& operator=(const TAssignedEvent& Other) { return Set(Other.FEvent); }
    TAssignedEvent& operator=(TAssignedEvent&& Other) { return Set(std::move(Other.FEvent)); }
    // Takes lambdas, std::function objects and nullptr. TAssignedEvent itself is excluded because
    // a non-const one would match this template better than the copy assignment. It would then be
    // stored as a callable inside FEvent, and an empty event would test as set.
    template <typename F>
        requires std::is_assignable_v<std::function<R(Args...)>&, F&&> &&
                 (!std::is_same_v<std::remove_cvref_t<F>, TAssignedEvent>)
    TAssignedEvent& operator=(F&& Event)
    {
        return Set(std::forward<F>(Event));
    }
    // Test this before calling: invoking an event without a handler throws std::bad_function_call.
    explicit operator bool() const noexcept { return bool(FEvent); }
    // Forwarding keeps reference parameters as references, so a handler's change to a QString&
    // reaches the caller's variable.
    R operator()(Args... A) const { return FEvent(std::forward<Args>(A)...); }
    // Holds one listener: a second call replaces the first. Registering does not call it, even
    // when a handler is already set.
    void OnAssigned(std::function<void()> Heard) { FAssigned = std::move(Heard); }

private:
    template <typename F>
    TAssignedEvent& Set(F&& Event)
    {
        // The handler is stored before the listener runs, so a listener that reads the event sees
        // the new one. Clearing with nullptr is announced too, and so is assigning an equal
        // handler, as nothing is compared.
        FEvent = std::forward<F>(Event);
        if (FAssigned)
            FAssigned();
        return *this;
    }
    std::function<R(Args...)> FEvent;
    // Empty unless OnAssigned was called on this very object; Set then skips the notification.
    std::function<void()> FAssigned;
};
using TDisplayTextHook = TAssignedEvent<void(QObject* Sender, int ACol, int ARow, QString& Value)>;
using TFloatFormatEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool& IsFloat, QString& FloatFormat)>;
using TOnResizeEvent = std::function<void(QObject* Sender)>;
using TColumnSizeEvent = std::function<void(QObject* Sender, int ACol, bool& Allow)>;
using TColumnSizingEvent = std::function<void(QObject* Sender, int ACol, int ColumnSize)>;
using TRowSizingEvent = std::function<void(QObject* Sender, int ARow, int RowSize)>;
using TRowSizeEvent = std::function<void(QObject* Sender, int ARow, bool& Allow)>;
using TEndColumnSizeEvent = std::function<void(QObject* Sender, int ACol)>;
using TUpdateColumnSizeEvent = std::function<void(QObject* Sender, int ACol, int& AWidth)>;
using TEndRowSizeEvent = std::function<void(QObject* Sender, int ARow)>;
using TClickCellEvent = std::function<void(QObject* Sender, int ARow, int ACol)>;
using TDblClickCellEvent = std::function<void(QObject* Sender, int ARow, int ACol)>;
using TCanEditCellEvent = std::function<void(QObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TScrollHintEvent = std::function<void(QObject* Sender, int ARow, QString& hintstr)>;
using TButtonClickEvent = std::function<void(QObject* Sender, int ACol, int ARow)>;
using TExpandClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool Expanded)>;
using TCheckBoxClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, bool State)>;
using TGetEditorTypeEvent = std::function<void(QObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TCustomCellDrawEvent = std::function<void(QObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                TGridDrawState AState, TRect ARect, bool Printing)>;
using TAnchorClickEvent = std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor, bool& AutoHandle)>;
using TAnchorHintEvent = std::function<void(QObject* Sender, int ARow, int ACol, QString& Anchor)>;
using TAnchorEvent = std::function<void(QObject* Sender, int ARow, int ACol, const QString& Anchor)>;
using TClickSortEvent = std::function<void(QObject* Sender, int ACol)>;
using TCanSortEvent = std::function<void(QObject* Sender, int ACol, bool& DoSort)>;
using TCustomCompareEvent = std::function<void(QObject* Sender, const QString& str1, const QString& str2, int& Res)>;
using TRawCompareEvent = std::function<void(QObject* Sender, int ACol, int Row1, int Row2, int& Res)>;
using TGridFormatEvent = std::function<void(QObject* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix)>;
using TGridColorEvent = std::function<void(QObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush* ABrush,
                                           TFont* AFont)>;
using TGridGradientEvent = std::function<void(QObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                                              TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
using TGridBorderEvent = std::function<void(QObject* Sender, int ARow, int ACol, TPen* APen, TCellBorders& Borders)>;
using TGridBorderPropEvent = std::function<void(QObject* Sender, int ARow, int ACol, TPen* LeftPen, TPen* TopPen,
                                                TPen* RightPen, TPen* BottomPen)>;
using TGridAlignEvent = std::function<void(QObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TGridHintEvent = std::function<void(QObject* Sender, int ARow, int ACol, QString& hintstr)>;
using TEllipsClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& S)>;
using TGridBalloonEvent = std::function<void(QObject* Sender, int ACol, int ARow, QString& ATitle, QString& AText, int& AIcon)>;
using TCanInsertRowEvent = std::function<void(QObject* Sender, int ARow, bool& CanInsert)>;
using TAutoInsertRowEvent = std::function<void(QObject* Sender, int ARow)>;
using TCanAddRowEvent = std::function<void(QObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = std::function<void(QObject* Sender, int ARow)>;
using TCanDeleteRowEvent = std::function<void(QObject* Sender, int ARow, bool& CanDelete)>;
using TAutoDeleteRowEvent = std::function<void(QObject* Sender, int ARow)>;
using TAutoInsertColEvent = std::function<void(QObject* Sender, int ACol)>;
using TSearchEditChangeEvent = std::function<void(QObject* Sender, const QString& Value, bool& DefaultSearch)>;
using TSpinClickEvent = std::function<void(QObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TIsDesigningEvent = std::function<void(QObject* Sender, bool& IsDesigning)>;
using ZIveDoziVadeZiziEvent = std::function<void(QObject* Sender, TBaseGrid* Grid, int Col, int Row,
                                                 const QString& OrigValue, const QString& NewValue)>;
