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

void Act(const std::function<void(QWidget*)>& act, QWidget* modal)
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

} // namespace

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
            Act(*shared, modal);
    });
    timer->start(5);
}
