// A workbook or a document from anywhere, through the layers the grid reads them with: the sheets' names, every
// worksheet's cells, a sheet put into it, and a table put into it as a document. Everything else is refused
// with the reason.
#include "grid/io/DocxDocument.h"
#include "grid/io/XlsxWorkbook.h"
#include <QByteArray>
#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QLocale locale = QLocale::c();
    try {
        TXlsxWorkbook book(bytes);
        book.ActiveSheet();
        for (int i = 0; i < book.SheetNames().size(); ++i) {
            const TSheetCells cells = book.ReadSheet(i, locale, TSheetRoom{16384, 1048576, 100000 * TGridLoadBudget::Item_Bytes});
            if (cells.Cells.size() > 100000 || cells.Right > 16384 || cells.Bottom > 1048576)
                __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    try {
        PutXlsxSheet(bytes, QStringLiteral("Sheet1"), {{QStringLiteral("a"), QStringLiteral("1")}}, locale);
    } catch (const std::runtime_error&) {
    }
    try {
        InsertDocxTable(bytes, {{TDocCell{QStringLiteral("a"), {}}}}, QStringLiteral("mark"));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
