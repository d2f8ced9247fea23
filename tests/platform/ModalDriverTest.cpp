#include "platform/Form.h"
#include "support/ModalDriver.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form whose own close handling refuses every close, as a window with unsaved edits may.
class StubbornForm : public TForm {
protected:
    bool FormCloseQuery() override { return false; }
};

struct DrivenRun {
    bool ended = false;                  // the modal loop ended before the watchdog's minute
    std::vector<std::string> failures;   // what the act and the driver reported, in order
};

// Shows `window` modally with `act` on it, the failures it reports caught here so this test can judge them.
DrivenRun ShowDriven(QDialog& window, std::function<void(QWidget*)> act, int delayMs = 0)
{
    DrivenRun run;
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        OnNextModal(std::move(act));
        // A modal that comes late, as on a loaded machine, is still waited for.
        if (delayMs)
            QTest::qWait(delayMs);
        bool hung = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            hung = true;
            window.QDialog::done(QDialog::Rejected);
        });
        watchdog.start(60000);
        window.exec();
        run.ended = !hung;
    }
    for (int i = 0; i < results.size(); ++i)
        run.failures.push_back(results.GetTestPartResult(i).message());
    return run;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST(ModalDriver, AnActThatFailsOrForgetsToCloseEndsTheModalLoopWithItsFailure)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        std::vector<const char*> failures;   // a part of each expected failure, in order
    };
    const Case cases[] = {
        {"assertion",
         [](QWidget*) {
             ASSERT_EQ(1, 2) << "checked before the close";
             FAIL() << "not reached";
         },
         {"checked before the close", "still open after the act"}},
        {"exception", [](QWidget*) { throw std::runtime_error("no such cell"); },
         {"threw: no such cell", "still open after the act"}},
        {"other exception", [](QWidget*) { throw 42; }, {"threw", "still open after the act"}},
        {"forgotten close", [](QWidget*) {}, {"still open after the act"}},
        {"closed by the act", [](QWidget* modal) { modal->close(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        const DrivenRun run = ShowDriven(dialog, c.act);
        EXPECT_TRUE(run.ended);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(run.failures.size(), c.failures.size());
        for (size_t i = 0; i < c.failures.size(); ++i)
            EXPECT_TRUE(Contains(run.failures[i], c.failures[i])) << run.failures[i];
    }
}

TEST(ModalDriver, AWindowThatRefusesToCloseIsClosedAfterAFailedAct)
{
    StubbornForm form;
    const DrivenRun run = ShowDriven(form, [](QWidget* modal) {
        modal->close();
        ASSERT_FALSE(modal->isVisible()) << "refused its close";
    });
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(run.failures.size(), 2u);
    EXPECT_TRUE(Contains(run.failures[0], "refused its close"));
}

TEST(ModalDriver, AWindowShownLateIsStillActedOn)
{
    QDialog dialog;
    bool acted = false;
    const DrivenRun run = ShowDriven(dialog, [&](QWidget* modal) {
        acted = modal == &dialog;
        modal->close();
    }, 2500);
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(run.failures.empty());
}

} // namespace
