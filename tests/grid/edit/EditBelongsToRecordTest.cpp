// An open edit belongs to its record: the program changing the rows under it (the count cut, rows removed,
// inserted before it, moved, swapped, sorted) never gives its value to another record. The edit ends writing
// nothing, or goes with its record.
#include "EditFixture.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <functional>

namespace {

constexpr int kRows = 12, kEditRow = 8;

QString Record(int Row) { return QStringLiteral("r%1").arg(Row); }

} // namespace

TEST(EditBelongsToRecord, RowsChangedUnderAnOpenEditGiveNoOtherRecordItsValue)
{
    const struct {
        const char* Name;
        std::function<void(TVxStringGrid&)> Change;
    } changes[] = {
        {"RowCount cut", [](TVxStringGrid& g) { g.SetRowCount(5); }},
        {"its row removed", [](TVxStringGrid& g) { g.RemoveRows(kEditRow, 1); }},
        {"rows removed before it", [](TVxStringGrid& g) { g.RemoveRows(2, 2); }},
        {"a row inserted before it", [](TVxStringGrid& g) { g.InsertRows(2, 1); }},
        {"its row moved", [](TVxStringGrid& g) { g.MoveRow(kEditRow, 3); }},
        {"its row swapped", [](TVxStringGrid& g) { g.SwapRows(kEditRow, 2); }},
        {"sorted", [](TVxStringGrid& g) { g.SortByColumn(2); }},
    };
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edSpinEdit, TEditorType::edComboEdit})
        for (const auto& c : changes) {
            SCOPED_TRACE(testing::Message() << c.Name << ", kind " << int(kind));
            EditFixture f;
            f.kinds[1] = kind;
            f.g->SetRowCount(kRows);
            for (int r = 1; r < kRows; ++r) {
                f.g->SetCells(1, r, QString::number(r));
                f.g->SetCells(2, r, Record(kRows - r));   // sorted, the rows turn round
            }
            f.Go(1, kEditRow);
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && f.Focused() != f.g; }, 5000));
            f.Press("77");
            c.Change(*f.g);
            // The edit ended with its record's move, or it ends by Enter as the user goes on.
            if (f.g->EditMode() || f.g->EditorMode())
                f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
            // Every other record keeps its own value: the first column still says which row it was. The edited
            // one holds its own, or what was typed when the edit went with it.
            for (int r = 1; r < f.g->RowCount(); ++r) {
                const QString key = f.g->Cells(2, r);
                if (key.isEmpty())
                    continue;   // a row inserted
                const QString own = QString::number(kRows - key.mid(1).toInt());
                if (key == Record(kRows - kEditRow) && f.g->Cells(1, r) != own)
                    EXPECT_TRUE(f.g->Cells(1, r).endsWith(QStringLiteral("77"))) << f.g->Cells(1, r).toStdString();
                else
                    EXPECT_EQ(f.g->Cells(1, r), own) << "row " << r;
            }
        }
}
