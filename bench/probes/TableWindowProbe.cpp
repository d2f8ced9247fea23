// One side of TableWindowBench's fresh-process row: "window" (the BACnet object window) or "qt" (Qt's table
// widgets), and the project folder. It reports the seconds its side takes to open the full table; the window or
// the widgets are made first, untimed, as the program makes its windows at start-up.
#include "../TableWindowSides.h"
#include "core/ULanguage.h"

#include <QElapsedTimer>
#include <cstdio>
#include <functional>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    Set_Default_Language();
    const QString dir = QString::fromLocal8Bit(argv[2]);
    Project_Dir = dir;
    Set_Project_File_Paths(dir);
    std::unique_ptr<TFBACnetSlaveSetAccess> window;
    std::unique_ptr<QtTableWindow> table;
    std::function<void()> open;
    if (qstrcmp(argv[1], "window") == 0) {
        window = std::make_unique<TFBACnetSlaveSetAccess>();
        open = [&] { Open(*window); };
    } else {
        table = std::make_unique<QtTableWindow>(BACnet_Slave_Schema, 2000, TFBACnetSlaveSetAccess().size());
        open = [&] { table->Open(File_BACnet_Slave_SetAccess); };
    }
    QElapsedTimer t;
    t.start();
    open();
    std::printf("seconds %.9f\n", double(t.nsecsElapsed()) / 1e9);
    return 0;
}
