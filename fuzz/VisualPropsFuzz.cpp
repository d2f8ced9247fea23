// A grid's visual-properties file from anywhere: a value that is no value of its line is refused with the
// toolkit's conversion error, a file past what such a file holds with the reason.
#include "grid/core/VxStringGrid.h"
#include "grid/io/GridIniFile.h"
#include "ProjectFuzzInput.h"
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {
QString Props_Path;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Props_Path = Start_Grid_Fuzzing(argc, argv, QStringLiteral("props.txt"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Write_Fuzz_File(Props_Path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TVxStringGrid g;
    try {
        g.LoadVisualProps(Props_Path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
