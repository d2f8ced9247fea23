// The grid's XML load on any file: walked with and without a row per level and with the names as headers.
// Whatever it holds, the grid stays within what a grid takes; a file that is no document is refused.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/DragDrop.h"
#include "GridFuzzCheck.h"
#include "ProjectFuzzInput.h"
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {
QString Xml_Path;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Xml_Path = Start_Grid_Fuzzing(argc, argv, QStringLiteral("grid.xml"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Write_Fuzz_File(Xml_Path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const bool levelToRow : {false, true}) {
        TVxStringGrid g;
        g.SetSaveFixedCells(levelToRow);
        try {
            g.LoadFromXML(Xml_Path, levelToRow, !levelToRow);
        } catch (const std::runtime_error&) {
        }
        Check_Grid_Limits(g);
    }
    return 0;
}
