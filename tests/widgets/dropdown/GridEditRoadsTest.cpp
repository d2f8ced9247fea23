// Every way an edit ends, generated: editor kind x the key, click or wheel that ends or leaves it x what was typed
// x goTabs, keys sent as a keyboard sends them. One rule gives every outcome: the cell holds what was typed,
// validated as written, or its old value when nothing was typed or the edit was refused or cancelled; no other
// cell changes; the edit has ended or is still visibly open in its own cell, never edit mode without an editor;
// the focus is where a dialog's Tab or a spreadsheet's key puts it.
#include "GridDropDownFixture.h"
#include "grid/model/GridText.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <vector>
#include <cstring>
#include <memory>

namespace {

// An editor kind, the cell it opens on, the keys typed into it after F2 (over the selected text where F2 selects
// it) and what its end writes of them; Keeps names the ending keys the kind keeps for itself (the date's arrows
// and Ctrl+Down step its field, the date-time picker's page keys too, the spin's arrows and page keys its value,
// the closed list's arrows, page keys and Ctrl+Down its item, the edit with a button Ctrl+Down as a line edit does).
struct TKind {
    const char* Name;
    TEditorType Kind;
    const char* Cell;
    const char* Typed;
    const char* Written;
    const char* Keeps;   // 'u' Up, 'd' Down, 'p' Page Down, 'c' Ctrl+Down, 'a' Alt+Down (opens its pop-up)
    // DirectComboDrop opens its list or pop-up with the editor: while it is open the arrows, the page keys, the
    // wheel and a click outside it (a page's tab too) are its own, moving its highlight (Enter then takes that
    // pick) or closing it, and write nothing; the memo's Enter is its new line.
    bool Drops = false;
    const char* OpenKeeps = "udpckwa";
};
const TKind kKinds[] = {
    {"text", TEditorType::edNormal, "old", "x", "oldx", ""},
    {"combo edit", TEditorType::edComboEdit, "Apple", "x", "Applex", "a", true},
    {"combo list", TEditorType::edComboList, "Apple", "b", "Banana", "udpca", true},
    {"spin", TEditorType::edSpinEdit, "3", "5", "5", "udpc"},
    {"edit button", TEditorType::edEditBtn, "old", "x", "x", "c"},
    {"date", TEditorType::edDateEdit, "2 Jan 2020", "15", "15 Jan 2020", "udca"},
    {"time", TEditorType::edTimePickerDropDown, "10:15:30", "235959", "23:59:59", "a", true},
    {"multi-column", TEditorType::edGridDropDown, "Zed", "b", "Banana", "a", true},
    {"grid list", TEditorType::edVxGridDropDown, "Zed", "b", "Banana", "a", true},
    // Ended here with nothing typed only: each end must leave the cell's text as it was.
    {"float spin", TEditorType::edFloatSpinEdit, "1.5", nullptr, nullptr, "udpc"},
    {"time spin", TEditorType::edTimeSpinEdit, "10:15:30", nullptr, nullptr, "udpc"},
    {"memo", TEditorType::edMemoDropDown, "memo", nullptr, nullptr, "a", true, "udpckwan"},
    {"track bar", TEditorType::edTrackbarDropDown, "3", nullptr, nullptr, "a", true},
    {"calculator", TEditorType::edCalculatorDropDown, "12", nullptr, nullptr, "a", true},
    {"detail", TEditorType::edDetailDropDown, "Axe", nullptr, nullptr, "a", true},
    {"colour", TEditorType::edColorPickerDropDown, "red", nullptr, nullptr, "a", true},
    {"image", TEditorType::edImagePickerDropDown, "1", nullptr, nullptr, "a", true},
    {"unit", TEditorType::edUnitEditBtn, "5 cm", nullptr, nullptr, ""},
    {"date-time", TEditorType::edDateTimeEdit, "15 Jun 2023 14:25:36", nullptr, nullptr, "udpca"},
    // Its page keys move the caret; its text is written as the rich text it makes, so only nothing typed is named.
    {"rich", TEditorType::edRichEdit, R"({\rtf1 {\b old}})", nullptr, nullptr, "p"},
};

enum class TEnd {
    Enter, Escape, Tab, ShiftTab, Up, Down, PageDown, CtrlDown, ClickCell, ClickOutside, Wheel, AltDown, AltUp,
    PageHidden, WindowHidden, OtherWindow
};
const char* const kEndNames[] = {"Enter",     "Escape",    "Tab",   "Shift+Tab",  "Up",
                                 "Down",      "Page Down", "Ctrl+Down", "click on another cell", "click outside",
                                 "wheel",     "Alt+Down",  "Alt+Up", "its page switched away and back",
                                 "its window hidden and shown", "another window activated and back"};
// What an end is for the Keeps of a kind: Alt+Down opens the pop-up of a kind that has one and is Down for the
// others; Alt+Up is Up.
const char kEndKeep[] = {'n', 0, 0, 0, 'u', 'd', 'p', 'c', 'k', 'k', 'w', 'a', 'u', 'k', 0, 0};
static_assert(std::size(kEndNames) == std::size(kEndKeep));

enum class TTyped { Nothing, Accepted, Refused };
const char* const kTypedNames[] = {"nothing typed", "typed, accepted", "typed, refused"};

// What the edited cell holds before F2 when nothing is typed: besides the kind's own value, mini-HTML (shown
// without its tags), a text that is no value of the kind, a value no list item has, and nothing. Each must come
// back byte for byte.
const char* const kUntouchedCells[] = {nullptr, "<b>x</b> y", "abc", "Zed", ""};

constexpr int kEditRow = 2, kOtherRow = 4, kRows = 7;

QString Local(const char* Text)
{
    return QString::fromLatin1(Text).replace(u':', TimeSeparatorChar());
}

// The rule: what the cell holds, whether the edit is still open in its cell, and the control with the focus.
struct TOutcome {
    QString Cell;
    bool Open;
    const char* Focus;   // "grid", "before" or "after"; null where the road does not decide it
};
TOutcome Expected(const TKind& k, const QString& old, TEnd End, TTyped Typed, bool GoTabs, bool Direct)
{
    const char* keeps = Direct && k.Drops ? k.OpenKeeps : k.Keeps;
    if (End == TEnd::Escape)
        return {old, false, "grid"};
    // No control of the window took the focus: it comes back to the editor with the activation.
    if (End == TEnd::OtherWindow)
        return {old, true, "grid"};
    char key = kEndKeep[int(End)];
    if (key == 'a' && !std::strchr(keeps, 'a'))
        key = 'd';
    if (key && std::strchr(keeps, key))
        return {old, true, "grid"};
    // Hidden, the grid ends the edit as the focus leaving ends it (a refusal then keeps the old value); the focus
    // is where the page or the window puts it back.
    // The open drop-down list's letters only highlight a row, which Enter or Tab takes: the window hidden takes none.
    if (End == TEnd::PageHidden || End == TEnd::WindowHidden) {
        const bool highlighted = Direct && k.Kind == TEditorType::edComboList;
        return {Typed == TTyped::Accepted && !highlighted ? Local(k.Written) : old, false, nullptr};
    }
    if (End == TEnd::ClickOutside)
        return {Typed == TTyped::Accepted ? Local(k.Written) : old, false, "after"};
    if (Typed == TTyped::Refused)
        return {old, true, "grid"};
    const QString value = Typed == TTyped::Accepted ? Local(k.Written) : old;
    if (End == TEnd::Tab || End == TEnd::ShiftTab)
        return {value, false, GoTabs ? "grid" : End == TEnd::Tab ? "after" : "before"};
    return {value, false, "grid"};
}

// The dialog of the drop-down tests with a button before the grid and a column per kind of kKinds.
struct RoadDialog : DropDownGrid {
    QPushButton* before = new QPushButton(QStringLiteral("before"), &dialog);
    QTabWidget* pages = new QTabWidget(&dialog);
    RoadDialog()
    {
        // The grid stands on the first of two pages, as in the program's table windows.
        auto* layout = static_cast<QVBoxLayout*>(dialog.layout());
        std::unique_ptr<QLayoutItem>(layout->replaceWidget(g, pages));   // the grid's old place is ours to free
        pages->addTab(g, QStringLiteral("grid"));
        pages->addTab(new QWidget, QStringLiteral("other"));
        g->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return g->isVisible(); }));
        layout->insertWidget(0, before);
        QWidget::setTabOrder(before, g);
        QWidget::setTabOrder(g, after);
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
    // A click through the dialog's window, as a mouse makes it: an open pop-up sees it first.
    void ClickOn(QWidget* w, QPoint At)
    {
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(&dialog, At));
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
        case TEnd::PageHidden:
            ClickOn(pages->tabBar(), pages->tabBar()->tabRect(1).center());
            ClickOn(pages->tabBar(), pages->tabBar()->tabRect(0).center());
            break;
        case TEnd::WindowHidden:
            dialog.hide();
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            break;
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

// Left out: Escape with the date or date-time calendar open (Alt+Down) closes only the calendar, and a second
// Escape ends the edit; every other editor's Escape ends it with its pop-up open. The rich text's arrows, and its
// Tab with goTabs, go on into the next cell's editor instead of ending the edit there.
bool LeftOut(const TKind& k, TEnd End, bool GoTabs)
{
    if (k.Kind == TEditorType::edRichEdit)
        return End == TEnd::Up || End == TEnd::Down || End == TEnd::AltUp || End == TEnd::AltDown ||
               (GoTabs && (End == TEnd::Tab || End == TEnd::ShiftTab));
    return End == TEnd::AltDown && (k.Kind == TEditorType::edDateEdit || k.Kind == TEditorType::edDateTimeEdit);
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
                    for (const TTyped typed : {TTyped::Nothing, TTyped::Accepted, TTyped::Refused})
                        for (const char* untouched : kUntouchedCells) {
                            const TKind& k = kKinds[c - 1];
                            if (untouched && (typed != TTyped::Nothing || !std::strcmp(untouched, k.Cell)))
                                continue;
                            if ((typed != TTyped::Nothing && !k.Typed) || LeftOut(k, TEnd(end), goTabs))
                                continue;
                            roads.push_back({c, TEnd(end), typed, untouched, direct, goTabs});
                        }
    return roads;
}

// The part CI runs: every (kind, end) pair twice, once with DirectComboDrop on and once off, what was done and
// goTabs turning through all their values from pair to pair, so that every value of every axis is met.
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
                for (const TRoad& r : All)
                    if (r.Col == c && r.End == TEnd(end) && r.Direct == direct && r.GoTabs == goTabs)
                        pair.push_back(r);
                part.push_back(pair[std::size_t(turn / 2) % pair.size()]);
                ++turn;
            }
    return part;
}

} // namespace

TEST(GridEditRoads, TheCoveringPartMeetsEveryValueAndEveryPair)
{
    const std::vector<TRoad> part = CoveringRoads(AllRoads());
    std::set<std::pair<int, int>> pairs;
    std::set<int> typed, untouched, direct, goTabs;
    for (const TRoad& r : part) {
        pairs.insert({r.Col, int(r.End)});
        typed.insert(int(r.Typed));
        for (int i = 0; i < int(std::size(kUntouchedCells)); ++i)
            if (r.Untouched == kUntouchedCells[i] || (r.Untouched && kUntouchedCells[i] &&
                                                       !std::strcmp(r.Untouched, kUntouchedCells[i])))
                untouched.insert(i);
        direct.insert(r.Direct);
        goTabs.insert(r.GoTabs);
    }
    std::size_t left = 0;
    for (const TKind& k : kKinds)
        for (int end = 0; end < int(std::size(kEndNames)); ++end)
            left += LeftOut(k, TEnd(end), false) && LeftOut(k, TEnd(end), true);
    EXPECT_EQ(pairs.size(), std::size(kKinds) * std::size(kEndNames) - left);
    EXPECT_EQ(typed.size(), 3u);
    EXPECT_EQ(untouched.size(), std::size(kUntouchedCells));
    EXPECT_EQ(direct.size(), 2u);
    EXPECT_EQ(goTabs.size(), 2u);
}

// VX_ROADS=all runs the whole cross product; CI runs the covering part.
TEST(GridEditRoads, EveryEndOfEveryEditorFollowsOneRule)
{
    const std::vector<TRoad> all = AllRoads();
    const char* which = std::getenv("VX_ROADS");
    const std::vector<TRoad> roads = which && !std::strcmp(which, "all") ? all : CoveringRoads(all);
    const char* only = std::getenv("VX_ROADS_KIND");   // one kind's roads, for a local look
    int ran = 0;
    for (const TRoad& road : roads) {
        const int c = road.Col;
        const TKind& k = kKinds[c - 1];
        if (only && std::strcmp(only, k.Name))
            continue;
        const TEnd e = road.End;
        const TTyped typed = road.Typed;
        const bool direct = road.Direct, goTabs = road.GoTabs;
        const QString old = Local(road.Untouched ? road.Untouched : k.Cell);
        SCOPED_TRACE(testing::Message() << k.Name << " on \"" << old.toStdString() << "\", "
                                        << kEndNames[int(e)] << ", " << kTypedNames[int(typed)]
                                        << (goTabs ? ", goTabs" : "")
                                        << (direct ? ", DirectComboDrop" : ""));
        ++ran;
        QStringList asked;   // outlives the grid, whose closing may still validate
        RoadDialog f;
        if (goTabs)
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
        f.g->SetCells(c, kEditRow, old);
        f.g->MouseActions().SetDirectComboDrop(direct);
        const QString written = typed == TTyped::Nothing ? old : Local(k.Written);
        f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool& Valid) {
            asked << Value;
            Valid = typed != TTyped::Refused;
        };
        f.Go(c, kEditRow);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor() && f.Focused() != f.g; }, 5000))
            << "editor " << (f.Editor() != nullptr) << ", focus " << f.FocusName().toStdString() << ", visible "
            << f.g->isVisible() << ", edit mode " << f.g->EditMode();
        if (typed != TTyped::Nothing)
            f.Press(k.Typed);
        f.End(e, c);
        const TOutcome want = Expected(k, old, e, typed, goTabs, direct);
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
