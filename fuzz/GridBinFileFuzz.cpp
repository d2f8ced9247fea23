// The grid's binary file from anywhere, loaded whole (cells, properties and graphics), and the grid's native
// stream. A file that is no grid's is refused; nothing grows the grid past what a grid takes, and what a load
// read saves and loads again to the same cells.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/DragDrop.h"
#include "GridFuzzCheck.h"
#include "ProjectFuzzInput.h"
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {
QString Bin_Path;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Bin_Path = Start_Grid_Fuzzing(argc, argv, QStringLiteral("grid.bin"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Write_Fuzz_File(Bin_Path, bytes);
    TVxStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    try {
        g.LoadFromBinFile(Bin_Path);
    } catch (const std::runtime_error&) {
    }
    Check_Grid_Limits(g);

    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    TVxStringGrid native;
    try {
        native.LoadFromStream(stream);
    } catch (const std::runtime_error&) {
    }
    Check_Grid_Limits(native);
    return 0;
}
