// A workbook or a document from anywhere, through the layers the grid reads them with: the sheets' names, every
// worksheet's cells, a sheet put into it, and a table put into it as a document. Everything else is refused
// with the reason.
#include "grid/io/DocxDocument.h"
#include "grid/io/XlsxWorkbook.h"
#include "ProjectFuzzInput.h"
#include <QByteArray>
#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {
// The workbook is put into as the file "book.xlsx", so that its links to "book.xlsx" are links to itself and their
// copies are written again.
QString Book_Path;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Book_Path = Start_Grid_Fuzzing(argc, argv, QStringLiteral("book.xlsx"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Write_Fuzz_File(Book_Path, bytes);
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
        PutXlsxSheet(bytes, QStringLiteral("Sheet1"), {{QStringLiteral("a"), QStringLiteral("1")}}, locale, Book_Path);
    } catch (const std::runtime_error&) {
    }
    try {
        InsertDocxTable(bytes, {{TDocCell{QStringLiteral("a"), {}}}}, QStringLiteral("mark"));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
