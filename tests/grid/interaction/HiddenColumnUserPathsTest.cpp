// A cell behind a hidden column, worked on as a user does: every editor kind opens on the cell's own value and
// stores into it, and the mouse, find, auto-size and the hint take the cell itself, never the hidden neighbour
// whose real index is the cell's shown one.
#include "InteractionTestGrid.h"
#include "support/QStringPrinter.h"
#include "grid/edit/EditFixture.h"
#include "grid/core/CellGraphic.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/edit/editors/VxRichEdit.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/model/GridFilter.h"
#include "grid/model/IntList.h"
#include "grid/paint/ControlLook.h"
#include "platform/Types.h"
#include <QLineEdit>
#include <functional>

namespace {

constexpr int kHidden = 1;   // the neighbour, hidden
constexpr int kReal = 2;     // the cell worked on, shown as column 1
constexpr int kShown = 1;
constexpr int kNext = 3;     // the cell right of it, shown as column 2 and last
constexpr int kRow = 1;

// The editing grid with column 1 hidden; the cell and the one right of it open Kind.
struct HiddenColumnGrid : EditFixture {
    HiddenColumnGrid(const QString& Own, const QString& Neighbour, TEditorType Kind)
    {
        g->SetCells(kHidden, kRow, Neighbour);
        g->SetCells(kReal, kRow, Own);
        g->HideColumn(kHidden);
        kinds[kReal] = kinds[kNext] = Kind;
        Go(kShown, kRow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return g->hasFocus(); }, 5000));
    }
    bool EditorFocused() const { return Focused() && Focused() != g && Focused() != g->viewport(); }
};

TDateTime Day(const QDate& Date, QTime Time = QTime(0, 0)) { return ToDateTime(QDateTime(Date, Time)); }
QString DateText(int D) { return FormatShortDate(Day(QDate(2021, 3, D))); }
QString DateTimeText(int D) { return FormatShortDateTime(Day(QDate(2021, 3, D), QTime(12, 0))); }

const QString kRichOwn = QStringLiteral(R"({\rtf1\ansi own\par})");
const QString kRichNeighbour = QStringLiteral(R"({\rtf1\ansi neighbour\par})");

// One editor kind: how the cell opens (F2, or a typed character), what the open editor shows, the keys a user
// gives it, how it closes (Enter or Escape) and what the cell holds then.
struct KindCase {
    const char* name;
    TEditorType kind;
    QString own, neighbour;
    char typed;   // opens the editor by typing it; 0 for F2
    std::function<QString(TVxStringGrid&)> shown;   // the value the open editor shows
    std::function<void(HiddenColumnGrid&)> keys;
    bool cancel;
    QString expected;
};

QString LineText(TVxStringGrid& g) { return g.InplaceEditor() ? g.InplaceEditor()->text() : QString(); }
QString ComboText(TVxStringGrid& g) { return g.EditCombo()->Text(); }
QString SpinText(TVxStringGrid& g) { return QString::number(g.SpinEdit()->Value()); }
QString ButtonEditText(TVxStringGrid& g) { return g.EditBtn()->Text(); }
QString DatePickerText(TVxStringGrid& g) { return FormatShortDate(Day(g.DatePicker()->date())); }
void TypeAtEnd(HiddenColumnGrid& f)
{
    f.Key(Qt::Key_End);
    f.Type(QStringLiteral("+"));
}
void Nothing(HiddenColumnGrid&) {}

const std::vector<KindCase>& KindCases()
{
    static const std::vector<KindCase> cases = {
        {"text, F2", TEditorType::edNormal, "own", "hidden", 0, LineText, TypeAtEnd, false, "own+"},
        {"text, typed", TEditorType::edNormal, "own", "hidden", 'z', LineText, Nothing, false, "z"},
        {"text, Escape", TEditorType::edNormal, "own", "hidden", 0, LineText, TypeAtEnd, true, "own"},
        {"combo edit", TEditorType::edComboEdit, "Beta", "Alpha", 0, ComboText, TypeAtEnd, false, "Beta+"},
        {"combo edit, typed", TEditorType::edComboEdit, "Beta", "Alpha", 'Z', ComboText, Nothing, false, "Z"},
        {"combo list", TEditorType::edComboList, "Beta", "Alpha", 0, ComboText,
         [](HiddenColumnGrid& f) { f.g->EditCombo()->WheelStep(true); }, false, "Gamma"},
        {"spin", TEditorType::edSpinEdit, "41", "7", 0, SpinText, [](HiddenColumnGrid& f) { f.Key(Qt::Key_Up); },
         false, "42"},
        {"spin, typed", TEditorType::edSpinEdit, "41", "7", '5', SpinText, Nothing, false, "5"},
        {"edit button", TEditorType::edEditBtn, "own", "hidden", 0, ButtonEditText, TypeAtEnd, false, "own+"},
        {"date", TEditorType::edDateEdit, DateText(4), DateText(9), 0, DatePickerText, Nothing, false, DateText(4)},
        {"date and time", TEditorType::edDateTimeEdit, DateTimeText(4), DateTimeText(9), 0,
         [](TVxStringGrid& g) { return FormatShortDateTime(g.DateAndTimePicker()->DateTime()); }, Nothing, false,
         DateTimeText(4)},
        {"check box", TEditorType::edCheckBox, "own", "hidden", 0,
         [](TVxStringGrid& g) { return g.EditCheck()->text(); }, Nothing, false, "own"},
        {"button", TEditorType::edButton, "own", "hidden", 0,
         [](TVxStringGrid& g) { return g.GridButton()->text(); }, Nothing, false, "own"},
        {"rich", TEditorType::edRichEdit, kRichOwn, kRichNeighbour, 0,
         [](TVxStringGrid& g) { return g.GetInplaceRichEdit()->PlainText().trimmed(); }, Nothing, false, kRichOwn},
    };
    return cases;
}

// What the rich editor shows is its plain text.
QString ExpectedShown(const KindCase& c) { return c.kind == TEditorType::edRichEdit ? QStringLiteral("own") : c.own; }

}  // namespace

TEST(HiddenColumnUserPaths, EachEditorKindOpensOnTheCellAndStoresIntoIt)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        HiddenColumnGrid f(c.own, c.neighbour, c.kind);
        if (c.typed) {
            QTest::keyClick(f.g->viewport(), c.typed);
        } else {
            f.Key(Qt::Key_F2);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditorFocused(); }, 5000));
        if (!c.typed) {
            EXPECT_EQ(c.shown(*f.g), ExpectedShown(c));
        }
        c.keys(f);
        f.Key(c.cancel ? Qt::Key_Escape : Qt::Key_Return);
        f.g->HideCellEdit();
        EXPECT_EQ(f.g->AllGridCells(kReal, kRow), c.expected);
        EXPECT_EQ(f.g->AllGridCells(kHidden, kRow), c.neighbour) << "the hidden neighbour keeps its value";
    }
}

// Tab commits the text editor into its cell and the next cell opens on its own value.
TEST(HiddenColumnUserPaths, TabCommitsAndMovesToTheNextShownCell)
{
    HiddenColumnGrid f("own", "hidden", TEditorType::edNormal);
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    f.g->SetCells(kNext, kRow, "next");
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditorFocused(); }, 5000));
    TypeAtEnd(f);
    QTest::keyClick(f.Focused(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Col() == kShown + 1; }, 5000));
    EXPECT_EQ(f.g->AllGridCells(kReal, kRow), "own+");
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditorFocused(); }, 5000));
    EXPECT_EQ(f.g->InplaceEditor()->text(), "next");
    TypeAtEnd(f);
    f.Key(Qt::Key_Return);
    EXPECT_EQ(f.g->AllGridCells(kNext, kRow), "next+");
    EXPECT_EQ(f.g->AllGridCells(kHidden, kRow), "hidden");
}

// A click on a check box, a radio option or a cell button changes or reports the cell under the pointer.
TEST(HiddenColumnUserPaths, MouseOnCellControlsTakesTheCellUnderThePointer)
{
    {
        SCOPED_TRACE("check box");
        TestGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.AddCheckBox(kHidden, kRow, false, false);
        g.AddCheckBox(kReal, kRow, false, false);
        g.HideColumn(kHidden);
        QStringList clicks;
        g.OnCheckBoxClick = [&](QObject*, int c, int r, bool s) { clicks << QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(s); };
        const TRect r = g.GetCellGraphicRect(kShown, kRow);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        bool own = false, neighbour = true;
        ASSERT_TRUE(g.GetCheckBoxState(kReal, kRow, own));
        ASSERT_TRUE(g.GetCheckBoxState(kHidden, kRow, neighbour));
        EXPECT_TRUE(own);
        EXPECT_FALSE(neighbour);
        g.Key(Qt::Key_Space);   // the key toggles it back and reports the cell as the click did
        ASSERT_TRUE(g.GetCheckBoxState(kReal, kRow, own));
        EXPECT_FALSE(own);
        EXPECT_EQ(clicks, (QStringList{QStringLiteral("%1,%2:1").arg(kShown).arg(kRow),
                                       QStringLiteral("%1,%2:0").arg(kShown).arg(kRow)}));
    }
    {
        SCOPED_TRACE("radio group");
        TestGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.SetRowHeights(kRow, 60);
        QStringList options{"A", "B", "C"};
        g.AddRadio(kHidden, kRow, 0, 0, &options);
        g.AddRadio(kReal, kRow, 0, 0, &options);
        g.HideColumn(kHidden);
        const int pitch = std::max(16, g.Canvas()->TextHeight("gh"));
        const TRect cell = g.CellRect(kShown, kRow);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + 5, cell.Top + pitch * 2 + pitch / 2));
        int own = -1, neighbour = -1;
        g.GetRadioIdx(kReal, kRow, own);
        g.GetRadioIdx(kHidden, kRow, neighbour);
        EXPECT_EQ(own, 2);
        EXPECT_EQ(neighbour, 0);
    }
    {
        SCOPED_TRACE("cell button");
        TestGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.SetColWidths(kNext, 120);
        g.CreateCellGraphic(kReal, kRow)->SetButton(40, 16, "Go", TCellHAlign::haRight, TCellVAlign::vaTop);
        g.HideColumn(kHidden);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.viewport()->repaint();
        QStringList clicks;
        g.OnButtonClick = [&](QObject*, int c, int r) { clicks << QStringLiteral("%1,%2").arg(c).arg(r); };
        const TRect b = g.GetCellGraphicRect(kShown, kRow);
        ASSERT_GT(b.Width(), 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
        g.Key(Qt::Key_Space);   // the key presses it too, reporting the same cell
        const QString cell = QStringLiteral("%1,%2").arg(kShown).arg(kRow);
        EXPECT_EQ(clicks, (QStringList{cell, cell}));
    }
}

// A form control in the cell asks whether the cell itself may be edited before a click turns it over.
TEST(HiddenColumnUserPaths, FormControlAsksTheCellItselfWhetherItMayChange)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the cell refuses" : "the cell allows");
        TestGrid g;
        g.SetOptions(g.Options() | TGridOption::goEditing);
        g.SetColWidths(kReal, 200);
        g.SetRowHeights(kRow, 30);
        const QString check = QStringLiteral(R"(<CONTROL TYPE="CHECK" ID="c" VALUE="TRUE" WIDTH="16">)");
        g.SetCells(kHidden, kRow, check);
        g.SetCells(kReal, kRow, check);
        g.HideColumn(kHidden);
        g.OnCanEditCell = [&](QObject*, int, int ACol, bool& CanEdit) { CanEdit = !(refused && ACol == kReal); };
        const TRect r = g.CellRect(kShown, kRow);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 11, r.Top + 11));
        QString own, neighbour;
        GetHtmlControlValue(g.AllGridCells(kReal, kRow), QStringLiteral("c"), own);
        GetHtmlControlValue(g.AllGridCells(kHidden, kRow), QStringLiteral("c"), neighbour);
        EXPECT_EQ(own, refused ? "TRUE" : "FALSE");
        EXPECT_EQ(neighbour, "TRUE");
    }
}

// A control put into a cell stands over that cell; one put into the hidden column stays hidden with it.
TEST(HiddenColumnUserPaths, CellControlStandsOverItsOwnCell)
{
    TestGrid g;
    g.HideColumn(kHidden);
    QLineEdit own, neighbour;
    g.SetCellControls(kReal, kRow, &own);
    g.SetCellControls(kHidden, kRow, &neighbour);
    const TRect r = g.CellRect(kShown, kRow);
    EXPECT_TRUE(own.isVisible());
    EXPECT_EQ(own.geometry(), QRect(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1));
    EXPECT_FALSE(neighbour.isVisible());
    g.SetCellControls(kReal, kRow, nullptr);
    g.SetCellControls(kHidden, kRow, nullptr);
}

// An always-visible spin button of a spin column opens the editor on the cell's own value, one step on.
TEST(HiddenColumnUserPaths, AlwaysVisibleSpinButtonStepsTheCellsOwnValue)
{
    TestGrid g;
    g.SetOptions(g.Options() | TGridOption::goEditing);
    g.MouseActions().SetDirectEdit(true);
    g.ControlLook().SetSpinButtonsAlwaysVisible(true);
    g.OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
        if (ACol == kReal)
            e = TEditorType::edSpinEdit;
    };
    g.SetRowHeights(kRow, 24);
    g.SetCells(kHidden, kRow, "70");
    g.SetCells(kReal, kRow, "5");
    g.HideColumn(kHidden);
    const TRect cell = g.CellRect(kShown, kRow);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.Right - 6, cell.Top + 4));
    ASSERT_TRUE(g.SpinEdit()->isVisible());
    EXPECT_EQ(g.SpinEdit()->Value(), 6);
}

// Find, replace, auto-size and the hint read the cell, not its hidden neighbour.
TEST(HiddenColumnUserPaths, FindAutoSizeAndHintReadTheCell)
{
    TestGrid g;
    const QString wide = QStringLiteral("a text much wider than the column it stands in");
    g.SetCells(kHidden, kRow, "pear");
    g.SetCells(kReal, kRow, wide);
    g.HideColumn(kHidden);

    const TFindParams plain;
    EXPECT_EQ(g.FindFirst(QStringLiteral("much wider"), plain), (TPoint{kShown, kRow}));
    EXPECT_EQ(g.FindFirst(QStringLiteral("pear"), plain).X, -1) << "a hidden column is not searched";
    EXPECT_EQ(g.Replace(QStringLiteral("much"), QStringLiteral("far"), plain), 1);
    EXPECT_EQ(g.AllGridCells(kReal, kRow), QStringLiteral("a text far wider than the column it stands in"));
    EXPECT_EQ(g.AllGridCells(kHidden, kRow), "pear");
    g.IgnoreColumns().Add(kReal);
    EXPECT_EQ(g.FindFirst(QStringLiteral("far wider"), plain).X, -1) << "the cell's column is ignored";
    g.IgnoreColumns().Clear();

    g.AutoSizeColumnWidth(kShown, false);
    EXPECT_GT(g.ColWidths(kShown), g.Canvas()->TextWidth(QStringLiteral("a text far wider than the column")));
    // Room for the filter button is made where the cell's own column offers a filter list.
    g.SetCells(kReal, 0, wide + wide);
    g.SetFilterDropDownAuto(true);
    bool offered = false;
    g.OnGetColumnFilter = [&](QObject*, int ACol, QStringList& List) {
        List = offered && ACol == kReal ? QStringList{"x"} : QStringList();
    };
    g.AutoSizeColumnWidth(kShown, false);
    const int without = g.ColWidths(kShown);
    offered = true;
    g.AutoSizeColumnWidth(kShown, false);
    EXPECT_EQ(g.ColWidths(kShown), without + 12);

    g.SetHintShowCells(true);
    QString hint;
    THintInfo info;
    const TRect cell = g.CellRect(kShown, kRow);
    info.CursorPos = QPoint(cell.Left + 3, cell.Top + 3);
    g.BuildCellHint(hint, info);
    EXPECT_EQ(hint, g.AllGridCells(kReal, kRow));
}
