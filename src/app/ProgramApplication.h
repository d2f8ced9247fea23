#pragma once
// The program's application object: whatever escapes the handler of an event is shown to the user, and the
// program goes on with the next event instead of ending.
#include <QApplication>

class TProgramApplication : public QApplication {
public:
    TProgramApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    bool FShowing = false;   // a box is up: what escapes while it is shown is not shown again
};
