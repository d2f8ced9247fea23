// The BACnet server object window driven as a user would: both tables, the row limits of the parameter
// file, the unit picker on the Eng. Unit column, the write table's default lengths and the file read back.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/BACnetSlaveFile.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "widgets/button/SbButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own picker, window and project. Members are built in the order they are
// declared and destroyed in reverse, so the picker is there before the window and outlives it.
struct BACnetSlaveWindow : ::testing::Test, TableProject {
    TFBACnet_Eng_Unit picker;
    TFBACnetSlaveSetAccess window;

    static void Type_Row(TVxColumnGrid& grid, int r, const QStringList& cells)
    {
        // Columns are real ones, counted from 1 with the hidden Swap as 6, and the values bypass
        // the cell editor. A shorter list leaves the cells after it alone, and an empty list
        // changes nothing.
        for (int c = 1; c <= cells.size(); ++c)
            grid.SetCells(c, r, cells[c - 1]);
    }
};

} // namespace

TEST_F(BACnetSlaveWindow, AFileRoundTripsWithItsMissingSwapAndSection)
{
    // The file must be in place before the window is shown, because showing it loads the tables.
    Put("BACnet_Slave_SetAccess.xml",
        File_Bytes(VX_TEST_DATA "/bacnet_slave_missing_swap_and_section/BACnet_Slave_SetAccess.xml"));
    // The lambda runs while the window is open, and the call returns the window's modal result. If
    // a test leaves the window open, as after a refused OK, the result is mrCancel.
    const TModalResult result = Show_While(window, [&] {
        EXPECT_EQ(window.PageControl1->currentWidget(), window.TS_BACnet_in_Read);
        // 2000 data rows and the header, which is row 0.
        EXPECT_EQ(window.VCG_BACnet_in_Read->RowCount(), 2001);
        EXPECT_EQ(window.VCG_BACnet_in_Read->Cells(6, 1), "N");   // the hidden Swap column
        EXPECT_EQ(window.VCG_BACnet_in_Read->Cells(6, 2), "Y");
        // ColCount counts the shown columns, 0 to 6. Cells takes real columns, so the mnemonic is
        // still reached as 7 although Swap before it is hidden.
        EXPECT_EQ(window.VCG_BACnet_in_Read->ColCount(), 7);
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(File_Bytes(File_BACnet_Slave_SetAccess),
              File_Bytes(VX_TEST_DATA "/bacnet_slave_missing_swap_and_section/expected.xml"));
}

TEST_F(BACnetSlaveWindow, ThirtyTwoCharacterNamesHalveTheTablesAndTheRowsLeftOutAreNamed)
{
    // The value 1 cuts each table to 1000 rows, and 0 allows 2000. The window reads it when shown,
    // so the test can change it between two showings.
    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    QByteArray xml = "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>";
    // Each mnemonic carries its row number, so a single cell proves which row of the file arrived
    // there: W1000 must be in the last row of the shorter table.
    for (int i = 1; i <= 1200; ++i)
        xml += R"(<row Data_Type="Octet String" Eng_Unit="95" Position="0" Bit="" Length="1" Swap="N" Mnemonic="W)" +
               QByteArray::number(i) + R"("/>)";
    xml += "</BACnet_in_Write></BACnet_to_Modbus>";
    Put("BACnet_Slave_SetAccess.xml", xml);
    // The answers are used in order: OK for the notice on loading that rows were left out, then No
    // to the question that the OK button raises.
    boxes.answerNext({mrOk, mrNo});
    Show_While(window, [&] {
        EXPECT_TRUE(window.Desc_Lenght);
        EXPECT_EQ(window.VCG_BACnet_in_Write->RowCount(), 1001);
        EXPECT_EQ(window.VCG_BACnet_in_Write->Cells(7, 1000), "W1000");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);   // asked before writing the shorter table: No
        EXPECT_TRUE(window.isVisible());
    });
    // ASSERT, because the first text is read by index on the next line.
    ASSERT_EQ(boxes.texts().size(), 2);
    // 1200 rows in the file less the 1000 that fit.
    EXPECT_TRUE(boxes.texts()[0].contains(" 200 rows")) << boxes.texts()[0].toStdString();
    // After the No the file must still hold its 1200 rows, byte for byte.
    EXPECT_EQ(File_Bytes(File_BACnet_Slave_SetAccess), xml);

    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit></Par_Gen>");
    boxes.clear();
    // The same window is shown again and must take up the new limit and reload the file. All 1200
    // rows fit now, so no box may appear.
    Show_While(window, [&] {
        EXPECT_FALSE(window.Desc_Lenght);
        EXPECT_EQ(window.VCG_BACnet_in_Write->RowCount(), 2001);
        EXPECT_EQ(window.VCG_BACnet_in_Write->Cells(7, 1200), "W1200");
    });
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The refusal also shows the table it names, with the refused row and cell current: an error of the write
// table left the read table on screen.
TEST_F(BACnetSlaveWindow, OKShowsTheFirstErrorOfEitherTableWhereItIsAndWritesNothing)
{
    // The cells go into row 1 of each grid. Table is the page index, 0 for read and 1 for write,
    // and col is a real column.
    struct Case {
        QStringList read, write;
        QString message;
        int table, row, col;
    };
    // A row that passes, so that a case about the write table is not stopped by an error in the
    // read table.
    const QStringList good = {"Analog Input", "62", "0", "", "2"};
    // The column tells which cell is to blame. Position 1439 is itself allowed, so the Binary
    // Value is refused at its empty Bit in column 4, while 1440 is refused at the position in
    // column 3. The Octet String length of 2147483647 plus position 10 does not fit an int, so the
    // end has to be compared without wrapping round.
    const Case cases[] = {
        {{"Analog Input", "62", "0", "", "9"}, {}, Lang(2332) + "1" + Lang(2335), 0, 1, 5},
        {good, {"Analog Out", "abc", "0", "", "2"}, Lang(2332) + "1" + Lang(2347), 1, 1, 2},
        {{"Binary Value", "62", "1439", "", ""}, {}, Lang(2332) + "1" + Lang(2345), 0, 1, 4},
        // A type of no length rule with a length at the end of the int range: the end is past the data area.
        {{"Octet String", "62", "10", "", "2147483647"}, {}, Lang(2332) + "1" + Lang(2346), 0, 1, 5},
        {good, {"Analog Out", "1", "1440", "", "2"}, Lang(2332) + "1" + Lang(2348) + "1439", 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The boxes are compared as a whole list below, so texts of the previous case must go
        // first.
        boxes.clear();
        Show_While(window, [&] {
            Type_Row(*window.VCG_BACnet_in_Read, 1, c.read);
            Type_Row(*window.VCG_BACnet_in_Write, 1, c.write);
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
            EXPECT_TRUE(window.isVisible());
            TVxColumnGrid* grid = c.table == 0 ? window.VCG_BACnet_in_Read : window.VCG_BACnet_in_Write;
            EXPECT_EQ(window.PageControl1->currentIndex(), c.table);
            EXPECT_EQ(grid->Row(), c.row);
            // Col gives a shown column. RealColIndex turns it into the numbering of the case
            // table, which also counts hidden columns.
            EXPECT_EQ(grid->RealColIndex(grid->Col()), c.col);
        });
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        // No file was put in place for this test, so if one exists, a refused OK has written it.
        EXPECT_FALSE(QFile::exists(File_BACnet_Slave_SetAccess));
    }
}

// A name the device cannot hold passed, and was garbled into the image while the EDE file listed another: it is
// refused where it is typed, naming the character. The Mnemonic is real column 7, shown 6 (Swap is hidden).
TEST_F(BACnetSlaveWindow, AMnemonicTypedWithACharacterTheDeviceOrTheEDEFileCannotHoldIsRefused)
{
    struct Case {
        int table;
        QString typed;
        QString message;
    };
    // The message names only the first character at fault: the first text has three non-ASCII
    // ones, and the sharp s is reported. A character outside the 16-bit range is named whole, as
    // U+1F600, not as its two surrogate halves. The tilde case shows that punctuation as such is
    // not refused.
    const Case cases[] = {
        {0, QStringLiteral("Stra\u00DFe 5 \u2013 \u20AC"), Lang(2332) + "1" + Lang(2365) + "\"\u00DF\" (U+00DF)"},
        {0, QStringLiteral("\u4E2D\u6587\u540D\u79F0"), Lang(2332) + "1" + Lang(2365) + "\"\u4E2D\" (U+4E2D)"},
        {1, QStringLiteral("Fan;1"), Lang(2332) + "1" + Lang(2366) + "\";\" (U+003B)"},
        {1, QStringLiteral("Fan \U0001F600"), Lang(2332) + "1" + Lang(2366) + "\"\U0001F600\" (U+1F600)"},
        {1, QStringLiteral("Fan ~ 1"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        // A case that passes saves the file. Removing it lets the check on its existence speak for
        // the current case alone.
        QFile::remove(File_BACnet_Slave_SetAccess);
        const TModalResult result = Show_While(window, [&] {
            TVxColumnGrid& grid = c.table == 0 ? *window.VCG_BACnet_in_Read : *window.VCG_BACnet_in_Write;
            window.PageControl1->setCurrentIndex(c.table);
            // The other cells are set to values that pass, so only the mnemonic can be refused.
            Type_Row(grid, 1, {c.table == 0 ? "Analog Input" : "Analog Out", "62", "0", "", "2"});
            // Typed through the cell editor in shown column 6, unlike the row above, which is set
            // directly by real column.
            Type_Cell(grid, 6, 1, c.typed);
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
            if (!c.message.isEmpty()) {
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(grid.RealColIndex(grid.Col()), 7);
            }
        });
        // An empty message turns all three checks round: no box, the result mrOk and a saved file,
        // instead of one box, mrCancel and no file.
        EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(result, c.message.isEmpty() ? mrOk : mrCancel);
        EXPECT_EQ(QFile::exists(File_BACnet_Slave_SetAccess), c.message.isEmpty());
    }
}

TEST_F(BACnetSlaveWindow, TheUnitPickerOpensOnDataRowsOfTheEngUnitColumnOnly)
{
    // Adds up the openings of the picker over both drivers, so an extra one shows in the total.
    int shown = 0;
    Show_While(window, [&] {
        TVxColumnGrid& read = *window.VCG_BACnet_in_Read;
        // A text that is no known unit must still open the picker, which then shows it as unknown.
        read.SetCells(2, 1, "abc");
        {
            // The driver answers the picker while it is in scope. The block ends it before the
            // second driver for the same picker is made.
            DialogDriver cancel(picker, [&] {
                EXPECT_EQ(picker.Label5->text(), "-> unknown");
                picker.SetModalResult(mrCancel);
            });
            Double_Click(read, 2, 1);
            Double_Click(read, 2, 0);   // the header: no picker, its text stays
            // Column 3 is the position, not the unit, so this double click opens nothing. Of the
            // three clicks only the first counts.
            Double_Click(read, 3, 1);
            shown += cancel.Shown;
        }
        // Cancelling leaves the cell's text, even one that is no unit.
        EXPECT_EQ(read.Cells(2, 1), "abc");
        EXPECT_EQ(read.Cells(2, 0), Lang(2318));

        window.PageControl1->setCurrentWidget(window.TS_BACnet_in_Write);
        TVxColumnGrid& write = *window.VCG_BACnet_in_Write;
        write.SetCells(2, 4, "62");
        DialogDriver pick(picker, [&] {
            EXPECT_EQ(picker.Label5->text(), "-> degrees-Celsius");
            // OK takes the number in the edit field, so a value typed there replaces the 62 that
            // the picker opened with.
            picker.E_Selected_EU->setText("9999");
            QTest::mouseClick(picker.Btn_OK, Qt::LeftButton);
        });
        Double_Click(write, 2, 4);
        shown += pick.Shown;
        EXPECT_EQ(write.Cells(2, 4), "9999");
    });
    // One opening on the read page and one on the write page.
    EXPECT_EQ(shown, 2);
}

TEST_F(BACnetSlaveWindow, RowButtonsWorkOnTheActivePageWithItsOwnCopy)
{
    Show_While(window, [&] {
        TVxColumnGrid& read = *window.VCG_BACnet_in_Read;
        TVxColumnGrid& write = *window.VCG_BACnet_in_Write;
        Type_Row(read, 1, {"Analog Input", "62", "0", "", "2", "Y", "Room"});
        Type_Row(read, 2, {"Binary Input", "95", "4", "3", "", "N", "Door"});
        // The row buttons act on the current row of the page in front, so the row is set before
        // each click.
        read.SetRow(1);
        QTest::mouseClick(window.Btn_CopyRow, Qt::LeftButton);
        read.SetRow(3);
        QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);
        EXPECT_EQ(read.Cells(6, 3), "Y");   // the hidden Swap travels with the row
        EXPECT_EQ(read.Cells(7, 3), "Room");

        window.PageControl1->setCurrentWidget(window.TS_BACnet_in_Write);
        write.SetRow(1);
        // The write page has no copy of its own yet, so nothing is pasted, and the box with text
        // 1102 appears.
        QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);   // copied on the other page
        EXPECT_EQ(write.Cells(1, 1), "");
        Type_Row(write, 1, {"Analog Out", "62", "0", "", "2", "N", "Out"});
        QTest::mouseClick(window.Btn_InsRow, Qt::LeftButton);   // no enable column: an empty row
        EXPECT_EQ(write.Cells(1, 1), "");
        // Inserting at row 1 moves the filled row down to 2 with its cells intact.
        EXPECT_EQ(write.Cells(7, 2), "Out");

        window.PageControl1->setCurrentWidget(window.TS_BACnet_in_Read);
        read.SetRow(1);
        // The answer to the question asked before a row is deleted. With Yes the rows below move
        // up, so "Door" comes from row 2 to row 1.
        boxes.answerNext({mrYes});
        QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);
        EXPECT_EQ(read.Cells(7, 1), "Door");
    });
    // The order proves the cause of each box: first the paste without a copy, then the question
    // that names row 1.
    EXPECT_EQ(boxes.texts(), (QStringList{Lang(1102), Lang(2360) + "1"}));
}

// Picking a write type in its list, by the mouse or by keys, did not fill its length.
TEST_F(BACnetSlaveWindow, ChoosingAWriteTypeSetsItsLength)
{
    Show_While(window, [&] {
        window.PageControl1->setCurrentWidget(window.TS_BACnet_in_Write);
        TVxColumnGrid& write = *window.VCG_BACnet_in_Write;
        // 2 is not the default length of the types chosen below, so a length that was filled in
        // can be told from one left alone.
        write.SetCells(5, 1, "2");
        Click_Cell(write, 1, 1);
        TGridCombo* combo = Open_Combo(write);
        // An ASSERT inside the lambda leaves the lambda only. The window is then closed by
        // Show_While and the test goes on after it.
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->Items(), (QStringList{"Analog Out", "Analog Value", "Binary Out", "Binary Value",
                                               "Positive Integer Value", "Large Analog Value", "Integer Value",
                                               "Multi State Output", "Multi State Value", "Access Door",
                                               "Octet String", "CharacterString Value"}));
        EXPECT_EQ(write.Cells(5, 1), "2");   // the type the list shows as it opens is no choice
        QTest::keyClick(combo, Qt::Key_Escape);
        EXPECT_EQ(write.Cells(5, 1), "2");
        // Enter alone takes nothing; a type found by its first letter comes with its length.
        Click_Cell(write, 1, 2);
        // The grid must open the same combo as before, because the test goes on using the first
        // pointer.
        ASSERT_EQ(Open_Combo(write), combo);
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(write.Cells(1, 2), "");
        ASSERT_EQ(Open_Combo(write), combo);
        // The letter goes to the first type that starts with it, here "Analog Out", and Enter then
        // takes it.
        QTest::keyClick(combo, Qt::Key_A);
        QTest::keyClick(combo, Qt::Key_Return);
        // The choice reaches the cell through the event loop, so the test waits for it before it
        // reads the length.
        EXPECT_TRUE(QTest::qWaitFor([&] { return write.Cells(1, 2) == "Analog Out"; }, 5000));
        EXPECT_EQ(write.Cells(5, 2), "4");
        Click_Cell(write, 1, 1);

        ASSERT_EQ(Open_Combo(write), combo);
        // Opens the list with the arrow of the combo, so that the next choice is made by mouse.
        Press_Arrow(combo);
        ASSERT_TRUE(combo->view()->isVisible());
        Click_List_Item(combo, BACnet_Write_Types.indexOf("Large Analog Value"));
        EXPECT_EQ(write.Cells(1, 1), "Large Analog Value");
        EXPECT_EQ(write.Cells(5, 1), "8");

        ASSERT_EQ(Drop_List(write), combo);
        // From "Large Analog Value" at index 5, two steps up pass "Positive Integer Value" and
        // stop at "Binary Value", index 3.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Up);   // Binary Value
        QTest::keyClick(combo->view(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return write.Cells(1, 1) == "Binary Value"; }, 5000));
        EXPECT_EQ(write.Cells(5, 1), "1");

        // The read table has no such default.
        window.PageControl1->setCurrentWidget(window.TS_BACnet_in_Read);
        TVxColumnGrid& read = *window.VCG_BACnet_in_Read;
        read.SetCells(5, 1, "2");
        Click_Cell(read, 1, 1);
        TGridCombo* readCombo = Drop_List(read);
        ASSERT_NE(readCombo, nullptr);
        EXPECT_EQ(readCombo->Items(),
                  (QStringList{"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Positive Integer Value",
                               "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value",
                               "Life Safety Point", "Life Safety Zone", "Access Door", "Accumulator", "Octet String",
                               "CharacterString Value"}));
        QTest::keyClick(readCombo->view(), Qt::Key_A);
        QTest::keyClick(readCombo->view(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return read.Cells(1, 1) == "Analog Input"; }, 5000));
        // The length typed before the choice is still there. On the write page the same steps
        // would have replaced it.
        EXPECT_EQ(read.Cells(5, 1), "2");
        // One entry for each position from 0 to 1439, the highest that the refusal test accepts.
        EXPECT_EQ(read.Columns().Items(3)->ComboItems().size(), 1440);
    });
}

// A letter steps the list to a type at once; only the edit's end makes it the row's type, with its length.
TEST_F(BACnetSlaveWindow, AWriteTypeCancelledWithEscapeChangesNoCell)
{
    struct Case {
        const char* type;      // the row's type before the edit
        const char* length;
        bool dropped;          // the letter is typed into the open list
        Qt::Key end;
        const char* typeAfter;
        const char* lengthAfter;
    };
    // The Escape cases must give back both cells as they were, filled or empty. The Enter cases
    // start with length 2, which is the default of neither type, so the 1 can only come from the
    // new type "Binary Out".
    const Case cases[] = {
        {"Analog Out", "4", false, Qt::Key_Escape, "Analog Out", "4"},
        {"Analog Out", "4", true, Qt::Key_Escape, "Analog Out", "4"},
        {"", "", false, Qt::Key_Escape, "", ""},
        {"", "", true, Qt::Key_Escape, "", ""},
        {"Analog Out", "2", false, Qt::Key_Return, "Binary Out", "1"},
        {"Analog Out", "2", true, Qt::Key_Return, "Binary Out", "1"},
    };
    Show_While(window, [&] {
        window.PageControl1->setCurrentWidget(window.TS_BACnet_in_Write);
        TVxColumnGrid& write = *window.VCG_BACnet_in_Write;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.type) + (c.dropped ? ", dropped, " : ", ") +
                         (c.end == Qt::Key_Escape ? "Escape" : "Enter"));
            // Setting the cell directly is no choice in the list, so the length set next stays as
            // given until the edit ends.
            write.SetCells(1, 1, c.type);
            write.SetCells(5, 1, c.length);
            Click_Cell(write, 1, 1);
            TGridCombo* combo = c.dropped ? Drop_List(write) : Open_Combo(write);
            ASSERT_NE(combo, nullptr);
            // With the list dropped the keys go to its view. With it closed they go to the combo
            // itself.
            QWidget* target = c.dropped ? static_cast<QWidget*>(combo->view()) : combo;
            // Steps to "Binary Out", the first type in the list that starts with B.
            QTest::keyClick(target, Qt::Key_B);
            EXPECT_EQ(write.Cells(5, 1), QString(c.length));   // nothing while the list is still open
            QTest::keyClick(target, c.end);
            if (c.dropped) {
                // The list closes through the event loop, so its state is only reliable after a
                // wait.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 5000));
                // Delivers events still queued, so that the check on the next line sees whether
                // the combo is really still open.
                QCoreApplication::sendPostedEvents();
                if (c.end == Qt::Key_Escape && combo->isVisible())
                    QTest::keyClick(combo, Qt::Key_Escape);   // the first one closed the list alone
            }
            // The edit is over once the combo is hidden. Events queued by its end are delivered
            // before the cells are read, because the type and the length may depend on them.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->isVisible(); }, 5000));
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(write.Cells(1, 1), QString(c.typeAfter));
            EXPECT_EQ(write.Cells(5, 1), QString(c.lengthAfter));
        }
    });
}

// The grid opened the cell's editor after the picker had closed: the keys after OK went on editing the unit.
TEST_F(BACnetSlaveWindow, TheCellEditorEndsWhenTheUnitPickerOpens)
{
    Show_While(window, [&] {
        TVxColumnGrid& read = *window.VCG_BACnet_in_Read;
        Type_Cell(read, 2, 1, "95");
        // Starts as true, so the check below fails unless the driver really ran and found no
        // editor.
        bool editorShown = true;
        // An open editor is a visible QLineEdit somewhere below the grid. Hidden ones do not
        // count, since an editor may be kept for reuse.
        const auto editor = [&read] {
            for (QLineEdit* e : read.findChildren<QLineEdit*>())
                if (e->isVisible())
                    return true;
            return false;
        };
        DialogDriver pick(picker, [&] {
            // Looks while the picker is open. The same question is asked again after it has
            // closed, because an editor could also appear then.
            editorShown = editor();
            picker.E_Selected_EU->setText("62");
            QTest::mouseClick(picker.Btn_OK, Qt::LeftButton);
        });
        Double_Click(read, 2, 1);
        // If the picker did not open, the checks that follow would say nothing about it.
        ASSERT_EQ(pick.Shown, 1);
        EXPECT_FALSE(editorShown);
        EXPECT_FALSE(editor());
        EXPECT_EQ(read.Cells(2, 1), "62");
    });
}

// The row buttons stayed where they were when the window grew.
TEST_F(BACnetSlaveWindow, TheRowButtonsFollowTheRightEdgeWhenTheWindowGrows)
{
    Show_While(window, [&] {
        // QRect::right() is x + width - 1, so the gap is one pixel more than what is seen. It is
        // measured the same way before and after, and the offset cancels out.
        const int gap = window.P_Button->width() - window.Btn_PasteRow->geometry().right();
        const int okLeft = window.Btn_OK->x();
        window.resize(window.width() + 200, window.height() + 100);
        // The panel gets its new width through the event loop, so the button positions are read
        // only after it has reached the width of the window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.P_Button->width() == window.width(); }, 5000));
        EXPECT_EQ(window.P_Button->width() - window.Btn_PasteRow->geometry().right(), gap);
        // The buttons must move as a group, with the distance between Copy and Paste kept at 115.
        EXPECT_EQ(window.Btn_PasteRow->x() - window.Btn_CopyRow->x(), 115);
        EXPECT_EQ(window.Btn_DelRow->y(), window.Btn_OK->y());
        // The OK button belongs to the left edge and must not move with the row buttons.
        EXPECT_EQ(window.Btn_OK->x(), okLeft);
        // The panel's lower edge must still meet the bottom of the window after it has grown in
        // height.
        EXPECT_EQ(window.P_Button->y() + window.P_Button->height(), window.height());
    });
}

// The end-row and BACnet object messages were fixed English beside translated row errors: they come from the
// language table, so a language file translates them.
TEST_F(BACnetSlaveWindow, TheEndRowAndObjectMessagesSpeakTheChosenLanguage)
{
    // The bytes C2 B6 are the UTF-8 pilcrow. It frames the text of STR2332 so that the space
    // before the row number is kept, and does not show in the message. The literal is split after
    // it because the F of "Fehler" would otherwise be read as part of the hex escape. %1 occurs
    // twice in STR4091 and is replaced both times.
    const QString german = folder.writeFile(QStringLiteral("LANGUAGE/Deutsch.lng"),
                                            "STR2308 = BACnet lesen\n"
                                            "STR2317 = Datentyp\n"
                                            "STR2332 = \xC2\xB6" "Fehler in Zeile \xC2\xB6\n"
                                            "STR2363 = !! [BACnet schreiben] Der Datentyp muss aus der Liste sein\n"
                                            "STR4091 = %1 in Zeile %2 ist leer: Die Zeile (%3) w\xC3\xBCrde nicht "
                                            "gespeichert. %1 ausf\xC3\xBCllen oder die Zeile l\xC3\xB6schen.\n");
    ASSERT_TRUE(Load_Language_File(german));
    // The read row is valid. The write row has the type "Analog", which is not in the list, so the
    // first OK is refused on the write page.
    Put("BACnet_Slave_SetAccess.xml",
        R"(<BACnet_to_Modbus><BACnet_in_Read><row Data_Type="Analog Input" Eng_Unit="62" Position="0" Bit="" )"
        R"(Length="2" Swap="N" Mnemonic="Raum"/></BACnet_in_Read><BACnet_in_Write><row Data_Type="Analog" )"
        R"(Eng_Unit="95" Position="4" Bit="" Length="4" Swap="N" Mnemonic="Soll"/></BACnet_in_Write></BACnet_to_Modbus>)");
    // Yes to all boxes, which lets the delete button remove its row. It must not let the second OK
    // pass: the result is still not mrOk.
    boxes.answerAll(mrYes);
    const TModalResult result = Show_While(window, [&] {
        // The window was built before the language file was loaded, so its texts are set again.
        window.Set_Lang();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{"Fehler in Zeile 1!! [BACnet schreiben] Der Datentyp muss aus der Liste sein"});
        EXPECT_EQ(window.PageControl1->currentIndex(), 1);
        // Removes the refused write row, so the next OK is decided by the read table alone.
        QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);

        window.PageControl1->setCurrentIndex(0);
        TVxColumnGrid& read = *window.VCG_BACnet_in_Read;
        // Fills only the mnemonic of row 2. Type_Cell wants a shown column, so real column 7 is
        // converted first. With its type empty, the row would end the table and be lost on saving.
        Type_Cell(read, read.DisplColIndex(7), 2, "Tuer");
        // Drops the first refusal and the question about the deleted row, so that the list below
        // holds the answer to the second OK only.
        boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        // Here %1 is the column title, %2 the row number and %3 the row's content that would be
        // lost.
        EXPECT_EQ(boxes.texts(), QStringList{"[BACnet lesen] Datentyp in Zeile 2 ist leer: Die Zeile (Mnemonic: Tuer) "
                                             "w\u00FCrde nicht gespeichert. Datentyp ausf\u00FCllen oder die Zeile "
                                             "l\u00F6schen."});
        EXPECT_EQ(read.Row(), 2);
    });
    EXPECT_NE(result, mrOk);
}
