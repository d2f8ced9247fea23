// One side of the first-show benchmark in a process of its own: "grid" or "qt" and a row count. The table is
// filled before the clock starts; the clock runs from show() until the viewport's first paint is done, so each
// side pays for what a process pays at its first paint (fonts, styles, the first layout).
#include "../SideBySide.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {

class TFirstViewportPaint : public QObject {
public:
    explicit TFirstViewportPaint(const QElapsedTimer& clock) : FClock(clock) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Runs once the paint under way is done.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("first show %lld\n", static_cast<long long>(FClock.nsecsElapsed()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& FClock;
    bool FSeen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool grid = qstrcmp(argv[1], "grid") == 0;
    const int rows = QByteArray(argv[2]).toInt();
    std::unique_ptr<TVxStringGrid> table;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QTableView> view;
    QAbstractScrollArea* area = nullptr;
    if (grid) {
        table = MakeSideGrid(rows, false);
        area = table.get();
    } else {
        model = MakeSideModel(rows);
        view = MakeSideView(*model, false);
        area = view.get();
    }
    QElapsedTimer clock;
    TFirstViewportPaint firstPaint(clock);
    area->viewport()->installEventFilter(&firstPaint);
    clock.start();
    area->show();
    area->activateWindow();
    area->setFocus();
    return app.exec();
}
