// The table windows on full tables: the BACnet object window with 2,000 objects opened, checked and
// saved, and the IEC 61850 variables window opened on its 50 rows; with the parts an opening is made of.
// The first open of each window is timed back to back against Qt's table widgets opening the same file
// (TableWindowSides.h): in this process, and in a fresh process for each side (TableWindowProbe), as a user
// opens the window once the program has started.
#include "BackToBack.h"
#include "ProbeSeconds.h"
#include "TableWindowSides.h"
#include "core/ULanguage.h"
#include "grid/core/VxColumnGrid.h"
#include "tables/TableGrid.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BACnetOpen(benchmark::State& state)
{
    FullProject project;
    TFBACnetSlaveSetAccess window;
    for (auto _ : state) {
        Open(window);
        window.hide();
    }
}
BENCHMARK(BM_BACnetOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BACnetValidate(benchmark::State& state)
{
    FullProject project;
    TFBACnetSlaveSetAccess window;
    Open(window);
    for (auto _ : state)
        if (!window.Controllo_dati())
            state.SkipWithError("the table does not pass");
}
BENCHMARK(BM_BACnetValidate)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BACnetSave(benchmark::State& state)
{
    FullProject project;
    TFBACnetSlaveSetAccess window;
    for (auto _ : state) {
        state.PauseTiming();
        Open(window);
        state.ResumeTiming();
        window.Btn_OKClick();   // checks, then writes the file
    }
}
BENCHMARK(BM_BACnetSave)->Iterations(5)->Unit(benchmark::kMillisecond);

// The parts of an opening: the file read, the 2 x 2,000 rows reset, the rows put into the grid.
void BM_BACnetOpenParts(benchmark::State& state)
{
    FullProject project;
    TVxColumnGrid grid;
    Shape_Table_Grid(grid, std::vector<TTableColumn>(8, {TEditorType::edNormal, {}, 64, clWhite}));
    grid.HideColumn(6);
    grid.SetRowCount(2001);
    const std::vector<TTableLoad> load = Load_Table_Editor(BACnet_Slave_Editor(), File_BACnet_Slave_SetAccess);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            benchmark::DoNotOptimize(Load_Table_Editor(BACnet_Slave_Editor(), File_BACnet_Slave_SetAccess));
            break;
        case 1:
            Reset_Table_Rows(grid, 2000);
            break;
        case 2:
            Fill_Table_Rows(grid, load[0].Rows);
            break;
        case 3:
            benchmark::DoNotOptimize(Table_Rows(grid, 2000));
            break;
        }
    }
}
BENCHMARK(BM_BACnetOpenParts)->ArgName("load_reset_fill_read")->DenseRange(0, 3)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IEC61850OpenFull(benchmark::State& state)
{
    FullProject project;
    TFIEC61850_Variables window;
    for (auto _ : state) {
        Open(window);
        window.hide();
    }
}
BENCHMARK(BM_IEC61850OpenFull)->Iterations(5)->Unit(benchmark::kMillisecond);

// A window made new for every round, so that each showing is its first; made and destroyed untimed.
template <typename Window>
void FirstOpen(benchmark::State& state, const TTableSchema& schema, const QString& path, int rows)
{
    FullProject project;
    const QSize size = Window().size();
    std::unique_ptr<Window> window;
    std::unique_ptr<QtTableWindow> table;
    BackToBack(
        state, "window", "qt", rows, [&] { window = std::make_unique<Window>(); },
        Timed([&] { Open(*window); }), [&] { table = std::make_unique<QtTableWindow>(schema, rows, size); },
        Timed([&] { table->Open(path); }));
}

void BM_BACnetFirstOpen(benchmark::State& state)
{
    FirstOpen<TFBACnetSlaveSetAccess>(state, BACnet_Slave_Schema, File_BACnet_Slave_SetAccess, 2000);
}
BENCHMARK(BM_BACnetFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// Each side in a process of its own, where nothing of either ran before.
void BM_BACnetFreshOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    Write_Full_Project(dir.path());
    const auto side = [&](const char* name) { return ProbeSeconds("TableWindowProbe", {name, dir.path()}); };
    BackToBack(state, "window", "qt", -1, [] {}, [&] { return side("window"); }, [] {}, [&] { return side("qt"); });
}
BENCHMARK(BM_BACnetFreshOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

void BM_IEC61850FirstOpen(benchmark::State& state)
{
    FirstOpen<TFIEC61850_Variables>(state, IEC61850_Variables_Schema, File_IEC61850_Variables, IEC61850_Variable_Rows);
}
BENCHMARK(BM_IEC61850FirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Set_Default_Language();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
