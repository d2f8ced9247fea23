// The road a user takes: a new project, the IEC 61850 step and the BACnet step, a row typed into each,
// OK, compile: the rows are in the image.
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/USaveBincc.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/GridEdit.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "ui/UNew_Project.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QLineEdit>
#include <QtEndian>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Fills the IEC 61850 and BACnet table windows with real key and mouse events, presses OK and
// looks for the result in the bytes of the compiled Bank2. The first test goes through the main
// window, whose buttons open each step; the second shows the two windows directly and checks
// single fields at their offsets. In both, the actions on a modal window are handed over before it
// opens, and Compile_Project runs only once both tables have been accepted.
TEST(TableRoad, RowsTypedIntoTheStepsReachTheImage)
{
    // Declared before the main window, so the folder outlives the window that was given its path.
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    const auto main = std::make_unique<TFVostrelanteFirmWare>(folder.path());
    auto* newProject = new TFNew_Project(main.get());
    main->Add_Window("FNew_Project", newProject, {});
    auto* variables = new TFIEC61850_Variables(main.get());
    main->Add_Window("FIEC61850_Variables", variables, {});
    main->Add_Window("FBACnet_Eng_Unit", new TFBACnet_Eng_Unit(main.get()), {});
    auto* objects = new TFBACnetSlaveSetAccess(main.get());
    main->Add_Window("FBACnetSlaveSetAccess", objects, {});
    main->show();
    // The handler is queued before the click, because the click does not return until the modal
    // window it opens has closed.
    OnNextModal([&](QWidget*) {
        QTest::keyClicks(newProject->E_New_Proj, "Road");
        QTest::mouseClick(newProject->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(main->Btn_New, Qt::LeftButton);
    ASSERT_EQ(Project_Name, "Road");

    // Records which window really opened. It stays null if no modal window comes up, so the
    // comparison after the click fails in that case too.
    QWidget* shown = nullptr;
    OnNextModal([&](QWidget* modal) {
        shown = modal;
        TVxColumnGrid& grid = *variables->VCG;
        Type_Cell(grid, 2, 1, "RoadVariable");
        Type_Cell(grid, 4, 1, "4");
        Type_Cell(grid, 6, 1, "16");
        Choose_Cell(grid, 3, 1, "Float");
        Choose_Cell(grid, 8, 1, "None");
        Choose_Cell(grid, 9, 1, "None");
        QTest::mouseClick(variables->Btn_OK, Qt::LeftButton);
        if (variables->isVisible())
            variables->close();   // refused: the failure shows below instead of a hang
    });
    QTest::mouseClick(main->Btn_IEC61850_Access, Qt::LeftButton);
    ASSERT_EQ(shown, variables);
    EXPECT_FALSE(variables->isVisible());

    // `shown` still points at the variables window here, so a BACnet button that opens nothing
    // also fails the comparison with `objects`.
    OnNextModal([&](QWidget* modal) {
        shown = modal;
        TVxColumnGrid& grid = *objects->VCG_BACnet_in_Read;
        Choose_Cell(grid, 1, 1, "Analog Input");
        Type_Cell(grid, 2, 1, "62");
        Choose_Cell(grid, 3, 1, "20");
        Type_Cell(grid, 5, 1, "2");
        Type_Cell(grid, 6, 1, "RoadObject");   // display column 6 is the name: Swap is hidden
        // A binary object: its length is not asked for, and stays empty.
        Choose_Cell(grid, 1, 2, "Binary Input");
        Type_Cell(grid, 2, 2, "95");
        Choose_Cell(grid, 3, 2, "30");
        Click_Cell(grid, 4, 2);   // the bit, chosen by its first key
        ASSERT_NE(Open_Combo(grid), nullptr);
        QTest::keyClick(grid.EditCombo(), '3');
        // Return closes the combo and puts the item the key selected into the cell, which the next
        // line reads.
        QTest::keyClick(grid.EditCombo(), Qt::Key_Return);
        ASSERT_EQ(grid.Cells(4, 2), "3");
        Type_Cell(grid, 6, 2, "RoadSwitch");
        QTest::mouseClick(objects->Btn_OK, Qt::LeftButton);
        if (objects->isVisible())
            objects->close();
    });
    QTest::mouseClick(main->Btn_BACnet_SetAccess, Qt::LeftButton);
    ASSERT_EQ(shown, objects);
    EXPECT_FALSE(objects->isVisible());
    // The recorder is never cleared in this test, so a message from any of the steps above fails
    // here with its text.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();

    TBank_Images images;
    QString error;
    ASSERT_TRUE(Compile_Project(TProjectFiles::Current(), images, &error)) << error.toStdString();
    // The added NUL makes the search match only where the name ends, not the start of a longer
    // name.
    EXPECT_TRUE(images.Bank2.contains(QByteArray("RoadVariable") + '\0'));
    EXPECT_TRUE(images.Bank2.contains(QByteArray("RoadObject")));
    EXPECT_TRUE(images.Bank2.contains(QByteArray("RoadSwitch")));
}

// What OK accepts is what the image holds: numbers typed in hexadecimal reach the image as the values they
// name, and a binary object's length, which nothing uses, neither stops OK nor the compile.
TEST(TableRoad, TextsTheWindowsAcceptCompileToTheValuesTyped)
{
    // Comes before the windows: its constructor creates the project and points the project file
    // paths into it.
    TableProject p;
    TFIEC61850_Variables variables;
    TFBACnetSlaveSetAccess objects;
    // If OK refuses the row, Show_While cancels the window, so the result below is not mrOk and
    // the recorded messages are printed.
    Show_While(variables, [&] {
        TVxColumnGrid& grid = *variables.VCG;
        Type_Cell(grid, 2, 1, "Hex");
        Choose_Cell(grid, 3, 1, "Int");
        Type_Cell(grid, 4, 1, "$4");
        // Hexadecimal 10 is 16; read as decimal digits it would give 10 and fail the Position
        // check.
        Type_Cell(grid, 6, 1, "0x10");
        Choose_Cell(grid, 8, 1, "None");
        Choose_Cell(grid, 9, 1, "None");
        QTest::mouseClick(variables.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(variables.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();

    const QStringList binaryLengths = {"x", "1.0", "$1", "BV_X"};
    Show_While(objects, [&] {
        TVxColumnGrid& grid = *objects.VCG_BACnet_in_Read;
        Choose_Cell(grid, 1, 1, "Analog Input");
        // $3E is 3 * 16 + 14 = 62, the unit expected in the image.
        Type_Cell(grid, 2, 1, "$3E");
        Choose_Cell(grid, 3, 1, "20");
        Type_Cell(grid, 5, 1, "0x2");
        // Row 1 is the analog object, so the lengths start at row 2: row 2 gets "x" and row 5 gets
        // "BV_X".
        for (int r = 2; r <= 1 + binaryLengths.size(); ++r) {
            Choose_Cell(grid, 1, r, "Binary Value");
            Type_Cell(grid, 2, r, "95");
            Choose_Cell(grid, 3, r, "1");
            Choose_Cell(grid, 4, r, "3");
            Type_Cell(grid, 5, r, binaryLengths[r - 2]);
        }
        QTest::mouseClick(objects.Btn_OK, Qt::LeftButton);
    });
    EXPECT_EQ(objects.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(p.boxes.texts().isEmpty()) << p.boxes.texts().join('|').toStdString();

    TBank_Images images;
    QString error;
    ASSERT_TRUE(Compile_Project(TProjectFiles::Current(), images, &error)) << error.toStdString();
    // Reads at any byte offset without a bounds check, so `at` must lie inside Bank2.
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(images.Bank2.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(images.Bank2.constData() + at); };
    // The variable entry follows the section's 54-byte header.
    constexpr int variable = 0x10C00 + 54;
    // 0x10C00 + 54 is 68662, so Position is read at 68670 and Length at 68678.
    EXPECT_EQ(u32(variable + 8), 16u);    // Position
    EXPECT_EQ(u32(variable + 16), 4u);    // Length
    // Object entries from offset 1024: position, unit, length, direction, name, row, bit.
    EXPECT_EQ(u32(1024), 20u);
    EXPECT_EQ(u16(1024 + 4), 62u);
    EXPECT_EQ(images.Bank2[1024 + 6], char(2));
    for (int i = 1; i <= binaryLengths.size(); ++i) {
        SCOPED_TRACE(binaryLengths[i - 1].toStdString());
        // Entries are 16 bytes and entry 0 is the analog object: i = 1 starts at 1040, i = 4 at
        // 1088.
        const int entry = 1024 + 16 * i;
        EXPECT_EQ(u32(entry), 1u);
        EXPECT_EQ(u16(entry + 4), 95u);
        // Row numbers count from 1, so entry 1 carries row 2. The binary rows share unit, position
        // and bit, which leaves this field to tell them apart.
        EXPECT_EQ(u16(entry + 12), static_cast<quint16>(i + 1));
        EXPECT_EQ(images.Bank2[entry + 14], char(3));
    }
}
