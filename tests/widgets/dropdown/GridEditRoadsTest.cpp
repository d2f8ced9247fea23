// Every way an edit ends, generated: editor kind x the key, click or wheel that ends or leaves it x what was typed
// (with a validation handler and without) x goTabs, keys sent as a keyboard sends them. One rule gives every
// outcome: the cell holds what was typed, validated as written, or its old value when nothing was typed or the edit
// was refused or cancelled; no other cell changes; the edit has ended or is still visibly open in its own cell,
// never edit mode without an editor; the focus is where a dialog's Tab or a spreadsheet's key puts it.
#include "GridDropDownFixture.h"
#include "grid/model/GridText.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QLineEdit>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>
#include <cstring>
#include <iostream>
#include <tuple>
#include <memory>

namespace {

// An editor kind, the cell it opens on, the keys typed into it after F2 (over the selected text where F2 selects
// it), the text pasted there instead (null for the list, which takes no paste) and what its end writes of
// either; Keeps names the ending keys the kind keeps for itself (the date's arrows and Ctrl+Down step its field,
// the date-time picker's page keys too, the spin's arrows and page keys its value, the closed list's arrows, page
// keys and Ctrl+Down its item, the edit with a button Ctrl+Down as a line edit does; Ctrl+Left and Ctrl+Right step
// a date's field, a word in every other field, but for the text editor and the closed list, which let them go to
// the grid).
constexpr const char* kOpenKeeps = "udpcwalr";
struct TKind {
    const char* Name;
    TEditorType Kind;
    const char* Cell;
    const char* Typed;
    const char* Pasted;
    const char* Written;
    // 'u' Up, 'd' Down, 'p' Page Down, 'c' Ctrl+Down, 'a' Alt+Down (opens its pop-up), 'l' Ctrl+Left,
    // 'r' Ctrl+Right
    const char* Keeps;
    // DirectComboDrop opens its list or pop-up with the editor: while it is open the arrows, the page keys and the
    // wheel are its own, moving its highlight (Enter then takes that pick), and write nothing; the memo's Enter is
    // its new line. A click outside it (a page's tab too) closes it and reaches what it fell on, as with it closed.
    bool Drops = false;
    const char* OpenKeeps = kOpenKeeps;
    // The characters the editor takes as typed; null for all. Ctrl+V arrives as the character 22 first.
    const char* Takes = nullptr;
};
const TKind kKinds[] = {
    {"text", TEditorType::edNormal, "old", "x", "x", "oldx", ""},
    {"combo edit", TEditorType::edComboEdit, "Apple", "x", "x", "Applex", "alr", true},
    {"combo list", TEditorType::edComboList, "Apple", "b", nullptr, "Banana", "udpca", true},
    {"spin", TEditorType::edSpinEdit, "3", "5", "5", "5", "udpclr", false, kOpenKeeps, "0123456789-\x16"},
    {"edit button", TEditorType::edEditBtn, "old", "x", "x", "x", "clr"},
    {"date", TEditorType::edDateEdit, "2 Jan 2020", "15", "15", "15 Jan 2020", "udcalr"},
    {"time", TEditorType::edTimePickerDropDown, "10:15:30", "235959", "23:59:59", "23:59:59", "alr", true},
    {"multi-column", TEditorType::edGridDropDown, "Zed", "b", "Banana", "Banana", "alr", true},
    {"grid list", TEditorType::edVxGridDropDown, "Zed", "b", "Banana", "Banana", "alr", true},
    // Ended here with nothing typed only: each end must leave the cell's text as it was.
    {"float spin", TEditorType::edFloatSpinEdit, "1.5", nullptr, nullptr, nullptr, "udpclr"},
    {"time spin", TEditorType::edTimeSpinEdit, "10:15:30", nullptr, nullptr, nullptr, "udpclr"},
    {"memo", TEditorType::edMemoDropDown, "memo", nullptr, nullptr, nullptr, "alr", true, "udpcwanlr"},
    {"track bar", TEditorType::edTrackbarDropDown, "3", nullptr, nullptr, nullptr, "alr", true},
    {"calculator", TEditorType::edCalculatorDropDown, "12", nullptr, nullptr, nullptr, "alr", true},
    {"detail", TEditorType::edDetailDropDown, "Axe", nullptr, nullptr, nullptr, "alr", true},
    {"colour", TEditorType::edColorPickerDropDown, "red", nullptr, nullptr, nullptr, "alr", true},
    {"image", TEditorType::edImagePickerDropDown, "1", nullptr, nullptr, nullptr, "alr", true},
    {"unit", TEditorType::edUnitEditBtn, "5 cm", nullptr, nullptr, nullptr, "lr"},
    {"date-time", TEditorType::edDateTimeEdit, "15 Jun 2023 14:25:36", nullptr, nullptr, nullptr, "udpcalr"},
    // Its page keys move the caret; its text is written as the rich text it makes, so only nothing typed is named.
    {"rich", TEditorType::edRichEdit, R"({\rtf1 {\b old}})", nullptr, nullptr, nullptr, "plr"},
};

enum class TEnd {
    Enter, Escape, Tab, ShiftTab, Up, Down, PageDown, CtrlDown, ClickCell, ClickOutside, Wheel, AltDown, AltUp,
    PageHidden, WindowHidden, OtherWindow, ScrollArrow, CtrlLeft, CtrlRight, Separator, UpOff, DownOff
};
const char* const kEndNames[] = {"Enter",     "Escape",    "Tab",   "Shift+Tab",  "Up",
                                 "Down",      "Page Down", "Ctrl+Down", "click on another cell", "click outside",
                                 "wheel",     "Alt+Down",  "Alt+Up", "its page switched away and back",
                                 "its window hidden and shown", "another window activated and back",
                                 "a click on the scroll bar's arrow", "Ctrl+Left", "Ctrl+Right",
                                 "the date's separator typed", "Up with ComboGetUpDown off",
                                 "Down with ComboGetUpDown off"};
// What an end is for the Keeps of a kind: Alt+Down opens the pop-up of a kind that has one and is Down for the
// others; Alt+Up is Up; ComboGetUpDown reaches no key but the closed combo's plain Up and Down.
const char kEndKeep[] = {'n', 0, 0, 0, 'u', 'd', 'p', 'c', 'k', 'k', 'w', 'a', 'u', 'k', 0, 0, 0, 'l', 'r', 0, 'u', 'd'};
static_assert(std::size(kEndNames) == std::size(kEndKeep));

// A paste by Ctrl+V or by Shift+Insert, which reaches the editor's paste without a character. With no validation
// handler set, nothing typed and a value typed end as with a handler that accepts.
enum class TTyped {
    Nothing, Accepted, Refused, PastedAccepted, PastedRefused, InsertedAccepted, InsertedRefused,
    NothingUnvalidated, Unvalidated
};
const char* const kTypedNames[] = {"nothing typed",
                                   "typed, accepted",
                                   "typed, refused",
                                   "pasted by Ctrl+V, accepted",
                                   "pasted by Ctrl+V, refused",
                                   "pasted by Shift+Insert, accepted",
                                   "pasted by Shift+Insert, refused",
                                   "nothing typed, no validation handler",
                                   "typed, no validation handler"};
bool Validated(TTyped Typed) { return Typed != TTyped::NothingUnvalidated && Typed != TTyped::Unvalidated; }
// What was done, as the rule reads it.
TTyped AsValidated(TTyped Typed)
{
    return Typed == TTyped::NothingUnvalidated ? TTyped::Nothing
           : Typed == TTyped::Unvalidated      ? TTyped::Accepted
                                               : Typed;
}
bool ByCtrlV(TTyped Typed) { return Typed == TTyped::PastedAccepted || Typed == TTyped::PastedRefused; }
bool Pasted(TTyped Typed)
{
    return ByCtrlV(Typed) || Typed == TTyped::InsertedAccepted || Typed == TTyped::InsertedRefused;
}
bool Accepted(TTyped Typed)
{
    return Typed == TTyped::Accepted || Typed == TTyped::PastedAccepted || Typed == TTyped::InsertedAccepted;
}
bool Refused(TTyped Typed)
{
    return Typed == TTyped::Refused || Typed == TTyped::PastedRefused || Typed == TTyped::InsertedRefused;
}
// A paste shortcut the editor refuses as a character is nothing typed.
bool Entered(const TKind& k, TTyped Typed)
{
    return Typed != TTyped::Nothing && !(ByCtrlV(Typed) && k.Takes && !std::strchr(k.Takes, '\x16'));
}

// What the edited cell holds before F2 when nothing is typed: besides the kind's own value, mini-HTML (shown
// without its tags), a text that is no value of the kind, a value no list item has, and nothing. Each must come
// back byte for byte.
const char* const kUntouchedCells[] = {nullptr, "<b>x</b> y", "abc", "Zed", ""};

// Rows enough for a vertical scroll bar.
// The other cell lies above the edited one, where the pop-ups that open below it do not reach.
constexpr int kEditRow = 2, kOtherRow = 1, kRows = 30;

QString Local(const char* Text)
{
    return QString::fromLatin1(Text).replace(u':', TimeSeparatorChar());
}

// The separator after the date's first field, as the short date writes it.
char DateFieldSeparator()
{
    for (const QChar ch : ShortDateFormatText())
        if (!ch.isLetter())
            return char(ch.toLatin1());
    return '/';
}

// The rule: what the cell holds, whether the edit is still open in its cell, and the control with the focus.
struct TOutcome {
    QString Cell;
    bool Open;
    const char* Focus;   // "grid", "before" or "after"; null where the road does not decide it
};
// InPopup: the click fell on the open pop-up (a list opens over its combo, where the cell clicked may lie), which
// takes it as its own.
TOutcome Expected(const TKind& k, const QString& old, TEnd End, TTyped Typed, bool GoTabs, bool Direct, bool InPopup)
{
    const bool open = Direct && k.Drops;
    const char* keeps = open ? k.OpenKeeps : k.Keeps;
    if (End == TEnd::Escape)
        return {old, false, "grid"};
    // Nothing entered, nothing validated: a handler's refusal has nothing to refuse.
    if (!Entered(k, Typed))
        Typed = TTyped::Nothing;
    const bool text = k.Kind == TEditorType::edNormal;
    const QString entered = Typed == TTyped::Nothing ? old : Local(k.Written);
    // While the edit is open and no end was tried, the cell holds what the editor wrote through to it: the text
    // editor what it shows as it changes (the toolkit grid's own editor, whose Escape puts the cell's text back),
    // the edit with a button a paste. A refused end puts the old value back.
    const bool through = (text && Typed != TTyped::Nothing) || (k.Kind == TEditorType::edEditBtn && Pasted(Typed));
    const QString shown = through ? entered : old;
    // The open memo takes Enter as its new line and a character as typed, at its caret before the text it shows
    // (the cell's without tags); its text is the edit text, which the cell follows.
    if (open && k.Kind == TEditorType::edMemoDropDown && (End == TEnd::Separator || kEndKeep[int(End)] == 'n')) {
        const QString plain = QString(old).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        const QString key = End == TEnd::Separator ? QString(QLatin1Char(DateFieldSeparator())) : QStringLiteral("\r\n");
        return {key + plain, true, "grid"};
    }
    // Nothing ends the edit: no control of the window took the focus, which comes back to the editor with the
    // activation; a character typed (the text editor shows a cell's text without its tags); a click on the scroll
    // bar, which takes no focus (an open pop-up closes, and the bar scrolls).
    if (End == TEnd::OtherWindow || End == TEnd::Separator || End == TEnd::ScrollArrow || InPopup) {
        if (!text || End != TEnd::Separator)
            return {shown, true, "grid"};
        const QString typed = through ? shown : QString(old).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return {typed + QLatin1Char(DateFieldSeparator()), true, "grid"};
    }
    char key = kEndKeep[int(End)];
    if (key == 'a' && !std::strchr(keeps, 'a'))
        key = 'd';
    const bool combo = k.Kind == TEditorType::edComboEdit || k.Kind == TEditorType::edComboList;
    if ((End == TEnd::UpOff || End == TEnd::DownOff) && combo && !open)
        key = 0;
    if (key && std::strchr(keeps, key))
        return {shown, true, "grid"};
    // Hidden, the grid ends the edit as the focus leaving ends it (a refusal then keeps the old value); the focus
    // is where the page or the window puts it back.
    // The open drop-down list's letters only highlight a row, which Enter or Tab takes: the window hidden takes none.
    if (End == TEnd::PageHidden || End == TEnd::WindowHidden) {
        const bool highlighted = Direct && k.Kind == TEditorType::edComboList;
        return {Accepted(Typed) && !highlighted ? entered : old, false, nullptr};
    }
    if (End == TEnd::ClickOutside)
        return {Accepted(Typed) ? entered : old, false, "after"};
    if (Refused(Typed))
        return {old, true, "grid"};
    const QString value = Accepted(Typed) ? entered : old;
    if (End == TEnd::Tab || End == TEnd::ShiftTab)
        return {value, false, GoTabs ? "grid" : End == TEnd::Tab ? "after" : "before"};
    return {value, false, "grid"};
}

// The dialog of the drop-down tests with a button before the grid and a column per kind of kKinds.
struct RoadDialog : PagedDropDownGrid {
    RoadDialog()
    {
        g->SetColCount(int(std::size(kKinds)) + 1);
        g->SetRowCount(kRows);
        FillLists();
        const auto lists = g->OnGetEditorProp;
        g->OnGetEditorProp = [this, lists](QObject* Sender, int ACol, int ARow, QObject* Editor) {
            lists(Sender, ACol, ARow, Editor);
            g->ClearComboString();
            for (const char* s : {"Apple", "Banana", "Cherry"})
                g->AddComboString(QString::fromLatin1(s));
        };
        g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol >= 1 && ACol <= int(std::size(kKinds)))
                e = kKinds[ACol - 1].Kind;
        };
        for (int c = 1; c < g->ColCount(); ++c)
            for (int r = 1; r < kRows; ++r)
                g->SetCells(c, r, Local(kKinds[c - 1].Cell));
    }
    QWidget* Editor() const
    {
        if (g->EditCtrl() && g->EditCtrl()->isVisible())
            return g->EditCtrl();
        // The date-time editor is no EditCtrl.
        for (QWidget* w : g->findChildren<QWidget*>())
            if (w->inherits("TGridDateTimePicker") && w->isVisible())
                return w;
        return g->InplaceEditor() && g->InplaceEditor()->isVisible() ? g->InplaceEditor() : nullptr;
    }
    QString FocusName() const
    {
        if (Focused() == before)
            return QStringLiteral("before");
        if (Focused() == after)
            return QStringLiteral("after");
        // The editor's own pop-up is a window of its own, parented into the grid.
        for (const QWidget* w = Focused(); w; w = w->parentWidget())
            if (w == g)
                return QStringLiteral("grid");
        return QStringLiteral("elsewhere");
    }
    void ClickCell(int Col, int Row) { ClickOn(g->viewport(), g->CellRect(Col, Row).toQRect().center()); }
    // One notch towards the user, delivered as the window system delivers it: to an open pop-up when one is open
    // (whatever lies under the pointer), else to the widget under the pointer.
    void WheelOver(QPoint InViewport)
    {
        const QPoint global = g->viewport()->mapToGlobal(InViewport);
        QWidget* root = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : g->viewport();
        QWidget* under = root->childAt(root->mapFromGlobal(global));
        QWidget* target = under ? under : root;
        const QPointF at = target->mapFromGlobal(QPointF(global));
        QWheelEvent wheel(at, QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    bool clickInPopup = false;   // the last click fell on the open pop-up
    void ClickOn(QWidget* w, QPoint At)
    {
        const QWidget* popup = QApplication::activePopupWidget();
        clickInPopup = popup && popup->geometry().contains(w->mapToGlobal(At));
        PagedDropDownGrid::ClickOn(w, At);
    }
    void End(TEnd e, int Col)
    {
        switch (e) {
        case TEnd::Enter: Press(Qt::Key_Return); break;
        case TEnd::Escape: Press(Qt::Key_Escape); break;
        case TEnd::Tab: Press(Qt::Key_Tab); break;
        case TEnd::ShiftTab: Press(Qt::Key_Backtab, Qt::ShiftModifier); break;
        case TEnd::Up: Press(Qt::Key_Up); break;
        case TEnd::Down: Press(Qt::Key_Down); break;
        case TEnd::PageDown: Press(Qt::Key_PageDown); break;
        case TEnd::CtrlDown: Press(Qt::Key_Down, Qt::ControlModifier); break;
        case TEnd::ClickCell: ClickCell(Col, kOtherRow); break;
        case TEnd::ClickOutside: ClickOn(after, after->rect().center()); break;
        case TEnd::Wheel: WheelOver(g->CellRect(Col, kOtherRow).toQRect().center()); break;
        case TEnd::AltDown: Press(Qt::Key_Down, Qt::AltModifier); break;
        case TEnd::AltUp: Press(Qt::Key_Up, Qt::AltModifier); break;
        case TEnd::PageHidden: SwitchPageAwayAndBack(); break;
        case TEnd::WindowHidden:
            dialog.hide();
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            break;
        case TEnd::ScrollArrow: {
            // The arrow at the bar's far end; the grid scrolls a row, an open pop-up closing on the way, unless the
            // pop-up lies over the arrow and takes the press itself.
            QScrollBar* bar = g->verticalScrollBar();
            const int top = g->TopRow();
            const QPoint arrow(bar->width() / 2, bar->height() - bar->width() / 2);
            ClickOn(bar, arrow);
            if (clickInPopup)
                EXPECT_EQ(g->TopRow(), top);
            else
                EXPECT_TRUE(QTest::qWaitFor([&] { return g->TopRow() == top + 1; }, 5000)) << "the arrow scrolled a row";
            break;
        }
        case TEnd::CtrlLeft: Press(Qt::Key_Left, Qt::ControlModifier); break;
        case TEnd::CtrlRight: Press(Qt::Key_Right, Qt::ControlModifier); break;
        case TEnd::Separator: QTest::keyClick(dialog.windowHandle(), DateFieldSeparator()); break;
        case TEnd::UpOff: Press(Qt::Key_Up); break;
        case TEnd::DownOff: Press(Qt::Key_Down); break;
        case TEnd::OtherWindow: {
            QWidget other;
            other.resize(200, 100);
            other.show();
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(other.windowHandle()));
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.windowHandle()));
            break;
        }
        }
    }
};

bool IsDate(const TKind& k)
{
    return k.Kind == TEditorType::edDateEdit || k.Kind == TEditorType::edDateTimeEdit;
}

// Left out: the rich text's arrows, and its Tab with goTabs, go on into the next cell's editor instead of ending
// the edit there.
bool LeftOut(const TKind& k, TEnd End, bool GoTabs)
{
    // The text editor stands in the first column, where Ctrl+Left has no cell to move to.
    if (k.Kind == TEditorType::edNormal && End == TEnd::CtrlLeft)
        return true;
    if (k.Kind == TEditorType::edRichEdit)
        return End == TEnd::Up || End == TEnd::Down || End == TEnd::AltUp || End == TEnd::AltDown ||
               End == TEnd::UpOff || End == TEnd::DownOff ||
               (GoTabs && (End == TEnd::Tab || End == TEnd::ShiftTab));
    return false;
}

// The ends that hand the focus or the activation to another control or window: the roads to run again under a
// window manager.
bool MovesFocus(TEnd End)
{
    return End == TEnd::Tab || End == TEnd::ShiftTab || End == TEnd::ClickOutside || End == TEnd::PageHidden ||
           End == TEnd::WindowHidden || End == TEnd::OtherWindow || End == TEnd::ScrollArrow;
}

// One road: the kind (its column), the end, what was done, and the options.
struct TRoad {
    int Col;
    TEnd End;
    TTyped Typed;
    const char* Untouched;   // the cell's text when nothing is typed, null for the kind's own value
    bool Direct;
    bool GoTabs;
};

// Every road of the cross product.
std::vector<TRoad> AllRoads()
{
    std::vector<TRoad> roads;
    for (const bool direct : {false, true})
        for (const bool goTabs : {false, true})
            for (int c = 1; c <= int(std::size(kKinds)); ++c)
                for (int end = 0; end < int(std::size(kEndNames)); ++end)
                    for (int typedValue = 0; typedValue < int(std::size(kTypedNames)); ++typedValue)
                        for (const char* untouched : kUntouchedCells) {
                            const TKind& k = kKinds[c - 1];
                            const TTyped typed = TTyped(typedValue);
                            if (untouched && (typed != TTyped::Nothing || !std::strcmp(untouched, k.Cell)))
                                continue;
                            if ((AsValidated(typed) != TTyped::Nothing && !k.Typed) || (Pasted(typed) && !k.Pasted) ||
                                LeftOut(k, TEnd(end), goTabs))
                                continue;
                            roads.push_back({c, TEnd(end), typed, untouched, direct, goTabs});
                        }
    return roads;
}

// A road's value on each of its axes: kind, end, what was done, the untouched cell's text (its index), DirectComboDrop
// and goTabs; and every pair of them, named (axis, value, axis, value).
using TPair = std::array<int, 4>;
std::array<int, 6> AxisValues(const TRoad& r)
{
    int untouched = 0;
    for (int i = 1; i < int(std::size(kUntouchedCells)); ++i)
        if (r.Untouched && !std::strcmp(r.Untouched, kUntouchedCells[i]))
            untouched = i;
    return {r.Col, int(r.End), int(r.Typed), untouched, r.Direct, r.GoTabs};
}
std::vector<TPair> PairsOf(const TRoad& r)
{
    const std::array<int, 6> v = AxisValues(r);
    std::vector<TPair> pairs;
    for (int a = 0; a < int(v.size()); ++a)
        for (int b = a + 1; b < int(v.size()); ++b)
            pairs.push_back({a, v[std::size_t(a)], b, v[std::size_t(b)]});
    return pairs;
}

// The part CI runs: every (kind, end) pair twice, once with DirectComboDrop on and once off, what was done and
// goTabs turning through all their values from pair to pair; then, one at a time, the road that meets the most
// pairs of axis values the part has not met yet, until it meets every pair the whole product holds.
std::vector<TRoad> CoveringRoads(const std::vector<TRoad>& All)
{
    std::vector<TRoad> part;
    int turn = 0;
    for (int c = 1; c <= int(std::size(kKinds)); ++c)
        for (int end = 0; end < int(std::size(kEndNames)); ++end)
            for (const bool direct : {false, true}) {
                const TKind& k = kKinds[c - 1];
                if (LeftOut(k, TEnd(end), false) && LeftOut(k, TEnd(end), true))
                    continue;
                // goTabs as the turn has it, unless the pair is left out with it.
                const bool goTabs = LeftOut(k, TEnd(end), turn % 2 == 1) ? turn % 2 == 0 : turn % 2 == 1;
                std::vector<TRoad> pair;
                // The roads without a validation handler join through the pairs below.
                for (const TRoad& r : All)
                    if (r.Col == c && r.End == TEnd(end) && r.Direct == direct && r.GoTabs == goTabs &&
                        Validated(r.Typed))
                        pair.push_back(r);
                part.push_back(pair[std::size_t(turn / 2) % pair.size()]);
                ++turn;
            }
    std::set<TPair> missing;
    for (const TRoad& r : All)
        for (const TPair& p : PairsOf(r))
            missing.insert(p);
    for (const TRoad& r : part)
        for (const TPair& p : PairsOf(r))
            missing.erase(p);
    while (!missing.empty()) {
        const TRoad* best = nullptr;
        std::size_t most = 0;
        for (const TRoad& r : All) {
            std::size_t meets = 0;
            for (const TPair& p : PairsOf(r))
                meets += missing.count(p);
            if (meets > most) {
                most = meets;
                best = &r;
            }
        }
        for (const TPair& p : PairsOf(*best))
            missing.erase(p);
        part.push_back(*best);
    }
    return part;
}

} // namespace

TEST(GridEditRoads, TheCoveringPartMeetsEveryValueAndEveryPair)
{
    const std::vector<TRoad> all = AllRoads();
    const std::vector<TRoad> part = CoveringRoads(all);
    std::set<TPair> met;
    std::array<std::set<int>, 6> values;
    for (const TRoad& r : part) {
        for (const TPair& p : PairsOf(r))
            met.insert(p);
        const std::array<int, 6> v = AxisValues(r);
        for (std::size_t a = 0; a < v.size(); ++a)
            values[a].insert(v[a]);
    }
    // Every value of every axis, as the tables name them.
    std::size_t left = 0;
    for (const TKind& k : kKinds)
        for (int end = 0; end < int(std::size(kEndNames)); ++end)
            left += LeftOut(k, TEnd(end), false) && LeftOut(k, TEnd(end), true);
    std::size_t kindEnds = 0;
    for (const TPair& p : met)
        kindEnds += p[0] == 0 && p[2] == 1;
    EXPECT_EQ(kindEnds, std::size(kKinds) * std::size(kEndNames) - left);
    EXPECT_EQ(values[0].size(), std::size(kKinds));
    EXPECT_EQ(values[1].size(), std::size(kEndNames));
    EXPECT_EQ(values[2].size(), std::size(kTypedNames));
    EXPECT_EQ(values[3].size(), std::size(kUntouchedCells));
    EXPECT_EQ(values[4].size(), 2u);
    EXPECT_EQ(values[5].size(), 2u);
    // Every pair of values that meets in the whole product meets in the part.
    for (const TRoad& r : all)
        for (const TPair& p : PairsOf(r))
            ASSERT_TRUE(met.count(p)) << "axes " << p[0] << " = " << p[1] << " and " << p[2] << " = " << p[3];
    RecordProperty("part", int(part.size()));
}

// VX_ROADS=all runs the whole cross product; CI runs the covering part. VX_ROADS_KIND names one kind, and
// VX_ROADS_FOCUS keeps the roads that move the focus or the activation.
TEST(GridEditRoads, EveryEndOfEveryEditorFollowsOneRule)
{
    const std::vector<TRoad> all = AllRoads();
    const char* which = std::getenv("VX_ROADS");
    const std::vector<TRoad> roads = which && !std::strcmp(which, "all") ? all : CoveringRoads(all);
    const char* only = std::getenv("VX_ROADS_KIND");   // one kind's roads, for a local look
    const bool focusOnly = std::getenv("VX_ROADS_FOCUS") != nullptr;
    int ran = 0;
    for (const TRoad& road : roads) {
        const int c = road.Col;
        const TKind& k = kKinds[c - 1];
        if ((only && std::strcmp(only, k.Name)) || (focusOnly && !MovesFocus(road.End)))
            continue;
        const TEnd e = road.End;
        const TTyped typed = AsValidated(road.Typed);
        const bool direct = road.Direct, goTabs = road.GoTabs;
        const QString old = Local(road.Untouched ? road.Untouched : k.Cell);
        SCOPED_TRACE(testing::Message() << k.Name << " on \"" << old.toStdString() << "\", "
                                        << kEndNames[int(e)] << ", " << kTypedNames[int(road.Typed)]
                                        << (goTabs ? ", goTabs" : "")
                                        << (direct ? ", DirectComboDrop" : ""));
        ++ran;
        QStringList asked;   // outlives the grid, whose closing may still validate
        RoadDialog f;
        if (goTabs)
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
        f.g->SetCells(c, kEditRow, old);
        f.g->MouseActions().SetDirectComboDrop(direct);
        f.g->Navigation().SetComboGetUpDown(e != TEnd::UpOff && e != TEnd::DownOff);
        const QString written = Entered(k, typed) ? Local(k.Written) : old;
        if (Validated(road.Typed))
            f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool& Valid) {
                asked << Value;
                Valid = !Refused(typed);
            };
        f.Go(c, kEditRow);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor() && f.Focused() != f.g; }, 5000))
            << "editor " << (f.Editor() != nullptr) << ", focus " << f.FocusName().toStdString() << ", visible "
            << f.g->isVisible() << ", edit mode " << f.g->EditMode();
        if (Pasted(typed)) {
            QGuiApplication::clipboard()->setText(Local(k.Pasted));
            if (ByCtrlV(typed))
                f.Press(Qt::Key_V, Qt::ControlModifier);
            else
                f.Press(Qt::Key_Insert, Qt::ShiftModifier);
        } else if (typed != TTyped::Nothing) {
            f.Press(k.Typed);
        }
        f.End(e, c);
        const TOutcome want = Expected(k, old, e, typed, goTabs, direct, f.clickInPopup);
        const auto settled = [&] {
            const bool open = f.g->EditMode() || f.g->EditorMode();
            return open == want.Open && (!want.Focus || f.FocusName() == QLatin1String(want.Focus));
        };
        EXPECT_TRUE(QTest::qWaitFor(settled, 5000))
            << "open " << (f.g->EditMode() || f.g->EditorMode()) << ", focus "
            << f.FocusName().toStdString() << ", at " << f.g->Col() << ", " << f.g->Row();
        EXPECT_EQ(f.g->EditMode() || f.g->EditorMode(), f.Editor() != nullptr)
            << "edit mode exactly while an editor shows";
        if (want.Open) {
            EXPECT_EQ(f.g->Col(), c);
            EXPECT_EQ(f.g->Row(), kEditRow);
        }
        EXPECT_EQ(f.g->Cells(c, kEditRow), want.Cell);
        for (const QString& value : asked) {
            EXPECT_EQ(value, written) << "validated as written";
        }
        for (int col = 1; col < f.g->ColCount(); ++col)
            for (int r = 1; r < kRows; ++r) {
                if (col != c || r != kEditRow) {
                    ASSERT_EQ(f.g->Cells(col, r), Local(kKinds[col - 1].Cell)) << col << ", " << r;
                }
            }
        if (want.Open) {
            // A date's calendar open (Alt+Down): one Escape closes it and puts the cell's value back in the editor,
            // which stays open in its own cell; a date typed before is dropped.
            if (e == TEnd::AltDown && IsDate(k)) {
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
                f.Press(Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, 5000));
                EXPECT_TRUE(f.g->EditMode() && f.Editor()) << "the edit goes on";
                EXPECT_EQ(f.g->Col(), c);
                EXPECT_EQ(f.g->Cells(c, kEditRow), old);
                if (k.Kind == TEditorType::edDateEdit && !road.Untouched) {
                    const auto* date = qobject_cast<QDateTimeEdit*>(f.Editor());
                    ASSERT_TRUE(date);
                    EXPECT_EQ(date->text(), old);
                }
            }
            // A live editor: Escape ends it with the cell's text.
            f.Press(Qt::Key_Escape);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(c, kEditRow), old);
        }
    }
    RecordProperty("roads", ran);
    RecordProperty("of", int(all.size()));
}

namespace {

// Navigation.AlwaysEdit: a key that leaves one cell's editor or the grid for another cell opens that cell's own
// editor, which takes the keys; edit mode never stands without a shown editor. Each road starts in the editor of
// the From column's cell and names the keys, the cell it reaches and the options it needs.
struct TAlwaysRoad {
    const char* Name;
    int FromCol;   // -1: the column before the kind's, 0: the kind's, 1: the one after
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    int ToCol, ToRow;   // from the kind's column and the start row
    bool GoTabs = false, AdvanceOnEnter = false;
    bool Opens = true;   // AlwaysEdit opens the editor after an arrow or Tab; Enter only moves
};
const TAlwaysRoad kAlwaysRoads[] = {
    {"Enter, Down", 0, {{Qt::Key_Return, {}}, {Qt::Key_Down, {}}}, 0, 1},
    {"Escape, Down", 0, {{Qt::Key_Escape, {}}, {Qt::Key_Down, {}}}, 0, 1},
    {"Enter, Up", 0, {{Qt::Key_Return, {}}, {Qt::Key_Up, {}}}, 0, -1},
    {"Escape, Up", 0, {{Qt::Key_Escape, {}}, {Qt::Key_Up, {}}}, 0, -1},
    {"Enter moving down", 0, {{Qt::Key_Return, {}}}, 0, 1, false, true, false},
    {"Escape, Right from the column before", -1, {{Qt::Key_Escape, {}}, {Qt::Key_Right, {}}}, 0, 0},
    {"Escape, Left from the column after", 1, {{Qt::Key_Escape, {}}, {Qt::Key_Left, {}}}, 0, 0},
    {"Escape, Right off it", 0, {{Qt::Key_Escape, {}}, {Qt::Key_Right, {}}}, 1, 0},
    {"Tab from the column before", -1, {{Qt::Key_Tab, {}}}, 0, 0, true},
    {"Shift+Tab from the column after", 1, {{Qt::Key_Backtab, Qt::ShiftModifier}}, 0, 0, true},
    {"Tab off it", 0, {{Qt::Key_Tab, {}}}, 1, 0, true},
    {"Shift+Tab off it", 0, {{Qt::Key_Backtab, Qt::ShiftModifier}}, -1, 0, true},
};

// The open editor's state, for a failing road's message.
std::string EditState(const RoadDialog& f)
{
    return testing::PrintToString(std::make_tuple(f.g->Col(), f.g->Row(), f.g->EditMode(), f.Editor() != nullptr,
                                                  f.FocusName().toStdString()));
}

// The editor of the current cell is shown, in edit mode, with the focus in it.
bool EditorOpenHere(const RoadDialog& f)
{
    QWidget* editor = f.Editor();
    if (!f.g->EditMode() || !editor || !f.Focused())
        return false;
    for (const QWidget* w = f.Focused(); w; w = w->parentWidget())
        if (w == editor)
            return true;
    return false;
}

// With AlwaysEdit, the focus coming to cell (From, Row) opens its editor; then the road's keys.
void TakeAlwaysEditRoad(RoadDialog& f, const TAlwaysRoad& Road, int From, int Row)
{
    f.g->Navigation().SetAlwaysEdit(true);
    f.g->Navigation().SetAdvanceOnEnter(Road.AdvanceOnEnter);
    f.g->Navigation().SetAdvanceDirection(TAdvanceDirection::adTopBottom);
    if (Road.GoTabs)
        f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    f.g->SetCol(From);
    f.g->SetRow(Row);
    f.g->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorOpenHere(f); }, 5000)) << EditState(f);
    for (const auto& [key, mods] : Road.Keys)
        f.Press(key, mods);
}

}   // namespace

TEST(GridEditRoads, AlwaysEditOpensTheEditorOfEveryKindByEveryKeyOntoItAndOffIt)
{
    constexpr int kStartRow = 5;
    int ran = 0;
    std::vector<std::string> failed;
    const char* only = std::getenv("VX_ROADS_KIND");   // one kind's roads, for a local look
    for (int c = 1; c <= int(std::size(kKinds)); ++c) {
        const TKind& k = kKinds[c - 1];
        if (only && std::strcmp(only, k.Name))
            continue;
        for (const TAlwaysRoad& road : kAlwaysRoads) {
            const int from = c + road.FromCol, toCol = c + road.ToCol, toRow = kStartRow + road.ToRow;
            if (from < 1 || from > int(std::size(kKinds)) || toCol < 1 || toCol > int(std::size(kKinds)))
                continue;
            // The rich editor's arrows and Tab go on inside its text.
            const TEditorType fromKind = kKinds[from - 1].Kind;
            if (fromKind == TEditorType::edRichEdit && (road.GoTabs || road.Keys.size() == 1))
                continue;
            SCOPED_TRACE(testing::Message() << k.Name << ": " << road.Name);
            RoadDialog f;
            ASSERT_NO_FATAL_FAILURE(TakeAlwaysEditRoad(f, road, from, kStartRow));
            ++ran;
            const auto arrived = [&] {
                return f.g->Col() == toCol && f.g->Row() == toRow &&
                       (road.Opens ? EditorOpenHere(f) : !f.g->EditMode() || f.Editor() != nullptr);
            };
            if (!QTest::qWaitFor(arrived, 3000))
                failed.push_back(std::string(k.Name) + ": " + road.Name + " " + EditState(f));
            // Whatever the road, edit mode stands with its editor only.
            EXPECT_TRUE(!f.g->EditMode() || f.Editor()) << EditState(f);
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << ran << " roads:\n" << testing::PrintToString(failed);
    RecordProperty("roads", ran);
    std::cout << "AlwaysEdit roads: " << ran << "\n";
}

// Ctrl+A and Ctrl+C in the edit mode the AlwaysEdit roads reach, on every editor kind: the editor stays open on
// the cell it opened on, and no cell of the grid changes (Ctrl+A once moved to the grid's last cell there).
TEST(GridEditRoads, CtrlAAndCtrlCInTheEditModeAlwaysEditReachesStayInItsEditor)
{
    constexpr int kStartRow = 5;
    int ran = 0;
    for (int c = 1; c <= int(std::size(kKinds)); ++c) {
        const TKind& k = kKinds[c - 1];
        for (const TAlwaysRoad& road : {kAlwaysRoads[0], kAlwaysRoads[8]}) {
            const int from = c + road.FromCol, toCol = c + road.ToCol, toRow = kStartRow + road.ToRow;
            if (from < 1 || from > int(std::size(kKinds)) || kKinds[from - 1].Kind == TEditorType::edRichEdit)
                continue;
            SCOPED_TRACE(testing::Message() << k.Name << ": " << road.Name);
            RoadDialog f;
            ASSERT_NO_FATAL_FAILURE(TakeAlwaysEditRoad(f, road, from, kStartRow));
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return f.g->Col() == toCol && f.g->Row() == toRow && EditorOpenHere(f);
            }, 3000)) << EditState(f);
            const auto allCells = [&] {
                QStringList all;
                for (int col = 0; col < f.g->ColCount(); ++col)
                    for (int row = 0; row < f.g->RowCount(); ++row)
                        all << f.g->Cells(col, row);
                return all;
            };
            const QStringList cells = allCells();
            f.Press(Qt::Key_A, Qt::ControlModifier);
            f.Press(Qt::Key_C, Qt::ControlModifier);
            ++ran;
            EXPECT_EQ(f.g->Col(), toCol);
            EXPECT_EQ(f.g->Row(), toRow);
            EXPECT_TRUE(EditorOpenHere(f)) << EditState(f);
            EXPECT_EQ(allCells(), cells);
        }
    }
    RecordProperty("roads", ran);
    std::cout << "Ctrl+A, Ctrl+C roads: " << ran << "\n";
}

namespace {

// Every pop-up an editor opens, the calendar of the date editors included: how it opens.
struct TPopupKind {
    const char* Name;
    TEditorType Kind;
    bool Types;   // takes "kiwi" typed into its field while the pop-up is open
};
const TPopupKind kPopupKinds[] = {
    {"combo edit", TEditorType::edComboEdit, true},        {"combo list", TEditorType::edComboList, false},
    {"date", TEditorType::edDateEdit, false},              {"date-time", TEditorType::edDateTimeEdit, false},
    {"time", TEditorType::edTimePickerDropDown, false},    {"memo", TEditorType::edMemoDropDown, false},
    {"track bar", TEditorType::edTrackbarDropDown, false}, {"calculator", TEditorType::edCalculatorDropDown, false},
    {"detail", TEditorType::edDetailDropDown, true},       {"colour", TEditorType::edColorPickerDropDown, false},
    {"image", TEditorType::edImagePickerDropDown, false},  {"multi-column", TEditorType::edGridDropDown, true},
    {"grid list", TEditorType::edVxGridDropDown, true},
};

int KindColumn(TEditorType Kind)
{
    for (int c = 1; c <= int(std::size(kKinds)); ++c)
        if (kKinds[c - 1].Kind == Kind)
            return c;
    return -1;
}

}   // namespace

// A press outside the open pop-up of every kind, with DirectComboDrop and without, on another cell and on a
// button outside the grid: the pop-up closes and the press reaches what it fell on, once; the edit ends with what
// was typed written.
TEST(GridEditRoads, APressOutsideEveryPopupClosesItAndReachesWhatItFellOn)
{
    int ran = 0;
    for (const TPopupKind& k : kPopupKinds)
        for (const bool direct : {false, true})
            for (const bool onButton : {false, true})
                for (const bool holdsItem : {false, true}) {
                if (holdsItem && !k.Types)
                    continue;
                SCOPED_TRACE(testing::Message() << k.Name << (direct ? ", DirectComboDrop" : "")
                                                << (onButton ? ", on a button" : ", on a cell")
                                                << (holdsItem ? ", the cell naming an item" : ""));
                const int c = KindColumn(k.Kind);
                ASSERT_GT(c, 0);
                RoadDialog f;
                f.g->MouseActions().SetDirectComboDrop(direct);
                if (holdsItem)   // the list opens on it
                    f.g->SetCells(c, kEditRow, k.Kind == TEditorType::edComboEdit ? QStringLiteral("Banana")
                                                                                   : QStringLiteral("Axe"));
                int clicked = 0;
                QObject::connect(f.before, &QPushButton::clicked, [&] { ++clicked; });   // above every pop-up
                const QString old = f.g->Cells(c, kEditRow);
                f.Go(c, kEditRow);
                f.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return EditorOpenHere(f); }, 5000)) << EditState(f);
                if (!QApplication::activePopupWidget())
                    f.Press(Qt::Key_Down, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
                QString written = old;
                if (k.Types) {
                    f.Press("kiwi");
                    QWidget* editor = f.Editor();
                    auto* field = editor ? editor->findChild<QLineEdit*>() : nullptr;
                    if (auto* own = qobject_cast<QLineEdit*>(editor))
                        field = own;
                    ASSERT_TRUE(field);
                    written = field->text();
                    EXPECT_NE(written, old);
                }
                const int otherCol = c == f.g->LeftCol() ? c + 1 : f.g->LeftCol();   // a cell in view
                if (onButton)
                    f.ClickOn(f.before, f.before->rect().center());
                else
                    f.ClickCell(otherCol, kOtherRow);
                ++ran;
                ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }, 5000));
                if (onButton) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked == 1; }, 5000)) << "the button heard the press";
                } else {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->Col() == otherCol && f.g->Row() == kOtherRow; },
                                                5000))
                        << "the pressed cell is current: " << EditState(f);
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return f.g->Cells(c, kEditRow) == written; }, 5000))
                    << f.g->Cells(c, kEditRow).toStdString() << " for " << written.toStdString();
                EXPECT_EQ(clicked, onButton ? 1 : 0);
                }
    RecordProperty("roads", ran);
    std::cout << "Press-outside roads: " << ran << "\n";
}
