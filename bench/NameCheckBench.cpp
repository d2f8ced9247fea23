// The compile's check of the names it writes into the device image: the first character of each that the device
// cannot hold, over a table's worth of object names.
#include "BenchMain.h"
#include "core/BACnetKinds.h"
#include <QString>
#include <vector>

namespace {

// Names as a user types them: letters, digits, blanks and punctuation, 8 to 40 characters.
std::vector<QString> Names(int Count)
{
    const QString pool = QStringLiteral("Temperatura Zona 1 - Ingresso_Nord.Valore (degC) #");
    std::vector<QString> names;
    names.reserve(std::size_t(Count));
    for (int i = 0; i < Count; ++i)
        names.push_back(pool.mid(i % 7, 8 + i % 33) + QString::number(i));
    return names;
}

void BM_NameCheck(benchmark::State& state)
{
    const std::vector<QString> names = Names(int(state.range(0)));
    qint64 characters = 0;
    for (const QString& n : names)
        characters += n.size();
    for (auto _ : state)
        for (const QString& n : names)
            benchmark::DoNotOptimize(First_Unheld_Name_Char(n));
    state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_NameCheck)->Arg(50000);

} // namespace

int main(int argc, char** argv)
{
    return RunCoreBenchmarks(argc, argv);
}
