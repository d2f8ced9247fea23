// The table windows on full tables: the BACnet object window with 2,000 objects opened, checked and
// saved, and the IEC 61850 variables window opened on its 50 rows; with the parts an opening is made of.
// The first open of each window is timed back to back against Qt's table widgets opening the same file:
// the file read as XML, the same rows and columns filled, the widgets shown.
#include "BackToBack.h"
#include "FairTable.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/tables/TableSchemas.h"
#include "grid/core/VxColumnGrid.h"
#include "tables/ip/IEC61850VariablesFile.h"
#include "tables/TableEditor.h"
#include "tables/TableGrid.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A project folder holding full tables, pointed at by the program-wide paths.
struct FullProject {
    QTemporaryDir dir;
    FullProject()
    {
        Project_Dir = dir.path();
        Set_Project_File_Paths(dir.path());
        TTableRows read;
        for (int i = 0; i < 2000; ++i)
            read.push_back({"Analog Value", "62", QString::number(i % 1437), "", "4", "N",
                            QStringLiteral("Object number %1 of the table").arg(i)});
        Write(File_BACnet_Slave_SetAccess, Table_Editor_XML(BACnet_Slave_Editor(), {read, {}}));
        TTableRows variables;
        for (int i = 0; i < IEC61850_Variable_Rows; ++i)
            variables.push_back({"Y", QStringLiteral("Variable_%1").arg(i), "Float", "4", "N", QString::number(i * 4),
                                 "", "Int to Float", "0.5", "N", "N", "a variable"});
        Write(File_IEC61850_Variables, Table_Editor_XML(IEC61850_Editor(), {variables}));
    }
    static void Write(const QString& path, const QByteArray& content)
    {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit())
            qFatal("cannot write the project");
    }
};

void Open(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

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

// Qt's counterpart of a table window: a table widget per section of the file (on tabs when there are more),
// as many rows as the window's grid has, one column per attribute.
class QtTableWindow {
public:
    QtTableWindow(const TTableSchema& schema, int rows, QSize size) : FSchema(schema)
    {
        for (const TSchemaSection& section : schema.Sections) {
            auto table = std::make_unique<QTableWidget>(rows, int(section.Attributes.size()));
            table->setHorizontalHeaderLabels(section.Names());
            SetUpView(*table);
            FTables.push_back(std::move(table));
        }
        if (FTables.size() > 1) {
            FTabs = std::make_unique<QTabWidget>();
            for (std::size_t s = 0; s < FTables.size(); ++s)
                FTabs->addTab(FTables[s].release(), schema.Sections[s].Name);
        }
        Window().resize(size);
    }
    QWidget& Window() { return FTabs ? *static_cast<QWidget*>(FTabs.get()) : *FTables.front(); }
    QTableWidget& Table(std::size_t s)
    {
        return FTabs ? *static_cast<QTableWidget*>(FTabs->widget(int(s))) : *FTables[s];
    }

    // Reads the file, fills the tables and shows them.
    void Open(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the table file");
        QXmlStreamReader reader(file.readAll());
        const std::vector<TSchemaSection>& sections = FSchema.Sections;
        const bool named = !sections.front().Name.isEmpty();
        std::vector<int> filled(sections.size());
        int depth = -1, section = named ? -1 : 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement)
                --depth;
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            if (named && depth == 1) {
                section = -1;
                for (std::size_t s = 0; s < sections.size(); ++s)
                    if (reader.name() == sections[s].Name)
                        section = int(s);
            } else if (depth == (named ? 2 : 1) && section >= 0) {
                const std::vector<TTableAttribute>& columns = sections[std::size_t(section)].Attributes;
                QTableWidget& table = Table(std::size_t(section));
                const int row = filled[std::size_t(section)]++;
                for (const QXmlStreamAttribute& a : reader.attributes())
                    for (std::size_t c = 0; c < columns.size(); ++c)
                        if (columns[c].Name == a.name() && row < table.rowCount())
                            table.setItem(row, int(c), new QTableWidgetItem(a.value().toString()));
            }
        }
        if (reader.hasError())
            qFatal("the table file is not well-formed");
        Window().show();
        QApplication::processEvents();
    }

private:
    const TTableSchema& FSchema;
    std::vector<std::unique_ptr<QTableWidget>> FTables;
    std::unique_ptr<QTabWidget> FTabs;
};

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
