#pragma once
// The main of every benchmark: headless unless told otherwise.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <benchmark/benchmark.h>
#include <unistd.h>

// Resident set size in megabytes.
inline double ResidentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// Release lets go of what the benchmarks kept across runs while the application still stands.
template <typename App>
int RunBenchmarks(int argc, char** argv, void (*Release)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Release)
        Release();
    return 0;
}

// Benchmarks that show widgets.
inline int RunWidgetBenchmarks(int argc, char** argv, void (*Release)() = nullptr)
{
    return RunBenchmarks<QApplication>(argc, argv, Release);
}
// Benchmarks that need no widgets.
inline int RunCoreBenchmarks(int argc, char** argv) { return RunBenchmarks<QCoreApplication>(argc, argv); }
