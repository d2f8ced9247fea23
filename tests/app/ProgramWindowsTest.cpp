/*
 * Checks that windows can be asked for by name from a main window once Create_Program_Windows has
 * been called on it. Each test builds its own main window over a temporary folder, declared first
 * so that it outlives the window. The first two tests compare the static name lists with what
 * Window returns and with each other; the last follows creation on demand through the global form
 * variables.
 */
#include "app/ProgramWindows.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempProgramFolder.h"
#include "tables/fieldbus/UTopicTemplate.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "tables/ip/UImportEDEFile.h"
#include "ui/UVostrelanteFirmWare.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Windows whose editors have not landed in this build yet. A name leaves this list in the change that
// adds its window, or the test below fails.
const QSet<QString> kNotBuiltYet = {
};

} // namespace

TEST(ProgramWindows, EveryNameTheMainWindowUsesResolvesToAWindow)
{
    TempProgramFolder folder{false};
    MessageBoxRecorder boxes;
    TFVostrelanteFirmWare main(folder.path());
    Create_Program_Windows(main);

    const QStringList used = TFVostrelanteFirmWare::Menu_Windows() + TFVostrelanteFirmWare::Step_Windows() +
                             TFVostrelanteFirmWare::Language_Order();
    for (const QString& name : used) {
        SCOPED_TRACE(name.toStdString());
        if (kNotBuiltYet.contains(name))
            EXPECT_EQ(main.Window(name), nullptr);
        else
            EXPECT_NE(main.Window(name), nullptr);
    }
    // The loop above visits only used names, so a misspelt entry would pass unnoticed there. With
    // the set empty, nothing is checked here.
    for (const QString& name : kNotBuiltYet)
        EXPECT_TRUE(used.contains(name)) << name.toStdString() << " is used nowhere";
}

TEST(ProgramWindows, EveryWindowButTheAboutBoxFollowsTheLanguageSwitch)
{
    TempProgramFolder folder{false};
    MessageBoxRecorder boxes;
    TFVostrelanteFirmWare main(folder.path());
    Create_Program_Windows(main);

    const QStringList order = TFVostrelanteFirmWare::Language_Order();
    for (const QString& name : TFVostrelanteFirmWare::Menu_Windows() + QStringList{"FParGen", "FBoot"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NE(main.Window(name), nullptr);
        // Both directions count: FAbout must be absent from the order, and the other names must be
        // in it.
        EXPECT_EQ(order.contains(name), name != QLatin1String("FAbout"));
    }
}

// Start-up makes no dialog; a window is made when first asked for, after the helper windows it reaches for
// through their form variables while open.
TEST(ProgramWindows, AWindowIsMadeOnItsFirstUseWithTheHelpersItCallsOn)
{
    TempProgramFolder folder{false};
    MessageBoxRecorder boxes;
    TFVostrelanteFirmWare main(folder.path());
    Create_Program_Windows(main);
    EXPECT_TRUE(main.findChildren<TForm*>().isEmpty());

    struct Helped {
        const char* window;
        const char* helper;
        std::function<TForm*()> variable;
    };
    // The lambdas read each global when called; a pointer stored here would keep its value from
    // before the window was made.
    const Helped cases[] = {
        {"FBACnetSlaveSetAccess", "FBACnet_Eng_Unit", [] { return FBACnet_Eng_Unit; }},
        {"FBACnetAccess", "FImportEDEFile", [] { return FImportEDEFile; }},
        {"FMQTT_Set_Topic", "FTopicTemplate", [] { return FTopicTemplate; }},
    };
    for (const Helped& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(c.variable(), nullptr);
        TForm* window = main.Window(c.window);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(main.Window(c.window), window);   // once
        // Checked before the helper is asked for by name, since that request could itself make it.
        EXPECT_NE(c.variable(), nullptr);
        EXPECT_EQ(c.variable(), main.Window(c.helper));
    }
    // Three windows and their three distinct helpers; one more form made along the way would give
    // 7.
    EXPECT_EQ(main.findChildren<TForm*>().size(), 6);
}
