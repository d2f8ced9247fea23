// An edit that ends with the text its cell showed when it opened writes nothing and records nothing, in every
// editor kind and however it ends; on a merged range whose base row is hidden that text is the range's, not the
// covered cell's own, and an undo gives the range's text back.
#include "EditFixture.h"
#include "grid/core/VxStringGridCheck.h"
#include "grid/foundation/UndoRedo.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"

namespace {

// Column 1 of records 2..4 merged (20, covered 30, 40), record 2 hidden: the range shows 20 on record 3's row.
struct HiddenBaseRange : EditFixture {
    ZIveDoziVadeZizi undo;
    explicit HiddenBaseRange(TEditorType Kind, const QStringList& Texts = {"20", "30", "40"})
    {
        undo.SetGrid(g);
        g->SetUndoRedo(&undo);
        kinds[1] = Kind;
        g->SetCells(1, 1, "10");
        for (int r = 2; r <= 4; ++r)
            g->SetCells(1, r, Texts[r - 2]);
        g->MergeCells(1, 2, 1, 3);
        g->HideRow(2);
    }
    QStringList Own() const
    {
        return {g->AllGridCells(1, 2), g->AllGridCells(1, 3), g->AllGridCells(1, 4)};
    }
    bool Open()
    {
        Go(1, 2);
        Press(Qt::Key_F2);
        return QTest::qWaitFor([&] { return g->EditMode() && Focused() != g; }, 5000);
    }
    bool Closed()
    {
        return QTest::qWaitFor([&] { return !g->EditMode() && Focused() == g; }, 5000);
    }
};

constexpr TEditorType kKinds[] = {TEditorType::edNormal, TEditorType::edNumeric, TEditorType::edSpinEdit,
                                  TEditorType::edFloatSpinEdit};

TEST(UnchangedEdit, AnEndWithTheOpenedTextOfARangeWritesNothing)
{
    for (const TEditorType kind : kKinds)
        for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " key " << int(end));
            HiddenBaseRange t(kind);
            ASSERT_EQ(t.g->Cells(1, 2), "20");
            ASSERT_TRUE(t.Open());
            t.Press(end);
            ASSERT_TRUE(t.Closed());
            EXPECT_EQ(t.g->Cells(1, 2), "20");
            EXPECT_EQ(t.Own(), QStringList({"20", "30", "40"}));
            EXPECT_FALSE(t.undo.CanUndo());
            EXPECT_EQ(CheckConsistency(*t.g), "");
        }
}

// A value typed over the range and undone: the range shows what it showed before the edit.
TEST(UnchangedEdit, UndoOfAnEditOverARangeGivesTheRangesTextBack)
{
    for (const TEditorType kind : kKinds) {
        SCOPED_TRACE(int(kind));
        HiddenBaseRange t(kind);
        ASSERT_TRUE(t.Open());
        t.Press(Qt::Key_End);
        t.Press(Qt::Key_Backspace);
        t.Press(Qt::Key_Backspace);
        t.Press("99");
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(t.Closed());
        ASSERT_EQ(t.g->Cells(1, 2).toDouble(), 99.0);   // a float editor writes its decimals
        ASSERT_TRUE(t.undo.CanUndo());
        t.undo.Undo();
        EXPECT_EQ(t.g->Cells(1, 2), "20");
        EXPECT_EQ(t.Own(), QStringList({"20", "30", "40"}));
    }
}

} // namespace

// Every editor kind of the grid's own, opened by F2 on the range whose base row is hidden and ended without a change
// by Enter, Tab, Escape or a click on another cell: the range keeps its text, the covered cells theirs, nothing is
// recorded.
TEST(UnchangedEdit, EveryKindsEndWithoutAChangeOverAHiddenBase)
{
    const LocaleScope german(QLocale::German, QLocale::Germany);
    const struct {
        const char* name;
        TEditorType kind;
        const char* texts[3];   // base, covered, covered
    } cases[] = {
        {"text", TEditorType::edNormal, {"Alpha", "Beta", "Gamma"}},
        {"combo list", TEditorType::edComboList, {"Alpha", "Beta", "Gamma"}},
        {"combo edit", TEditorType::edComboEdit, {"Alpha", "Beta", "Gamma"}},
        {"date", TEditorType::edDateEdit, {"15.06.2023", "16.06.2023", "17.06.2023"}},
        {"time", TEditorType::edTimeEdit, {"14:25:00", "15:25:00", "16:25:00"}},
        {"date-time", TEditorType::edDateTimeEdit, {"15.06.2023 14:25", "16.06.2023 14:25", "17.06.2023 14:25"}},
        {"spin", TEditorType::edSpinEdit, {"20", "30", "40"}},
        {"float spin", TEditorType::edFloatSpinEdit, {"2,50", "3,50", "4,50"}},
        {"date spin", TEditorType::edDateSpinEdit, {"15.06.2023", "16.06.2023", "17.06.2023"}},
        {"time spin", TEditorType::edTimeSpinEdit, {"14:25:00", "15:25:00", "16:25:00"}},
        {"edit button", TEditorType::edEditBtn, {"abc", "def", "ghi"}},
        {"unit edit", TEditorType::edUnitEditBtn, {"12 kg", "13 kg", "14 kg"}},
        {"numeric edit button", TEditorType::edNumericEditBtn, {"20", "30", "40"}},
        {"float", TEditorType::edFloat, {"2,5", "3,5", "4,5"}},
        {"capital", TEditorType::edCapital, {"Abc", "Def", "Ghi"}},
        {"upper case", TEditorType::edUpperCase, {"ABC", "DEF", "GHI"}},
        {"password", TEditorType::edPassword, {"abc", "def", "ghi"}},
        {"rich", TEditorType::edRichEdit, {"abc", "def", "ghi"}},
        {"check", TEditorType::edCheckBox, {"true", "false", "true"}},
    };
    int tried = 0;
    for (const auto& c : cases)
        for (int end = 0; end < 4; ++end) {
            SCOPED_TRACE(testing::Message() << c.name << " end " << end);
            HiddenBaseRange t(c.kind, {QString::fromUtf8(c.texts[0]), QString::fromUtf8(c.texts[1]),
                                       QString::fromUtf8(c.texts[2])});
            const QStringList own = t.Own();
            const QString shown = t.g->Cells(1, 2);
            ASSERT_EQ(shown, QString::fromUtf8(c.texts[0]));
            ASSERT_TRUE(t.Open());
            if (end == 3)
                QTest::mouseClick(t.g->viewport(), Qt::LeftButton, {}, t.g->CellRect(2, 3).toQRect().center());
            else
                t.Press(QList<Qt::Key>{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}[end]);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
            EXPECT_EQ(t.g->Cells(1, 2), shown);
            EXPECT_EQ(t.Own(), own);
            EXPECT_FALSE(t.undo.CanUndo());
            EXPECT_EQ(CheckConsistency(*t.g), "");
            ++tried;
        }
    EXPECT_EQ(tried, int(std::size(cases)) * 4);
}
