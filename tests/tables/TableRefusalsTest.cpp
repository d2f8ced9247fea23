// What a table window says when OK refuses a row, typed as a user types it: a key of blanks is refused at its
// cell, and every refusal of a row begins with the window's own words for a refused row.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"
#include "platform/GridEdit.h"
#include "tables/TableEditor.h"
#include "widgets/button/SbButton.h"

#include <QClipboard>
#include <QGuiApplication>

struct TableRefusals : ::testing::Test, TableProject {};

// Blanks typed as the key of a row that holds more: OK names the key and the row, shows its cell and writes nothing.
TEST_F(TableRefusals, AKeyOfBlanksIsRefusedAtItsCell)
{
    struct Case {
        const char* name;
        std::function<TTableWindow*()> make;
        const TTableEditor& (*editor)();
        int key, other;
        const QString* file;
    };
    const Case cases[] = {
        {"IEC 61850 variables", [] { return new TFIEC61850_Variables; }, IEC61850_Editor, 2, 12, &File_IEC61850_Variables},
        {"known certificates", [] { return new TFTLS_Server_Known_Cert; }, Known_Cert_Editor, 2, 3, &File_TLS_Known_Cert},
    };
    Set_Default_Language();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        std::unique_ptr<TTableWindow> window(c.make());
        Show_While(*window, [&] {
            Activate(*window);
            TVxColumnGrid& grid = *window->Grids.front();
            Type_Cell(grid, c.key, 1, "   ");
            Type_Cell(grid, c.other, 1, "x");
            grid.FocusCell(1, 1);
            QTest::mouseClick(window->Btn_OK, Qt::LeftButton);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(grid.Col(), c.key);
            EXPECT_EQ(grid.Row(), 1);
        });
        ASSERT_EQ(boxes.texts().size(), 1);
        const auto header = [&](int col) { return Lang(c.editor().Grids[0].Columns[std::size_t(col)].Header).simplified(); };
        EXPECT_EQ(boxes.texts()[0], Key_Gap_Message(header(c.key), 1, header(c.other) + QStringLiteral(": x")));
        EXPECT_FALSE(QFile::exists(*c.file));
    }
}

// A certificate holding a character no file holds: the refusal begins with the window's words for a refused row
// and the row's number, never with another window's text.
TEST_F(TableRefusals, TheKnownCertificatesRefusalBeginsWithItsRowWords)
{
    Set_Default_Language();
    TFTLS_Server_Known_Cert window;
    Show_While(window, [&] {
        Activate(window);
        TVxColumnGrid& grid = *window.Grids.front();
        QGuiApplication::clipboard()->setText(QStringLiteral("MIIB") + QChar(0xFFFF));
        Click_Cell(grid, 2, 1);
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
        ASSERT_EQ(grid.Cells(2, 1), QStringLiteral("MIIB") + QChar(0xFFFF));
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    ASSERT_EQ(boxes.texts().size(), 1);
    const QString shown = boxes.texts()[0];
    EXPECT_TRUE(shown.startsWith(Lang(4097) + QStringLiteral("1!! "))) << shown.toStdString();
    EXPECT_FALSE(shown.startsWith(Lang(0))) << shown.toStdString();
    EXPECT_FALSE(QFile::exists(File_TLS_Known_Cert));
}
