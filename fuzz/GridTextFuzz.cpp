// The grid's own text file and a fixed-width file from anywhere. A file that is no grid's is refused with the
// toolkit's message; nothing grows the grid past what a grid takes (its own file, past the rows
// other files bring, within the load budget).
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/DragDrop.h"
#include "grid/model/IntList.h"
#include "GridFuzzCheck.h"
#include "ProjectFuzzInput.h"
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {
QString Text_Path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Text_Path = Start_Grid_Fuzzing(argc, argv, QStringLiteral("grid.txt"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Write_Fuzz_File(Text_Path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TVxStringGrid g;
    try {
        g.LoadFromFile(Text_Path);
    } catch (const std::runtime_error&) {
    }
    Check_Own_File_Limits(g);
    TVxStringGrid fixed;
    TIntList positions(0, 0);
    for (const int p : {1, 4, 9, 20})
        positions.Add(p);
    // A file that is no text (a mark of a form not read) is refused with the reason.
    try {
        fixed.LoadFromFixed(Text_Path, positions, size % 2 == 0, size % 3 == 0 ? 5 : -1);
    } catch (const std::runtime_error&) {
    }
    Check_Grid_Limits(fixed);
    return 0;
}
