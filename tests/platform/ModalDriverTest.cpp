#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form whose own close handling refuses every close, as a window with unsaved edits may.
class StubbornForm : public TForm {
protected:
    bool FormCloseQuery() override { return false; }
};

// The two drivers: the next modal window, and a given dialog each time it shows.
enum class Driver { NextModal, EachShow };

struct DrivenRun {
    bool ended = false;                  // the modal loop ended before the watchdog's minute
    std::vector<std::string> failures;   // what the act and the driver reported, in order
};

// Shows `window` modally with `act` on it, the failures it reports caught here so this test can judge them.
DrivenRun ShowDriven(QDialog& window, std::function<void(QWidget*)> act, int delayMs = 0,
                     Driver driver = Driver::NextModal, int* shown = nullptr)
{
    DrivenRun run;
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        std::optional<DialogDriver> each;
        if (driver == Driver::NextModal)
            OnNextModal(std::move(act));
        else
            each.emplace(window, [&window, act] { act(&window); });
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
        if (each && shown)
            *shown = each->Shown;
    }
    for (int i = 0; i < results.size(); ++i)
        run.failures.push_back(results.GetTestPartResult(i).message());
    return run;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The act of either driver: one that fails, throws, forgets its close or misses the button ends the modal loop
// with its failure, acted once: a dialog driver once acted again on the window its act had left open, every few
// milliseconds, and the run never ended.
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
        {"click that misses the button",
         [](QWidget* modal) { QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(1, 1)); },
         {"still open after the act"}},
        {"closed by the act", [](QWidget* modal) { modal->close(); }, {}},
        {"closed by its button", [](QWidget* modal) { modal->findChild<QPushButton*>()->click(); }, {}},
    };
    for (const Driver driver : {Driver::NextModal, Driver::EachShow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (driver == Driver::NextModal ? ", next modal" : ", each show"));
            QDialog dialog;
            dialog.resize(200, 100);
            auto* close = new QPushButton("Close", &dialog);
            close->setGeometry(100, 60, 80, 30);
            QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
            int shown = 0;
            const DrivenRun run = ShowDriven(dialog, c.act, 0, driver, &shown);
            EXPECT_TRUE(run.ended);
            EXPECT_FALSE(dialog.isVisible());
            if (driver == Driver::EachShow) {
                EXPECT_EQ(shown, 1);
            }
            ASSERT_EQ(run.failures.size(), c.failures.size());
            for (size_t i = 0; i < c.failures.size(); ++i)
                EXPECT_TRUE(Contains(run.failures[i], c.failures[i])) << run.failures[i];
        }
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

// A message box or file dialog no test answers is a failure that names it, answered as Escape would: the real
// window waited for a click nobody made, and the run with it.
TEST(ModalDriver, AMessageBoxOrFileDialogNoTestAnswersFailsNamedAndIsCancelled)
{
    std::vector<std::string> failures;
    bool hung = false;
    TModalResult boxAnswer = mrNone;
    bool opened = true;
    {
        testing::TestPartResultArray results;
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Were a real window to show, it is closed here, so this test fails instead of hanging.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                hung = true;
                modal->reject();
            }
        });
        watchdog.start(2000);
        boxAnswer = MessageDlg("Save the changes?", TMsgDlgType::mtConfirmation,
                               {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel});
        TFileDialogRequest request;
        request.Title = "Open EDE";
        QString name = "kept";
        opened = PromptForOpenFile(request, name);
        EXPECT_EQ(name, "kept");
        for (int i = 0; i < results.size(); ++i)
            failures.push_back(results.GetTestPartResult(i).message());
    }
    EXPECT_FALSE(hung);
    EXPECT_EQ(boxAnswer, mrCancel);
    EXPECT_FALSE(opened);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(Contains(failures[0], "a message box no test answers: \"Confirm\" \"Save the changes?\""))
        << failures[0];
    EXPECT_TRUE(Contains(failures[1], "a file dialog no test answers: \"Open EDE\"")) << failures[1];
}

} // namespace
