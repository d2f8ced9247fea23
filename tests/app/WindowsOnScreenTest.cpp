// Every window of the program opens inside its screen at scale 2, on a screen smaller than the window's natural
// size, whichever is known first: its size, its layout or the screen it stands on.
#include "app/ProgramWindows.h"
#include "platform/Form.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempProgramFolder.h"
#include "ui/UVostrelanteFirmWare.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two screens at scale 2: a large one, and beside it one of 1920 x 1080 pixels, 960 x 540 at that scale.
constexpr char kScreens[] = R"({"windowFrameMargins": true, "screens": [
  {"name": "large", "x": 0, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2},
  {"name": "small", "x": 2560, "y": 0, "width": 960, "height": 540, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})";

bool On_The_Two_Screens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.size() == 2 && screens[1]->name() == QLatin1String("small") && screens[1]->devicePixelRatio() == 2;
}

bool Inside(const QWidget& w, const QScreen& screen)
{
    return w.screen() == &screen && screen.availableGeometry().contains(w.frameGeometry());
}

QString Where(const QWidget& w)
{
    const QRect f = w.frameGeometry();
    return QStringLiteral("%1 at %2,%3 %4x%5 on %6")
        .arg(w.objectName())
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(w.screen()->name());
}

} // namespace

// The screens are the platform's from the program's start: the check runs in a program started on them.
TEST(ProgramWindowsOnScreen, EveryWindowOpensInsideASmallScreenAtScaleTwo)
{
    if (On_The_Two_Screens()) {
        TempProgramFolder folder{false};
        MessageBoxRecorder boxes;
        TFVostrelanteFirmWare main(folder.path());
        Create_Program_Windows(main);
        QScreen& large = *QGuiApplication::screens()[0];
        QScreen& small = *QGuiApplication::screens()[1];
        QStringList names = TFVostrelanteFirmWare::Menu_Windows() + TFVostrelanteFirmWare::Step_Windows();
        names.removeDuplicates();
        // The dialogs open over the main window: on the large screen, then on the small one, which they learn
        // of only as they open there, and again.
        for (QScreen* screen : {&large, &small, &large, &small}) {
            main.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
            main.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return main.screen() == screen; }, 3000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(main, *screen); }, 3000)) << Where(main).toStdString();
            for (const QString& name : names) {
                SCOPED_TRACE(name.toStdString() + " over the main window on " + screen->name().toStdString());
                TForm* w = main.Window(name);
                ASSERT_NE(w, nullptr);
                w->setObjectName(name);
                w->show();
                EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(*w, *screen); }, 3000)) << Where(*w).toStdString();
                w->hide();
            }
        }
        return;
    }
    QTemporaryDir dir;
    const QString screens = dir.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kScreens);
    file.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ProgramWindowsOnScreen.EveryWindowOpensInsideASmallScreenAtScaleTwo")});
    ASSERT_TRUE(run.waitForFinished(600000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
