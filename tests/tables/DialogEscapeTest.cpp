// Escape as a user presses it: a dialog's Cancel or Close button; a table window first asks whether typed
// rows are to be dropped.
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "tables/fieldbus/UDefOffset.h"
#include "tables/fieldbus/UDNet.h"
#include "tables/fieldbus/UMQTT_Set_Topic.h"
#include "tables/fieldbus/UReceiveCAN.h"
#include "tables/fieldbus/UReceiveJ1939.h"
#include "tables/fieldbus/UReceiveNMEA.h"
#include "tables/fieldbus/USNMPManagerAccess.h"
#include "tables/fieldbus/USNMP_Trap_Access.h"
#include "tables/fieldbus/USet_PDO_Access.h"
#include "tables/fieldbus/USet_SDO_Client_Access.h"
#include "tables/fieldbus/USet_SDO_Server_Access.h"
#include "tables/fieldbus/UTransmitCAN.h"
#include "tables/fieldbus/UTransmitJ1939.h"
#include "tables/fieldbus/UTransmitNMEA.h"
#include "tables/ip/UBACnetAccess.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UModbus_TCP_Master_Set_Access.h"
#include "tables/ip/USetAccess.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"
#include "tables/fieldbus/UKNXAccess.h"
#include "tables/fieldbus/UTopicTemplate.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "tables/ip/UImportEDEFile.h"
#include "ui/UAbout.h"
#include "ui/UBoot.h"
#include "ui/UNew_Project.h"
#include "ui/UOpenConf.h"
#include "ui/UParGen.h"
#include "ui/USoftOptions.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Every test here runs a window through Escaped and compares the result it closed with against the
// texts in boxes, so a window that closes in the right way but asks a needless question still
// fails. Opening and closing are real modal runs, and the keys go to the widget that has the
// focus.
struct Escape : ::testing::Test, TableProject {
    // Shows the window, presses Escape on what has the focus, and gives how it closed; mrAbort when Escape
    // left it open.
    static TModalResult Escaped(TForm& window, const std::function<void()>& before = {})
    {
        // Registered before ShowModal because that call returns only once the window has closed:
        // whatever presses the key must already be waiting to run inside it. The captured
        // references stay good, as ShowModal ends before this function does.
        OnNextModal([&](QWidget*) {
            window.activateWindow();
            // An EXPECT rather than an ASSERT, so that a window that fails to become active is
            // reported but the steps that end it still run.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            // Runs once the window is active and before the focus is read, so a caller may move
            // the focus and Escape follows it.
            if (before)
                before();
            // With no focus, or a focus in some other window, the key goes to the window itself.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
            if (window.isVisible())
                window.SetModalResult(mrAbort);
        });
        // Comes back with the window's own result, or with mrAbort. Without that forced end, a
        // window that ignores Escape would hold the test here instead of failing it.
        return window.ShowModal();
    }
};

} // namespace

TEST_F(Escape, PressesTheCancelOrCloseButtonOfEveryDialog)
{
    struct Case {
        const char* name;
        std::unique_ptr<TForm> window;
        TModalResult result;
    };
    // The windows are all built before the first is shown and live until the test ends. About is
    // the one case expected to end with mrOk; the others must give mrCancel.
    Case cases[] = {
        {"New", std::make_unique<TFNew_Project>(), mrCancel},
        {"Open", std::make_unique<TFOpenConf>(), mrCancel},
        {"Set Communication", std::make_unique<TFParGen>(), mrCancel},
        {"Update", std::make_unique<TFBoot>(), mrCancel},
        {"Options", std::make_unique<TFSoftOptions>(), mrCancel},
        {"About", std::make_unique<TFAbout>(), mrOk},
        {"unit picker", std::make_unique<TFBACnet_Eng_Unit>(), mrCancel},
        {"EDE import", std::make_unique<TFImportEDEFile>(), mrCancel},
        {"DeviceNet offsets", std::make_unique<TFDefOffset>(), mrCancel},
        {"topic template", std::make_unique<TFTopicTemplate>(), mrCancel},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts left by the window before would otherwise be counted against this one.
        boxes.clear();
        EXPECT_EQ(Escaped(*c.window), c.result);
        EXPECT_FALSE(c.window->isVisible());
        // Nothing was changed, so nothing is asked (the import says only that it has no file to read).
        if (QLatin1String(c.name) != QLatin1String("EDE import")) {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
        }
    }
}

// A button other than Cancel reached with Tab, as a user does, leaves Escape to the Cancel button.
TEST_F(Escape, CancelsWhateverButtonHasTheFocus)
{
    // No result field here: each of these windows must end with mrCancel.
    struct Case {
        const char* name;
        std::unique_ptr<TForm> window;
    };
    Case cases[] = {
        {"Options", std::make_unique<TFSoftOptions>()},
        {"New", std::make_unique<TFNew_Project>()},
        {"KNX table", std::make_unique<TFKNXAccess>()},
        {"BACnet table", std::make_unique<TFBACnetSlaveSetAccess>()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept outside the callback so that it can be checked after the window has closed. If no
        // fitting button is reached, Escape is pressed all the same and the check below reports
        // it.
        bool onButton = false;
        const TModalResult result = Escaped(*c.window, [&] {
            // At most 40 Tabs, so a window without such a button cannot loop for ever.
            for (int i = 0; i < 40 && !onButton && QApplication::focusWidget(); ++i) {
                // The cast gives null for anything but a TSbButton, and a button whose Cancel() is
                // true is passed over. With the focus going from an edit to Cancel to another
                // button, the loop sends two Tabs and stops on the third widget, which keeps the
                // focus for Escape.
                const auto* button = qobject_cast<TSbButton*>(QApplication::focusWidget());
                onButton = button && !button->Cancel();
                if (!onButton)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
        });
        EXPECT_TRUE(onButton);
        EXPECT_EQ(result, mrCancel);
        EXPECT_FALSE(c.window->isVisible());
    }
}

// Shown and left as loaded, every table window closes on Escape without a question.
TEST_F(Escape, EveryTableWindowLeftAsLoadedClosesWithoutAQuestion)
{
    // Written before any window exists, so it is there whether it is read on building or on
    // showing.
    Put("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");   // the client table's type
    std::vector<std::unique_ptr<TTableWindow>> windows;
    windows.push_back(std::make_unique<TFDNet>());
    windows.push_back(std::make_unique<TFKNXAccess>());
    windows.push_back(std::make_unique<TFMQTT_Set_Topic>());
    windows.push_back(std::make_unique<TFReceiveCAN>());
    windows.push_back(std::make_unique<TFReceiveJ1939>());
    windows.push_back(std::make_unique<TFReceiveNMEA>());
    windows.push_back(std::make_unique<TFSNMPManagerAccess>());
    windows.push_back(std::make_unique<TFSNMP_Trap_Access>());
    windows.push_back(std::make_unique<TFSet_PDO_Access>());
    windows.push_back(std::make_unique<TFSet_SDO_Client_Access>());
    windows.push_back(std::make_unique<TFSet_SDO_Server_Access>());
    windows.push_back(std::make_unique<TFTransmitCAN>());
    windows.push_back(std::make_unique<TFTransmitJ1939>());
    windows.push_back(std::make_unique<TFTransmitNMEA>());
    windows.push_back(std::make_unique<TFBACnetAccess>());
    windows.push_back(std::make_unique<TFBACnetSlaveSetAccess>());
    windows.push_back(std::make_unique<TFIEC61850_Variables>());
    windows.push_back(std::make_unique<TFModbus_TCP_Master_Set_Access>());
    windows.push_back(std::make_unique<TFSetAccess>());
    windows.push_back(std::make_unique<TFTLS_Server_Known_Cert>());
    for (const auto& w : windows) {
        // The list holds no names, so a failure is told apart by the window's caption.
        SCOPED_TRACE(w->Caption().toStdString());
        boxes.clear();
        EXPECT_EQ(Escaped(*w), mrCancel);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    }
}

// Escape on a grid of typed rows asks before it drops them: No keeps the window and its rows, Yes closes it.
TEST_F(Escape, ATableWindowAsksBeforeItDropsTypedRows)
{
    // One window serves both runs: closed untouched first, then shown again and typed into.
    TFKNXAccess window;
    EXPECT_EQ(Escaped(window), mrCancel);   // nothing typed: no question
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Two answers for two presses: No to the first Escape, Yes to the second.
    boxes.answerNext({mrNo, mrYes});
    // Stays 0 if the callback leaves early at its ASSERT, which ends only the lambda, so the check
    // for 1 after the run fails too.
    int asked = 0;
    const TModalResult result = Show_While(window, [&] {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        TVxColumnGrid& grid = *window.VCG_KNX_in_Write;
        Type_Cell(grid, 2, 1, "1.1.20");
        // The key is handled, box and answer included, before keyClick returns, so the lines after
        // it see the state that No left.
        QTest::keyClick(&grid, Qt::Key_Escape);
        asked = boxes.texts().size();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(grid.Cells(2, 1), "1.1.20");
        // The focus must be back on the grid once the box is gone, or the user's next key would go
        // elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(asked, 1);
    // Being refused once does not silence the question: the second Escape asks with the same text.
    // Comparing with Lang keeps the check free of the wording.
    EXPECT_EQ(boxes.texts(), QStringList({Lang(441), Lang(441)}));
    EXPECT_EQ(result, mrCancel);
    // Yes drops the typed row, so nothing may have reached the disk.
    EXPECT_FALSE(QFile::exists(File_KNX_SetAccess));
}
