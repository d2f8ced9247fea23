#include "app/ProgramApplication.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include "support/TestApplication.h"
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

// This suite runs under the program's own application object.
static const bool Program_Application = [] {
    TestApplicationMaker() = [](int& argc, char** argv) -> std::unique_ptr<QApplication> {
        return std::make_unique<TProgramApplication>(argc, argv);
    };
    return true;
}();

// A refusal that no handler caught ended the program through the event loop: it is shown, and the next event
// is answered. (A timer's event: unwinding through Qt's pointer handling leaks what it held.)
TEST(ProgramApplication, WhatEscapesAHandlerIsShownAndTheNextEventAnswered)
{
    ASSERT_NE(dynamic_cast<TProgramApplication*>(QCoreApplication::instance()), nullptr);
    MessageBoxRecorder boxes;
    QTimer timer;
    int timeouts = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++timeouts == 1)
            throw std::runtime_error("\"big.csv\" holds more than a grid takes.");
        timer.stop();
    });
    timer.start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeouts == 2; }));
    EXPECT_EQ(boxes.texts(), QStringList{"\"big.csv\" holds more than a grid takes."});
}
