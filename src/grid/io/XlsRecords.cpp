#include "grid/io/XlsRecords.h"
#include "grid/io/OfficeFileKind.h"
#include "grid/io/SheetDates.h"
#include "grid/io/XlsxWorkbook.h"
#include <QList>
#include <QLocale>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace {

[[noreturn]] void Incorrect(const QString& Why)
{
    throw std::runtime_error((QLatin1String(Incorrect_XLS_File) + QStringLiteral(": ") + Why).toStdString());
}

[[noreturn]] void Damaged(const char* What)
{
    Incorrect(QStringLiteral("the binary workbook is damaged (%1)").arg(QLatin1String(What)));
}

quint16 U16(const char* At)
{
    return qFromLittleEndian<quint16>(At);
}

quint32 U32(const char* At)
{
    return qFromLittleEndian<quint32>(At);
}

double F64(const char* At)
{
    const quint64 bits = qFromLittleEndian<quint64>(At);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr quint32 End_Of_Chain = 0xFFFFFFFE;

// The compound file: its sectors and their allocation table.
class TCompoundFile {
public:
    explicit TCompoundFile(const QByteArray& File) : F(File)
    {
        if (F.size() < 512)
            Damaged("no compound file header");
        const quint16 shift = U16(F.constData() + 0x1E);
        if (shift != 9 && shift != 12)
            Damaged("sector size");
        FSector = qsizetype(1) << shift;
        FSectors = quint32(std::min<qint64>(F.size() / FSector - 1, 0x7FFFFFFF));
        // The allocation table's sectors: 109 in the header, the rest in a chain of their own.
        QList<quint32> tables;
        for (int i = 0; i < 109; ++i)
            AddTable(tables, U32(F.constData() + 0x4C + 4 * i));
        quint32 next = U32(F.constData() + 0x44);
        for (quint32 steps = 0; next < FSectors; ++steps) {
            if (steps >= FSectors)
                Damaged("a chain of sectors that loops");
            const char* at = Sector(next);
            const qsizetype per = FSector / 4 - 1;
            for (qsizetype i = 0; i < per; ++i)
                AddTable(tables, U32(at + 4 * i));
            next = U32(at + 4 * per);
        }
        FTable.reserve(tables.size() * (FSector / 4));
        for (quint32 s : tables) {
            const char* at = Sector(s);
            for (qsizetype i = 0; i < FSector / 4; ++i)
                FTable << U32(at + 4 * i);
        }
    }

    qsizetype SectorSize() const { return FSector; }

    // The bytes of the chain from Start, at most MaxBytes of them; each sector at most once.
    QByteArray Chain(quint32 Start, qint64 MaxBytes) const
    {
        QByteArray bytes;
        quint32 s = Start;
        for (quint32 steps = 0; s != End_Of_Chain && (MaxBytes == Whole || bytes.size() < MaxBytes); ++steps) {
            if (steps >= FSectors || s >= FSectors || s >= quint32(FTable.size()))
                Damaged("a chain of sectors that loops or leaves the file");
            bytes.append(Sector(s), FSector);
            s = FTable[s];
        }
        if (bytes.size() < MaxBytes && MaxBytes != Whole)
            Damaged("a stream shorter than it states");
        return MaxBytes == Whole ? bytes : bytes.left(MaxBytes);
    }

    static constexpr qint64 Whole = -1;

private:
    void AddTable(QList<quint32>& Tables, quint32 S) const
    {
        if (S < FSectors && Tables.size() < qsizetype(FSectors))
            Tables << S;
    }
    const char* Sector(quint32 S) const
    {
        const qsizetype at = (qsizetype(S) + 1) * FSector;
        if (at + FSector > F.size())
            Damaged("a sector past the end of the file");
        return F.constData() + at;
    }

    const QByteArray& F;
    qsizetype FSector = 512;
    quint32 FSectors = 0;
    QList<quint32> FTable;
};

// The stream "Workbook" (or "Book", in the format before) of the compound file.
QByteArray WorkbookStream(const QByteArray& File)
{
    const TCompoundFile file(File);
    const QByteArray directory = file.Chain(U32(File.constData() + 0x30), TCompoundFile::Whole);
    const quint32 cutoff = U32(File.constData() + 0x38);
    QByteArray root;   // the first entry's stream holds the streams shorter than the cutoff
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const char* entry = directory.constData() + at;
        const int nameBytes = std::min<int>(U16(entry + 64), 64);
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry), std::max(0, nameBytes / 2 - 1));
        const quint8 type = quint8(entry[66]);
        const quint32 start = U32(entry + 116);
        const qint64 size = U32(entry + 120);
        if (type == 5 && at == 0)
            root = file.Chain(start, std::min<qint64>(size, File.size()));
        if (type != 2 || (name != QLatin1String("Workbook") && name != QLatin1String("Book")))
            continue;
        if (size > File.size())
            Damaged("a stream longer than the file");
        if (size >= cutoff)
            return file.Chain(start, size);
        // A short stream: 64-byte pieces of the root's stream, chained by a table of their own.
        const QByteArray table = file.Chain(U32(File.constData() + 0x3C), TCompoundFile::Whole);
        const quint32 pieces = quint32(table.size() / 4);
        QByteArray bytes;
        quint32 s = start;
        for (quint32 steps = 0; bytes.size() < size; ++steps) {
            if (steps >= pieces || s >= pieces || (qsizetype(s) + 1) * 64 > root.size())
                Damaged("a chain of short sectors that loops or leaves the file");
            bytes.append(root.constData() + qsizetype(s) * 64, 64);
            s = U32(table.constData() + 4 * qsizetype(s));
        }
        return bytes.left(size);
    }
    Incorrect(QStringLiteral("it holds no workbook stream"));
}

// One record of the stream: its type and its data.
struct TRecord {
    quint16 Type = 0;
    const char* Data = nullptr;
    qsizetype Size = 0;
};

class TRecords {
public:
    TRecords(const QByteArray& Stream, qsizetype At) : S(Stream), FAt(At) {}
    bool Next(TRecord& R)
    {
        if (FAt < 0 || FAt + 4 > S.size())
            return false;
        R.Type = U16(S.constData() + FAt);
        R.Size = U16(S.constData() + FAt + 2);
        if (FAt + 4 + R.Size > S.size())
            Damaged("a record past the end of the stream");
        R.Data = S.constData() + FAt + 4;
        FAt += 4 + R.Size;
        return true;
    }
    // The record after the last one Next gave, without moving on.
    quint16 PeekType() const { return FAt + 4 <= S.size() ? U16(S.constData() + FAt) : 0; }
    qsizetype At() const { return FAt; }

private:
    const QByteArray& S;
    qsizetype FAt;
};

enum : quint16 {
    rtFormula = 0x0006, rtEof = 0x000A, rtDateMode = 0x0022, rtFilePass = 0x002F, rtContinue = 0x003C, rtWindow1 = 0x003D,
    rtCodePage = 0x0042, rtBoundSheet = 0x0085, rtMulRk = 0x00BD, rtMulBlank = 0x00BE, rtRString = 0x00D6,
    rtDimensions = 0x0200, rtXf = 0x00E0, rtSst = 0x00FC, rtLabelSst = 0x00FD, rtBlank = 0x0201, rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205, rtString = 0x0207, rtRk = 0x027E, rtFormat = 0x041E, rtBof = 0x0809
};

// The upper halves of Apple's Arabic, Icelandic and Croatian pages, which Qt's character sets lack; the lower
// halves are ASCII.
constexpr char16_t kMac10004[128] = {
    0x00C4, 0x00A0, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x06BA,
    0x00AB, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x2026, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00BB, 0x00F4, 0x00F6, 0x00F7, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x066A, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x060C, 0x002D, 0x002E, 0x002F,
    0x0660, 0x0661, 0x0662, 0x0663, 0x0664, 0x0665, 0x0666, 0x0667, 0x0668, 0x0669, 0x003A, 0x061B,
    0x003C, 0x003D, 0x003E, 0x061F, 0x274A, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633,
    0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0640, 0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x0648, 0x0649, 0x064A, 0x064B,
    0x064C, 0x064D, 0x064E, 0x064F, 0x0650, 0x0651, 0x0652, 0x067E, 0x0679, 0x0686, 0x06D5, 0x06A4,
    0x06AF, 0x0688, 0x0691, 0x007B, 0x007C, 0x007D, 0x0698, 0x06D2,
};
constexpr char16_t kMac10079[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x00DD, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x00D0, 0x00F0, 0x00DE, 0x00FE,
    0x00FD, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};
constexpr char16_t kMac10082[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x0160, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x017D, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x2206, 0x00B5, 0x2202, 0x2211, 0x220F, 0x0161, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x017E, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x0106, 0x00AB,
    0x010C, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x0110, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0xF8FF, 0x00A9, 0x2044, 0x20AC, 0x2039, 0x203A, 0x00C6, 0x00BB,
    0x2013, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x0107, 0x00C1, 0x010D, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0x0111, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x03C0, 0x00CB, 0x02DA, 0x00B8, 0x00CA, 0x00E6, 0x02C7,
};

const char16_t* MacPageHigh(quint16 Page)
{
    switch (Page) {
    case 10004: return kMac10004;
    case 10079: return kMac10079;
    case 10082: return kMac10082;
    default: return nullptr;
    }
}

// The character set of the older format's text, from the workbook's code page.
QByteArray CodePageName(quint16 Page)
{
    switch (Page) {
    case 367: return "US-ASCII";
    case 720: return "ibm-720";
    // Some writers state the wide code page in a BIFF5 workbook, whose text is bytes all the same.
    case 1200: return "windows-1252";
    case 10000:
    case 32768: return "macintosh";
    // The character sets know Apple's other pages by their names alone.
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurroman";
    case 10081: return "x-mac-turkish";
    case 65001: return "UTF-8";
    case 32769: return "windows-1252";
    default: return (Page >= 1250 && Page <= 1258) || Page == 874 ? "windows-" + QByteArray::number(Page)
                                                                   : "cp" + QByteArray::number(Page);
    }
}

// Some writers put BIFF5 text in UTF-16LE, which the code page would read with a NUL after each character: bytes
// of even length with a 0 in the high byte of any character are read so (text in a code page holds no NUL), those
// beyond Latin-1 too ("\u0141\u00F3d\u017A").
std::optional<QString> NulWideText(QByteArrayView Bytes)
{
    if (Bytes.size() < 2 || Bytes.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 1; i < Bytes.size(); i += 2)
        if (Bytes[i] == 0)
            return QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(Bytes);
    return std::nullopt;
}

// How a BIFF5 text under the wide code page reads as UTF-16LE. Clean: of even length, with no unpaired surrogate,
// no control character but tab and line breaks, nothing private or unassigned.
struct TWideReading {
    enum { Unclean, Clean, Sure } Kind = Unclean;
    QString Text;
};

TWideReading ReadWide(QByteArrayView Bytes)
{
    TWideReading reading;
    if (Bytes.isEmpty() || Bytes.size() % 2 != 0)
        return reading;
    reading.Text = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(Bytes);
    bool low = false;   // a character below U+2000: a high byte no code page's text holds
    for (qsizetype i = 0; i < reading.Text.size(); ++i) {
        char32_t c = reading.Text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < reading.Text.size() && reading.Text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), reading.Text[++i].unicode());
        const QChar::Category kind = QChar::category(c);
        if ((kind == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r') || kind == QChar::Other_Surrogate ||
            kind == QChar::Other_PrivateUse || kind == QChar::Other_NotAssigned)
            return reading;
        low = low || c < 0x2000;
    }
    // A control byte is no code page's text either, wherever it stands ("\u6708" is "\x08" "g").
    const bool control = std::any_of(Bytes.begin(), Bytes.end(),
                                     [](char b) { return quint8(b) < 0x20 && b != '\t' && b != '\n' && b != '\r'; });
    reading.Kind = low || control ? TWideReading::Sure : TWideReading::Clean;
    return reading;
}

// The bytes of a BIFF5 string: Count of them from At on, going on in following CONTINUE records.
QByteArray Biff5Bytes(TRecords* More, const TRecord& First, qsizetype At, qsizetype Count)
{
    QByteArray bytes;
    for (TRecord r = First;; At = 0) {
        bytes.append(r.Data + std::min(At, r.Size), std::clamp(r.Size - At, qsizetype(0), Count - bytes.size()));
        if (bytes.size() == Count)
            return bytes;
        if (!More || More->PeekType() != rtContinue || !More->Next(r))
            Damaged("a string cut short");
    }
}

constexpr qsizetype Wide_Sample_Bytes = 1 << 20;

struct TBiff5WideTexts {
    bool Cells = false, SheetNames = false, Formats = false;
    bool AsciiBytes = false;   // the writer keeps texts of ASCII characters in bytes
};

// Printable ASCII, tabs and line breaks alone.
bool IsPrintableAscii(QByteArrayView Bytes)
{
    return std::all_of(Bytes.begin(), Bytes.end(), [](char b) {
        return (b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r';
    });
}

bool HoldsNulCharacter(QByteArrayView Bytes)
{
    for (qsizetype i = 0; i + 1 < Bytes.size(); i += 2)
        if (Bytes[i] == 0 && Bytes[i + 1] == 0)
            return true;
    return false;
}

// Whether a BIFF5 workbook stating the wide code page keeps its texts in UTF-16LE, as gnumeric writes them: a
// text of CJK characters alone ("\u65E5\u672C\u8A9E") holds no high byte that tells it from two characters of
// a code page, but the texts together do. They do when every one of them reads cleanly as UTF-16LE and one holds
// a high byte below 0x20, or when a quarter of their bytes lie past ASCII: about every other byte of CJK does, a
// few accents of a code page's text ("Name", "Stra\xDF" "e") do not, and a CJK character may be two printable
// bytes ("\u4E2D" is "-N"). A text of odd length or one that does not decode says they are not; one holding a
// NUL character is damaged either way (a stream cut short inside it reads zeros) and tells nothing.
class TWideVerdict {
public:
    void Add(QByteArrayView Bytes)
    {
        const TWideReading reading = ReadWide(Bytes);
        const auto kind = reading.Kind;
        // gnumeric keeps a text of ASCII characters in bytes beside the others in UTF-16LE: such a text says nothing
        // of the rest, but one that does not read as UTF-16LE ("Menge") says the writer does so.
        const bool ascii = IsPrintableAscii(Bytes);
        if (kind == TWideReading::Unclean && !HoldsNulCharacter(Bytes))
            (ascii ? FAsciiBytes : FBytes) = true;
        FSure = FSure || kind == TWideReading::Sure;
        if (kind != TWideReading::Unclean)
            FIdeographs = FIdeographs && std::all_of(reading.Text.cbegin(), reading.Text.cend(), [](QChar c) {
                const QChar::Script script = c.script();
                return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
                       script == QChar::Script_Katakana;
            });
        if (ascii)
            return;
        FSampled += Bytes.size();
        FHigh += std::count_if(Bytes.begin(), Bytes.end(), [](char b) { return quint8(b) >= 0x80; });
    }
    bool Wide() const { return !FBytes && (FSure || ManyHigh()); }
    bool AsciiBytes() const { return FAsciiBytes; }
    // Only a few high bytes in texts that all read cleanly either way: they tell least.
    bool Weak() const { return !FBytes && !FSure && !ManyHigh(); }
    // Every text read as UTF-16LE is CJK ideographs or kana: ASCII words of bytes seldom are ("Sheet1" would be
    // "\u6853\u6565\u3174", its last a Hangul letter).
    bool Ideographs() const { return FIdeographs; }
    qsizetype Sampled() const { return FSampled; }

private:
    bool ManyHigh() const { return FSampled > 0 && FHigh * 4 >= FSampled; }
    bool FBytes = false, FSure = false, FIdeographs = true, FAsciiBytes = false;
    qsizetype FSampled = 0, FHigh = 0;   // bytes, and those past ASCII
};

// Cell texts, sheet names and number formats are each judged apart: some writers keep the one in bytes and the
// other in UTF-16LE, and a name of bytes ("Texte") must not make a sheet of CJK read as code-page bytes, nor
// formats of bytes ("General") a CJK sheet name. Where cell texts or sheet names tell least and read as CJK, the
// other decides for them, then the formats: a writer of UTF-16LE names writes its cells so, and the other way
// round (a CJK name may be all printable bytes: "\u540D\u524D" is "\rTMR"). Formats are read alone: one kept in
// UTF-16LE holds ASCII and says so itself, and a writer may copy its formats from a table of bytes. Texts are
// sampled up to Wide_Sample_Bytes.
TBiff5WideTexts Biff5TextsAreWide(const QByteArray& Stream, qsizetype At)
{
    TRecords records(Stream, At);
    TRecord r;
    TWideVerdict cells, sheets, formats;
    const auto next = [&] {
        try {
            return records.Next(r);
        } catch (const std::runtime_error&) {
            return false;   // a damaged record ends the sample; it costs what it costs where it is read
        }
    };
    while (cells.Sampled() + sheets.Sampled() + formats.Sampled() < Wide_Sample_Bytes && next()) {
        qsizetype from = 0, count = -1;
        TWideVerdict* verdict = &cells;
        if (r.Type == rtBoundSheet && r.Size >= 7)
            from = 7, count = quint8(r.Data[6]), verdict = &sheets;
        else if (r.Type == rtFormat && r.Size >= 3)
            from = 3, count = quint8(r.Data[2]), verdict = &formats;
        else if ((r.Type == rtLabel || r.Type == rtRString) && r.Size >= 8)
            from = 8, count = U16(r.Data + 6);
        else if (r.Type == rtString && r.Size >= 2)
            from = 2, count = U16(r.Data);
        if (count <= 0)
            continue;
        try {
            verdict->Add(Biff5Bytes(&records, r, from, count));
        } catch (const std::runtime_error&) {
            continue;   // a text cut short tells nothing; its cell is left out when its sheet is read
        }
    }
    // A kind that tells decides for itself; else the first of the others that tells, where none does bytes.
    const auto decide = [](const TWideVerdict& Own, std::initializer_list<const TWideVerdict*> Others) {
        if (!Own.Weak())
            return Own.Wide();
        if (Own.Ideographs())
            for (const TWideVerdict* v : Others)
                if (!v->Weak())
                    return v->Wide();
        return false;
    };
    return {decide(cells, {&sheets, &formats}), decide(sheets, {&cells, &formats}), formats.Wide(),
            cells.AsciiBytes() || sheets.AsciiBytes() || formats.AsciiBytes()};
}

// How the stream's text is kept: BIFF8 says so in each string, the format before in the workbook's code page.
// Under the wide code page a workbook's texts are UTF-16LE all (WholeBook), or else bytes, some of them UTF-16LE
// where a high byte tells them so (Cyrillic and Greek: "\u041C\u043E\u0441\u043A\u0432\u0430").
class TTextForm {
public:
    bool Biff8 = true;
    void SetCodePage(quint16 Page, bool WholeBook, bool AsciiBytes = false)
    {
        FAsciiBytes = AsciiBytes;
        // A book may state its code page many times over: a decoder is made where it changes.
        if (Page == FPage && FWholeBook == (Page == 1200 && WholeBook))
            return;
        FPage = Page;
        FHigh = MacPageHigh(Page);
        FDecoder = QStringDecoder(FHigh ? "US-ASCII" : CodePageName(Page).constData(), QStringConverter::Flag::Stateless);
        if (!FDecoder.isValid())
            Incorrect(Page == 1361 ? QStringLiteral("it holds text in Korean Johab (code page 1361), a character set "
                                                    "that cannot be read here")
                                   : QStringLiteral("it holds text in a character set that cannot be read (code page %1)")
                                         .arg(Page));
        FWide = Page == 1200;
        FWholeBook = FWide && WholeBook;
    }
    QString Decode(QByteArrayView Bytes)
    {
        if (FWide) {
            TWideReading reading = ReadWide(Bytes);
            if (reading.Kind == TWideReading::Sure ||
                (FWholeBook && reading.Kind != TWideReading::Unclean && !(FAsciiBytes && IsPrintableAscii(Bytes))))
                return std::move(reading.Text);
        }
        if (FHigh) {
            QString text;
            text.reserve(Bytes.size());
            for (const char b : Bytes)
                text += QChar(uchar(b) < 0x80 ? char16_t(uchar(b)) : FHigh[uchar(b) - 0x80]);
            return text;
        }
        return FDecoder(Bytes);
    }

private:
    const char16_t* FHigh = nullptr;   // a page read by its table
    QStringDecoder FDecoder{"windows-1252", QStringConverter::Flag::Stateless};
    int FPage = -1;            // the code page FDecoder reads, none yet
    bool FWide = false;        // the workbook states the wide code page
    bool FWholeBook = false;   // and keeps every text in it
    bool FAsciiBytes = false;  // but for texts of ASCII characters, in bytes
};

// A string of the stream: Count characters after a flags byte (BIFF8: bit 0, two bytes a character) or Count
// bytes in the code page (older), from Data on; pieces in following CONTINUE records each start with their own
// flags byte, except where a writer left it out: a piece that starts with no flags byte (one with other bits
// set), or that holds exactly the characters left in the width so far, goes on in that width. The older
// format's pieces are bytes alone.
QString StreamString(TRecords* More, const TRecord& First, qsizetype At, qsizetype Count, TTextForm& Form)
{
    if (!Form.Biff8)
        return Form.Decode(Biff5Bytes(More, First, At, Count));
    QString text;
    TRecord r = First;
    bool wide = false;
    bool piece = false;   // At stands at the start of a CONTINUE record
    while (text.size() < Count) {
        if (At >= r.Size) {
            if (!More || More->PeekType() != rtContinue || !More->Next(r))
                Damaged("a string cut short");
            At = 0;
            piece = true;
        }
        if (At >= r.Size)
            continue;
        const quint8 flags = quint8(r.Data[At]);
        const qsizetype left = Count - text.size();
        if (!piece || (flags <= 1 && r.Size - At != left * (wide ? 2 : 1))) {
            wide = flags & 1;
            ++At;
        }
        piece = false;
        const qsizetype fit = std::min(Count - text.size(), (r.Size - At) / (wide ? 2 : 1));
        if (fit <= 0 && At < r.Size)
            Damaged("a string cut short");
        for (qsizetype i = 0; i < fit; ++i)
            text += wide ? QChar(U16(r.Data + At + 2 * i)) : QChar(uchar(r.Data[At + i]));
        At += fit * (wide ? 2 : 1);
    }
    return text;
}

// A sheet's name; a BIFF5 name in UTF-16LE whatever code page the workbook states.
QString SheetName(const TRecord& R, qsizetype Count, TTextForm& Form)
{
    if (!Form.Biff8 && 7 + Count <= R.Size)
        if (std::optional<QString> name = NulWideText(QByteArrayView(R.Data + 7, Count)))
            return *std::move(name);
    return StreamString(nullptr, R, 7, Count, Form);
}

// The table of shared strings: the SST record and the CONTINUE records after it, read as one run of bytes
// except that characters go on in a new record after a flags byte of their own.
class TSharedStrings {
public:
    TSharedStrings(const QByteArray& Stream, qsizetype At)
    {
        TRecords records(Stream, At);
        TRecord r;
        if (!records.Next(r) || r.Type != rtSst)
            return;
        FParts << r;
        while (records.PeekType() == rtContinue && records.Next(r))
            FParts << r;
        Skip(8);   // the counts of uses and of strings, which this reader does not trust
    }
    bool AtEnd()
    {
        while (FPart < FParts.size() && FAt >= FParts[FPart].Size)
            ++FPart, FAt = 0;
        return FPart >= FParts.size();
    }
    QString Next()
    {
        const qsizetype count = U(2);
        const quint8 flags = quint8(U(1));
        const qsizetype runs = flags & 8 ? U(2) : 0;
        const qint64 extra = flags & 4 ? U(4) : 0;
        QString text;
        for (bool wide = flags & 1; text.size() < count;) {
            if (FAt >= FParts[FPart].Size) {
                if (++FPart >= FParts.size())
                    Damaged("its table of shared texts ends inside a text");
                FAt = 0;
                wide = quint8(Byte()) & 1;
                continue;
            }
            const TRecord& r = FParts[FPart];
            const qsizetype fit = std::min(count - text.size(), (r.Size - FAt) / (wide ? 2 : 1));
            if (fit <= 0)
                Damaged("its table of shared texts splits a character");
            for (qsizetype i = 0; i < fit; ++i)
                text += wide ? QChar(U16(r.Data + FAt + 2 * i)) : QChar(uchar(r.Data[FAt + i]));
            FAt += fit * (wide ? 2 : 1);
        }
        Skip(4 * qint64(runs) + extra);   // formatting runs and phonetic text
        return text;
    }

private:
    char Byte()
    {
        if (AtEnd())
            Damaged("its table of shared texts ends inside a text");
        return FParts[FPart].Data[FAt++];
    }
    quint32 U(int Bytes)
    {
        quint32 value = 0;
        for (int i = 0; i < Bytes; ++i)
            value |= quint32(quint8(Byte())) << (8 * i);
        return value;
    }
    void Skip(qint64 Bytes)
    {
        while (Bytes > 0) {
            if (AtEnd())
                Damaged("its table of shared texts ends inside a text");
            const qint64 step = std::min<qint64>(Bytes, FParts[FPart].Size - FAt);
            FAt += step;
            Bytes -= step;
        }
    }

    QList<TRecord> FParts;
    qsizetype FPart = 0;
    qsizetype FAt = 0;
};

// A number kept as an RK value: 30 bits of an integer or of a double's high bits, perhaps a hundredth.
double RkNumber(quint32 Rk)
{
    double value;
    if (Rk & 2) {
        value = double(qint32(Rk) >> 2);
    } else {
        const quint64 bits = quint64(Rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return Rk & 1 ? value / 100 : value;
}

// The records of a worksheet's own substream from its start, charts and objects inside it left out: Each is
// handed every record at the sheet's level until the sheet ends.
template <typename TEach>
void SheetRecords(const QByteArray& Stream, qsizetype Start, TEach Each)
{
    TRecords records(Stream, Start);
    TRecord r;
    if (!records.Next(r) || r.Type != rtBof)
        Damaged("no worksheet where the workbook places it");
    int depth = 1;
    while (depth > 0 && records.Next(r)) {
        if (r.Type == rtBof)
            ++depth;
        else if (r.Type == rtEof)
            --depth;
        else if (depth == 1 && !Each(r, records))
            return;
    }
}

} // namespace

TXlsGlobals ReadXlsGlobals(const QByteArray& File)
{
    TXlsGlobals g;
    g.Stream = WorkbookStream(File);
    TRecords records(g.Stream, 0);
    TRecord r;
    if (const int version = OldBiffVersion(g.Stream))
        Incorrect(OldBiffReason(version));
    if (!records.Next(r) || r.Type != rtBof || r.Size < 4)
        Damaged("no workbook at the start of its stream");
    g.Biff8 = U16(r.Data) == 0x0600;
    if (!g.Biff8 && U16(r.Data) != 0x0500)
        Incorrect(QStringLiteral("its format is older than the ones read"));
    TTextForm names, formats;   // sheet names and number formats
    names.Biff8 = formats.Biff8 = g.Biff8;
    bool window = false, wideLooked = false;
    TBiff5WideTexts wide;
    while (records.Next(r) && r.Type != rtEof) {
        if (r.Type == rtFilePass)
            Incorrect(QStringLiteral("it is encrypted with a password, and encrypted workbooks are not read"));
        if (r.Type == rtDateMode && r.Size >= 2)
            g.Date1904 = U16(r.Data) != 0;
        else if (r.Type == rtCodePage && r.Size >= 2 && !g.Biff8) {
            g.CodePage = U16(r.Data);
            // The texts are looked at once, from the first record stating the wide code page: a look at each of
            // many such records would read the stream as many times.
            if (g.CodePage == 1200 && !wideLooked)
                wideLooked = true, wide = Biff5TextsAreWide(g.Stream, records.At());
            g.WideTexts = g.CodePage == 1200 && wide.Cells;
            g.AsciiBytes = wide.AsciiBytes;
            names.SetCodePage(g.CodePage, g.CodePage == 1200 && wide.SheetNames, wide.AsciiBytes);
            formats.SetCodePage(g.CodePage, g.CodePage == 1200 && wide.Formats, wide.AsciiBytes);
        }
        else if (r.Type == rtWindow1 && r.Size >= 12 && !window) {
            window = true;   // the first window's, as the newer format takes it
            g.ActiveTab = U16(r.Data + 10);
        } else if (r.Type == rtXf && r.Size >= 4)
            g.XfFormats << U16(r.Data + 2);
        else if (r.Type == rtBoundSheet && r.Size >= 7) {
            const qsizetype count = quint8(r.Data[6]);
            g.Sheets << TXlsBoundSheet{SheetName(r, count, names), qsizetype(U32(r.Data)), r.Data[5] == 0};
        } else if (r.Type == rtFormat && r.Size >= (g.Biff8 ? 5 : 3)) {
            const qsizetype count = g.Biff8 ? U16(r.Data + 2) : quint8(r.Data[2]);
            g.Formats.insert(U16(r.Data), StreamString(&records, r, g.Biff8 ? 4 : 3, count, formats));
        } else if (r.Type == rtSst && g.SharedStrings < 0)
            g.SharedStrings = records.At() - 4 - r.Size;
    }
    return g;
}

QStringList ReadXlsSharedStrings(const TXlsGlobals& Book)
{
    QStringList strings;
    if (Book.SharedStrings < 0)
        return strings;
    TSharedStrings table(Book.Stream, Book.SharedStrings);
    qint64 cost = 0;   // each string's header and characters, as the newer format counts them
    while (!table.AtEnd()) {
        strings << table.Next();
        cost += 64 + 2 * strings.back().size();
        if (cost > Max_Shared_Strings_Bytes)
            Incorrect(QStringLiteral("its shared strings take more than %1 MB").arg(Max_Shared_Strings_Bytes >> 20));
    }
    return strings;
}

TSheetCells ReadXlsSheet(const TXlsGlobals& Book, const QStringList& Shared, int Sheet, const QLocale& Locale,
                         const TSheetRoom& Room)
{
    TSheetCells result;
    TSheetRoomCount room(Room);
    TTextForm form;
    form.Biff8 = Book.Biff8;
    if (!Book.Biff8 && Book.CodePage)
        form.SetCodePage(Book.CodePage, Book.WideTexts, Book.AsciiBytes);
    // Each number format is worked out once, at its first cell: a long one costs its length at each.
    QHash<quint16, TSheetDateFormat> formats;
    const auto format = [&](quint16 Xf) {
        const quint16 id = Xf < Book.XfFormats.size() ? Book.XfFormats[Xf] : 0;
        auto known = formats.constFind(id);
        if (known == formats.cend())
            known = formats.insert(id, SheetDateFormat(id, Book.Formats.value(id)));
        return *known;
    };
    // Every cell is counted against the room before it is kept: the range is what the cells reach.
    const auto put = [&](unsigned Row, unsigned Col, std::optional<QString> Text) {
        if (!(result.Over = room.Range(int(Col) + 1, int(Row) + 1, int(Col) + 1, int(Row) + 1)) &&
            !(result.Over = room.Cell(Text ? Text->size() : 0)))
            result.Cells << TSheetCell{int(Col) + 1, int(Row) + 1, std::move(Text)};
    };
    const auto number = [&](unsigned Row, unsigned Col, quint16 Xf, double Value, bool Formula) {
        put(Row, Col, SheetNumberText(Value, Formula, format(Xf), Book.Date1904, Locale));
    };
    const auto unreadable = [&](unsigned Row, unsigned Col) { LeaveOutUnreadable(result, int(Col) + 1, int(Row) + 1); };
    // A text that runs past its records costs its cell, not the sheet.
    const auto text = [&](unsigned Row, unsigned Col, TRecords& Records, const TRecord& R, qsizetype At,
                          qsizetype Count) {
        QString s;
        try {
            s = StreamString(&Records, R, At, Count, form);
        } catch (const std::runtime_error&) {
            unreadable(Row, Col);
            return;
        }
        put(Row, Col, std::move(s));
    };
    std::optional<std::pair<unsigned, unsigned>> awaiting;   // a formula whose text result comes next
    SheetRecords(Book.Stream, Book.Sheets[Sheet].Start, [&](const TRecord& R, TRecords& Records) {
        if (R.Type == rtDimensions && R.Size >= (Book.Biff8 ? 14 : 10)) {
            // The first row and column the sheet states; from A1, the cells keep their addresses.
            const quint32 firstRow = Book.Biff8 ? U32(R.Data) : U16(R.Data);
            result.StatedFromA1 = firstRow == 0 && U16(R.Data + (Book.Biff8 ? 8 : 4)) == 0;
            if (result.StatedFromA1)
                room.Range(1, 1, 1, 1);
            return true;
        }
        if (R.Type == rtString && awaiting) {
            if (R.Size < (Book.Biff8 ? 3 : 2))
                unreadable(awaiting->first, awaiting->second);
            else
                text(awaiting->first, awaiting->second, Records, R, 2, U16(R.Data));
            awaiting.reset();
            return !result.Over;
        }
        const bool cell = R.Type == rtFormula || R.Type == rtNumber || R.Type == rtRk || R.Type == rtMulRk ||
                          R.Type == rtLabelSst || R.Type == rtLabel || R.Type == rtRString ||
                          R.Type == rtBoolErr || R.Type == rtBlank || R.Type == rtMulBlank;
        if (cell && awaiting)
            unreadable(awaiting->first, awaiting->second);
        if (!cell || R.Size < 6)
            return true;
        const unsigned row = U16(R.Data), col = U16(R.Data + 2);
        const quint16 xf = U16(R.Data + 4);
        if (R.Type == rtNumber && R.Size >= 14) {
            number(row, col, xf, F64(R.Data + 6), false);
        } else if (R.Type == rtRk && R.Size >= 10) {
            number(row, col, xf, RkNumber(U32(R.Data + 6)), false);
        } else if (R.Type == rtMulRk) {
            for (qsizetype at = 4, c = col; at + 6 <= R.Size - 2 && !result.Over; at += 6, ++c)
                number(row, unsigned(c), U16(R.Data + at), RkNumber(U32(R.Data + at + 2)), false);
        } else if (R.Type == rtLabelSst && R.Size >= 10) {
            const quint32 index = U32(R.Data + 6);
            if (index >= quint32(Shared.size()))
                unreadable(row, col);
            else
                put(row, col, Shared[index]);
        } else if ((R.Type == rtLabel || R.Type == rtRString) && R.Size >= 8) {
            text(row, col, Records, R, 8, U16(R.Data + 6));
        } else if (R.Type == rtBoolErr && R.Size >= 8) {
            // A Boolean as the newer format's reader gives it; an error value as nothing.
            if (R.Data[7] == 0)
                put(row, col, R.Data[6] ? QStringLiteral("True") : QStringLiteral("False"));
            else
                put(row, col, std::nullopt);
        } else if (R.Type == rtFormula && R.Size >= 14) {
            // The formula's last value: a number, or a kind of result marked by 0xFFFF in its last two bytes.
            const char* value = R.Data + 6;
            if (U16(value + 6) != 0xFFFF)
                number(row, col, xf, F64(value), true);
            else if (value[0] == 0)
                awaiting = std::pair(row, col);
            else if (value[0] == 1)
                put(row, col, value[2] ? QStringLiteral("True") : QStringLiteral("False"));
            else if (value[0] == 2)
                put(row, col, std::nullopt);
            else if (value[0] == 3)
                put(row, col, QString());
            else
                unreadable(row, col);
        }
        // Blank cells hold formatting only: the sheet's range is what its values reach.
        return !result.Over;
    });
    if (awaiting && !result.Over)
        unreadable(awaiting->first, awaiting->second);
    if (result.Over)
        result.Cells.clear();
    FitUsedRange(result);
    return result;
}
