#include "support/TestApplication.h"
#include "support/UnansweredDialogs.h"
#include <QCursor>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// On a real display the pointer stays wherever the last test left it, and a window shown under it looks hot.
// Each test starts with it parked in the screen's far corner, away from where windows come up.
class ParkPointer : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
    }
};

class UnexpectedDialogs : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { AnswerUnexpectedDialogs(); }
};

} // namespace

TMakeApplication& TestApplicationMaker()
{
    static TMakeApplication make = nullptr;
    return make;
}

// Every suite may create widgets, so one application object lives for the whole run.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const std::unique_ptr<QApplication> app =
        TestApplicationMaker() ? TestApplicationMaker()(argc, argv) : std::make_unique<QApplication>(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ParkPointer);
    testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedDialogs);
    return RUN_ALL_TESTS();
}
