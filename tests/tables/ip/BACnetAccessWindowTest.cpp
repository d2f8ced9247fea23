// The BACnet client window and its EDE import driven as a user would.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "support/FileDialogRecorder.h"
#include "support/QStringPrinter.h"
#include "tables/ip/BACnetMasterTable.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetAccess.h"
#include "tables/ip/UImportEDEFile.h"
#include "widgets/button/SbButton.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

namespace {

// The import form is a member beside the window because the import button opens this very
// instance. Tests can therefore read its grid and buttons directly from inside OnNextModal.
struct BACnetAccessWindow : ::testing::Test, TableProject {
    TFImportEDEFile import;
    TFBACnetAccess window;

    // Writes the project's parameter file with the given BACnet type. Call it before the window is
    // shown, since the address column and its rule follow from this type at showing.
    void Type(const QByteArray& type)
    {
        Put("ParGen.xml", "<Par_Gen><BACnet_Master_Type>" + type + "</BACnet_Master_Type></Par_Gen>");
    }
};

// Types into the free-entry combo of a cell and closes it with Enter.
void Type_Combo(TVxStringGrid& grid, int ACol, int ARow, const QString& text)
{
    Click_Cell(grid, ACol, ARow);
    TGridCombo* combo = Open_Combo(grid);
    // An ASSERT in a helper leaves the helper alone; the calling test goes on, so a failure here
    // may be followed by others.
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    // Selecting the old text first makes the typed keys replace it rather than add to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // Makes sure that Enter really brought the text into the cell, before a test relies on it.
    ASSERT_EQ(grid.Cells(ACol, ARow), text);
}

QString Read_Error(int text)
{
    return Lang(2137) + "1" + Lang(text);
}

// An EDE file of three objects after its head: a sensor, a commandable output and the device itself.
QByteArray EDE_File()
{
    // Objects start after the "# keyname" line; the lines above it are the head. Fields are
    // separated by semicolons, and the tenth says whether the object is commandable. In the
    // import, type 0 becomes "Analog Input" and type 4 "Binary Output", while type 8 is the device
    // and is not listed.
    return "PROJECT_NAME;Boiler;;\r\nVERSION_OF_REFERENCEFILE;1;;\r\nTIMESTAMP_OF_LAST_CHANGE;x;;\r\n"
           "AUTHOR_OF_LAST_CHANGE;x;;\r\nVERSION_OF_LAYOUT;2;;\r\n#Info\r\n"
           "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;;;;optional\r\n"
           "# keyname;device obj.-instance;object-name;object-type;object-instance;description;;;;commandable\r\n"
           "k1;9;Flow;0;4;Flow temperature;;;;N\r\n"
           "k2;9;Pump;4;2;Boiler pump;;;;Y\r\n"
           "k3;9;Boiler;8;9;Device;;;;N\r\n";
}

} // namespace

TEST_F(BACnetAccessWindow, ARowTypedIsCheckedThenWritten)
{
    Type("0");
    const TModalResult result = Show_While(window, [&] {
        EXPECT_EQ(window.PageControl1->currentIndex(), 0);
        TVxColumnGrid& grid = *window.VCG1;
        // 512 rows and the header.
        EXPECT_EQ(grid.RowCount(), 513);
        EXPECT_EQ(grid.ColCount(), 16);   // Swap and Convertion are hidden
        EXPECT_EQ(grid.Columns().Items(2)->Header(), Lang(2109));
        // 300 is too large for a part of an IP address. The other cells typed below are valid, so
        // the address is what OK has to complain about.
        Type_Cell(grid, 2, 1, "192.168.0.300");
        Type_Combo(grid, 3, 1, "Analog Input");
        Type_Cell(grid, 4, 1, "5");
        Type_Combo(grid, 5, 1, "Present Value (85)");
        Type_Cell(grid, 6, 1, "4");
        Type_Cell(grid, 11, 1, "1000");
        Type_Cell(grid, 12, 1, "0");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(boxes.texts(), QStringList{Read_Error(2138)});
        // The check comes before the writing: a refused OK leaves no file behind, not even a
        // partial one.
        EXPECT_FALSE(QFile::exists(File_BACnet_Master_Access));
        Type_Cell(grid, 2, 1, "192.168.0.30");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    // Enable is "Y" although the test did not type it, so it comes from the row's default. Cells
    // left empty, the hidden Swap among them, are still written as empty attributes.
    EXPECT_EQ(File_Bytes(File_BACnet_Master_Access),
              R"x(<BACnet_Master_Access><BACnet_Read><row Enable="Y" IP_Address_Slave_ID="192.168.0.30" )x"
              R"x(Object_Type="Analog Input" Instance="5" Property="Present Value (85)" NumByte="4" )x"
              R"x(Enable_Destination="" Destination_Network="" Destination_Length="" Destination_Address="" )x"
              R"x(PollTime="1000" MaxError="0" Position="" StartBit="" Swap="" Mnemonic=""/></BACnet_Read>)x"
              R"x(<BACnet_Write/></BACnet_Master_Access><!--SW_VERSION = 1.000-->)x");
}

TEST_F(BACnetAccessWindow, TheProjectsBACnetTypeDecidesTheAddressColumn)
{
    // A missing parameter file and the unreadable type "abc" both lead to the IP header 2109, but
    // just the missing file makes the window ask for a type.
    const struct {
        const char* pargen;   // nullptr: no parameter file
        int header;           // 0: the column is hidden
        bool asked;           // the type must be chosen first
    } cases[] = {{nullptr, 2109, true}, {"1", 2110, false}, {"2", 0, false}, {"abc", 2109, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pargen ? c.pargen : "no file");
        // The cases share one project folder, so the file of the case before must go, or the "no
        // file" state would depend on the order of the cases.
        QFile::remove(File_ParGen);
        if (c.pargen)
            Type(c.pargen);
        boxes.clear();
        Show_While(window, [&] {
            for (TVxColumnGrid* grid : {window.VCG1, window.VCG2}) {
                EXPECT_EQ(grid->IsHiddenColumn(2), c.header == 0);
                if (c.header) {
                    // The write table has its own texts, 12 numbers further on: 2109 for reading
                    // goes with 2121 for writing.
                    EXPECT_EQ(grid->Columns().Items(2)->Header(), Lang(grid == window.VCG1 ? c.header : c.header + 12));
                }
            }
        });
        EXPECT_EQ(boxes.texts(), c.asked ? QStringList{Lang(2157)} : QStringList{});
    }
}

TEST_F(BACnetAccessWindow, RowsBeyondTheTableAreReportedAtLoad)
{
    Type("1");
    QByteArray rows;
    // Two rows more than the table takes. The addresses repeat after 200 so that they stay small
    // numbers.
    for (int r = 0; r < BACnet_Master_Rows + 2; ++r)
        rows += "<row IP_Address_Slave_ID=\"" + QByteArray::number(r % 200) + "\"/>";
    Put("BACnet_Master_Access.xml", "<BACnet_Master_Access><BACnet_Read>" + rows + "</BACnet_Read></BACnet_Master_Access>");
    Show_While(window, [&] {
        // Row 512 holds the entry with index 511, and 511 % 200 is 111. That shows the rows were
        // cut at the end and not shifted.
        EXPECT_EQ(window.VCG1->Cells(2, 512), "111");
        EXPECT_EQ(window.VCG2->Cells(2, 1), "");
    });
    // This is the sole box, so the write section that the file lacks is not reported; its table
    // just stays empty.
    EXPECT_EQ(boxes.texts(), QStringList{Left_Out_Message(File_BACnet_Master_Access, 2, BACnet_Master_Rows)});
}

TEST_F(BACnetAccessWindow, AFailedSaveShowsItsErrorAndKeepsTheWindowOpen)
{
    Type("0");
    // The path is changed after the project is set up, so loading meets no file there and saving
    // is refused because of the place.
    File_BACnet_Master_Access = folder.path() + "/outside.xml";   // not inside the project folder
    const TModalResult result = Show_While(window, [&] {
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
    });
    // The failed save did not accept the window, so it ends as cancelled once Show_While closes
    // it.
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(File_BACnet_Master_Access));
}

TEST_F(BACnetAccessWindow, TextsButtonsAndThePropertyHint)
{
    EXPECT_EQ(window.windowTitle(), Lang(2100));
    EXPECT_EQ(import.windowTitle(), Lang(2200));
    import.Build();   // what its first showing does
    EXPECT_EQ(import.Btn_Select_All->Caption(), "Select All");
    EXPECT_EQ(import.VCG->Columns().Items(8)->Header(), Lang(2212));
    Type("0");
    Show_While(window, [&] {
        EXPECT_EQ(window.Btn_Import_CSV->Caption(), Lang(2159));
        EXPECT_EQ(window.Btn_InsRow->Caption(), Lang(2105));
        // This window has no button to copy a row, so the shared code must cope with a null
        // pointer here.
        EXPECT_EQ(window.Btn_CopyRow, nullptr);
        EXPECT_EQ(window.PageControl1->tabText(1), Lang(2107));
        EXPECT_EQ(window.VCG2->Columns().Items(21)->Header(), Lang(2135));
        TVxColumnGrid& grid = *window.VCG1;
        // Object type and property are set directly in the cells before the hint is asked for.
        // Column 5, the property, then shows a hint, while column 4 beside it gives an empty
        // string.
        grid.SetCells(3, 1, "Binary Input");
        grid.SetCells(5, 1, "Present Value (85)");
        EXPECT_EQ(Hint_At(grid, 4, 1), QString());
        EXPECT_EQ(Hint_At(grid, 5, 1), "1");
    });
}

TEST_F(BACnetAccessWindow, ChosenObjectsOfAnEDEFileFillBothTables)
{
    Type("0");
    const QString dir = folder.path() + "/EDE";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = folder.writeFile("EDE/boiler.csv", EDE_File());
    FileDialogRecorder dialogs;
    // The answer must be queued before the import button is clicked, because the file dialog opens
    // during that click.
    dialogs.choose(path);
    // The import starts in this folder, and afterwards the variable holds the folder of the chosen
    // file, as checked near the end.
    EDE_Import_Dir = folder.path();
    const TModalResult result = Show_While(window, [&] {
        // A row already there: the import follows it, from its end on.
        Fill_Table_Rows(*window.VCG1, {{"Y", "10.0.0.1", "Analog Input", "3", "Present Value (85)", "2", "N", "", "",
                                        "", "1000", "0", "100"}});
        // Registered before the click, because the click on the import button returns only after
        // the import form has closed. What the user does in the form has to run from within.
        OnNextModal([&](QWidget* modal) {
            EXPECT_EQ(modal, &import);
            TVxColumnGrid& grid = *import.VCG;
            ASSERT_EQ(grid.RowCount(), 3);   // the device is not listed
            // The cells are chosen, read, write, name, type, instance, description and
            // commandable. Flow is not commandable, so it starts with read on and write off.
            EXPECT_EQ(Table_Rows(grid, 1).front(), (QStringList{"Y", "Y", "N", "Flow", "0", "4", "Flow temperature", "N"}));
            EXPECT_EQ(grid.Cells(3, 2), "Y");   // commandable: written too
            // Trying to switch on writing for Flow is refused: a box names row 1 and the cell
            // stays "N".
            Click_Cell(grid, 3, 1);
            EXPECT_EQ(boxes.texts(), QStringList{Lang(2213) + "1" + Lang(2214)});
            EXPECT_EQ(grid.Cells(3, 1), "N");
            Click_Cell(grid, 2, 2);   // the pump is only written
            EXPECT_EQ(grid.Cells(2, 2), "N");
            QTest::keyClicks(import.E_ID_IP, "192.168.0.300");
            QTest::mouseClick(import.Btn_OK, Qt::LeftButton);
            // A wrong address keeps the form open with its choices, so the user can correct it and
            // press OK again.
            EXPECT_TRUE(import.isVisible());
            EXPECT_EQ(boxes.texts().last(), Lang(2216));
            import.E_ID_IP->clear();
            QTest::keyClicks(import.E_ID_IP, "192.168.0.40");
            QTest::mouseClick(import.Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
        EXPECT_FALSE(import.isVisible());
        EXPECT_EQ(window.VCG1->Cells(3, 2), "Analog Input");
        // The position follows on from the row already there: it starts at 100 and takes 2 bytes,
        // so the next free one is 102.
        EXPECT_EQ(window.VCG1->Cells(13, 2), "102");
        // The pump's read box was switched off, so it adds no row to the read table and row 3
        // stays empty.
        EXPECT_EQ(window.VCG1->Cells(2, 3), "");
        EXPECT_EQ(window.VCG2->Cells(3, 1), "Binary Output");
        EXPECT_EQ(window.VCG2->Cells(4, 1), "Enumerated");
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        // Still the two boxes from the import form, so the final OK raised none of its own.
        EXPECT_EQ(boxes.texts().size(), 2);
    });
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].InitialDir, folder.path());
    EXPECT_EQ(dialogs.requests()[0].Filter, "BACnet EDE File (*.csv)|*.csv");
    EXPECT_EQ(EDE_Import_Dir, dir);
    const QByteArray file = File_Bytes(File_BACnet_Master_Access);
    // The imported row gets the address typed in the form, and its mnemonic joins the object's
    // name and description with " - ".
    EXPECT_TRUE(file.contains(R"x(<row Enable="Y" IP_Address_Slave_ID="192.168.0.40" Object_Type="Analog Input" )x"
                              R"x(Instance="4" Property="Present Value (85)" NumByte="4" Enable_Destination="N" )x"
                              R"x(Destination_Network="" Destination_Length="" Destination_Address="" PollTime="1000" )x"
                              R"x(MaxError="0" Position="102" StartBit="0" Swap="N" Mnemonic="Flow - Flow temperature"/>)x"))
        << file.toStdString();
}

TEST_F(BACnetAccessWindow, NothingIsImportedFromAFileWithoutObjectsOrWhenAllAreUnselected)
{
    Type("2");   // neither IP nor MS/TP: any address passes
    FileDialogRecorder dialogs;
    // Without the "# keyname" line the object line below is not recognised, so the file counts as
    // having no objects.
    const QString empty = folder.writeFile("empty.csv", "k;1;Flow;0;4\r\n");   // no header line
    const QString objects = folder.writeFile("objects.csv", EDE_File());
    Show_While(window, [&] {
        dialogs.choose(empty);
        OnNextModal([&](QWidget*) {
            TVxColumnGrid& grid = *import.VCG;
            EXPECT_EQ(grid.RowCount(), 2);   // one empty row
            Click_Cell(grid, 1, 1);          // a box without an object does nothing
            EXPECT_EQ(grid.Cells(1, 1), "");
            // OK closes the form even though nothing can be imported. The address field is left
            // empty, which this type allows.
            QTest::mouseClick(import.Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
        dialogs.choose(objects);
        OnNextModal([&](QWidget*) {
            QTest::mouseClick(import.Btn_Unselect_All, Qt::LeftButton);
            EXPECT_EQ(import.VCG->Cells(1, 2), "N");
            QTest::mouseClick(import.Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
        dialogs.choose(folder.path() + "/gone.csv");   // no dialog for a file that is not there
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
        // An end of 0 means that no row is in use. It is asked for both tables, so neither import
        // left a row in the read or the write table.
        EXPECT_EQ(Table_Editor_End(window.Editor(), 0, window.Tables()[0]), 0);
        EXPECT_EQ(Table_Editor_End(window.Editor(), 1, window.Tables()[1]), 0);
    });
    EXPECT_EQ(boxes.texts(), QStringList{});
    // The third request shows that the file dialog did open for the missing file, and that it was
    // the import form that stayed away.
    EXPECT_EQ(dialogs.requests().size(), 3u);
}

// A file of more objects than a table has rows lists as many as the table takes and says how many are left out.
TEST_F(BACnetAccessWindow, AnEDEFileOfMoreObjectsThanRowsIsListedUpToTheRows)
{
    Type("2");
    FileDialogRecorder dialogs;
    QByteArray many = EDE_File();
    // These 600 come on top of Flow and Pump, which makes 602 objects to list.
    for (int k = 0; k < 600; ++k)
        many += "x;9;Obj" + QByteArray::number(k) + ";0;" + QByteArray::number(k) + ";;;;;N\r\n";
    dialogs.choose(folder.writeFile("many.csv", many));
    Show_While(window, [&] {
        OnNextModal([&](QWidget*) {
            EXPECT_EQ(import.List_EDE_Var.size(), std::size_t(BACnet_Master_Rows));
            EXPECT_EQ(import.VCG->RowCount(), BACnet_Master_Rows + 1);
            // Rows 1 and 2 are Flow and Pump, so Obj0 is in row 3 and row 512 holds Obj509.
            EXPECT_EQ(import.VCG->Cells(4, BACnet_Master_Rows), "Obj509");   // the device object is no row
            QTest::mouseClick(import.Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
    });
    EXPECT_EQ(boxes.texts(),
              QStringList{"The file holds 602 objects and a table takes 512: the first 512 are listed, 90 were left out."});
}

// A file the system cannot follow (a link loop) read as no file, and the import did nothing without a word: the
// import opens and says why the file cannot be read. A link leading nowhere is no file, as before.
TEST_F(BACnetAccessWindow, AnEDEFileTheSystemCannotFollowIsNamedWithItsReason)
{
    Type("2");
    FileDialogRecorder dialogs;
    const QString loop = folder.path() + "/loop.csv", nowhere = folder.path() + "/nowhere.csv";
    // The link points to itself, so following it fails with ELOOP. The second link below points to
    // a name that doesn't exist.
    ASSERT_TRUE(QFile::link(loop, loop));
    ASSERT_TRUE(QFile::link(folder.path() + "/gone.csv", nowhere));
    // Kept outside the lambda: if the form did not open, the checks inside would simply not run
    // and the test would pass without noticing.
    bool opened = false;
    Show_While(window, [&] {
        dialogs.choose(loop);
        OnNextModal([&](QWidget*) {
            opened = import.isVisible();
            QTest::mouseClick(import.Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
        dialogs.choose(nowhere);
        QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
    });
    EXPECT_TRUE(opened);
    // One text for two choices: the loop is explained and the link leading nowhere stays silent.
    // The reason is the system's own wording, so it is compared with strerror in the local
    // encoding.
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromLocal8Bit(std::strerror(ELOOP))});
    EXPECT_EQ(dialogs.requests().size(), 2u);
}

// Beside the link loop: a folder chosen, or a link to one, is something there: the import opens and says why it
// cannot be read.
TEST_F(BACnetAccessWindow, AFolderChosenAsTheEDEFileIsNamedWithItsReason)
{
    Type("2");
    FileDialogRecorder dialogs;
    const QString inner = folder.path() + "/inner.csv", link = folder.path() + "/link.csv";
    ASSERT_TRUE(QDir().mkpath(inner));
    ASSERT_TRUE(QFile::link(inner, link));
    // A count and not a flag, since the form has to open once for the folder and once for the link
    // to it.
    int opened = 0;
    Show_While(window, [&] {
        for (const QString& path : {inner, link}) {
            dialogs.choose(path);
            // Registered anew for each path, because it serves just the next modal window.
            OnNextModal([&](QWidget*) {
                opened += import.isVisible();
                QTest::mouseClick(import.Btn_Cancel, Qt::LeftButton);
            });
            QTest::mouseClick(window.Btn_Import_CSV, Qt::LeftButton);
        }
    });
    EXPECT_EQ(opened, 2);
    // One box per choice. Their wording is left open, and the loop below asks just that some
    // reason is given.
    ASSERT_EQ(boxes.texts().size(), 2);
    for (const QString& said : boxes.texts())
        EXPECT_FALSE(said.isEmpty());
    // Reading was refused without changing what was chosen: the folder is still there, still as a
    // folder.
    EXPECT_TRUE(QFileInfo(inner).isDir());
}
