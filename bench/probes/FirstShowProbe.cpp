// One side of the first-show benchmark in a process of its own: "grid", "qt", "floor" or "loaded", a row count,
// "cold" or "warm", and the window's width (1920: a desktop-sized 1920x1080 window; otherwise 800x600). The floor is
// an empty scroll area of the sides' size and bar: what a first show costs any widget there (its window's new
// backing store, the frame, the bar) before it draws a cell, a bound under both sides' times. "loaded" is the floor
// in a process that holds the grid's filled table, not shown: a window's first pages and the bar cost more in a
// process of a large heap, whatever the widget.
// The clock stops when the viewport's first paint is done. Both modes keep the cells' filling off the clock.
// Cold: nothing of either side has run in the process: the clock runs from the widget's construction (the table
// set up, the view given its model), so each side pays what a process pays for its first table (fonts, styles, the
// first layout), wherever it pays it.
// Warm: a small table of the same side was shown and painted first; the clock runs from show().
#include "../SideBySide.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>

namespace {

// A clock that runs only while it is on: the time of the fill is left out.
class TStopwatch {
public:
    void On() { FLap.start(); }
    void Off() { FTotal += FLap.nsecsElapsed(); }
    qint64 Total() const { return FTotal + FLap.nsecsElapsed(); }   // while on

private:
    QElapsedTimer FLap;
    qint64 FTotal = 0;
};

class TFirstViewportPaint : public QObject {
public:
    explicit TFirstViewportPaint(const TStopwatch& clock) : FClock(clock) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Runs once the paint under way is done.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("first show %lld\n", static_cast<long long>(FClock.Total()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const TStopwatch& FClock;
    bool FSeen = false;
};

// The grid of MakeSideGrid, with its cells filled while the clock is off.
std::unique_ptr<TVxStringGrid> TimedSideGrid(int rows, TStopwatch& clock)
{
    auto grid = std::make_unique<TVxStringGrid>();
    grid->SetColCount(kSideCols);
    grid->SetFixedCols(0);
    grid->SetDefaultColWidth(kColWidth);
    grid->SetDefaultRowHeight(kRowHeight);
    grid->resize(800, 600);
    clock.Off();
    grid->BeginLoading();
    grid->SetRowCount(rows + 1);
    FillSideCells(*grid, rows);
    grid->EndLoading();
    clock.On();
    return grid;
}

enum class TSide { Grid, Qt, Floor, LoadedFloor };

std::unique_ptr<QAbstractScrollArea> MakeFloorArea(int rows)
{
    auto area = std::make_unique<QAbstractScrollArea>();
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->verticalScrollBar()->setRange(0, rows);
    area->resize(800, 600);
    return area;
}

// Shows a small table of the side and paints it, then lets it go: what a process pays once is paid.
void WarmUp(TSide side)
{
    std::unique_ptr<TVxStringGrid> table;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
    std::unique_ptr<QAbstractScrollArea> floor;
    if (side == TSide::Grid) {
        table = MakeSideGrid(100);
        PaintWhole(*table);
    } else if (side == TSide::Floor || side == TSide::LoadedFloor) {
        floor = MakeFloorArea(100);
        ShowFocused(*floor);
        PaintWhole(*floor);
    } else {
        model = MakeSideModel(100);
        view = MakeSideView(*model);
        PaintWhole(*view);
    }
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const TSide side = qstrcmp(argv[1], "grid") == 0     ? TSide::Grid
                       : qstrcmp(argv[1], "floor") == 0  ? TSide::Floor
                       : qstrcmp(argv[1], "loaded") == 0 ? TSide::LoadedFloor
                                                         : TSide::Qt;
    const int rows = QByteArray(argv[2]).toInt();
    const bool cold = qstrcmp(argv[3], "cold") == 0;
    const QSize size = argc > 4 && qstrcmp(argv[4], "1920") == 0 ? QSize(1920, 1080) : QSize(800, 600);
    if (!cold)
        WarmUp(side);
    std::unique_ptr<TVxStringGrid> table;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
    std::unique_ptr<QAbstractScrollArea> floor;
    QAbstractScrollArea* area = nullptr;
    TStopwatch clock;
    if (side == TSide::Grid) {
        if (cold) {
            clock.On();
            table = TimedSideGrid(rows, clock);
        } else {
            table = MakeSideGrid(rows, false);
        }
        area = table.get();
    } else if (side == TSide::Floor || side == TSide::LoadedFloor) {
        if (side == TSide::LoadedFloor)
            table = MakeSideGrid(rows, false);
        if (cold)
            clock.On();
        floor = MakeFloorArea(rows);
        area = floor.get();
    } else {
        model = MakeSideModel(rows);
        if (cold)
            clock.On();
        view = MakeSideView(*model, false);
        area = view.get();
    }
    area->resize(size);
    TFirstViewportPaint firstPaint(clock);
    area->viewport()->installEventFilter(&firstPaint);
    if (!cold)
        clock.On();
    area->show();
    area->activateWindow();
    area->setFocus();
    return app.exec();
}
