// Compiling a project with full tables (see CompileProject.h) against one bare streaming pass over the same files.
// The warm rounds run in this process; a fresh process's first compile and first pass run in CompileProbe, each in
// a process of its own, where nothing was paged in or built before.
#include "BenchMain.h"
#include "BackToBack.h"
#include "CompileProject.h"
#include "ProbeSeconds.h"
#include <QTemporaryDir>

namespace {

using namespace compile_project;

void BM_CompileFirstInProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    Write_Project(dir.path());
    BackToBack(
        state, "compile", "stream", -1, [] {}, [&] { return ProbeSeconds("CompileProbe", {"compile", dir.path()}); }, [] {},
        [&] { return ProbeSeconds("CompileProbe", {"stream", dir.path()}); });
}
BENCHMARK(BM_CompileFirstInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// The warm rounds: the compile against the bare pass in this process, back to back in every round, so that the
// ratio sees the same machine load.
void BM_Compile(benchmark::State& state)
{
    QTemporaryDir dir;
    Write_Project(dir.path());
    BackToBack(state, "compile", "stream", 0, [] {}, CompileSeconds, [] {}, StreamPassSeconds);
}
BENCHMARK(BM_Compile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

void BM_CompileAndSave(benchmark::State& state)
{
    QTemporaryDir dir;
    Write_Project(dir.path());
    for (auto _ : state)
        if (!Compile_Bincc() || !Save_Bincc())
            state.SkipWithError("compile or save failed");
}
BENCHMARK(BM_CompileAndSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
