// Binary workbooks written record by record: every kind of cell, and files stating what no program writes.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/GridLimits.h"
#include "GridCells.h"
#include "support/BinaryWorkbook.h"
#include "support/LocaleScope.h"
#include "support/PeakMemory.h"
#include "support/QStringPrinter.h"
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>

namespace {

enum : quint16 {
    rtFormula = 0x0006, rtContinue = 0x003C, rtWindow1 = 0x003D, rtCodePage = 0x0042, rtMulRk = 0x00BD,
    rtMulBlank = 0x00BE, rtRString = 0x00D6, rtXf = 0x00E0, rtSst = 0x00FC, rtLabelSst = 0x00FD,
    rtDimensions = 0x0200, rtBlank = 0x0201, rtLabel = 0x0204, rtBoolErr = 0x0205, rtString = 0x0207,
    rtRk = 0x027E, rtFormat = 0x041E, rtBof = 0x0809, rtEof = 0x000A, rtDateMode = 0x0022, rtFilePass = 0x002F
};

QByteArray Xf(quint16 Format)
{
    return BiffRecord(rtXf, LittleEndian(0, 2) + LittleEndian(Format, 2) + QByteArray(16, '\0'));
}

QByteArray Format(quint16 Id, const QString& Code)
{
    return BiffRecord(rtFormat, LittleEndian(Id, 2) + BiffString(Code));
}

// A formula whose last result is Value: a number, or a kind of result marked by 0xFFFF.
QByteArray Formula(int Row, int Col, const QByteArray& Value, quint16 Xf = 15)
{
    return BiffCell(rtFormula, Row, Col, Xf, Value + QByteArray(8, '\0'));
}

QByteArray Rk(int Row, int Col, quint32 Value)
{
    return BiffCell(rtRk, Row, Col, 15, LittleEndian(Value, 4));
}

// Text as UTF-16LE bytes, as some writers keep it under the older format's wide code page.
QByteArray Utf16(const QString& Text)
{
    return QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
}

// A text cell of the older format in the first row: its bytes as they stand.
QByteArray Label(int Col, const QByteArray& Bytes)
{
    return BiffCell(rtLabel, 0, Col, 15, LittleEndian(Bytes.size(), 2) + Bytes);
}

class XlsFile : public testing::Test {
protected:
    QString Write(const QByteArray& Bytes)
    {
        const QString path = Dir.filePath(QStringLiteral("book%1.xls").arg(++Files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return path;
    }
    QList<QStringList> Loaded(const QByteArray& Bytes)
    {
        TVxStringGrid g;
        FillWithoutFixedCells(g, 1, {});
        g.LoadFromXLS(Write(Bytes));
        return AllCells(g);
    }
    // The refusal a load of Bytes ends in; the grid keeps its cell.
    QString Refusal(const QByteArray& Bytes, const QString& Sheet = {})
    {
        TVxStringGrid g;
        FillWithoutFixedCells(g, 1, {{"kept"}});
        QString message = "loaded";
        try {
            Sheet.isEmpty() ? g.LoadFromXLS(Write(Bytes)) : g.LoadFromXLSSheet(Write(Bytes), Sheet);
        } catch (const std::runtime_error& e) {
            message = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(AllCells(g), QList<QStringList>{{"kept"}});
        return message;
    }

    QTemporaryDir Dir;
    int Files = 0;
    LocaleScope Locale = DotDecimals();
};

} // namespace

// FreeXL gave TRUE as 1, dates by its own rules and no formula results; every kind of cell is read here.
TEST_F(XlsFile, EveryKindOfCellLoads)
{
    QByteArray globals;
    for (int i = 0; i < 16; ++i)
        globals += Xf(0);
    globals += Format(164, "[mm]:ss") + Format(165, "[hh]:mm:ss") + Xf(164) + Xf(165) + Xf(14) + Xf(46);
    // Shared strings: the second one goes on in a CONTINUE record, wide from there; the third has formatting
    // runs, the fourth phonetic text.
    globals += BiffRecord(rtSst, LittleEndian(4, 4) + LittleEndian(4, 4) + BiffString("alpha") +
                                     LittleEndian(8, 2) + char(0) + QByteArray("Stra\xDF", 5));
    globals += BiffRecord(rtContinue, QByteArray(1, '\1') + BiffString("e\u20AC!", true).mid(3) +
                                          LittleEndian(3, 2) + char(8) + LittleEndian(1, 2) + "abc" +
                                          QByteArray(4, '\0') + LittleEndian(2, 2) + char(4) +
                                          LittleEndian(4, 4) + "ph" + QByteArray(4, '\0'));
    const double duration = (90 * 60 + 5) / 86400.0, hourAndHalf = 1.5 / 24;
    QByteArray cells;
    for (quint32 i = 0; i < 4; ++i)
        cells += BiffCell(rtLabelSst, 0, int(i), 15, LittleEndian(i, 4));
    cells += BiffCell(rtLabel, 1, 0, 15, BiffString("Wide \u03A9", true)) +
             BiffCell(rtRString, 1, 1, 15, BiffString("rich") + LittleEndian(0, 2)) + BiffNumber(1, 2, 3.5) +
             Rk(1, 3, 42 << 2 | 2) + Rk(1, 4, 1234 << 2 | 3);
    cells += BiffCell(rtMulRk, 2, 0, 15, LittleEndian(2 << 2 | 2, 4) + LittleEndian(15, 2) + LittleEndian(3 << 2 | 2, 4) + LittleEndian(1, 2)) +
             BiffCell(rtBoolErr, 2, 2, 15, QByteArray::fromHex("0100")) +
             BiffCell(rtBoolErr, 2, 3, 15, QByteArray::fromHex("0000")) +
             BiffCell(rtBoolErr, 2, 4, 15, QByteArray::fromHex("0701"));
    cells += Formula(3, 0, LittleEndian(0x3FD3333333333334, 8)) +   // 0.1 + 0.2
             Formula(3, 1, QByteArray::fromHex("000000000000FFFF")) + BiffRecord(rtString, BiffString("txt")) +
             Formula(3, 2, QByteArray::fromHex("010001000000FFFF")) +
             Formula(3, 3, QByteArray::fromHex("020007000000FFFF"));
    // Formatting alone does not widen the range.
    cells += BiffCell(rtBlank, 9, 9, 15, {}) + BiffCell(rtMulBlank, 0, 6, 15, LittleEndian(15, 2) + LittleEndian(15, 2) + LittleEndian(7, 2));
    cells += BiffNumber(4, 0, 45366, 18) + BiffNumber(4, 1, duration, 16) + BiffNumber(4, 2, hourAndHalf, 17) +
             BiffNumber(4, 3, -hourAndHalf, 19) + BiffNumber(4, 4, 2147483000, 18);
    const QList<QStringList> expected{{"alpha", "Stra\u00DFe\u20AC!", "abc", "ph", ""},
                                      {"Wide \u03A9", "rich", "3.5", "42", "12.34"},
                                      {"2", "3", "True", "False", ""},
                                      {"0.3", "txt", "True", "", ""},
                                      {"3/15/2024", "90:05", "01:30:00", "-1:30:00", "2147483000"}};
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", cells}}, globals))), expected);

    // The older format keeps its text in the workbook's code page.
    const QByteArray privet("\xCF\xF0\xE8\xE2\xE5\xF2", 6);
    const QByteArray biff5 = BiffCell(rtLabel, 0, 0, 15, LittleEndian(6, 2) + privet) +
                             Formula(0, 1, QByteArray::fromHex("000000000000FFFF")) +
                             BiffRecord(rtString, LittleEndian(6, 2) + privet);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", biff5}}, BiffRecord(rtCodePage, LittleEndian(1251, 2)), true))),
              (QList<QStringList>{{"\u041F\u0440\u0438\u0432\u0435\u0442", "\u041F\u0440\u0438\u0432\u0435\u0442"}}));
    EXPECT_EQ(Refusal(CompoundFile(BiffWorkbook({{"S", biff5}}, BiffRecord(rtCodePage, LittleEndian(9999, 2)), true))),
              "Incorrect XLS file: it holds text in a character set that cannot be read (code page 9999)");
}

// The older format's pages Qt knows by another name (DOS Arabic) or not at all (Apple's Arabic, Icelandic and
// Croatian) read as their text; Johab, which cannot be read here, is refused by its name.
TEST_F(XlsFile, OlderPagesQtNamesOtherwiseOrLacks)
{
    const struct {
        int page;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {720, QByteArray::fromHex("eaa9a5a09f"), QString::fromUtf8("مرحبا")},
        {10004, QByteArray::fromHex("e5d1cdc8c7"), QString::fromUtf8("مرحبا")},
        {10079, QByteArray::fromHex("de9772dd7572"), QString::fromUtf8("Þórður")},
        {10082, QByteArray::fromHex("a96962656e696b20be7574"), QString::fromUtf8("Šibenik žut")},
    };
    const auto book = [](int Page, const QByteArray& Bytes) {
        return CompoundFile(BiffWorkbook({{"S", BiffCell(rtLabel, 0, 0, 15, LittleEndian(quint64(Bytes.size()), 2) + Bytes)}},
                                         BiffRecord(rtCodePage, LittleEndian(quint64(Page), 2)), true));
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loaded(book(c.page, c.bytes)), (QList<QStringList>{{c.text}})) << c.page;
    EXPECT_EQ(Refusal(book(1361, "\x88\x61")),
              "Incorrect XLS file: it holds text in Korean Johab (code page 1361), a character set that cannot be read here");
}

// A 5.6 KB file of 10 sheets took 2.65 GB and 30 s: FreeXL set aside 16 bytes for every cell of the last
// range a sheet stated. The range now ends where the cells reach, whatever the sheet states; it starts at A1
// when the sheet states so.
TEST_F(XlsFile, StatedRangesSetNothingAside)
{
    const QByteArray small = BiffRecord(rtDimensions, LittleEndian(0, 4) + LittleEndian(1, 4) + LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(0, 2));
    const QByteArray whole = BiffRecord(rtDimensions, LittleEndian(0, 4) + LittleEndian(65536, 4) + LittleEndian(0, 2) + LittleEndian(256, 2) + LittleEndian(0, 2));
    QList<TBiffSheet> sheets;
    for (int i = 1; i <= 10; ++i)
        sheets << TBiffSheet{QStringLiteral("S%1").arg(i), small + whole + BiffNumber(65535, 255, i)};
    sheets << TBiffSheet{"Bare", BiffNumber(65535, 255, 11)};   // no statement at all
    const QByteArray file = CompoundFile(BiffWorkbook(sheets));
    ASSERT_LT(file.size(), 8 * 1024);
    const QString path = Write(file);
    TVxStringGrid g;
    ExpectPeakUnder(4 << 20, "a workbook stating 10 x 16 M cells", [&] {
        EXPECT_EQ(g.GetXLSSheets(path).size(), 11);
        g.LoadFromXLS(path);
    });
    EXPECT_EQ(g.ColCount(), 256);
    EXPECT_EQ(g.RowCount(), 65536);
    EXPECT_EQ(g.Cells(255, 65535), "1");
    EXPECT_EQ(g.Cells(0, 0), "");
    g.LoadFromXLSSheet(path, "Bare");
    EXPECT_EQ(AllCells(g), QList<QStringList>{{"11"}});
}

// Cells are counted before they are kept: past the budget or the grid's columns, the load is refused whole.
TEST_F(XlsFile, CellsPastTheRoomAreRefusedBeforeTheyAreKept)
{
    QByteArray cells;
    for (int r = 0; r < 20; ++r) {
        QByteArray values = LittleEndian(0 << 2 | 2, 4);
        for (int c = 1; c < 200; ++c)
            values += LittleEndian(15, 2) + LittleEndian(quint64(c) << 2 | 2, 4);
        cells += BiffCell(rtMulRk, r, 0, 15, values + LittleEndian(199, 2));
    }
    const QByteArray book = CompoundFile(BiffWorkbook({{"S", cells}}));
    ASSERT_LT(book.size(), 32 * 1024);
    SetGridLoadBudgetBytes(1000 * TGridLoadBudget::Item_Bytes);
    const QString refusal = Refusal(book);
    SetGridLoadBudgetBytes(0);
    EXPECT_EQ(refusal, QStringLiteral("\"book1.xls\" holds more than a grid takes: its cells and their text need more "
                                      "than the %1 bytes a load may keep.").arg(1000 * TGridLoadBudget::Item_Bytes));
    const QList<QStringList> all = Loaded(book);
    ASSERT_EQ(all.size(), 20);
    EXPECT_EQ(all.back().size(), 200);
    EXPECT_EQ(all.back().back(), "199");
    EXPECT_EQ(Refusal(CompoundFile(BiffWorkbook({{"S", BiffNumber(0, 0, 1) + BiffNumber(0, 20000, 2)}}))),
              "\"book3.xls\" holds more than a grid takes: more than 16384 columns.");
}

// FreeXL read past its stack for a root entry stating a 24,598-byte name; the name is not what is read.
TEST_F(XlsFile, ARootEntryStatingALongNameLoads)
{
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", BiffNumber(0, 0, 7)}}), 24598)), QList<QStringList>{{"7"}});
}

// FreeXL counted a date's days one by one: 2,147,483,000 in a date format held the load 2.8 s a cell and
// loaded no date. No date is that far off: the number loads as a number.
TEST_F(XlsFile, ANumberPastEveryDateLoadsAsANumber)
{
    QByteArray globals;
    for (int i = 0; i < 16; ++i)
        globals += Xf(0);
    globals += Xf(14);
    QByteArray cells;
    for (int c = 0; c < 5; ++c)
        cells += BiffNumber(0, c, 2147483000 + c, 16);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", cells}}, globals))),
              (QList<QStringList>{{"2147483000", "2147483001", "2147483002", "2147483003", "2147483004"}}));
}

// Listing the sheets walked every sheet's records: many sheets listed at one substream of many nested
// records took minutes. The list is read from the workbook's own records alone.
TEST_F(XlsFile, SheetsListedAtOneSubstreamAreListedOnce)
{
    QByteArray nested;
    for (int i = 0; i < 2000; ++i)
        nested += BiffRecord(rtBof, LittleEndian(0x0600, 2) + LittleEndian(0x0020, 2) + QByteArray(12, '\0')) + BiffRecord(rtEof, {});
    QList<TBiffSheet> sheets{{"S0", nested + BiffNumber(0, 0, 5)}};
    for (int i = 1; i < 500; ++i)
        sheets << TBiffSheet{QStringLiteral("S%1").arg(i), {}, 0};
    const QString path = Write(CompoundFile(BiffWorkbook(sheets)));
    TVxStringGrid g;
    const QStringList names = g.GetXLSSheets(path);
    ASSERT_EQ(names.size(), 500);
    EXPECT_EQ(names.back(), "S499");
    g.LoadFromXLSSheet(path, "S499");
    EXPECT_EQ(AllCells(g), QList<QStringList>{{"5"}});
}

// The first sheet was always loaded: the workbook's selected tab is.
TEST_F(XlsFile, TheSelectedSheetIsLoaded)
{
    const auto book = [](int Tab) {
        const QByteArray window = BiffRecord(rtWindow1, QByteArray(10, '\0') + LittleEndian(quint64(Tab), 2) + QByteArray(6, '\0'));
        return CompoundFile(BiffWorkbook({{"S1", BiffNumber(0, 0, 1)}, {"Chart", {}, -1, 2}, {"S2", BiffNumber(0, 0, 2)}}, window));
    };
    EXPECT_EQ(Loaded(book(2)), QList<QStringList>{{"2"}});
    EXPECT_EQ(Loaded(book(0)), QList<QStringList>{{"1"}});
    EXPECT_EQ(Refusal(book(1)), "Incorrect XLS file: it has no such worksheet (the active sheet may be a chart)");
    TVxStringGrid g;
    EXPECT_EQ(g.GetXLSSheets(Write(book(1))), (QStringList{"S1", "S2"}));
}

// What other writers put in their workbooks: gnumeric continues a formula's long text result without the flags
// byte (the sheet was refused "a string cut short"); a 1904 workbook reaches back to 1900 with negative serials
// (01.03.1900 loaded as "-1401"); a NaN or an infinity stands for an error value (they loaded as "nan", "inf").
TEST_F(XlsFile, WhatOtherWritersWriteLoads)
{
    QString text;
    for (int i = 0; text.size() < 9000; ++i)
        text += QStringLiteral("w%1 ").arg(i);
    text.truncate(9000);
    const QByteArray longText = Formula(0, 0, QByteArray::fromHex("000000000000FFFF")) +
                                BiffRecord(rtString, LittleEndian(9000, 2) + char(0) + text.left(8221).toLatin1()) +
                                BiffRecord(rtContinue, text.mid(8221).toLatin1()) + BiffNumber(0, 1, 7);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", longText}}))), (QList<QStringList>{{text, "7"}}));

    const QByteArray dates = BiffNumber(0, 0, -1401, 16) + BiffNumber(0, 1, -1460, 16) + BiffNumber(0, 2, 0, 16) +
                             BiffNumber(0, 3, -1461, 16);   // before 1900: a number
    const QByteArray xfs = Xf(0).repeated(16) + Xf(14);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", dates}}, xfs + BiffRecord(rtDateMode, LittleEndian(1, 2))))),
              (QList<QStringList>{{"3/1/1900", "1/1/1900", "1/1/1904", "-1461"}}));

    const QByteArray errors = BiffNumber(0, 0, std::nan("")) + BiffNumber(0, 1, HUGE_VAL) + BiffNumber(0, 2, -HUGE_VAL) +
                              Formula(0, 3, LittleEndian(0x7FF8000000000001, 8)) + BiffNumber(0, 4, 2);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", errors}}))), (QList<QStringList>{{"", "", "", "", "2"}}));
}

// An encrypted workbook was called damaged, a BIFF2 file "no ZIP archive", a BIFF4 workbook damaged: each is
// refused saying what it is.
TEST_F(XlsFile, FilesThatAreNotReadSayWhatTheyAre)
{
    const QByteArray bof4 = BiffRecord(0x0409, LittleEndian(0, 2) + LittleEndian(0x0100, 2));
    const struct {
        const char* what;
        QByteArray file;
        const char* refusal;
    } cases[] = {
        {"encrypted", CompoundFile(BiffWorkbook({{"S", BiffNumber(0, 0, 1)}}, BiffRecord(rtFilePass, QByteArray(54, '\1')))),
         "it is encrypted with a password, and encrypted workbooks are not read"},
        {"BIFF4 in a compound file", CompoundFile(bof4 + BiffRecord(rtEof, {})),
         "it is a workbook of the binary format BIFF4 (Excel 4.0), older than the ones read"},
        {"BIFF2", BiffRecord(0x0009, LittleEndian(2, 2) + LittleEndian(0x10, 2)) + BiffRecord(rtEof, {}),
         "it is a workbook of the binary format BIFF2 (Excel 2.x), older than the ones read"},
        {"BIFF3", BiffRecord(0x0209, LittleEndian(0, 2) + LittleEndian(0x10, 2)) + BiffRecord(rtEof, {}),
         "it is a workbook of the binary format BIFF3 (Excel 3.0), older than the ones read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Refusal(c.file), QStringLiteral("Incorrect XLS file: ") + c.refusal);
    }
}

// A BIFF5 text longer than its record goes on in CONTINUE records without a flags byte; the sheet was refused
// whole as "a string cut short". A text that truly runs past its records costs its cell alone, and the load says
// which. A BIFF5 sheet name written in UTF-16LE was read with a NUL after each character.
TEST_F(XlsFile, Biff5TextsGoOnInContinueRecordsAndOneBadCellCostsItself)
{
    const auto label = [](int Row, int Col, int Count, const QByteArray& Bytes) {
        return BiffCell(rtLabel, Row, Col, 15, LittleEndian(Count, 2) + Bytes);
    };
    const QByteArray cells = label(0, 0, 10, "Gr\xFC\xDF") + BiffRecord(rtContinue, "e und ") +
                             Formula(0, 1, QByteArray::fromHex("000000000000FFFF")) +
                             BiffRecord(rtString, LittleEndian(7, 2) + "ab") + BiffRecord(rtContinue, "c") +
                             BiffRecord(rtContinue, "defg") + label(1, 0, 9, "cut") +   // nothing goes on
                             BiffNumber(1, 1, 5) + BiffCell(rtLabelSst, 2, 0, 15, LittleEndian(3, 4)) +
                             BiffNumber(2, 1, 6);
    const QByteArray book = CompoundFile(BiffWorkbook({{QString::fromLatin1("Z\0w\0e\0i\0\xE4\0", 10), cells}}, {}, true));
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    const QString path = Write(book);
    QString leftOut;
    g.LoadFromXLS(path, &leftOut);
    EXPECT_EQ(AllCells(g), (QList<QStringList>{{"Gr\u00FC\u00DF" "e und ", "abcdefg"}, {"", "5"}, {"", "6"}}));
    EXPECT_EQ(leftOut, QStringLiteral("\"%1\" holds cells whose values cannot be read; they were left out: A2, A3.")
                           .arg(QFileInfo(path).fileName()));
    EXPECT_EQ(g.GetXLSSheets(path), QStringList{"Zwei\u00E4"});
}

// gnumeric's BIFF5 workbook states the wide code page and keeps its cell texts in UTF-16LE: each loaded with a NUL
// after every character, and one beyond Latin-1 ("\u0141\u00F3d\u017A") still with NULs and control characters.
// Texts of bytes in the same workbook, and in one stating a narrow code page, stay bytes.
TEST_F(XlsFile, Biff5TextsInUtf16LeUnderTheWideCodePageReadAsText)
{
    const auto label = [](int Row, int Col, const QByteArray& Bytes) {
        return BiffCell(rtLabel, Row, Col, 15, LittleEndian(Bytes.size(), 2) + Bytes);
    };
    const QString wide = QStringLiteral("Text 00000 \u00C4rger"), beyond = QStringLiteral("\u0141\u00F3d\u017A");
    const QByteArray utf16(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    const QByteArray utf16Beyond(reinterpret_cast<const char*>(beyond.utf16()), beyond.size() * 2);
    const QByteArray cells =
        label(0, 0, utf16) + label(0, 1, "Gr\xFC\xDF" "e") + label(0, 2, "ab") + label(0, 3, utf16Beyond);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", cells}}, BiffRecord(rtCodePage, LittleEndian(1200, 2)), true))),
              (QList<QStringList>{{wide, "Gr\u00FC\u00DF" "e", "ab", beyond}}));
    // Cyrillic and Greek, with no character below U+0100, loaded garbled.
    const QString moscow = QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"),
                  athens = QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1");
    const QByteArray script = label(0, 0, QByteArray(reinterpret_cast<const char*>(moscow.utf16()), moscow.size() * 2)) +
                              label(0, 1, QByteArray(reinterpret_cast<const char*>(athens.utf16()), athens.size() * 2));
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", script}}, BiffRecord(rtCodePage, LittleEndian(1200, 2)), true))),
              (QList<QStringList>{{moscow, athens}}));
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", cells}}, BiffRecord(rtCodePage, LittleEndian(1252, 2)), true))),
              (QList<QStringList>{
                  {QString::fromLatin1(utf16), "Gr\u00FC\u00DF" "e", "ab", QString::fromLatin1(utf16Beyond)}}));
}

// A book stating the wide code page whose every text is UTF-16LE: a text of CJK or Hangul characters alone holds
// no high byte below 0x20 ("\u65E5\u672C\u8A9E" is E5 65 2C 67 9E 8A) and loaded as code-page bytes. The book
// tells: every text of it reads cleanly so, and some text holds what code-page text does not. One text of odd
// length or one that does not decode (a lone surrogate, a private character) shows a book of bytes, whose texts
// read as before: UTF-16LE only where a high byte below 0x20, or a control byte, says so.
TEST_F(XlsFile, Biff5BooksInUtf16LeUnderTheWideCodePageReadEveryTextSo)
{
    const QStringList texts = {
        QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"), QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1"),
        QStringLiteral("\u65E5\u672C\u8A9E"), QStringLiteral("\uD55C\uAD6D\uC5B4"), QStringLiteral("\u4E2D\u6587"),
        QStringLiteral("Tokyo \u6771\u4EAC"), QStringLiteral("\u4E2D"),   // 2D 4E: two printable bytes
        QStringLiteral("\U0001F600\u5B57")};
    // A character below U+2000, or a control byte ("\U0001F600" holds a NUL), is no code page's text.
    const auto sure = [&](const QString& Text) {
        const QByteArray bytes = Utf16(Text);
        return std::any_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.unicode() < 0x2000; }) ||
               std::any_of(bytes.cbegin(), bytes.cend(), [](char b) { return quint8(b) < 0x20; });
    };
    QStringDecoder windows1252("windows-1252");
    const struct {
        const char* what;
        QByteArray bytes;   // a text of bytes beside them, or none
    } books[] = {
        {"every text UTF-16LE", {}},
        {"beside a text of odd length", QByteArray("Gr\xFC\xDF" "e")},
        {"beside a lone surrogate", QByteArray("Gr\xFC\xDF")},
        {"beside a text reading as private characters", QByteArray("caf\xE9")},
    };
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    for (const auto& b : books) {
        SCOPED_TRACE(b.what);
        // Each text in a cell, the last one as a formula's text result; the sheet's name is CJK too, and is judged
        // among the names alone.
        QByteArray cells;
        QStringList expected;
        for (int i = 0; i < texts.size(); ++i) {
            const QByteArray bytes = Utf16(texts[i]);
            if (i + 1 < texts.size())
                cells += Label(i, bytes);
            else
                cells += Formula(0, i, QByteArray::fromHex("000000000000FFFF")) +
                         BiffRecord(rtString, LittleEndian(bytes.size(), 2) + bytes);
            expected << (b.bytes.isEmpty() || sure(texts[i]) ? texts[i] : windows1252(bytes));
        }
        if (!b.bytes.isEmpty()) {
            cells += Label(int(texts.size()), b.bytes);
            expected << windows1252(b.bytes);
        }
        const QString name = texts[2];
        const QByteArray book =
            CompoundFile(BiffWorkbook({{QString::fromLatin1(Utf16(name)), cells}}, codePage, true));
        EXPECT_EQ(Loaded(book), QList<QStringList>{expected});
        EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(book)), QStringList{name});
    }
    // A damaged record after the last sheet, which no load reads, ends the look at the texts and costs nothing.
    const QByteArray cjk = Utf16(texts[2]);
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{QString::fromLatin1(Utf16("S")), Label(0, cjk)}}, codePage, true) +
                                  LittleEndian(0x0204, 2) + LittleEndian(0xFFFF, 2))),
              QList<QStringList>{{texts[2]}});
    // Many records stating the wide code page look at the texts once: each looked at the rest of the stream, and a
    // book of a few MB did not load in hours. A record stating a narrow one between them reads bytes.
    QByteArray pages;
    for (int i = 0; i < 200000; ++i)
        pages += codePage;
    const QString wideName = QString::fromLatin1(Utf16("S"));
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{wideName, Label(0, cjk)}}, pages, true))), QList<QStringList>{{texts[2]}});
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{wideName, Label(0, cjk)}},
                                                codePage + BiffRecord(rtCodePage, LittleEndian(1252, 2)), true))),
              QList<QStringList>{{windows1252(cjk)}});
    // Texts whose every byte is printable read either way: a book of them alone is one of bytes.
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", Label(0, "ab") + Label(1, "Name")}}, codePage, true))),
              (QList<QStringList>{{"ab", "Name"}}));
}

// A book whose sheet names are bytes and whose cell texts are UTF-16LE, and the other way round: the CJK cells
// loaded as code-page bytes because the name "Texte", of odd length, said the book was bytes.
TEST_F(XlsFile, Biff5NamesAndCellTextsUnderTheWideCodePageAreJudgedApart)
{
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    const QString nihongo = QStringLiteral("\u65E5\u672C\u8A9E"), korean = QStringLiteral("\uD55C\uAD6D\uC5B4");
    const QByteArray wideCells = Label(0, Utf16(nihongo)) + Label(1, Utf16(korean));
    const QByteArray bytesBook = CompoundFile(BiffWorkbook({{"Texte", wideCells}}, codePage, true));
    EXPECT_EQ(Loaded(bytesBook), (QList<QStringList>{{nihongo, korean}}));
    EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(bytesBook)), QStringList{"Texte"});

    const QByteArray groesse("Gr\xF6\xDF" "e");
    const QByteArray wideName = CompoundFile(
        BiffWorkbook({{QString::fromLatin1(Utf16(nihongo)), Label(0, groesse) + Label(1, "Name")}}, codePage, true));
    EXPECT_EQ(Loaded(wideName), (QList<QStringList>{{QStringDecoder("windows-1252")(groesse), "Name"}}));
    EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(wideName)), QStringList{nihongo});
}

// The mirror of the book above: a book whose every text is UTF-16LE, its sheet names CJK whose bytes are all
// printable ("\u540D\u524D" is "\rTMR", "\u6570\u636E" is "penc"). Judged alone such a name tells nothing, and it
// loaded as code-page bytes though every cell said UTF-16LE: where the names tell least and read as CJK, the cells
// decide for them.
TEST_F(XlsFile, Biff5NamesThatTellNothingFollowTheCellTexts)
{
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    const QString nihongo = QStringLiteral("\u65E5\u672C\u8A9E");
    const QStringList names = {QStringLiteral("\u540D\u524D"), QStringLiteral("\u6570\u636E"),
                               QStringLiteral("\u4E2D\u5927")};
    QList<TBiffSheet> sheets;
    for (const QString& name : names)
        sheets << TBiffSheet{QString::fromLatin1(Utf16(name)), Label(0, Utf16(nihongo))};
    const QByteArray book = CompoundFile(BiffWorkbook(sheets, codePage, true));
    EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(book)), names);
    EXPECT_EQ(Loaded(book), QList<QStringList>{{nihongo}});
    // Names of bytes that tell nothing beside the same cells: a spreadsheet's first sheet, whose digit read as
    // UTF-16LE is no CJK ("Sheet1" would be "\u6853\u6565\u3174").
    for (const QString name : {"Sheet1", "Tabelle1", "Feuil1"}) {
        const QByteArray bytesNamed = CompoundFile(BiffWorkbook({{name, Label(0, Utf16(nihongo))}}, codePage, true));
        EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(bytesNamed)), QStringList{name});
        EXPECT_EQ(Loaded(bytesNamed), QList<QStringList>{{nihongo}});
    }
    // Cells that tell nothing either: the book is one of bytes, as before.
    const QByteArray printable = CompoundFile(BiffWorkbook({{"Tabelle1", Label(0, "Name")}}, codePage, true));
    EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(printable)), QStringList{"Tabelle1"});
    EXPECT_EQ(Loaded(printable), QList<QStringList>{{"Name"}});
    // A sheet of numbers alone: a format in UTF-16LE decides.
    const QByteArray format = BiffRecord(rtFormat, LittleEndian(164, 2) + char(8) + Utf16("0.00"));
    const QByteArray numbers =
        CompoundFile(BiffWorkbook({{QString::fromLatin1(Utf16(names[0])), BiffNumber(0, 0, 2)}}, codePage + format, true));
    EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(numbers)), QStringList{names[0]});
}

// Number formats beside sheet names and cell texts under the wide code page: formats of bytes ("General") made a
// CJK sheet name in UTF-16LE load as code-page bytes; formats in UTF-16LE made a sheet name of bytes load as CJK;
// formats of bytes that read cleanly either way ("dd/mm/yyyy") beside a CJK book loaded as CJK, and their dates as
// numbers. Each kind is judged apart; a date reads as in a book stating a code page of bytes.
TEST_F(XlsFile, Biff5FormatsAreJudgedApartFromSheetNamesAndCellTexts)
{
    const auto format = [](quint16 Id, const QByteArray& Bytes) {
        return BiffRecord(rtFormat, LittleEndian(Id, 2) + char(Bytes.size()) + Bytes);
    };
    QByteArray xfs;
    for (int i = 0; i < 16; ++i)
        xfs += Xf(0);
    xfs += Xf(164);
    const QString nihongo = QStringLiteral("\u65E5\u672C\u8A9E");
    const QByteArray cjkCells = Label(0, Utf16(nihongo)) + BiffNumber(0, 1, 45366, 16);
    const QByteArray dates = format(164, "dd/mm/yyyy");
    const QString date =
        Loaded(CompoundFile(BiffWorkbook({{"S", BiffNumber(0, 0, 45366, 16)}},
                                         BiffRecord(rtCodePage, LittleEndian(1252, 2)) + dates + xfs, true)))
            .value(0)
            .value(0);
    ASSERT_NE(date, "45366");
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    const QByteArray groesse("Gr\xF6\xDF" "e");
    const struct {
        const char* What;
        QByteArray Formats;
        QString Sheet;   // as the BOUNDSHEET holds it
        QByteArray Cells;
        QString Name;
        QStringList Row;
    } books[] = {
        {"formats of bytes, the rest UTF-16LE", format(0, "General") + dates, QString::fromLatin1(Utf16(nihongo)),
         cjkCells, nihongo, {nihongo, date}},
        {"formats of bytes that read either way", dates, QString::fromLatin1(Utf16(nihongo)), cjkCells, nihongo,
         {nihongo, date}},
        {"formats in UTF-16LE, the rest bytes", format(164, Utf16("dd/mm/yyyy")), "Tabelle1",
         Label(0, groesse) + BiffNumber(0, 1, 45366, 16), "Tabelle1",
         {QStringDecoder("windows-1252")(groesse), date}},
        {"a format in UTF-16LE going on in a CONTINUE record",
         BiffRecord(rtFormat, LittleEndian(164, 2) + char(20) + Utf16("dd/mm/yyyy").left(7)) +
             BiffRecord(rtContinue, Utf16("dd/mm/yyyy").mid(7)),
         QString::fromLatin1(Utf16(nihongo)), cjkCells, nihongo, {nihongo, date}},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.What);
        const QByteArray book = CompoundFile(BiffWorkbook({{b.Sheet, b.Cells}}, codePage + b.Formats + xfs, true));
        EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(book)), QStringList{b.Name});
        EXPECT_EQ(Loaded(book), QList<QStringList>{b.Row});
    }
}

// Beside the wide books above: a book of UTF-16LE texts whose first is ASCII and a later one CJK, texts going on in
// CONTINUE records (one cut inside a character), texts spread over many sheets, a CJK text that a damaged stream
// ends inside; and a book of bytes whose even texts all read cleanly, one of them as CJK ("Straße"), which must
// stay bytes: a code page's ASCII text reads as CJK too, so only a NUL high byte tells a wide book of them.
TEST_F(XlsFile, Biff5WideBooksBesideTheOnesTheRuleWasMadeFor)
{
    const auto label = [](int Col, const QByteArray& Bytes, int Count = -1) {
        return BiffCell(rtLabel, 0, Col, 15, LittleEndian(Count < 0 ? Bytes.size() : Count, 2) + Bytes);
    };
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    const QString name = QString::fromLatin1(Utf16("S")), cjk = QStringLiteral("\u65E5\u672C\u8A9E");
    const auto book = [&](const QList<QByteArray>& Sheets) {
        QList<TBiffSheet> sheets;
        for (int i = 0; i < Sheets.size(); ++i)
            sheets << TBiffSheet{QString::fromLatin1(Utf16(QStringLiteral("S%1").arg(i))), Sheets[i]};
        return CompoundFile(BiffWorkbook(sheets, codePage, true));
    };
    EXPECT_EQ(Loaded(book({label(0, Utf16("Name")) + label(1, Utf16(cjk))})), (QList<QStringList>{{"Name", cjk}}));
    // 日本語 in pieces of 3 and 3 bytes: the second character is cut between its two bytes.
    const QByteArray split = label(0, Utf16(cjk).left(3), 6) + BiffRecord(rtContinue, Utf16(cjk).mid(3));
    EXPECT_EQ(Loaded(book({split + label(1, Utf16("Tokyo"))})), (QList<QStringList>{{cjk, "Tokyo"}}));
    // Twelve sheets, the CJK text on the last one alone.
    QList<QByteArray> sheets(12, label(0, Utf16("Name")));
    sheets.back() = label(0, Utf16(cjk));
    const QByteArray many = book(sheets);
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    const QString path = Write(many);
    g.LoadFromXLSSheet(path, "S11");
    EXPECT_EQ(AllCells(g), QList<QStringList>{{cjk}});
    EXPECT_EQ(g.GetXLSSheets(path).size(), 12);
    // The stream ends inside the last text: the texts before it decide, and the cut one is left out.
    const QByteArray cut = BiffWorkbook({{name, label(0, Utf16(cjk)) + label(1, Utf16(cjk + cjk))}}, codePage, true);
    EXPECT_EQ(Loaded(CompoundFile(cut)).value(0).value(0), cjk);
    EXPECT_EQ(Loaded(CompoundFile(cut.left(cut.size() - 4))).value(0).value(0), cjk);
    EXPECT_EQ(Loaded(CompoundFile(cut.left(cut.size() - 8))).value(0).value(0), cjk);
    // A book of bytes: ASCII texts beside one whose bytes read cleanly as CJK.
    QStringDecoder windows1252("windows-1252");
    const QByteArray strasse("Stra\xDF" "e");
    EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"Tabelle1", label(0, "Name") + label(1, strasse)}}, codePage, true))),
              (QList<QStringList>{{"Name", windows1252(strasse)}}));
}

// Books as gnumeric writes them under the wide code page: a text of ASCII characters in bytes, any other in UTF-16LE,
// and its number formats in bytes. "\u65E5\u672C\u8A9E" loaded as "\u00E5e,g\u017E\u0160" where a text of bytes of
// odd length ("Menge", a format) said the book was bytes, or ASCII texts outnumbered it; and once the book was
// taken for UTF-16LE, its even ASCII texts ("Name") loaded as CJK.
TEST_F(XlsFile, Biff5BooksAsGnumericWritesThemReadAsWritten)
{
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    const QByteArray formats = BiffRecord(rtFormat, LittleEndian(5, 2) + char(17) + QByteArray("$#,##0_);($#,##0)")) +
                               BiffRecord(rtFormat, LittleEndian(7, 2) + char(8) + QByteArray("$#,##0.0"));
    const QString nihongo = QStringLiteral("\u65E5\u672C\u8A9E");
    const QStringList books[] = {
        {"Menge", nihongo},
        {"Name", "Wert", nihongo},
        {"Name", "Ort", nihongo, QStringLiteral("Tokyo \u6771\u4EAC"), QStringLiteral("Stra\u00DFe")},
        {QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430"), "Kiwi", QStringLiteral("\u4E2D\u6587")},
    };
    for (const QStringList& texts : books) {
        SCOPED_TRACE(texts.join(QLatin1Char(' ')).toStdString());
        QByteArray cells;
        for (int col = 0; col < texts.size(); ++col) {
            const QString& t = texts[col];
            const bool ascii = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() < 0x80; });
            cells += Label(col, ascii ? t.toLatin1() : Utf16(t));
        }
        const QByteArray book = CompoundFile(BiffWorkbook({{"Tabelle1", cells}}, codePage + formats, true));
        EXPECT_EQ(Loaded(book), QList<QStringList>{texts});
        EXPECT_EQ(TVxStringGrid().GetXLSSheets(Write(book)), QStringList{"Tabelle1"});
    }
}

// Books under the wide code page of texts of even length (a text of odd length says bytes by itself): CJK in
// UTF-16LE, some of whose characters are printable bytes ("\u4E2D" is "-N"), and words of a code page, some with
// accents. A book of CJK was read as bytes when one text was printable, and one of accented words alone as CJK.
// Some books cannot be told at all ("\u4E2D\u5927" is "-N'Y"): of the generated ones few are misread.
TEST_F(XlsFile, Biff5WideBooksOfGeneratedTextsReadAsWritten)
{
    const QByteArray codePage = BiffRecord(rtCodePage, LittleEndian(1200, 2));
    const QString wideSheet = QString::fromLatin1(Utf16(QStringLiteral("\u8868")));
    QStringDecoder windows1252("windows-1252");
    const auto read = [&](bool Wide, const QList<QByteArray>& Texts) {
        QByteArray cells;
        for (int col = 0; col < Texts.size(); ++col)
            cells += Label(col, Texts[col]);
        return Loaded(CompoundFile(BiffWorkbook({{Wide ? wideSheet : QStringLiteral("Tabelle"), cells}}, codePage, true)));
    };
    const auto written = [&](bool Wide, const QList<QByteArray>& Texts) {
        QStringList texts;
        for (const QByteArray& t : Texts)
            texts << (Wide ? QString(reinterpret_cast<const QChar*>(t.constData()), t.size() / 2) : windows1252(t));
        return QList<QStringList>{texts};
    };
    const QString zhong = QStringLiteral("\u4E2D"), nihongo = QStringLiteral("\u65E5\u672C\u8A9E");
    const QList<QByteArray> cjkBook{Utf16(zhong), Utf16(nihongo)}, accentBook{"Stra\xDF" "e", "M\xFC" "ller"};
    EXPECT_EQ(read(true, cjkBook), written(true, cjkBook));
    EXPECT_EQ(read(false, accentBook), written(false, accentBook));

    const QString cjk = QStringLiteral("\u4E2D\u5927\u65E5\u672C\u8A9E\u56FD\u962A\u6771\u4EAC\u5C71\u5DDD"
                                       "\u4EBA\u53E3\u5B66\u751F\u5148\u4F1A\u793E\u96FB\u8A71\u756A\u53F7"
                                       "\u540D\u524D\u4F4F\u6240\u5E74\u6708\u6C34\u6728");
    const QList<QByteArray> words = {"Name", "Stra\xDF" "e", "M\xFC" "ller", "Preis", "Z\xFC" "rich", "Menge",
                                     "Caf\xE9", "Datum", "Espa\xF1" "a", "Kunde", "Ort", "Summe", "No\xEB" "l"};
    std::mt19937 random(125);
    int books = 0, misread = 0, printableCjk = 0;
    for (; books < 400; ++books) {
        const bool wide = books % 2 == 0;
        QList<QByteArray> texts;
        for (int n = 2 + int(random() % 4); n > 0; --n) {
            QByteArray text;
            if (wide) {
                for (int chars = 1 + int(random() % 3); chars > 0; --chars)
                    text += Utf16(cjk[int(random() % cjk.size())]);
                printableCjk += std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
            } else {
                do
                    text = words[int(random() % words.size())];
                while (text.size() % 2 != 0);
            }
            texts << text;
        }
        misread += read(wide, texts) != written(wide, texts);
    }
    EXPECT_GT(printableCjk, 20);   // the shape the rule missed stands among them
    EXPECT_LE(misread * 10, books) << misread << " of " << books << " books misread";
    RecordProperty("books", books);
    RecordProperty("misread", misread);
}

// The grid's own workbook with an empty first column or row came back with its cells moved up and left: a sheet
// stating its range from A1 keeps its cells' addresses; one stating a later start is moved to the grid's first
// cell, as before.
TEST_F(XlsFile, ASheetStatingItsRangeFromA1KeepsItsCellsWhereTheyWere)
{
    const auto dimensions = [](int FirstRow, int FirstCol, bool Biff5) {
        return BiffRecord(rtDimensions, Biff5 ? LittleEndian(FirstRow, 2) + LittleEndian(9, 2) + LittleEndian(FirstCol, 2) +
                                                    LittleEndian(9, 2) + LittleEndian(0, 2)
                                              : LittleEndian(FirstRow, 4) + LittleEndian(9, 4) + LittleEndian(FirstCol, 2) +
                                                    LittleEndian(9, 2) + LittleEndian(0, 2));
    };
    const QByteArray cells = BiffNumber(1, 1, 1) + BiffNumber(2, 2, 2);
    for (const bool biff5 : {false, true}) {
        SCOPED_TRACE(biff5 ? "BIFF5" : "BIFF8");
        EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", dimensions(0, 0, biff5) + cells}}, {}, biff5))),
                  (QList<QStringList>{{"", "", ""}, {"", "1", ""}, {"", "", "2"}}));
        EXPECT_EQ(Loaded(CompoundFile(BiffWorkbook({{"S", dimensions(1, 1, biff5) + cells}}, {}, biff5))),
                  (QList<QStringList>{{"1", ""}, {"", "2"}}));
    }
}

// A 117 KB workbook of 9,000 cells in a duration format of 60,000 "h" held the window 13.3 s before the budget
// refused it: each cell's text was 60,000 digits. The padding stops where a spreadsheet's formats do.
TEST_F(XlsFile, ADurationFormatPadsNoFurtherThanAFormatReaches)
{
    const QByteArray globals = Xf(0).repeated(16) + Xf(164) + Format(164, "[" + QString(60000, 'h') + "]");
    QByteArray cells;
    for (int r = 0; r < 9000; ++r)
        cells += BiffNumber(r, 0, 1.5, 16);
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {});
    g.LoadFromXLS(Write(CompoundFile(BiffWorkbook({{"S", cells}}, globals))));
    ASSERT_EQ(g.RowCount(), 9000);
    EXPECT_EQ(g.Cells(0, 8999), QString(253, '0') + "36:00");
}
