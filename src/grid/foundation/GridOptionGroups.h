/*
 * Holds a grid's settings as six independent objects, each with getters and setters over a private
 * record F. A QObject cannot be copied, so the values that Assign hands over sit in that plain
 * struct, while fields beside it, handlers and the owner pointer stay with their object. Some
 * setters only store; others also raise an event, a public member that the user of the group
 * attaches. TSyncGrid and TFocusHelper have no events, so a change in them is seen only by reading
 * the getters.
 */
#pragma once
// The grid's settings groups. Each reports its changes through OnChange(Self); Assign copies the settings
// of a group of the same class and notifies nothing.
#include "grid/foundation/GridTypes.h"
#include "platform/Canvas.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// A declaration is enough for the pointers here. Turning the QPointer into a plain pointer needs
// the complete class, so the body of TSyncGrid::Grid() is in the source file.
class TStringGrid;

// A property kept in the group's value record F and only stored when written.
#define VX_STORED_PROPERTY(Type, Name) \
    Type Name() const { return F.Name; } \
    void Set##Name(Type value) { F.Name = value; }

// Look, texts and search rules of a search bar. Setters for what is displayed go through Changed,
// while those that steer the search, such as SearchColumn or AutoSearch, store silently, so
// searching code has to read them afresh for each search.
class TSearchFooter : public QObject {
public:
    // InitDesign fills the captions and hints with their English texts.
    explicit TSearchFooter(bool InitDesign);
    // AutoThemeAdapt, AutoSearch, LastSearch and SearchFixedCells lie outside F and keep the
    // target's own values.
    void Assign(const QObject* Source);

    bool ShowFindPrev() const { return F.ShowFindPrev; }
    // The helper receives the field by reference together with the callback, so one helper serves
    // fields of different types.
    void SetShowFindPrev(bool value) { SetProperty(F.ShowFindPrev, value, [this] { Changed(); }); }
    bool ShowFindNext() const { return F.ShowFindNext; }
    void SetShowFindNext(bool value) { SetProperty(F.ShowFindNext, value, [this] { Changed(); }); }
    QString FindNextCaption() const { return F.FindNextCaption; }
    void SetFindNextCaption(const QString& value) { SetPropertyAlways(F.FindNextCaption, value, [this] { Changed(); }); }
    QString FindPrevCaption() const { return F.FindPrevCaption; }
    void SetFindPrevCaption(const QString& value) { SetPropertyAlways(F.FindPrevCaption, value, [this] { Changed(); }); }
    TColor ColorTo() const { return F.ColorTo; }
    void SetColorTo(TColor value) { SetPropertyAlways(F.ColorTo, value, [this] { Changed(); }); }
    TColor Color() const { return F.Color; }
    void SetColor(TColor value) { SetPropertyAlways(F.Color, value, [this] { Changed(); }); }
    bool Visible() const { return F.Visible; }
    void SetVisible(bool value) { SetProperty(F.Visible, value, [this] { Changed(); }); }
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value) { SetPropertyAlways(FAutoThemeAdapt, value, [this] { Changed(); }); }
    bool ShowClose() const { return F.ShowClose; }
    void SetShowClose(bool value) { SetPropertyAlways(F.ShowClose, value, [this] { Changed(); }); }
    bool ShowHighLight() const { return F.ShowHighLight; }
    void SetShowHighLight(bool value) { SetProperty(F.ShowHighLight, value, [this] { Changed(); }); }
    bool ShowMatchCase() const { return F.ShowMatchCase; }
    void SetShowMatchCase(bool value) { SetProperty(F.ShowMatchCase, value, [this] { Changed(); }); }
    QString MatchCaseCaption() const { return F.MatchCaseCaption; }
    void SetMatchCaseCaption(const QString& value) { SetPropertyAlways(F.MatchCaseCaption, value, [this] { Changed(); }); }
    QString HintClose() const { return F.HintClose; }
    void SetHintClose(const QString& value) { SetPropertyAlways(F.HintClose, value, [this] { Changed(); }); }
    QString HintFindPrev() const { return F.HintFindPrev; }
    void SetHintFindPrev(const QString& value) { SetPropertyAlways(F.HintFindPrev, value, [this] { Changed(); }); }
    QString HintHighlight() const { return F.HintHighlight; }
    void SetHintHighlight(const QString& value) { SetPropertyAlways(F.HintHighlight, value, [this] { Changed(); }); }
    QString HintFindNext() const { return F.HintFindNext; }
    void SetHintFindNext(const QString& value) { SetPropertyAlways(F.HintFindNext, value, [this] { Changed(); }); }
    bool AutoSearch() const { return FAutoSearch; }
    void SetAutoSearch(bool value) { FAutoSearch = value; }
    QString LastSearch() const { return FLastSearch; }
    void SetLastSearch(const QString& value) { FLastSearch = value; }
    // These setters raise no event, so a listener on OnChange does not learn of a new column or
    // search range.
    VX_STORED_PROPERTY(int, SearchColumn)
    VX_STORED_PROPERTY(bool, SearchActiveColumnOnly)
    VX_STORED_PROPERTY(bool, SearchMatchStart)
    bool SearchFixedCells() const { return FSearchFixedCells; }
    void SetSearchFixedCells(bool value) { FSearchFixedCells = value; }
    VX_STORED_PROPERTY(bool, SearchHiddenRows)
    QString HighLightCaption() const { return F.HighLightCaption; }
    void SetHighLightCaption(const QString& value) { SetPropertyAlways(F.HighLightCaption, value, [this] { Changed(); }); }
    VX_STORED_PROPERTY(bool, AlwaysHighLight)
    VX_STORED_PROPERTY(TSearchDirection, SearchDirection)
    const TFont& Font() const { return F.Font; }
    void SetFont(const TFont& value) { SetPropertyAlways(F.Font, value, [this] { Changed(); }); }

    // Called with the group itself as sender. Assign neither copies nor calls it, so code that
    // assigns a footer at run time has to refresh the display itself.
    TNotifyEvent OnChange;

private:
    // Common end of the notifying setters, and the one place where this group raises OnChange.
    void Changed();

    // What Assign copies.
    struct Values {
        bool ShowFindPrev = true;
        bool ShowFindNext = true;
        // The captions and hints have no default here; they are empty until the constructor fills
        // them for InitDesign or a setter is called.
        QString FindNextCaption;
        QString FindPrevCaption;
        TColor ColorTo = clBtnFace;
        TColor Color = clWhite;
        // The bar starts hidden although its buttons and the match-case option start enabled, so
        // setting Visible alone is enough to ask for the full bar.
        bool Visible = false;
        bool ShowClose = true;
        bool ShowHighLight = true;
        bool ShowMatchCase = true;
        QString MatchCaseCaption;
        QString HintClose;
        QString HintFindPrev;
        QString HintHighlight;
        QString HintFindNext;
        int SearchColumn = -1;
        bool SearchActiveColumnOnly = false;
        bool SearchMatchStart = false;
        bool SearchHiddenRows = false;
        QString HighLightCaption;
        bool AlwaysHighLight = false;
        TSearchDirection SearchDirection = TSearchDirection::sdTopBottom;
        // The getter returns a reference to this font. To change it, copy it, alter the copy and
        // pass that to SetFont, so that the change goes through the notifying path.
        TFont Font;
    } F;
    // A new setting belongs in Values if Assign is to carry it to another footer, and down here if
    // it is to stay with its object.
    bool FAutoThemeAdapt = false;
    bool FAutoSearch = true;
    QString FLastSearch;
    bool FSearchFixedCells = false;
};

// Keyboard, clipboard, insertion and cell-advance behaviour. Only AdvanceInsert and
// AdvanceDirection raise OnChange; a change to another setting is noticed when it is next read.
class TNavigation : public QObject {
public:
    // KeepScrollOnSort is outside F and is not copied. The record is copied without going through
    // the setters, so AdvanceAuto and AdvanceOnEnter arrive exactly as the source holds them.
    void Assign(const QObject* Source);

    VX_STORED_PROPERTY(bool, AllowInsertRow)
    VX_STORED_PROPERTY(bool, AllowDeleteRow)
    VX_STORED_PROPERTY(bool, AdvanceOnEnter)
    bool AdvanceInsert() const { return F.AdvanceInsert; }
    // Compares first: writing true twice to a group that holds false notifies once.
    void SetAdvanceInsert(bool value);
    VX_STORED_PROPERTY(bool, AutoGotoWhenSorted)
    VX_STORED_PROPERTY(bool, AutoGotoIncremental)
    VX_STORED_PROPERTY(bool, AutoComboDropSize)
    VX_STORED_PROPERTY(bool, AllowClipboardShortCuts)
    VX_STORED_PROPERTY(bool, AllowRTFClipboard)
    VX_STORED_PROPERTY(bool, AllowSmartClipboard)
    VX_STORED_PROPERTY(bool, AllowClipboardAlways)
    VX_STORED_PROPERTY(bool, AllowClipboardColGrow)
    VX_STORED_PROPERTY(bool, AllowClipboardRowGrow)
    VX_STORED_PROPERTY(TClipboardPasteAction, ClipboardPasteAction)
    VX_STORED_PROPERTY(bool, CopyHTMLTagsToClipboard)
    TAdvanceDirection AdvanceDirection() const { return F.AdvanceDirection; }
    void SetAdvanceDirection(TAdvanceDirection value);
    bool AdvanceAuto() const { return F.AdvanceAuto; }
    // The link works only at the moment of change. After SetAdvanceAuto(true) and
    // SetAdvanceOnEnter(false), AdvanceAuto is still true, and a second SetAdvanceAuto(true) finds
    // no change and returns with AdvanceOnEnter still false.
    void SetAdvanceAuto(bool value);   // switching it on also turns AdvanceOnEnter on
    VX_STORED_PROPERTY(bool, AdvanceAutoEdit)
    VX_STORED_PROPERTY(bool, CursorWalkEditor)
    VX_STORED_PROPERTY(bool, CursorWalkAlwaysEdit)
    VX_STORED_PROPERTY(bool, MoveRowOnSort)
    bool KeepScrollOnSort() const { return FKeepScrollOnSort; }
    void SetKeepScrollOnSort(bool value) { FKeepScrollOnSort = value; }
    VX_STORED_PROPERTY(bool, ImproveMaskSel)
    VX_STORED_PROPERTY(bool, AlwaysEdit)
    VX_STORED_PROPERTY(TInsertPosition, InsertPosition)
    VX_STORED_PROPERTY(bool, LineFeedOnEnter)
    VX_STORED_PROPERTY(THomeEndAction, HomeEndKey)
    VX_STORED_PROPERTY(bool, KeepHorizScroll)
    VX_STORED_PROPERTY(bool, AllowFmtClipboard)
    VX_STORED_PROPERTY(bool, TabToNextAtEnd)
    VX_STORED_PROPERTY(bool, EditSelectAll)
    VX_STORED_PROPERTY(TAdvanceDirection, TabAdvanceDirection)
    VX_STORED_PROPERTY(bool, SkipFixedCells)
    VX_STORED_PROPERTY(bool, SkipDisabledRows)
    VX_STORED_PROPERTY(bool, AllowCtrlEnter)
    VX_STORED_PROPERTY(bool, AppendOnArrowDown)
    VX_STORED_PROPERTY(bool, LeftRightRowSelect)
    VX_STORED_PROPERTY(bool, MoveScrollOnly)
    VX_STORED_PROPERTY(bool, ComboGetUpDown)
    VX_STORED_PROPERTY(bool, AdvanceOnEnterLoop)
    VX_STORED_PROPERTY(TCursorAdvance, CursorAdvance)
    VX_STORED_PROPERTY(bool, AdvanceSkipReadOnlyCells)
    VX_STORED_PROPERTY(bool, CursorMoveRows)

    TNotifyEvent OnChange;

private:
    // What Assign copies.
    struct Values {
        // The class has no constructor of its own, so these initialisers are the only source of
        // defaults; changing one alters each grid that relies on it without setting the property.
        bool AllowInsertRow = false;
        bool AllowDeleteRow = false;
        bool AdvanceOnEnter = false;
        bool AdvanceInsert = false;
        bool AutoGotoWhenSorted = false;
        bool AutoGotoIncremental = false;
        bool AutoComboDropSize = false;
        bool AllowClipboardShortCuts = false;
        bool AllowRTFClipboard = false;
        bool AllowSmartClipboard = false;
        bool AllowClipboardAlways = false;
        bool AllowClipboardColGrow = true;
        bool AllowClipboardRowGrow = true;
        TClipboardPasteAction ClipboardPasteAction = TClipboardPasteAction::paReplace;
        bool CopyHTMLTagsToClipboard = true;
        TAdvanceDirection AdvanceDirection = TAdvanceDirection::adLeftRight;
        bool AdvanceAuto = false;
        bool AdvanceAutoEdit = true;
        bool CursorWalkEditor = false;
        bool CursorWalkAlwaysEdit = true;
        bool MoveRowOnSort = false;
        bool ImproveMaskSel = false;
        bool AlwaysEdit = false;
        TInsertPosition InsertPosition = TInsertPosition::pInsertBefore;
        bool LineFeedOnEnter = false;
        THomeEndAction HomeEndKey = THomeEndAction::heFirstLastColumn;
        bool KeepHorizScroll = false;
        bool AllowFmtClipboard = false;
        bool TabToNextAtEnd = false;
        bool EditSelectAll = true;
        // Independent of AdvanceDirection: neither follows the other, and writing this one raises
        // no event.
        TAdvanceDirection TabAdvanceDirection = TAdvanceDirection::adLeftRight;
        bool SkipFixedCells = true;
        bool SkipDisabledRows = true;
        bool AllowCtrlEnter = true;
        bool AppendOnArrowDown = false;
        bool LeftRightRowSelect = true;
        bool MoveScrollOnly = false;
        bool ComboGetUpDown = true;
        bool AdvanceOnEnterLoop = true;
        TCursorAdvance CursorAdvance = TCursorAdvance::caDefault;
        bool AdvanceSkipReadOnlyCells = true;
        bool CursorMoveRows = false;
    } F;
    bool FKeepScrollOnSort = false;
};

// Mouse selection, sizing, fixed-cell editing and wheel settings. The four events have separate
// jobs: OnChange follows a new wheel action, OnInvalidate a write to HotmailRowSelect, and
// OnDisableEdit the switching on of EditOnDblClickOnly, while OnIsDesigning is a question that the
// handler answers.
class TMouseActions : public QObject {
public:
    // HotmailRowSelect, EditOnDblClickOnly, SizeFixedRow and FixedComboValues stay behind. The
    // flags that HotmailRowSelect switched on do travel, since DisjunctRowSelect and CheckAllCheck
    // are in F, so a copy can have both on while its own HotmailRowSelect is off.
    void Assign(const QObject* Source);

    VX_STORED_PROPERTY(bool, ColSelect)
    VX_STORED_PROPERTY(bool, RowSelect)
    VX_STORED_PROPERTY(bool, AllSelect)
    VX_STORED_PROPERTY(bool, DirectEdit)
    VX_STORED_PROPERTY(bool, DirectComboDrop)
    VX_STORED_PROPERTY(bool, DirectComboClose)
    VX_STORED_PROPERTY(bool, DirectDateClose)
    VX_STORED_PROPERTY(bool, DirectDateDrop)
    // While the owner is being designed only one of the three disjunct selections may be on.
    bool DisjunctRowSelect() const { return F.DisjunctRowSelect; }
    // While designing, with column selection on, writing true here leaves row on and column and
    // cell off. Writing false changes the row flag alone.
    void SetDisjunctRowSelect(bool value);
    bool DisjunctRowSelectDirect() const { return F.DisjunctRowSelect; }
    // Writes the same field as SetDisjunctRowSelect but does not ask OnIsDesigning, so the column
    // and cell selections are left as they are.
    void SetDisjunctRowSelectDirect(bool value) { F.DisjunctRowSelect = value; }
    bool DisjunctColSelect() const { return F.DisjunctColSelect; }
    void SetDisjunctColSelect(bool value);
    VX_STORED_PROPERTY(bool, AllColumnSize)
    VX_STORED_PROPERTY(bool, AllRowSize)
    VX_STORED_PROPERTY(bool, CaretPositioning)
    VX_STORED_PROPERTY(bool, SizeFixedCol)
    bool SizeFixedRow() const { return FSizeFixedRow; }
    void SetSizeFixedRow(bool value) { FSizeFixedRow = value; }
    bool DisjunctCellSelect() const { return F.DisjunctCellSelect; }
    void SetDisjunctCellSelect(bool value);
    VX_STORED_PROPERTY(TGridFixedCellEdit, FixedRowsEdit)
    VX_STORED_PROPERTY(TGridFixedCellEdit, FixedColsEdit)
    VX_STORED_PROPERTY(TGridFixedCellEditor, FixedRowsEditor)
    VX_STORED_PROPERTY(TGridFixedCellEditor, FixedColsEditor)
    bool HotmailRowSelect() const { return FHotmailRowSelect; }
    // Turning it on also turns on DisjunctRowSelect and CheckAllCheck. OnInvalidate is raised on
    // each call, even for an unchanged value, so a handler that writes this property would call
    // itself again without end.
    void SetHotmailRowSelect(bool value);
    VX_STORED_PROPERTY(bool, RangeSelectAndEdit)
    VX_STORED_PROPERTY(bool, NoAutoRangeScroll)
    VX_STORED_PROPERTY(bool, PreciseCheckBoxCheck)
    VX_STORED_PROPERTY(bool, PreciseNodeClick)
    VX_STORED_PROPERTY(bool, CheckAllCheck)
    VX_STORED_PROPERTY(bool, NodeAllExpandContract)
    VX_STORED_PROPERTY(bool, MoveRowOnNodeClick)
    VX_STORED_PROPERTY(bool, RowSelectPersistent)
    VX_STORED_PROPERTY(bool, SelectOnRightClick)
    VX_STORED_PROPERTY(bool, NoScrollOnPartialRow)
    VX_STORED_PROPERTY(int, WheelIncrement)
    TWheelAction WheelAction() const { return F.WheelAction; }
    void SetWheelAction(TWheelAction value);
    VX_STORED_PROPERTY(bool, AutoSizeColOnDblClick)
    bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
    // Each write of true raises OnDisableEdit, even if the option was already on. Writing false
    // raises nothing, so no listener hears that the restriction has been lifted.
    void SetEditOnDblClickOnly(bool value);
    VX_STORED_PROPERTY(bool, DisjunctRowSelectNoCtrl)
    const QStringList& FixedComboValues() const { return FFixedComboValues; }
    void SetFixedComboValues(const QStringList& value) { FFixedComboValues = value; }

    TNotifyEvent OnChange;
    TNotifyEvent OnInvalidate;
    TNotifyEvent OnDisableEdit;
    // The bool it receives is preset to false, so a handler that leaves it alone answers that the
    // owner is not being designed.
    TIsDesigningEvent OnIsDesigning;

private:
    bool IsDesigning();
    // Shared by the setters so that the test for an unset handler is written once for the three
    // notify events.
    void Fire(const TNotifyEvent& event) { if (event) event(this); }

    // What Assign copies.
    struct Values {
        bool ColSelect = false;
        bool RowSelect = false;
        bool AllSelect = false;
        bool DirectEdit = false;
        bool DirectComboDrop = false;
        bool DirectComboClose = false;
        bool DirectDateClose = false;
        bool DirectDateDrop = false;
        bool DisjunctRowSelect = false;
        bool DisjunctColSelect = false;
        bool AllColumnSize = false;
        bool AllRowSize = false;
        bool CaretPositioning = false;
        bool SizeFixedCol = false;
        bool DisjunctCellSelect = false;
        TGridFixedCellEdit FixedRowsEdit = TGridFixedCellEdit::fceNone;
        TGridFixedCellEdit FixedColsEdit = TGridFixedCellEdit::fceNone;
        TGridFixedCellEditor FixedRowsEditor = TGridFixedCellEditor::fceEdit;
        TGridFixedCellEditor FixedColsEditor = TGridFixedCellEditor::fceEdit;
        bool RangeSelectAndEdit = false;
        bool NoAutoRangeScroll = false;
        bool PreciseCheckBoxCheck = false;
        bool PreciseNodeClick = true;
        bool CheckAllCheck = false;
        bool NodeAllExpandContract = false;
        bool MoveRowOnNodeClick = false;
        bool RowSelectPersistent = false;
        bool SelectOnRightClick = false;
        bool NoScrollOnPartialRow = false;
        int WheelIncrement = 0;
        TWheelAction WheelAction = TWheelAction::waMoveSelection;
        bool AutoSizeColOnDblClick = true;
        bool DisjunctRowSelectNoCtrl = false;
    } F;
    // Its column counterpart SizeFixedCol is in Values and is copied by Assign; this one is not.
    bool FSizeFixedRow = false;
    bool FHotmailRowSelect = false;
    bool FEditOnDblClickOnly = false;
    // The getter returns a reference to this list, so a caller holding it sees later writes and
    // must not use it after the group is gone. Copy the list to keep a snapshot.
    QStringList FFixedComboValues;
};

// Names one partner grid and the movements to share with it. The group only stores this choice and
// synchronises nothing itself, so a change acts from the next time the flags are read.
class TSyncGrid : public QObject {
public:
    // The owner is kept as a plain pointer that SetGrid compares with and never dereferences; the
    // group neither owns it nor notices its destruction.
    explicit TSyncGrid(TStringGrid* AOwner) : FOwner(AOwner) {}
    void Assign(const QObject* Source);

    VX_STORED_PROPERTY(bool, ScrollHorizontal)
    TStringGrid* Grid() const;
    // A refused value leaves the previous partner in place without any sign to the caller; compare
    // Grid() afterwards where that matters.
    void SetGrid(TStringGrid* value);   // never the owner itself
    VX_STORED_PROPERTY(bool, ScrollVertical)
    VX_STORED_PROPERTY(bool, SelectionRow)
    VX_STORED_PROPERTY(bool, SelectionColumn)
    VX_STORED_PROPERTY(bool, MoveRow)
    VX_STORED_PROPERTY(bool, MoveColumn)

private:
    // Kept outside Values on purpose of the check in SetGrid: if Assign copied it, the group would
    // guard against the other group's owner and could accept its own grid.
    TStringGrid* FOwner;
    struct Values {
        bool ScrollHorizontal = false;
        // A QPointer becomes null when its object is destroyed, so Grid() can return null after a
        // link was made, and callers have to test the result each time.
        QPointer<TStringGrid> Grid;   // another grid, forgotten when it goes
        bool ScrollVertical = false;
        bool SelectionRow = false;
        bool SelectionColumn = false;
        bool MoveRow = false;
        bool MoveColumn = false;
    } F;
};

// A primary and a secondary band, each with a length and a colour. Active gates the notifications:
// lengths and colours written while it is off are kept silently, and the event raised on switching
// it on then covers them together.
class TBands : public QObject {
public:
    // Active is copied like the rest, so a target can become active without its OnChange being
    // raised.
    void Assign(const QObject* Source);

    VX_STORED_PROPERTY(bool, Print)
    bool Active() const { return F.Active; }
    // Notifies on switching off as well as on, so a listener can also remove the bands.
    void SetActive(bool value);
    // Primary 3 and secondary 2 give 5; the defaults give 2. No range is checked here, and two
    // lengths of 0 give 0, so code that divides by the total has to test it first.
    int TotalLength() const { return F.PrimaryLength + F.SecondaryLength; }
    int SecondaryLength() const { return F.SecondaryLength; }
    void SetSecondaryLength(int value) { SetWhileActive(F.SecondaryLength, value); }
    int PrimaryLength() const { return F.PrimaryLength; }
    void SetPrimaryLength(int value) { SetWhileActive(F.PrimaryLength, value); }
    TColor SecondaryColor() const { return F.SecondaryColor; }
    void SetSecondaryColor(TColor value) { SetWhileActive(F.SecondaryColor, value); }
    TColor PrimaryColor() const { return F.PrimaryColor; }
    void SetPrimaryColor(TColor value) { SetWhileActive(F.PrimaryColor, value); }

    TNotifyEvent OnChange;

private:
    // T is deduced from both arguments, so a setter whose parameter type differs from its field
    // fails to compile instead of converting silently.
    template <typename T>
    void SetWhileActive(T& field, T value)
    {
        SetProperty(field, value, [this] {
            // Only this is captured, so Active is read when the callback runs and not when the
            // lambda is made. The test limits the event, not the storing.
            if (F.Active && OnChange)
                OnChange(this);
        });
    }

    struct Values {
        bool Print = false;
        bool Active = false;
        int SecondaryLength = 1;
        int PrimaryLength = 1;
        TColor SecondaryColor = clWindow;
        TColor PrimaryColor = clInfoBk;
    } F;
};

// A single switch in the same form as the larger groups, with a record and an Assign. Switching it
// raises no event.
class TFocusHelper : public QObject {
public:
    void Assign(const QObject* Source);
    VX_STORED_PROPERTY(bool, Enabled)

private:
    struct Values {
        bool Enabled = false;
    } F;
};

#undef VX_STORED_PROPERTY
