/*
 * Tests how the column definitions of TVxColumnGrid and the grid itself stay in step, on a table
 * of 13 columns and 50 data rows. The fixture builds the grid from the kIecColumns array, fills
 * some cells and then hides the last column, so a fixture test starts with 12 shown columns and 13
 * definitions. A test changes a definition through Columns().GetItem(index) and reads the effect
 * from cells, widths, editors or pixels, or changes the grid and reads the definitions. The save
 * and load tests send definitions or column order through a buffer or an ini file into a second
 * grid, and also check that bad input is refused whole. Bare grids and a small descendant serve
 * where the table is not needed.
 */
#include "grid/core/GridSettings.h"
#include "grid/core/VxColumnGrid.h"
#include "grid/core/VxGridError.h"
#include "grid/paint/ControlLook.h"
#include "support/PaintedRegion.h"
#include "support/QStringPrinter.h"
#include <QBuffer>
#include <QDataStream>
#include <QVariantMap>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include "grid/model/GridText.h"
#include <gtest/gtest.h>

namespace {
// The texts are Latin-1 literals, so the table stays constant data and a reader converts them with
// fromLatin1. Position in the array is the real column index, which the stream and ini tests rely
// on when they compare against it.
struct ColumnDef {
    const char* header;
    TEditorType editor;
    int width;
};

// The IEC 61850 variables table as its window builds it: 13 columns, a row number column, combo columns, two
// data check-box columns and a hidden key column.
const ColumnDef kIecColumns[] = {
    {"N.", TEditorType::edNormal, 30},          {"Enable", TEditorType::edDataCheckBox, 50},
    {"Name", TEditorType::edNormal, 150},       {"Type", TEditorType::edComboList, 90},
    {"Position", TEditorType::edComboList, 70}, {"Size", TEditorType::edComboEdit, 60},
    {"Scale", TEditorType::edNormal, 60},       {"Offset", TEditorType::edNormal, 60},
    {"Read only", TEditorType::edDataCheckBox, 60}, {"Unit", TEditorType::edComboList, 80},
    {"Min", TEditorType::edNormal, 50},         {"Max", TEditorType::edNormal, 50},
    {"Key", TEditorType::edNormal, 40},
};
// Real index of the Key column, the last of the 13. While it alone is hidden, shown indexes 0 to
// 11 equal the real ones, so a test can use one number for both until it hides a column further
// left.
constexpr int kHiddenKey = 12;

// Googletest makes a new fixture object for each test, so a test may move, hide or retitle columns
// without touching another. The form is not shown here; tests that need painting, layout or mouse
// input show it themselves.
class IecVariablesForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(900, 600);
        // The form is the parent and deletes the grid with itself, so the raw pointer needs no
        // delete.
        grid = new TVxColumnGrid(&form);
        // The count comes first because it makes the definitions that GetItem hands out in the
        // loop below.
        grid->SetColCount(13);
        grid->SetRowCount(51);
        for (int c = 0; c < 13; ++c) {
            TGridColumnItem* item = grid->Columns().GetItem(c);
            item->SetHeader(QString::fromLatin1(kIecColumns[c].header));
            item->SetEditor(kIecColumns[c].editor);
            item->SetWidth(kIecColumns[c].width);
        }
        // Gives the texts 0 to 1437, so 1438 entries. The combo and stream tests check that number
        // and must change with it.
        for (int p = 0; p <= 1437; ++p)
            grid->Columns().GetItem(4)->ComboItems() << QString::number(p);
        grid->Columns().GetItem(3)->ComboItems() << "BOOL" << "INT" << "FLOAT";
        grid->Columns().GetItem(0)->SetReadOnly(true);
        // Row 0 holds the headers, so data runs from 1 to 50. Columns 2 to 11 stay empty, which
        // the check-box test uses when it expects a refused write to leave an empty text.
        for (int r = 1; r < 51; ++r) {
            grid->SetCells(0, r, QString::number(r));
            grid->SetCells(1, r, "N");
            grid->SetCells(kHiddenKey, r, QStringLiteral("K%1").arg(r));
        }
        // Hiding comes after the filling, so the code above runs while shown and real indexes are
        // the same. It takes the column from view and leaves its definition in place.
        grid->HideColumn(kHiddenKey);
    }

    QDialog form;
    TVxColumnGrid* grid = nullptr;
};
} // namespace

// The rule followed here is shown columns plus hidden columns equals definitions: 12 + 1 = 13
// after the setup. Hiding moves a column between the first two numbers, while SetColCount changes
// the number of definitions.
TEST_F(IecVariablesForm, KeepsOneDefinitionPerRealColumnThroughHidingAndShowing)
{
    EXPECT_EQ(grid->ColCount(), 12);
    EXPECT_EQ(grid->NumHiddenColumns(), 1);
    EXPECT_EQ(grid->Columns().Count(), 13);
    EXPECT_EQ(grid->GetColCount() + grid->NumHiddenColumns(), grid->Columns().Count());
    // The hidden key keeps its cells and its definition at its real index.
    EXPECT_EQ(grid->Cells(kHiddenKey, 7), "K7");
    EXPECT_EQ(grid->Columns().GetItem(kHiddenKey)->Header(), "Key");
    EXPECT_EQ(grid->Columns().GetItem(kHiddenKey)->Width(), 40);

    // With Name gone from view the later columns close up by one: shown 2 is real 3 and shown 10,
    // now the last, is real 11.
    grid->HideColumn(2);
    EXPECT_EQ(grid->ColCount(), 11);
    EXPECT_EQ(grid->Columns().Count(), 13);
    EXPECT_EQ(grid->RealColIndex(2), 3);
    EXPECT_EQ(grid->RealColIndex(10), 11);
    EXPECT_EQ(grid->ColWidths(2), 90) << "the Type column shows where Name stood";
    // The argument is a real index. Shown column 2 is Type at this moment, yet Name comes back,
    // with its own width of 150.
    grid->UnHideColumn(2);
    EXPECT_EQ(grid->ColCount(), 12);
    EXPECT_EQ(grid->RealColIndex(2), 2);
    EXPECT_EQ(grid->ColWidths(2), 150);

    grid->UnHideColumn(kHiddenKey);
    EXPECT_EQ(grid->ColCount(), 13);
    EXPECT_EQ(grid->ColWidths(kHiddenKey), 40);
    EXPECT_EQ(grid->Cells(kHiddenKey, 50), "K50");

    // Nothing is hidden now, so shown columns and definitions are equal in number: 15 adds
    // definitions 13 and 14 at the end, and going back to 13 drops them.
    grid->SetColCount(15);
    ASSERT_EQ(grid->Columns().Count(), 15);
    EXPECT_EQ(grid->Columns().GetItem(14)->Editor(), TEditorType::edNormal) << "the look of the one before it";
    EXPECT_EQ(grid->Columns().GetItem(14)->Header(), "");
    grid->SetColCount(13);
    EXPECT_EQ(grid->Columns().Count(), 13);
}

// The header list counts the hidden column too, so it has 13 entries while 12 columns are shown.
// Name and header are separate: Type is already the header of column 3 while its display name
// still falls back to the index.
TEST_F(IecVariablesForm, HeadersGoToTheHeaderRowAndTheHeaderList)
{
    EXPECT_EQ(grid->Cells(2, 0), "Name");
    EXPECT_EQ(grid->ColumnHeaders().size(), 13);
    EXPECT_EQ(grid->ColumnHeaders().at(8), "Read only");
    EXPECT_EQ(grid->Columns().GetItem(3)->GetDisplayName(), "Column 3");
    grid->Columns().GetItem(3)->SetName("Type");
    EXPECT_EQ(grid->Columns().GetItem(3)->GetDisplayName(), "Col 3: Type");
    EXPECT_EQ(grid->GetColumnByName("Type"), grid->Columns().GetItem(3));
    // The lookup by name is case-sensitive, and a miss gives nullptr instead of an error.
    EXPECT_EQ(grid->GetColumnByName("type"), nullptr);
}

// The read compares the whole cell text with the check text, case included, so y and Yes count as
// unchecked. GetCheckBoxState answers two things: its result says whether the cell holds a box,
// and its last argument receives the state.
TEST_F(IecVariablesForm, DataCheckBoxColumnsReadAndWriteYAndN)
{
    struct Case {
        const char* text;
        bool checked;
    };
    const Case cases[] = {{"Y", true}, {"y", false}, {"Yes", false}, {"N", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid->SetCells(1, 5, QString::fromLatin1(c.text));
        // Starts as the opposite of the expected value, so a call that leaves the variable alone
        // fails the comparison.
        bool state = !c.checked;
        EXPECT_TRUE(grid->GetCheckBoxState(1, 5, state));
        EXPECT_EQ(state, c.checked);
        EXPECT_EQ(grid->IsChecked(1, 5), c.checked);
    }
    EXPECT_TRUE(grid->SetCheckBoxState(8, 3, true));
    EXPECT_EQ(grid->Cells(8, 3), "Y");
    EXPECT_TRUE(grid->SetCheckBoxState(8, 3, false));
    EXPECT_EQ(grid->Cells(8, 3), "N");

    // The header row and a text column hold no check box.
    bool state = true;
    // A cell without a box is reported by the result alone. The caller's variable must keep the
    // true it came with.
    EXPECT_FALSE(grid->GetCheckBoxState(1, 0, state));
    EXPECT_TRUE(state);
    EXPECT_FALSE(grid->SetCheckBoxState(2, 3, true));
    EXPECT_EQ(grid->Cells(2, 3), "");
    EXPECT_EQ(grid->Cells(1, 0), "Enable");

    // A column's own texts replace the grid's.
    grid->Columns().GetItem(8)->SetCheckTrue("1");
    grid->Columns().GetItem(8)->SetCheckFalse("0");
    grid->SetCheckBoxState(8, 4, true);
    EXPECT_EQ(grid->Cells(8, 4), "1");
    EXPECT_TRUE(grid->IsChecked(8, 4));
}

// Four calls on one cell give two events: maybe to Y reports true, then Y to N reports false.
// Asking for the state the cell already has succeeds without an event, and the refused toggle
// returns false without one. The list is compared at the end, so a surplus event or a wrong order
// fails too.
TEST_F(IecVariablesForm, TogglingACheckBoxFiresTheClickEventWithTheNewState)
{
    std::vector<std::tuple<int, int, bool>> clicks;
    grid->OnCheckBoxChange = [&](QObject*, int c, int r, bool s) { clicks.emplace_back(c, r, s); };
    grid->SetCells(1, 2, "maybe");
    EXPECT_TRUE(grid->ToggleCheck(1, 2, true)) << "a text that is neither check text becomes checked";
    EXPECT_EQ(grid->Cells(1, 2), "Y");
    EXPECT_TRUE(grid->ToggleCheckBox(1, 2));
    EXPECT_EQ(grid->Cells(1, 2), "N");
    EXPECT_TRUE(grid->ChangeCheckBoxState(1, 2, false)) << "no change, no event";
    grid->Columns().GetItem(1)->SetReadOnly(true);
    EXPECT_FALSE(grid->ToggleCheck(1, 2, true)) << "a user may not toggle a read-only column";
    EXPECT_EQ(grid->Cells(1, 2), "N");
    const std::vector<std::tuple<int, int, bool>> expected{{1, 2, true}, {1, 2, false}};
    EXPECT_EQ(clicks, expected);
}

// The grid answers questions about a cell's editor from the column's definition, and joins that
// with the cell's own read-only flag and with the row it lies in.
TEST_F(IecVariablesForm, EditorsComboItemsAndReadOnlyComeFromTheColumns)
{
    TEditorType editor = TEditorType::edNormal;
    grid->Columns().GetItem(4)->SetDropDownCount(12);
    grid->GetCellEditor(4, 3, editor);
    EXPECT_EQ(editor, TEditorType::edComboList);
    // The drop-down count belongs to the column, but the look is one object for the whole grid. It
    // is read after the cell's editor was asked for, when the column's 12 has reached it.
    EXPECT_EQ(grid->ControlLook().DropDownCount(), 12);
    ASSERT_EQ(grid->Columns().GetItem(4)->ComboItems().size(), 1438);
    EXPECT_EQ(grid->Columns().GetItem(4)->ComboItems().last(), "1437");

    // Both combo editors count, edComboList in column 3 and edComboEdit in column 5.
    EXPECT_TRUE(grid->HasComboBox(3, 1));
    EXPECT_TRUE(grid->HasComboBox(5, 1));
    EXPECT_FALSE(grid->HasComboBox(2, 1));
    EXPECT_FALSE(grid->HasComboBox(3, 0)) << "header cells open no combo";

    bool canEdit = true;
    grid->CanEditCell(0, 3, canEdit);
    EXPECT_FALSE(canEdit) << "read-only column";
    // The calls share one variable, which is false when it goes in here and must come out true.
    // CanEditCell therefore sets both answers and does not just clear the flag.
    grid->CanEditCell(2, 3, canEdit);
    EXPECT_TRUE(canEdit);
    // Either flag is enough to block editing: marking cell (2, 3) closes it in a writable column,
    // while clearing the mark of cell (0, 4) does not open it in a read-only one.
    grid->SetReadOnly(2, 3, true);
    grid->CanEditCell(2, 3, canEdit);
    EXPECT_FALSE(canEdit) << "a read-only cell in a writable column";
    grid->SetReadOnly(0, 4, false);
    grid->CanEditCell(0, 4, canEdit);
    EXPECT_FALSE(canEdit) << "a writable cell in a read-only column";
    grid->CanEditCell(2, 0, canEdit);
    EXPECT_FALSE(canEdit) << "the header row";
}

// AutoSizeCol fits the column to its widest text, adds its second argument, keeps within the
// definition's limit and puts the result into both the grid and the definition. The exact fit
// depends on the font, so the test compares with bounds and with an earlier result.
TEST_F(IecVariablesForm, AutoSizeColFitsTheWidestTextWithinTheColumnLimits)
{
    grid->SetCells(2, 10, "A rather long variable name for the logical node");
    grid->AutoSizeCol(2, 0);
    const int fitted = grid->ColWidths(2);
    EXPECT_GT(fitted, 150);
    EXPECT_EQ(grid->Columns().GetItem(2)->Width(), fitted);
    // The second argument is extra width on top of the fit: the same text measured again gives the
    // earlier result plus 10.
    grid->AutoSizeCol(2, 10);
    EXPECT_EQ(grid->ColWidths(2), fitted + 10);

    // The limit wins over the text. The fit is known to be above 150, yet the column ends at 120.
    grid->Columns().GetItem(2)->SetAutoMaxSize(120);
    grid->AutoSizeCol(2, 0);
    EXPECT_EQ(grid->ColWidths(2), 120);

    // The short header and short numbers of the first column shrink it.
    grid->AutoSizeCol(0, 0);
    // The texts are N. and the numbers 1 to 50, so the column falls below its 30. The lower bound
    // catches a column that collapsed to nothing.
    EXPECT_LT(grid->ColWidths(0), 30);
    EXPECT_GT(grid->ColWidths(0), 10);
}

TEST_F(IecVariablesForm, ColumnsMoveWithTheirDefinitions)
{
    // No column has index -1, so the comparison also proves that the event ran. It receives the
    // old place first and the new one second.
    std::pair<int, int> moved{-1, -1};
    grid->OnAfterColumnMoved = [&](QObject*, int from, int to) { moved = {from, to}; };
    grid->MoveColumn(3, 1);
    EXPECT_EQ(moved, std::make_pair(3, 1));
    // Moving 3 to 1 turns the order N., Enable, Name, Type into N., Type, Enable, Name. That is
    // why index 2 now has the check-box editor that stood at 1.
    EXPECT_EQ(grid->Columns().GetItem(1)->Header(), "Type");
    EXPECT_EQ(grid->Columns().GetItem(1)->Editor(), TEditorType::edComboList);
    EXPECT_EQ(grid->Columns().GetItem(2)->Editor(), TEditorType::edDataCheckBox);
    EXPECT_EQ(grid->Columns().Count(), 13);
}

// A definition's writes on the shown form reach the painted cells: a column turned to data check boxes shows boxes
// and turned back shows its texts again; a colour paints the column's cells; and any such write gives a definition
// without a header the text its header cell holds.
TEST_F(IecVariablesForm, DefinitionWritesRepaintTheColumn)
{
    // The window must be exposed before the test can wait for paint events; a hidden one gets
    // none.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    grid->SetCells(2, 2, "Y");
    // Draws the viewport afresh at each call and cuts out one cell, so pictures taken before and
    // after a write can be compared pixel by pixel.
    const auto cell = [&](int c, int r) {
        return grid->viewport()->grab().toImage().copy(grid->CellRect(c, r).toQRect());
    };
    const QImage text = cell(2, 2);
    TGridColumnItem& name = *grid->Columns().Items(2);
    // grab() draws by itself, so a changed picture alone would not show that the write asked for a
    // repaint. The filter watches the viewport's own paint events, and the test waits for one
    // before it grabs again.
    PaintedRegion painted;
    grid->viewport()->installEventFilter(&painted);
    name.SetEditor(TEditorType::edDataCheckBox);
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, 2000));
    EXPECT_NE(cell(2, 2), text);
    name.SetEditor(TEditorType::edNormal);
    EXPECT_EQ(cell(2, 2), text);

    // Pure green is the same number whether red or blue comes first. The pixel is taken 3 in from
    // the corner, away from the cell's edge.
    name.SetColor(0x00FF00);
    const TRect R = grid->CellRect(2, 3);
    EXPECT_EQ(grid->viewport()->grab().toImage().pixel(R.Left + 3, R.Top + 3), qRgb(0, 255, 0));

    TGridColumnItem& offset = *grid->Columns().Items(7);
    // Builds the state the last check needs: an empty header in the definition beside a filled
    // header cell. The write through SetCells must not reach the definition, which the assertion
    // confirms first.
    offset.SetHeaderField(QString());
    grid->SetCells(7, 0, "Offset here");
    ASSERT_EQ(offset.Header(), "");
    // This writes to Name, not to Offset, and changes nothing about headers. It still makes the
    // grid fill in the missing header of the other definition.
    name.SetFixed(false);
    EXPECT_EQ(offset.Header(), "Offset here");
}

// The number is 0x03010301, so its bytes from high to low are 3, 1, 3 and 1, the same four the
// version text shows. The plain string grid answers with a version of its own.
TEST(VxColumnGrid, VersionReadsAsFourBytesAndADate)
{
    TVxColumnGrid grid;
    EXPECT_EQ(grid.GetVersionNr(), 50397953);
    EXPECT_EQ(grid.GetVersionString(), "3.1.3.1 Aug, 2012");
    EXPECT_EQ(grid.Version(), "3.1.3.1");
    TVxStringGrid plain;
    EXPECT_EQ(plain.Version(), "6.2.1.3");
}

// Add takes over the editor of an existing definition but starts with an empty header and name.
// Insert starts from the defaults, although both definitions present by then are check-box
// columns.
TEST(GridColumnCollection, AddCopiesTheLookButInsertDoesNot)
{
    TVxColumnGrid grid;
    TGridColumnCollection& cols = grid.Columns();
    // With one column there is just one definition that Add can copy from.
    grid.SetColCount(1);
    ASSERT_EQ(cols.Count(), 1);
    cols.GetItem(0)->SetEditor(TEditorType::edDataCheckBox);
    cols.GetItem(0)->SetHeader("Flag");
    cols.GetItem(0)->SetName("flag");
    cols.GetItem(0)->SetColor(0x123456);
    TGridColumnItem* added = cols.Add();
    EXPECT_EQ(added->Editor(), TEditorType::edDataCheckBox);
    EXPECT_EQ(added->Header(), "");
    EXPECT_EQ(added->Name(), "");
    EXPECT_EQ(added->Color(), grid.Color()) << "the colour is the grid's";
    TGridColumnItem* inserted = cols.Insert(0);
    EXPECT_EQ(inserted->Editor(), TEditorType::edNormal);
}

// The target must have its 13 columns before the load, since a stream for another count is
// refused. The Key column is hidden in the saved grid, and its definition travels all the same.
TEST_F(IecVariablesForm, ColumnDefinitionsComeBackFromAStream)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(grid->SaveColumnsToStream(buffer));
    // After the save the first buffer stands at its end. Copying the bytes into a second one lets
    // the load start at the beginning.
    const QByteArray saved = buffer.data();

    TVxColumnGrid other;
    other.SetColCount(13);
    QBuffer in;
    in.setData(saved);
    in.open(QIODevice::ReadOnly);
    ASSERT_TRUE(other.LoadColumnsFromStream(in));
    for (int c = 0; c < 13; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(other.Columns().GetItem(c)->Header(), QString::fromLatin1(kIecColumns[c].header));
        EXPECT_EQ(other.Columns().GetItem(c)->Editor(), kIecColumns[c].editor);
        EXPECT_EQ(other.Columns().GetItem(c)->Width(), kIecColumns[c].width);
    }
    EXPECT_EQ(other.Columns().GetItem(4)->ComboItems().size(), 1438);
    EXPECT_TRUE(other.Columns().GetItem(0)->ReadOnly());
}

// A load is all or nothing: a bad stream gives false and leaves the target's definitions alone.
// One target has the right number of columns, so the data is the reason for the refusal; the other
// has 12, so there the count is.
TEST_F(IecVariablesForm, BadColumnStreamsChangeNothing)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(grid->SaveColumnsToStream(buffer));
    const QByteArray saved = buffer.data();

    TVxColumnGrid fewer;
    fewer.SetColCount(12);
    struct Case {
        const char* what;
        QByteArray data;
        TVxColumnGrid* target;
    };
    TVxColumnGrid same;
    same.SetColCount(13);
    // A record for every column, the last without its width.
    QByteArray missing;
    {
        // Copies the stream piece by piece: class name, version and count, then one map per
        // column. The reads must keep the order in which SaveColumnsToStream writes, or the case
        // would be refused for another reason than the missing width.
        QDataStream in(saved);
        QDataStream out(&missing, QIODevice::WriteOnly);
        QString cls;
        qint32 version = 0, count = 0;
        in >> cls >> version >> count;
        out << cls << version << count;
        for (int i = 0; i < count; ++i) {
            QVariantMap m;
            in >> m;
            // The fault sits in the last record, index 12, behind twelve good ones. A loader that
            // applied records while reading would already have changed columns 2 and 3 by then,
            // and the checks below would show it.
            if (i == count - 1)
                m.remove("Width");
            out << m;
        }
    }
    // A few bytes that declare a list or a record of four billion entries.
    const auto hostile = [](bool list) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The rest is laid out by hand in the form QDataStream gives a map, which can differ
        // between stream versions, so the version is fixed.
        out.setVersion(QDataStream::Qt_6_4);
        out << QStringLiteral("TVxColumnGridIO") << qint32(1) << qint32(13);
        // A map is its number of entries followed by keys and values. The first form has one
        // entry, whose value is a type number, a null flag of 0 and the count 0xFFFFFFFF, which is
        // 4294967295. The second puts that number in place of the map's own count. Nothing follows
        // in either, so a reader that reserves room by the count would ask for it before it
        // notices the end.
        if (list)
            out << quint32(1) << QStringLiteral("ComboItems") << quint32(QMetaType::QStringList) << qint8(0)
                << quint32(0xFFFFFFFF);
        else
            out << quint32(0xFFFFFFFF);
        return bytes;
    };
    // Complete, valid data appears once and goes to the grid with 12 columns. The cut stream loses
    // its last 10 bytes, so its head and the early records still read well and the failure comes
    // late.
    const Case cases[] = {
        {"empty", QByteArray(), &same},
        {"a string list claiming four billion texts", hostile(true), &same},
        {"a record claiming four billion values", hostile(false), &same},
        {"cut short", saved.left(saved.size() - 10), &same},
        {"another count of columns", saved, &fewer},
        {"foreign bytes", QByteArray("TPF0 not a column stream at all"), &same},
        {"a record without a width", missing, &same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int widthBefore = c.target->Columns().GetItem(2)->Width();
        const QString headerBefore = c.target->Columns().GetItem(2)->Header();
        QBuffer in;
        in.setData(c.data);
        in.open(QIODevice::ReadOnly);
        EXPECT_FALSE(c.target->LoadColumnsFromStream(in));
        EXPECT_EQ(c.target->Columns().GetItem(2)->Width(), widthBefore);
        EXPECT_EQ(c.target->Columns().GetItem(2)->Header(), headerBefore);
        // A full or partial load would make this edComboList, the editor the saved table has for
        // column 3.
        EXPECT_EQ(c.target->Columns().GetItem(3)->Editor(), TEditorType::edNormal);
    }
}

// The stretched column gets what the others leave: the client width less their widths less 1. The
// width is worked out on a resize, so the checks follow one. Until a column is chosen it is the
// last shown one.
TEST_F(IecVariablesForm, StretchingFillsTheClientWidthOnResize)
{
    form.show();
    grid->resize(1200, 400);
    grid->ColumnSize().SetStretch(true);
    // Adds up the columns before the last by shown index, so the hidden Key does not count.
    auto othersWidth = [&] {
        int sum = 0;
        for (int c = 0; c + 1 < grid->ColCount(); ++c)
            sum += grid->ColWidths(c);
        return sum;
    };
    // The width differs from the one before, because a resize to the same size sends no event.
    grid->resize(1300, 400);
    const int last = grid->ColCount() - 1;
    EXPECT_EQ(grid->ColWidths(last), grid->ClientWidth() - othersWidth() - 1);
    grid->resize(1000, 400);
    EXPECT_EQ(grid->ColWidths(last), grid->ClientWidth() - othersWidth() - 1);
    // Columns wider than the view: the stretched column falls back to the default width.
    grid->resize(300, 400);
    // The other columns take 760 here, the table's widths without Max and the hidden Key, so at a
    // view width of 300 the remainder would be negative.
    EXPECT_EQ(grid->ColWidths(last), grid->DefaultColWidth());

    grid->ColumnSize().SetStretchColumn(2);
    grid->resize(1400, 400);
    int others = 0;
    for (int c = 0; c < grid->ColCount(); ++c)
        if (c != 2)
            others += grid->ColWidths(c);
    EXPECT_EQ(grid->ColWidths(2), grid->ClientWidth() - others - 1);
    // ColCount() is one past the last column, 12 here. An index outside 0 to 11 throws and is not
    // ignored.
    EXPECT_THROW(grid->ApplyColumnStretch(grid->ColCount()), std::runtime_error);
}

// A cell outside the view becomes the current one, and its row goes half a page below the top:
// with 8 visible rows, row 30 gives a top row of 30 - 4 = 26. The view is made small so that row
// 30 and column 11 start outside it.
TEST_F(IecVariablesForm, ScrollInViewCentresACellOutsideTheView)
{
    form.show();
    grid->resize(400, 200);
    const int rows = grid->VisibleRowCount();
    // A later step needs row 30 - rows / 2 + 1 to be in view already. With one visible row that
    // would be row 31, outside it.
    ASSERT_GT(rows, 2);
    grid->ScrollInView(11, 30);
    EXPECT_EQ(grid->Row(), 30);
    EXPECT_EQ(grid->Col(), 11);
    EXPECT_EQ(grid->TopRow(), 30 - rows / 2);
    EXPECT_LE(grid->LeftCol(), 11);
    EXPECT_GE(grid->LeftCol() + grid->VisibleColCount() - 1, 11);
    // A cell already shown moves nothing.
    grid->ScrollInView(11, 30 - rows / 2 + 1);
    EXPECT_EQ(grid->TopRow(), 30 - rows / 2);
    EXPECT_EQ(grid->Row(), 30);
    // Near the end the view stops at the last rows; near the start at the first normal row.
    grid->ScrollInView(11, 50);
    EXPECT_GE(grid->TopRow() + grid->VisibleRowCount() - 1, 50);
    // Centring row 2 among 8 visible rows would put the top at -2. It stops at 1, under the header
    // row.
    grid->ScrollInView(2, 2);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->Row(), 2);
}

// The file holds one CP line for each column. The first save, made in the original order, fixes
// the exact text with its line ends; the second, made after a move, is taken over by another grid.
TEST_F(IecVariablesForm, ColumnPositionsSavedAndLoadedFromAnIniFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("grid.ini");
    grid->UnHideColumn(kHiddenKey);
    // Numbers the definitions by their present places, and DefIdx keeps that number when a column
    // moves. It has to run before the move, and in the second grid before the load, or the saved
    // order has nothing to refer to.
    grid->Columns().SetOrganization();
    ASSERT_TRUE(grid->SaveColumnPositions(ini, "Columns"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("[Columns]\r\nCP0=0\r\nCP1=1\r\n"));
    f.close();

    // The user moves Type first and the order is saved; a fresh grid takes it back.
    grid->MoveColumn(3, 0);
    ASSERT_EQ(grid->Columns().GetItem(0)->Header(), "Type");
    ASSERT_TRUE(grid->SaveColumnPositions(ini, "Columns"));

    TVxColumnGrid other;
    other.SetColCount(13);
    for (int c = 0; c < 13; ++c)
        other.Columns().GetItem(c)->SetHeader(QString::fromLatin1(kIecColumns[c].header));
    other.Columns().SetOrganization();
    // The second grid still has its headers in the original order. The load moves its columns to
    // the saved places, so header and DefIdx agree with the first grid at each index.
    ASSERT_TRUE(other.LoadColumnPositions(ini, "Columns"));
    for (int c = 0; c < 13; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(other.Columns().GetItem(c)->Header(), grid->Columns().GetItem(c)->Header());
        EXPECT_EQ(other.Columns().GetItem(c)->DefIdx(), grid->Columns().GetItem(c)->DefIdx());
    }
}

// A valid section has 13 different numbers from 0 to 12. Lists starting with 1 and 0 would swap
// the first two columns, so a loader that moved columns before it had checked the whole section
// would fail the header comparison.
TEST_F(IecVariablesForm, BadColumnPositionsChangeNothing)
{
    QTemporaryDir dir;
    grid->UnHideColumn(kHiddenKey);
    grid->Columns().SetOrganization();
    // Numbers the keys by position: a list starting 1, 0 gives CP0=1 and CP1=0. The values are
    // texts so that a case can hold a word.
    auto positions = [](std::initializer_list<const char*> values) {
        QString s = "[Columns]\r\n";
        int i = 0;
        for (const char* v : values)
            s += QStringLiteral("CP%1=%2\r\n").arg(i++).arg(QString::fromLatin1(v));
        return s;
    };
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"a missing position", positions({"1", "0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"})},
        {"a repeated position", positions({"1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})},
        {"a word", positions({"1", "x", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})},
        {"a position past the columns", positions({"13", "0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"})},
        {"another section", QString(positions({"1", "0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}))
                                .replace("[Columns]", "[Other]")},
        {"no file", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file of its own for each case, so none can read what an earlier one wrote.
        const QString ini = dir.filePath(QString::fromLatin1(c.what) + ".ini");
        // A null text stands for no file at all, which is not the same as an empty file.
        if (!c.text.isNull()) {
            // The file object ends with this block, which flushes and closes the file before the
            // load reads it.
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text.toUtf8());
        }
        EXPECT_FALSE(grid->LoadColumnPositions(ini, "Columns"));
        for (int col = 0; col < 13; ++col)
            EXPECT_EQ(grid->Columns().GetItem(col)->Header(), QString::fromLatin1(kIecColumns[col].header));
    }
}

// ResetOrganization puts columns back to the places in DefIdx. Thirteen claims on place 0 can't
// all be met, so a loop that ran until each column stood in its place would not end; the return of
// the call is the main check.
TEST_F(IecVariablesForm, RepeatedInitialPositionsEndTheOrderReset)
{
    for (int c = 0; c < 13; ++c)
        grid->Columns().GetItem(c)->SetDefIdx(0);
    grid->UnHideColumn(kHiddenKey);
    grid->Columns().ResetOrganization();   // returns: every column wants the first place
    EXPECT_EQ(grid->Columns().Count(), 13);
}

// Cells of data check-box columns have no graphic of their own. The grid hands out one object for
// them, even across columns 1 and 8, so its pointer is no place to keep the state of a single
// cell. GetCellType still answers ctDataCheckBox while the object itself is ctVirtCheckBox.
TEST_F(IecVariablesForm, DataCheckBoxCellsShareOneGraphicUnlessTheyHoldTheirOwn)
{
    EXPECT_EQ(grid->GetCellType(1, 3), TCellType::ctDataCheckBox);
    TCellGraphic* shared = grid->GetCellGraphic(1, 3);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->CellType(), TCellType::ctVirtCheckBox);
    EXPECT_EQ(grid->GetCellGraphic(8, 7), shared);
    EXPECT_EQ(grid->GetCellType(1, 0), TCellType::ctEmpty) << "the header row shows text";
    EXPECT_EQ(grid->GetCellGraphic(2, 3), nullptr);

    // A graphic created for one cell goes before the column's check box, and the cell below it
    // keeps its box.
    TCellGraphic* own = grid->CreateCellGraphic(1, 4);
    own->SetCellType(TCellType::ctProgress);
    EXPECT_EQ(grid->GetCellType(1, 4), TCellType::ctProgress);
    EXPECT_FALSE(grid->HasCheckBox(1, 4)) << "its own graphic stays";
    EXPECT_TRUE(grid->HasCheckBox(1, 5));

    grid->ControlLook().SetControlStyle(TControlStyle::csFlat);
    // The graphic is asked for again after the style changed, and the flat style makes it
    // transparent.
    EXPECT_TRUE(grid->GetCellGraphic(1, 3)->CellTransparent());
}

// The column's format works at two points: SetFloats stores text already formatted, while
// GetFormattedCell formats plain text as it is read.
TEST_F(IecVariablesForm, FloatFormatsAndTypedValuesComeFromTheColumn)
{
    TGridColumnItem* scale = grid->Columns().GetItem(6);
    scale->SetFloatFormat("%.1f");
    const QString sep = DecimalSeparatorChar();
    // With one decimal, 2.24 is stored as 2.2. The cell text is all that is kept, so reading the
    // number back gives 2.2 and the second decimal is lost.
    scale->SetFloats(3, 2.24);
    EXPECT_EQ(grid->Cells(6, 3), "2" + sep + "2");
    EXPECT_DOUBLE_EQ(scale->Floats(3), 2.2);
    grid->SetCells(6, 4, "7");
    EXPECT_EQ(grid->GetFormattedCell(6, 4), "7" + sep + "0");
    grid->SetCells(6, 4, "1e5");
    EXPECT_EQ(grid->GetFormattedCell(6, 4), "1e5") << "an exponent form is shown as it stands";
    grid->SetCells(6, 4, "n/a");
    EXPECT_EQ(grid->GetFormattedCell(6, 4), "n/a");
    // The handler's format takes the place of the column's. A %s conversion expects a text, so the
    // number must not be passed to it and the cell's own text comes back.
    grid->OnGetFloatFormat = [](QObject*, int, int, bool& isFloat, QString& format) {
        isFloat = true;
        format = "%s";
    };
    grid->SetCells(6, 4, "5");
    EXPECT_EQ(grid->GetFormattedCell(6, 4), "5") << "a format of other values shows the text";
    // Cleared so that the format lookups below answer from the column and the grid and not from
    // the handler.
    grid->OnGetFloatFormat = nullptr;

    TGridColumnItem* offset = grid->Columns().GetItem(7);
    offset->SetInts(5, 42);
    EXPECT_EQ(offset->Ints(5), 42);
    // Column 7 has no format of its own and falls back to the grid's; column 6 keeps the one set
    // at the start.
    EXPECT_EQ(grid->GetCellFloatFormat(7, 5), grid->FloatFormat());
    EXPECT_EQ(grid->GetCellFloatFormat(6, 5), "%.1f");
}

// Two columns go in before Name, so it moves from 2 to 4. Definitions grow from 13 to 15 and shown
// columns from 12 to 14, as Key is still hidden.
TEST_F(IecVariablesForm, InsertedRemovedAndGroupedColumnsKeepTheirDefinitions)
{
    grid->InsertCols(2, 2);
    EXPECT_EQ(grid->Columns().Count(), 15);
    EXPECT_EQ(grid->ColCount(), 14);
    EXPECT_EQ(grid->Columns().GetItem(4)->Header(), "Name");
    EXPECT_EQ(grid->Columns().GetItem(2)->Editor(), TEditorType::edNormal);
    grid->RemoveCols(2, 2);
    EXPECT_EQ(grid->Columns().Count(), 13);
    EXPECT_EQ(grid->Columns().GetItem(3)->Header(), "Type");

    // From here nothing is hidden, so the number of definitions can be compared directly with
    // ColCount().
    grid->UnHideColumnsAll();
    // The table sets no alignment, so this value marks the definition: after ungrouping it tells
    // the old one from a fresh one with the same header.
    grid->Columns().GetItem(3)->SetAlignment(TAlignment::taRightJustify);
    for (int r = 1; r < 51; ++r)
        grid->SetCells(3, r, r % 2 ? "INT" : "BOOL");
    // Grouping takes the Type column out together with its definition, which leaves 12. Odd rows
    // hold INT and even rows BOOL, so there are two groups of 25. UnGroup has to bring the old
    // definition back to index 3.
    grid->Group(3);
    EXPECT_EQ(grid->Columns().Count(), 12);
    EXPECT_EQ(grid->Columns().Count(), grid->ColCount());
    grid->UnGroup();
    ASSERT_EQ(grid->Columns().Count(), 13);
    EXPECT_EQ(grid->Columns().GetItem(3)->Header(), "Type");
    EXPECT_EQ(grid->Columns().GetItem(3)->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(grid->Columns().GetItem(3)->Editor(), TEditorType::edComboList);
}

// The event and the menu are counted apart, because a click with the configured button fires the
// event even in a cell where the menu does not open. A click with the other button does neither.
TEST_F(IecVariablesForm, ColumnPopupOpensOnTheConfiguredClick)
{
    form.show();
    grid->resize(800, 400);
    QMenu menu;
    TGridColumnItem* type = grid->Columns().GetItem(3);
    type->SetColumnPopup(&menu);
    std::vector<std::pair<int, int>> fired;
    grid->OnColumnPopup = [&](QObject*, int c, int r, QMenu* m) {
        EXPECT_EQ(m, &menu);
        fired.emplace_back(c, r);
    };
    int shown = 0;
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { ++shown; });
    const TRect header = grid->CellRect(3, 0);
    const TRect normal = grid->CellRect(3, 2);
    const auto click = [&](Qt::MouseButton b, const TRect& rc) {
        QTest::mouseClick(grid->viewport(), b, {}, QPoint(rc.Left + 5, rc.Top + 5));
        // Hidden after each click, so the next one goes to the grid and not to an open menu.
        menu.hide();
    };
    // The default is a right click on the header: a right click elsewhere is told but opens nothing.
    click(Qt::LeftButton, header);
    EXPECT_TRUE(fired.empty());
    click(Qt::RightButton, normal);
    EXPECT_EQ(fired, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(shown, 0);
    click(Qt::RightButton, header);
    EXPECT_EQ(fired.back(), std::make_pair(3, 0));
    EXPECT_EQ(shown, 1);
    type->SetColumnPopupType(TColumnPopupType::cpAllCellsLClick);
    click(Qt::LeftButton, normal);
    EXPECT_EQ(fired.back(), std::make_pair(3, 2));
    EXPECT_EQ(shown, 2);
    click(Qt::RightButton, normal);
    // The count stays at the three events so far, (3, 2), (3, 0) and (3, 2): the right button no
    // longer counts once the left one is configured.
    EXPECT_EQ(fired.size(), 3u);
    {
        // This menu ends with the block while the column still refers to it, so the column has to
        // notice that and must not keep a dangling pointer.
        QMenu gone;
        type->SetColumnPopup(&gone);
    }
    EXPECT_EQ(type->ColumnPopup(), nullptr) << "a menu that went is forgotten";
}

// The scale is the first argument over the second: 10 * 3 / 2 = 15, for the cell font and the
// header font alike. A scale of 2 over 2 leaves 15.
TEST_F(IecVariablesForm, ScaleChangesTheDefinitionsFonts)
{
    TGridColumnItem* name = grid->Columns().GetItem(2);
    TFont f = name->Font();
    f.SetSize(10);
    name->SetFont(f);
    name->SetHeaderFont(f);
    grid->ChangeScale(3, 2);
    EXPECT_EQ(name->Font().Size(), 15);
    EXPECT_EQ(name->HeaderFont().Size(), 15);
    grid->ChangeScale(2, 2);
    EXPECT_EQ(name->Font().Size(), 15);
}

namespace {
// A descendant that makes its own column definitions.
class OwnColumnsGrid : public TVxColumnGrid {
public:
    using TVxColumnGrid::TVxColumnGrid;
    // Pointers to look at, not to own: the grid owns a collection through the unique_ptr that
    // CreateColumns returns. The size tells how often one was made.
    std::vector<const TGridColumnCollection*> made;
    bool touchGrid = false;   // asks for the grid's columns while making them

protected:
    std::unique_ptr<TGridColumnCollection> CreateColumns() override
    {
        // Asks for the collection that is still being made. Without a guard in the grid this would
        // call CreateColumns again and again.
        if (touchGrid)
            (void)Columns();
        auto columns = TVxColumnGrid::CreateColumns();
        made.push_back(columns.get());
        return columns;
    }
};
} // namespace

// While a base class constructor runs, a virtual call does not reach the descendant's override.
// The definitions must therefore be made later, and just once: a later SetColCount makes the
// existing collection longer and does not replace it.
TEST(VxColumnGridColumns, TheDescendantMakesTheDefinitionsOnceTheGridIsComplete)
{
    QDialog form;
    auto* g = new OwnColumnsGrid(&form);
    g->SetColCount(4);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g->made.empty(); }, 5000));
    ASSERT_EQ(g->made.size(), 1u);
    EXPECT_EQ(g->made[0], &g->Columns());
    EXPECT_EQ(g->Columns().Count(), 4);
    g->Columns().GetItem(2)->SetHeader(QStringLiteral("Name"));
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("Name"));
    g->SetColCount(6);
    EXPECT_EQ(g->Columns().Count(), 6);
    EXPECT_EQ(g->made.size(), 1u);

    // This grid has no definitions yet, so Columns() starts making them, the override asks for
    // them again, and that nested request ends in an exception instead of endless recursion.
    OwnColumnsGrid loop;
    loop.touchGrid = true;
    EXPECT_THROW(loop.Columns(), EVxGridError);
}
