// Process start to first frame: the program's real start-up (StartupProbe: the main window and every window
// made at start) against a Qt Widgets hello-world (HelloProbe), each started as a process, headless, back to
// back (BackToBack.h). The clock stops when the probe reports its first frame painted and flushed, before it quits.
// The program keeps its folders and settings next to itself: each run starts from a copy of its probe, with the
// modules it loads on first use, in a fresh folder (made untimed), so that every run starts as the first did; the
// hello-world is run the same way.
#include "BenchMain.h"
#include "BackToBack.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace {

// A copy of the probe and the given files beside it in a fresh folder, removed with it.
class TFreshProbe {
public:
    explicit TFreshProbe(const QString& probe, const QStringList& beside = {}) : FPath(FFolder.filePath(probe))
    {
        const QDir here(QCoreApplication::applicationDirPath());
        for (const QString& file : QStringList(probe) + beside)
            if (!QFile::copy(here.filePath(file), FFolder.filePath(file)))
                FPath.clear();
    }
    const QString& Path() const { return FPath; }

private:
    QTemporaryDir FFolder;
    QString FPath;
};

// Seconds from start to the probe's first frame; negative when it never came.
double FirstFrameSeconds(const QString& program, const QStringList& arguments = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    if (program.isEmpty())
        return -1;
    process.start(program, arguments);
    double seconds = -1;
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("first frame")) {
            seconds = double(t.nsecsElapsed()) / 1e9;
            break;
        }
    }
    if (!process.waitForFinished(30000))
        process.kill();
    return seconds;
}

void BM_StartUp(benchmark::State& state)
{
    std::unique_ptr<TFreshProbe> program, hello;
    BackToBack(
        state, "program", "hello", 0, [&] {
            const QStringList modules = QDir(QCoreApplication::applicationDirPath())
                                            .entryList({QStringLiteral("libvx_*.so")}, QDir::Files);
            program = std::make_unique<TFreshProbe>(QStringLiteral("StartupProbe"), modules);
        },
        [&] { return FirstFrameSeconds(program->Path()); },
        [&] { hello = std::make_unique<TFreshProbe>(QStringLiteral("HelloProbe")); },
        [&] { return FirstFrameSeconds(hello->Path()); });
}

// A floor under BM_StartUp: HelloProbe with the given option, a plain Qt program, against the hello-world.
// What a plain Qt program pays for it, the program cannot be expected to save.
void FloorAgainstHello(benchmark::State& state, const char* name, std::int64_t size, const QString& option)
{
    std::unique_ptr<TFreshProbe> like, hello;
    BackToBack(
        state, name, "hello", size, [&] { like = std::make_unique<TFreshProbe>(QStringLiteral("HelloProbe")); },
        [&] { return FirstFrameSeconds(like->Path(), {option}); },
        [&] { hello = std::make_unique<TFreshProbe>(QStringLiteral("HelloProbe")); },
        [&] { return FirstFrameSeconds(hello->Path()); });
}

// A window of the main window's size, showing its three fonts and a link.
void BM_StartUpFloor(benchmark::State& state)
{
    FloorAgainstHello(state, "like_main", 1, QStringLiteral("--like-main-window"));
}

// The same with the main window's labels and buttons as plain Qt widgets: what showing that much text costs.
void BM_StartUpContentFloor(benchmark::State& state)
{
    FloorAgainstHello(state, "content", 2, QStringLiteral("--main-window-content"));
}

} // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);
BENCHMARK(BM_StartUpFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);
BENCHMARK(BM_StartUpContentFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
