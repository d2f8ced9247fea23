// A binary workbook from anywhere, through the layer the grid reads it with: the sheets' names and every
// worksheet's cells within a small room. Everything else is refused with the reason.
#include "grid/io/XlsWorkbook.h"
#include <QLocale>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        TXlsWorkbook book(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)book.ActiveSheet();
        // A user loads one sheet: a few keep an input of many sheets listed at one substream from costing the
        // run what no load costs.
        for (int i = 0; i < std::min<int>(8, int(book.SheetNames().size())); ++i) {
            const TSheetCells cells =
                book.ReadSheet(i, QLocale::c(), TSheetRoom{256, 65536, 100000 * TGridLoadBudget::Item_Bytes});
            if (cells.Cells.size() > 100000 || cells.Right - cells.Left >= 256 || cells.Bottom - cells.Top >= 65536)
                __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
