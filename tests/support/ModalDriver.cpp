#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <exception>
#include <memory>

namespace {

const testing::TestInfo* CurrentTest() { return testing::UnitTest::GetInstance()->current_test_info(); }

// The window leaves its modal loop whatever its own close handling would say: nobody is left to answer it.
void CloseLeftOpen(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->QDialog::done(QDialog::Rejected);
    else
        modal->hide();
}

} // namespace

void ActOnModal(QWidget* modal, const std::function<void(QWidget*)>& act)
{
    QPointer<QWidget> guarded(modal);
    try {
        act(modal);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the act on the modal window threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the act on the modal window threw";
    }
    if (guarded && guarded->isVisible()) {
        ADD_FAILURE() << "the modal window " << guarded->metaObject()->className()
                      << " was still open after the act; closed by the driver";
        CloseLeftOpen(guarded);
    }
}

void OnNextModal(std::function<void(QWidget* modal)> act)
{
    auto* timer = new QTimer(qApp);
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(act));
    const testing::TestInfo* asker = CurrentTest();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shared, asker] {
        // A window that never comes must not leave the timer running into later tests, nor act on theirs; a slow
        // one, on a loaded machine, is still waited for while its test runs.
        const bool ours = CurrentTest() == asker;
        QWidget* modal = ours ? QApplication::activeModalWidget() : nullptr;
        if (ours && !modal)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal)
            ActOnModal(modal, *shared);
    });
    timer->start(5);
}

DialogDriver::DialogDriver(QWidget& dialog, std::function<void()> act)
{
    QObject::connect(&FTimer, &QTimer::timeout, [this, &dialog, act = std::move(act)] {
        if (!dialog.isVisible())
            return;
        ++Shown;
        ActOnModal(&dialog, [&act](QWidget*) { act(); });
    });
    FTimer.start(5);
}
