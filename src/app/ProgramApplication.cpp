#include "app/ProgramApplication.h"
#include "platform/Dialogs.h"
#include <exception>

TProgramApplication::TProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TProgramApplication::notify(QObject* Receiver, QEvent* Event)
{
    QString error;
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = tr("An unexpected error occurred.");
    }
    // A handler that throws again while its box is up (a paint under the box) must not stack boxes.
    if (!FShowing) {
        FShowing = true;
        ShowMessage(error);
        FShowing = false;
    }
    return false;
}
