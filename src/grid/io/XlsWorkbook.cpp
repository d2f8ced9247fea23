#include "grid/io/XlsWorkbook.h"
#include "grid/io/NumberText.h"
#include "grid/io/SheetDates.h"
#include "grid/io/XlsModule.h"
#include "grid/io/XlsRecords.h"
#include "platform/Module.h"
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <stdexcept>

namespace {

[[noreturn]] void Incorrect(const QString& Why)
{
    throw std::runtime_error((QLatin1String(Incorrect_XLS_File) + QStringLiteral(": ") + Why).toStdString());
}

// What is wrong with the file, as FreeXL's refusal tells it.
QString Reason(int Result)
{
    switch (Result) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("the file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("it needs more memory than is left");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE: return QStringLiteral("its compound file header is damaged");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return QStringLiteral("it ends before the data it states");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY: return QStringLiteral("its table of sectors is damaged");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("it holds no workbook stream");
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return QStringLiteral("its table of shared texts is damaged");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("it holds text in a character set that cannot be read");
    case FREEXL_ILLEGAL_RK_VALUE: return QStringLiteral("it holds a number that cannot be read");
    case FREEXL_ILLEGAL_CELL_ROW_COL: return QStringLiteral("it places a cell outside its sheet");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX: return QStringLiteral("it lists a sheet it does not hold");
    default: return QStringLiteral("the binary workbook is damaged (FreeXL error %1)").arg(Result);
    }
}

void Check(int Result)
{
    if (Result != FREEXL_OK)
        Incorrect(Reason(Result));
}

const TFreeXL& FreeXL()
{
    static const TFreeXL* calls = [] {
        const auto get = ModuleEntryOf<TXlsModuleFreeXL>(Xls_Module_Name, Xls_Module_FreeXL);
        return get ? get() : nullptr;
    }();
    if (!calls)
        Incorrect(QStringLiteral("the module that reads binary workbooks is missing"));
    return *calls;
}

// A date or time FreeXL found where this reader sees no date format: FreeXL gives dates as "yyyy-MM-dd", date and
// time as "yyyy-MM-dd HH:mm:ss" and times as "HH:mm:ss"; its seconds are shown when there are any.
std::optional<QString> DateText(const char* Text, unsigned char Type)
{
    const QString text = QString::fromLatin1(Text);
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime at = Type == FREEXL_CELL_TIME ? QDateTime(zero.date(), QTime::fromString(text, QStringLiteral("HH:mm:ss")), Qt::UTC)
                         : Type == FREEXL_CELL_DATE
                             ? QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0), Qt::UTC)
                             : QDateTime::fromString(text + QStringLiteral("Z"), QStringLiteral("yyyy-MM-dd HH:mm:sst"));
    if (!at.isValid())
        return std::nullopt;
    double serial = double(zero.secsTo(at)) / 86400;
    if (Type != FREEXL_CELL_TIME && serial < 61)
        serial -= 1;   // the count's 29 February 1900
    const TSheetDateKind kind = Type == FREEXL_CELL_TIME ? TSheetDateKind::sdTime : TSheetDateKind::sdDate;
    return SheetDateText(serial, TSheetDateFormat{kind, at.time().second() != 0});
}

// What FreeXL sets aside for each cell a sheet states, when the file is opened for its cells.
constexpr qint64 FreeXL_Cell_Bytes = 16;

} // namespace

// A FreeXL handle, closed as it goes out of scope; FreeXL asks for the close even after a failed open.
class TXlsWorkbook::THandle {
public:
    explicit THandle(const QString& FileName)
    {
        const int opened = FreeXL().open(QFile::encodeName(FileName).constData(), &Handle);
        if (opened != FREEXL_OK) {
            Close();
            Check(opened);
        }
    }
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    const void* Handle = nullptr;

private:
    void Close()
    {
        if (Handle)
            FreeXL().close(Handle);
        Handle = nullptr;
    }
};

bool IsXlsWorkbook(const QByteArray& Bytes)
{
    return Bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

TXlsWorkbook::TXlsWorkbook(const QString& FileName, const QByteArray& Bytes) : FFileName(FileName), FBytes(Bytes)
{
    // The names and ranges from the stream alone: opening the file, even for its statements, FreeXL sets aside
    // every cell they state.
    for (const TXlsSheet& sheet : XlsSheets(Bytes)) {
        FSheetNames << sheet.Name;
        FStated << TStated{sheet.Rows, sheet.Cols};
    }
    if (FSheetNames.isEmpty())
        Incorrect(QStringLiteral("the workbook lists no sheet"));
}

TXlsWorkbook::~TXlsWorkbook() = default;

TSheetCells TXlsWorkbook::ReadSheet(int Index, const QLocale& Locale, const TSheetRoom& Room)
{
    if (Index < 0 || Index >= FSheetNames.size())
        Incorrect(QStringLiteral("it has no such worksheet"));
    TSheetCells result;
    // Opened for its cells, FreeXL sets aside one for each cell every sheet states: the statements are counted
    // against the budget first.
    qint64 stated = 0;
    qsizetype largest = 0;
    for (qsizetype i = 0; i < FStated.size(); ++i) {
        stated += qint64(FStated[i].Rows) * FStated[i].Cols;
        if (qint64(FStated[i].Rows) * FStated[i].Cols > qint64(FStated[largest].Rows) * FStated[largest].Cols)
            largest = i;
    }
    const auto range = [](const TStated& Sheet) {
        return QStringLiteral("A1:%1%2").arg(ColumnLetters(Sheet.Cols)).arg(Sheet.Rows);
    };
    if (stated > Room.Bytes / FreeXL_Cell_Bytes) {
        result.Over = TGridLimit::glBudget;
        result.Stated = FStated.size() == 1
                            ? QStringLiteral("the range %1").arg(range(FStated.front()))
                            : QStringLiteral("%1 cells in %2 sheets (the largest, \"%3\", %4)")
                                  .arg(stated)
                                  .arg(FStated.size())
                                  .arg(FSheetNames[largest], range(FStated[largest]));
        return result;
    }
    // Formula results, TRUE and FALSE, and numbers in date and time formats, which FreeXL gives otherwise or not.
    bool over = false;
    const TXlsOwnCells own = XlsOwnCells(FBytes, FSheetNames[Index], Locale, Room.Bytes / TGridLoadBudget::Item_Bytes, over);
    if (over) {
        result.Over = TGridLimit::glBudget;
        return result;
    }
    const THandle book(FFileName);
    const void* const handle = book.Handle;
    // FreeXL's sheet of that name, and the range it took from the file.
    unsigned int count = 0;
    Check(FreeXL().get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count));
    unsigned short sheet = 0;
    for (const char* name = nullptr; sheet < count; ++sheet) {
        Check(FreeXL().get_worksheet_name(handle, sheet, &name));
        if (QString::fromUtf8(name) == FSheetNames[Index])
            break;
    }
    if (sheet == count)
        Incorrect(QStringLiteral("it has no such worksheet"));
    Check(FreeXL().select_active_worksheet(handle, sheet));
    unsigned int rows = 0;
    unsigned short cols = 0;
    Check(FreeXL().worksheet_dimensions(handle, &rows, &cols));
    TSheetRoomCount room(Room);
    // The stated range is counted before a cell is read: every cell of it is visited.
    if (rows > 0 && cols > 0) {
        result.Over = room.Range(1, 1, cols, int(rows));
        if (!result.Over && qint64(rows) * cols > Room.Bytes / TGridLoadBudget::Item_Bytes) {
            result.Over = TGridLimit::glBudget;
            result.Stated = QStringLiteral("the range %1").arg(range(TStated{rows, cols}));
        }
    }
    for (unsigned int r = 0; r < rows && !result.Over; ++r)
        for (unsigned short c = 0; c < cols && !result.Over; ++c) {
            FreeXL_CellValue value;
            Check(FreeXL().get_cell_value(handle, r, c, &value));
            TSheetCell cell{c + 1, int(r) + 1, QString()};
            if (const auto mine = own.constFind(XlsCellKey(r, c)); mine != own.cend())
                cell.Text = *mine;
            else switch (value.type) {
            case FREEXL_CELL_NULL: continue;
            case FREEXL_CELL_INT: cell.Text = NumberText(value.value.int_value, Locale); break;
            case FREEXL_CELL_DOUBLE: cell.Text = NumberText(value.value.double_value, Locale); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: cell.Text = QString::fromUtf8(value.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: cell.Text = DateText(value.value.text_value, value.type); break;
            default: Incorrect(QStringLiteral("the cell %1%2 holds a value that cannot be read").arg(ColumnLetters(c + 1)).arg(r + 1));
            }
            if ((result.Over = room.Cell(cell.Text ? cell.Text->size() : 0)))
                break;
            result.Cells << cell;
        }
    FitUsedRange(result);
    return result;
}
