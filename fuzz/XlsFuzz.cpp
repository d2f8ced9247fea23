// A binary workbook from anywhere, through the layer the grid reads it with: the sheets' names and every
// worksheet's cells within a small room. Everything else is refused with the reason.
#include "grid/io/XlsWorkbook.h"
#include <QFile>
#include <QLocale>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // FreeXL reads files only.
    QTemporaryFile file;
    if (!file.open() || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size) || !file.flush())
        return 0;
    try {
        TXlsWorkbook book(file.fileName(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (int i = 0; i < book.SheetNames().size(); ++i) {
            const TSheetCells cells =
                book.ReadSheet(i, QLocale::c(), TSheetRoom{256, 65536, 100000 * TGridLoadBudget::Item_Bytes});
            if (cells.Cells.size() > 100000 || cells.Right > 256 || cells.Bottom > 65536)
                __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
