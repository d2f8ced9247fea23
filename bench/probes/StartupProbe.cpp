// The program's own start-up, ended at the main window's first paint.
#include "FirstFrame.h"
#include "app/ProgramStart.h"
#include "ui/UVostrelanteFirmWare.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto main = Start_Program();
    TFirstFrame firstFrame;
    main->installEventFilter(&firstFrame);
    return app.exec();
}
