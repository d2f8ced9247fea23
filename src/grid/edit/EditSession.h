#pragma once
// One in-place edit of a grid: what its editors read of it and what they report back (the value, the key that
// ends it, the focus leaving). Editors talk to the session; only the grid reaches its state.
#include "grid/foundation/GridTypes.h"
#include "platform/KeyCodes.h"
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;
class TFont;
enum class TAlignment;
class TVxStringGrid;
struct TVxStringGridPrivate;
class TGridPaintHost;
class ZEvuZudedoZadaRudiv;
class TEditLink;
class TGridCombo;
class TGridCheckBox;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridButton;
class TGridSpin;
class TGridDatePicker;
class TGridDateTimePicker;
class TDropDownCellEditor;
class TVxRichEdit;
class TEditInputWatch;

class TGridEditSession {
public:
    explicit TGridEditSession(TVxStringGrid& AGrid);
    ~TGridEditSession();
    TGridEditSession(const TGridEditSession&) = delete;
    TGridEditSession& operator=(const TGridEditSession&) = delete;

    // What an editor reads.
    TEditorType Kind() const { return FEditControl; }
    bool Editing() const { return FEditing; }
    const QString& CachedText() const { return FCellCache; }   // the cell's text when the edit began
    bool LoadingEditor() const { return FNoEditChange; }        // being filled: its changes are no user's
    // Losing the focus ends the edit of the shown Editor as the user leaving it does; not while the grid itself
    // moves the focus, nor when the window lost the activation (WindowInactive).
    bool EndsOnFocusLoss(const QWidget& Editor) const;
    // No control of the editor's window took the focus: another window or program took the activation, and the
    // focus comes back to the editor with it, however late the window system reports either.
    static bool WindowInactive(const QWidget& Editor);
    // The editor's own pop-up (its menu) has the focus, which comes back to the editor when it closes: the edit
    // goes on, and what the pop-up's items do is done to it.
    static bool OwnPopupOpen(const QWidget& Editor);
    bool InvokedFocusChange() const;                            // likewise, for a focus change it started
    // The current cell may hold line breaks: the grid's cells are multi-line or its text wraps (never a
    // password).
    bool MultiLine() const;
    // A change of an open special editor's text, written into the cell while ShowEditProcess is on.
    void ShowProcess(QWidget& Editor, const QString& Text);
    // The open editor's text written into the current cell as the edit goes on; the edit's end judges it.
    void WriteThrough(const QString& Text);
    bool WrapsLines() const;   // the current cell's text wraps at its width, the grid's WordWrap or by the hook

    // The current cell's colour, font and horizontal alignment as it is painted unselected.
    void CurrentCellLook(TColor& Color, TFont& Font, TAlignment& HA) const;

    // What an editor reports.
    void EditorLoading() { FNoEditChange = true; }   // filled by the grid, not the user, until EditorLoaded
    void EditorLoaded() { FNoEditChange = false; }
    // The editor was filled from the current cell and shows Value, as its end would write it. An end that writes
    // Value unchanged, nothing typed, picked, stepped or pasted into the editor since, writes nothing: the cell
    // keeps what it holds then (its tags, a text that is no value of the kind, nothing at all, or what the program
    // wrote into it meanwhile).
    void ValueLoaded(const QString& Value);
    // The user picked a value in the editor's pop-up: it is chosen even when the editor showed it already.
    void ValueChosen();
    // The editor refused what was typed and shows the value it was filled with again: nothing is chosen.
    void TypedWithdrawn();
    // The editor corrects its field as leaving it does (an emptied number becomes 0): what was typed is judged on the
    // field as the user left it.
    void FieldSettling();
    // What an end writing Value into cell (ACol, ARow) (real column) writes; nothing when the user chose nothing.
    std::optional<QString> Written(int ACol, int ARow, const QString& Value) const;
    // The edit ends writing nothing and validating nothing: the row of its record is about to go or move.
    void Abandon();
    // Writes Value into the current cell as an end writes it and validates what was written; false when refused.
    bool WriteCurrent(const QString& Value);
    // The value to store; false when the grid refused it. Shown is what the editor shows afterwards: the
    // value the grid kept or corrected. A refusal leaves the edit's starting text as it was.
    bool Commit(const QString& Value, QString& Shown);
    // The editor loses the focus to another control with Value: it is validated once, and a refusal does not
    // reopen the editor; Ended follows once the editor has gone.
    void FocusLost(const QString& Value);
    void Ended() { FEditing = false; }
    // A key judged the value and left the editor open on its cell: the edit goes on from what was judged.
    void GoesOn();
    // Escape: the editor shows the cell's text again and the edit's end writes nothing.
    void Cancel() { FCancelled = true; }
    void StartCharUsed() { FStartEditChar = QChar(); }
    // A custom editor control has the focus: the character that opened it reaches it now.
    void CustomEditorActive(QWidget* Control, QChar StartChar);
    // A refused value stays in the custom editor and the cell stays current; the refusal has been shown.
    void RefusalShown() { FLastValidation = true; }
    // Navigation.CursorWalkEditor: Left at the start of an accepted text or Right at its end leaves the editor for
    // the cell beside along the rows, as the advance after Enter goes; with CursorWalkAlwaysEdit that cell's editor
    // opens with the caret where the walk goes on. WalksSideways: the walk is on and neither Shift nor Ctrl held.
    static bool WalksSideways(const TVxStringGrid& Grid, bool ShiftOrCtrl);
    void WalkSideways(bool Forward);
    // A key that ended the edit in the editor moves the grid as it would have there.
    void EndKey(std::uint16_t Key, TShiftState Shift);
    // Tab (Shift+Tab when Backward) that the editor claimed for its validation, the value accepted: the edit ends,
    // and with goTabs the grid moves to the next (previous) cell; without, the Tab goes on from the grid to the
    // control after (before) it, as the dialog's Tab.
    void LeaveByTab(bool Backward);
    // The text editor that stood in the shown cell (Col, Row) has lost the focus.
    void EditorLeftCell(int Col, int Row);
    // The custom editor moved the focus away itself.
    void FocusMovedByEditor();
    QChar StartChar() const { return FStartEditChar; }
    // The character a key types into an editor of this grid: the keypad's decimal key types the locale's decimal
    // separator while ExcelStyleDecimalSeparator is on.
    QChar TypedChar(QChar Key, bool Keypad) const;
    // A picker's value changed; Empty when it holds no date (reported as 0).
    void DateTimeChanged(TDateTime Value, bool Empty);
    TDateTime OriginalDateTime() const { return FOriginalDateTime; }
    // An editor taking the focus: when a press asked for it (MouseActions.CaretPositioning) and the pointer
    // lies inside Edit, the caret goes to the character under the pointer. The request holds for one editor.
    void PlaceCaretAtPointer(QLineEdit* Edit);
    bool StartedByPress() const { return LButFlg; }   // the edit opened from a press that places the caret
    // The open editor's pop-up (a list, a clock, a drop-down) has opened: a press outside it closes it and then
    // reaches what it fell on, as a press does with the pop-up closed: the edit ends as the focus leaving it ends
    // it, before a pressed cell becomes current.
    static void PopupOpened(QWidget& Popup);
    // Whatever pop-up an open editor shows comes to PopupOpened; watched once for the application.
    static void WatchEditorPopups();
    // A combo editor's pick or typed text, from the grid's own combo or a program's own (EditLink, Custom): every
    // combo kind reports here, once per change, with the item its text names (-1 for none). ComboLoaded: the value
    // the combo opened with is no change.
    void ComboChanged(const QComboBox& Combo, int Col, int Row, bool Custom);
    void ComboLoaded(const QComboBox& Combo);

private:
    friend class TVxStringGrid;
    friend struct TVxStringGridPrivate;
    friend class TGridPaintHost;
    TVxStringGrid& G;
    bool FAlwaysValidate = false;
    bool FLookup = false;
    bool FLookupCaseSensitive = false;
    bool FLookupHistory = false;
    QPointer<ZEvuZudedoZadaRudiv> FCellChecker;
    bool FEditMode = false;
    TEditorType FEditControl = TEditorType::edNormal;
    QPointer<QWidget> FEditCtrl;
    std::pair<int, QString> FComboReported;   // the combo's item and text last reported or loaded   // a program's own editor may go while it edits
    QPointer<TEditLink> FEditLink;
    bool FEditing = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;
    bool FValidating = false;
    bool FEditorLeaving = false;   // the text editor is losing the focus: a refusal does not reopen it
    bool FCancelled = false;       // the open editor was left by Escape
    bool FPressRefused = false;    // the press that took the focus from a special editor met a refusal: let go
    bool FEntered = false;
    QString FCellCache;
    int FOldCol = 0;
    int FOldRow = 0;
    QString FOldCellText;
    QString FOldCellTextWide;
    bool FOldModifiedValue = false;
    QString FNewCellText;
    int FComboIdx = -1;
    bool FLastValidation = true;
    bool FEditDisable = false;
    bool FNoAutoAdvance = false;
    bool FBlockKill = false;
    bool FDisableChange = false;
    bool FGridModified = false;
    int FAECol = 0;
    int FAERow = 0;
    int FLastReportedRow = -1;
    // The editors are children of the grid, handed out by its getters: a program may delete one, and the getter
    // makes it again.
    QPointer<TGridCombo> FEditCombo;
    QPointer<TGridCheckBox> FEditCheck;
    QPointer<TGridEditBtn> FEditBtn;
    QPointer<TGridUnitEditBtn> FUnitEditBtn;
    QPointer<TGridButton> FGridButton;
    QPointer<TGridSpin> FSpinEdit;
    QPointer<TGridDatePicker> FDatePicker;
    QPointer<TGridDateTimePicker> FDateTimePicker;
    QPointer<TVxRichEdit> FRichEdit;          // the hidden converter of rich-text cells
    QPointer<TVxRichEdit> FInplaceRichEdit;   // the editor of edRichEdit cells
    TDateTime FOriginalDateTime = 0;   // shown when the date-time editor opened; its Esc puts it back
    // Widgets owned by the grid, each a TDropDownCellEditor, handed out by DropDownEditor().
    std::vector<std::pair<TEditorType, QPointer<QWidget>>> FDropDownEditors;
    bool FNoEditChange = false;   // the editor is being loaded: no OnEditChange; the editor clears it
    QChar FStartEditChar;         // the character that opened the editor, typed into it once it shows
    bool FForwardingKey = false;  // a key the grid got is being handed to its open editor
    bool LButFlg = false;         // set by a press with MouseActions.CaretPositioning
    // A key its field took, a paste, a pick or a step changed the editor since it was filled, and keys did not take
    // it back.
    bool Typed() const;
    friend class TEditInputWatch;
    bool FValueLoaded = false;    // the open editor reported the value it was filled with; false once it has gone
    bool FTouched = false;        // a key its field took, a paste, a pick or a step reached the editor since
    bool FTypedBeforeSettling = false;   // what was judged typed before the editor last corrected its field
    std::unique_ptr<TEditInputWatch> FInputWatch;
    TPoint FLoadedCell;           // the base cell it was filled from, real column
    QString FLoadedValue;         // the value it showed then
    QString FLoadedCellText;      // the text the cell showed then: its range's, where it lies in one
    mutable std::optional<QString> FWrote;   // the last value the edit wrote, through to its cell or at an end
    bool FAbandoned = false;      // the edit is ending without writing: its record goes or moves under it
};
