// One load of CsvFirstGuessBench in a process of its own: "guess" or "given" and the CSV file. It reports the
// load's seconds; nothing was read or guessed in the process before it.
#include "grid/core/VxStringGrid.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    TVxStringGrid grid;
    if (qstrcmp(argv[1], "given") == 0)
        grid.SetDelimiter(QLatin1Char(';'));
    QElapsedTimer t;
    t.start();
    grid.LoadFromCSV(QString::fromLocal8Bit(argv[2]));
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (grid.RowCount() < 20)
        return 1;
    std::printf("seconds %.9f\n", seconds);
    return 0;
}
