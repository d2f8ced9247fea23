/*
 * Works out the order in which a range of grid rows should stand, without moving a row: the sort
 * functions return row numbers in sorted order. Each opens a range, which drops the keys of the
 * last sort, and runs a stable merge sort over it. Comparisons use a column's compact keys when
 * PrepareDense could build them, and otherwise full cell keys filled in part by part and read by
 * the column's style or one recognised for the pair. The cells must not change while a range is
 * open. TSortXRef keeps a number for each row, from which it derives the permutation that sorts
 * them back.
 */
#include "grid/core/RowSorter.h"
#include "grid/model/IntList.h"
#include "grid/model/GridText.h"
#include "grid/model/GridFilter.h"
#include "grid/model/RichText.h"
#include "platform/DecimalSeparator.h"
#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>

namespace {

// Brings a comparison result down to -1, 0 or 1, so that callers can negate it without overflow.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
template <typename T>
int CompareValues(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Blanks, sign, digits, ".", digits, exponent, and nothing after. When it fails, Digits is what the digits
// read before it stopped make as one whole number.
bool ParsePlainNumber(const QString& s, double& value, double& digits)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    digits = 0;
    // Adds to one running total for all parts of the number, so "12.5x" leaves 125 in digits. The
    // result is how many digits this call read.
    auto readDigits = [&] {
        qsizetype start = i;
        while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'))
            digits = digits * 10 + (s[i++].unicode() - '0');
        return i - start;
    };
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    const qsizetype numberStart = i;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    qsizetype mantissa = readDigits();
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        mantissa += readDigits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." alone does not.
    bool ok = mantissa > 0;
    if (ok && i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        ok = readDigits() > 0;
    }
    if (!ok || i != n)
        return false;
    // The text is plain ASCII now; from_chars reads it whatever the C library's locale says.
    std::string ascii;
    ascii.reserve(std::size_t(n - numberStart));
    // std::from_chars accepts a leading minus but no leading plus, so the plus is left out.
    for (qsizetype k = numberStart; k < n; ++k)
        if (!(k == numberStart && s[k] == QLatin1Char('+')))
            ascii += char(s[k].unicode());
    // A value beyond the range of a double, such as "1e999", is well formed but comes back with an
    // error and counts as no number.
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return error == std::errc() && end == ascii.data() + ascii.size();
}

// Changes only a to z, so the length stays the same and letters such as "é" keep their case.
QString UpperAsciiLetters(const QString& s)
{
    QString u = s;
    for (QChar& c : u)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return u;
}

void RemoveFirst(QString& s, const QString& part)
{
    if (part.isEmpty())
        return;
    // The part is taken out wherever it first stands: with "$", both "$5" and "5$" become "5".
    const qsizetype at = s.indexOf(part);
    if (at >= 0)
        s.remove(at, part.size());
}

// A time of day as the fraction of a day: hours, minutes and seconds with the time separator, and an optional
// AM or PM; anything else counts as 0.
double ParseTime(const QString& text, QChar separator)
{
    QString s = text.trimmed().toUpper();
    int addHours = 0;
    if (s.endsWith(QLatin1String("AM")) || s.endsWith(QLatin1String("PM"))) {
        addHours = s.endsWith(QLatin1String("PM")) ? 12 : 0;
        s.chop(2);
        s = s.trimmed();
    }
    const QStringList parts = s.split(separator);
    // Hours and minutes are required. Without seconds the third value stays 0.
    if (parts.size() < 2 || parts.size() > 3)
        return 0;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok, 10);
        // toInt would take a leading plus, so that is refused separately.
        if (!ok || values[i] < 0 || parts[i].startsWith(QLatin1Char('+')))
            return 0;
    }
    // Noon is already hour 12, so "12:15 PM" must not become 24:15.
    if (addHours && values[0] == 12)
        addHours = 0;
    const int hours = values[0] + addHours;
    // Checked after the PM hours are added: "13:00 PM" makes 25 and counts as 0. "1:30 PM" makes
    // 13:30, which is 48600 of 86400 seconds, or 0.5625.
    if (hours > 23 || values[1] > 59 || values[2] > 59)
        return 0;
    return (hours * 3600 + values[1] * 60 + values[2]) / 86400.0;
}

TDateTime ParseShortDate(const QString& s, bool monthFirst)
{
    // A text the parser refuses sorts as date 0; the exception must not escape and end the whole
    // sort.
    try {
        return monthFirst ? ParseDateMDY(s) : ParseDateDMY(s);
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

// What is known of one cell; each part is worked out the first time a comparison needs it.
struct TRowSorter::TCellKey {
    // Bits of Have. A part's fields mean nothing until its bit is set. kRecognition covers the
    // check box flag and the date and time separator flags together; kNumberClass says that Number
    // is known, kNumber that the value has been read.
    enum : std::uint16_t {
        kText = 1, kRecognition = 2, kNumber = 4, kDate = 8, kTime = 16, kUpper = 32, kStripped = 64,
        kBlank = 128, kCheck = 256, kGraphic = 512, kNumberClass = 1024
    };
    const QString& Text() const { return TextRef ? *TextRef : OwnText; }
    const QString* TextRef = nullptr;   // the stored text itself, when the source lends it
    QString OwnText;
    // Needed after the text is loaded, because check boxes, pictures, stripped text and raw
    // comparisons are asked from the source by row.
    int Row = 0;
    std::uint16_t Have = 0;
    bool IsCheckBox = false, Number = false, DatePosition = false, DateDigits = false, HasDateSeparator = false;
    bool TimeDigits = false, HasTimeSeparator = false;
    bool NumberOk = false, Blank = false, Checked = false;
    double NumberValue = 0, DateValue = 0, TimeValue = 0;
    QString Upper, Stripped;
    std::int64_t Graphic = -1;
};

// Style, prefix, suffix and the ignored flag last as long as the sorter. The key arrays belong to
// one range and are emptied by BeginRange.
struct TRowSorter::TColumn {
    int Col = 0;
    TSortStyle Style = TSortStyle::ssAutomatic;
    bool Ignored = false;   // read once per sorter: asked at every comparison
    QString Prefix, Suffix;
    std::vector<TCellKey> Keys;   // rows FFirst..FLast, once the column is used
    std::vector<TDenseKey> Dense; // the same rows' compact keys, when the column allows them
    std::vector<QString> DenseTexts;   // what they point into, where the cell store does not hold it
    bool DenseTried = false;
    bool DenseNumbers = false;
};

struct TRowSorter::TCollators {
    QCollator CaseSensitive, CaseInsensitive;
    TCollators()
    {
        CaseSensitive.setCaseSensitivity(Qt::CaseSensitive);
        CaseInsensitive.setCaseSensitivity(Qt::CaseInsensitive);
    }
};

// The separators are read once, so recognition and number reading use the same ones for the
// sorter's whole life.
TRowSorter::TRowSorter(const TSortCellSource& Source, const TSortSettings& Settings)
    : FSource(Source), FSettings(Settings), FDecimal(DecimalSeparatorOf(QLocale())),
      FThousand(ThousandSeparatorChar()), FDateSeparator(DateSeparatorChar()), FTimeSeparator(TimeSeparatorChar())
{
}

TRowSorter::~TRowSorter() = default;

// Every sort starts afresh: the grid may have moved its rows since the last one.
void TRowSorter::BeginRange(int First, int Last)
{
    FFirst = First;
    FLast = Last;
    // DenseNumbers may keep its old value, as it is read only while Dense is not empty. The range
    // 0 to -1 contains no row, so comparisons made under it work on scratch keys and cache no
    // cell.
    for (auto& column : FColumns) {
        column.second->Keys = {};
        column.second->Dense = {};
        column.second->DenseTexts = {};
        column.second->DenseTried = false;
    }
}

TRowSorter::TColumn& TRowSorter::ColumnOf(int ACol)
{
    // A tie moves on to the next column at every comparison: found by index, not by hash.
    const auto at = std::size_t(ACol);
    if (ACol >= 0 && at < FByColumn.size() && FByColumn[at])
        return *FByColumn[at];
    // The map owns each column through a pointer, so references to a column and the entries of
    // FByColumn stay valid when more columns are added.
    auto& slot = FColumns[ACol];
    if (!slot) {
        slot = std::make_unique<TColumn>();
        slot->Col = ACol;
        // This is only the starting style. SortColFormat receives it by reference and can replace
        // it, along with the prefix and suffix.
        slot->Style = FSettings.AutoFormat() ? TSortStyle::ssAutomatic
                      : FSettings.IgnoreCase() ? TSortStyle::ssAlphaNoCase
                                               : TSortStyle::ssAlphabetic;
        FSource.SortColFormat(ACol, slot->Style, slot->Prefix, slot->Suffix);
        slot->Ignored = FSource.SortIsIgnoredColumn(ACol);
    }
    // Negative columns and those from kIndexedColumns up are looked up in the map each time, which
    // keeps a large column number from blowing up the array.
    if (ACol >= 0 && ACol < kIndexedColumns) {
        if (at >= FByColumn.size())
            FByColumn.resize(at + 1, nullptr);
        FByColumn[at] = slot.get();
    }
    return *slot;
}

TRowSorter::TCellKey& TRowSorter::KeyOf(TColumn& Column, int ARow, TCellKey& Scratch)
{
    // A row outside the range is loaded into the caller's scratch key. Comparing two rows
    // therefore takes two scratch keys, or the second cell would overwrite the first.
    TCellKey* key = &Scratch;
    if (ARow >= FFirst && ARow <= FLast) {
        // The array gets its full size at once and does not grow during the range, so the
        // reference to the first key of a pair survives fetching the second. In a range 10 to 19,
        // row 12 has index 2.
        if (Column.Keys.empty())
            Column.Keys.resize(std::size_t(FLast - FFirst + 1));
        key = &Column.Keys[std::size_t(ARow - FFirst)];
    }
    if (!(key->Have & TCellKey::kText))
        LoadText(Column, ARow, *key);
    return *key;
}

void TRowSorter::LoadText(const TColumn& Column, int ARow, TCellKey& K)
{
    // A lent text is used as it is; the choice between virtual and raw cells matters only when the
    // source lends none.
    K.TextRef = FSource.SortStoredText(Column.Col, ARow);
    if (!K.TextRef)
        K.OwnText = FSettings.SortOnVirtualCells() ? FSource.SortCellText(Column.Col, ARow)
                                                   : FSource.SortRawCellText(Column.Col, ARow);
    // A rich-text cell sorts by the text it shows.
    if (K.Text().startsWith(QLatin1String("{\\"))) {
        // The conversion has to come before TextRef is cleared, since Text() reads through TextRef
        // while it is set.
        K.OwnText = RichTextToPlainText(K.Text());
        K.TextRef = nullptr;
    }
    K.Row = ARow;
    K.Have |= TCellKey::kText;
}

// Decides only whether the text counts as a number. Reading the value is left to NumberOf, which
// keeps its own bit, so the two can be asked in either order.
bool TRowSorter::IsNumber(TCellKey& K)
{
    if (!(K.Have & TCellKey::kNumberClass)) {
        ++FNumberReadings;
        K.Number = ClassifyNumberTextWith(K.Text(), FThousand, FDecimal) != TNumberTextKind::ntNotNumber;
        K.Have |= TCellKey::kNumberClass;
    }
    return K.Number;
}

void TRowSorter::Recognition(TColumn& Column, TCellKey& K)
{
    if (K.Have & TCellKey::kRecognition)
        return;
    K.Have |= TCellKey::kRecognition;
    K.IsCheckBox = FSource.SortIsCheckBox(Column.Col, K.Row);
    const qsizetype n = K.Text().size();
    // Positions count from 1 here, as the recognition rule states them.
    const qsizetype i = K.Text().indexOf(FDateSeparator) + 1;
    K.HasDateSeparator = i > 0;
    // The separator must be the second or third character with something after it. With "/",
    // "12/05/2024" gives i = 3 and passes; with "-", "2024-05-12" gives i = 5 and does not. These
    // bounds also keep the indexes i - 2 and i inside the text.
    K.DatePosition = i >= 2 && i < 4 && i < n;
    K.DateDigits = K.DatePosition && IsNumberChar(K.Text()[i - 2]) && IsNumberChar(K.Text()[i]);
    const qsizetype j = K.Text().indexOf(FTimeSeparator) + 1;
    K.HasTimeSeparator = j > 0;
    K.TimeDigits = j >= 2 && j < 4 && j < n && IsNumberChar(K.Text()[j - 2]) && IsNumberChar(K.Text()[j]);
}

TSortStyle TRowSorter::Recognize(TColumn& Column, TCellKey& K1, TCellKey& K2)
{
    // The first cell of the pair leads: a check box or a number there settles the style without a
    // look at the second. For a date or time the second cell only has to contain the separator.
    Recognition(Column, K1);
    if (K1.IsCheckBox)
        return TSortStyle::ssCheckBox;
    if (IsNumber(K1))
        return TSortStyle::ssNumeric;
    Recognition(Column, K2);
    // A first cell with its date separator in position is not tried as a time, even when the date
    // test fails; the pair then compares as text. PrepareDense repeats these conditions, so the
    // two must change together.
    if (K1.DatePosition) {
        if (K1.DateDigits && K2.HasDateSeparator)
            return K1.HasTimeSeparator ? TSortStyle::ssDateTime : TSortStyle::ssDate;
    } else if (K1.TimeDigits && K2.HasTimeSeparator) {
        return TSortStyle::ssTime;
    }
    return FSettings.IgnoreCase() ? TSortStyle::ssAlphaNoCase : TSortStyle::ssAlphabetic;
}

bool TRowSorter::IsBlank(const TColumn& Column, TCellKey& K)
{
    // A cell holding nothing but the prefix and suffix is blank: with prefix "$", the text "$" is.
    // Spaces are not removed, so a cell of spaces is not blank.
    if (!(K.Have & TCellKey::kBlank)) {
        QString s = K.Text();
        RemoveFirst(s, Column.Prefix);
        RemoveFirst(s, Column.Suffix);
        K.Blank = s.isEmpty();
        K.Have |= TCellKey::kBlank;
    }
    return K.Blank;
}

void TRowSorter::NumberOf(const TColumn& Column, TCellKey& K)
{
    if (K.Have & TCellKey::kNumber)
        return;
    K.Have |= TCellKey::kNumber;
    ++FNumberReadings;
    QString s = K.Text();
    RemoveFirst(s, Column.Prefix);
    RemoveFirst(s, Column.Suffix);
    // Thousand separators must go before the decimal sign is turned into a point. With "." for
    // thousands and "," for decimals, "1.234,5" becomes "1234,5" and then "1234.5"; the other way
    // round both points would be removed, leaving 12345.
    if (Column.Style == TSortStyle::ssFinancial)
        s.remove(FThousand);
    if (FDecimal != QLatin1Char('.')) {
        const qsizetype at = s.indexOf(FDecimal);
        if (at >= 0)
            s[at] = QLatin1Char('.');
    }
    double digits = 0;
    K.NumberOk = ParsePlainNumber(s, K.NumberValue, digits);
    if (!K.NumberOk) {
        // An empty cell is a valid 0. Other unreadable text stays marked as failed but keeps the
        // digits read before the parser stopped, so "12kg" stands at 12.
        const bool shownEmpty =
            FSettings.SortOnVirtualCells() ? K.Text().isEmpty() : FSource.SortCellEmpty(Column.Col, K.Row);
        K.NumberOk = shownEmpty;
        K.NumberValue = shownEmpty ? 0 : digits;
    }
}

int TRowSorter::CompareNumbers(const TColumn& Column, TCellKey& K1, TCellKey& K2)
{
    NumberOf(Column, K1);
    NumberOf(Column, K2);
    // Two unreadable texts tie whatever their digits. Against a readable number the digits do
    // count: "12kg" goes before 20.
    if (!K1.NumberOk && !K2.NumberOk)
        return 0;
    return CompareValues(K1.NumberValue, K2.NumberValue);
}

void TRowSorter::UpperOf(TCellKey& K)
{
    if (!(K.Have & TCellKey::kUpper)) {
        K.Upper = UpperAsciiLetters(K.Text());
        K.Have |= TCellKey::kUpper;
    }
}

// When every cell of a column compares the same way whatever its partner (all numbers, or all plain text), its
// sort keys go into one compact array: the sort then reads a number or a text without the rest of what is known
// of the cell, and the full keys are never made. Tried once per column and sort, for the sort column and for
// every column a tie reaches, so that ties cost no more than the first comparison.
void TRowSorter::PrepareDense(TColumn& Column)
{
    // Set before the attempt, so that a column that fails is not tried again at every comparison
    // of this sort.
    Column.DenseTried = true;
    bool numbers = Column.Style == TSortStyle::ssNumeric || Column.Style == TSortStyle::ssFinancial;
    bool texts = Column.Style == TSortStyle::ssAlphabetic || Column.Style == TSortStyle::ssAlphaCase ||
                 Column.Style == TSortStyle::ssAlphaNoCase;
    const bool automatic = Column.Style == TSortStyle::ssAutomatic;
    const bool noCase = automatic ? FSettings.IgnoreCase() : Column.Style == TSortStyle::ssAlphaNoCase;
    // An automatic column starts as a candidate for both kinds and each cell strikes out one or
    // both: a number rules out text, and anything else rules out numbers. Both can therefore not
    // survive the loop, and DenseNumbers is unambiguous.
    numbers = numbers || automatic;
    texts = texts || automatic;
    // Placing blanks needs the blank test and the direction, which the compact keys do not carry,
    // so such a sort uses the full keys.
    if (!FSettings.IgnoreBlanks() && (numbers || texts)) {
        const std::size_t n = std::size_t(FLast - FFirst + 1);
        Column.Dense.resize(n);
        Column.DenseTexts.reserve(n);
        TCellKey k;
        for (std::size_t i = 0; i < n && (numbers || texts); ++i) {
            k = TCellKey{};
            LoadText(Column, FFirst + int(i), k);
            if (automatic) {
                // A number needs no look for date or time separators: it ends the plain-text reading anyway.
                const bool checkBox = FSource.SortIsCheckBox(Column.Col, k.Row);
                const bool number = !checkBox && IsNumber(k);
                numbers = numbers && number;
                if (texts && (checkBox || number))
                    texts = false;
                else if (texts) {
                    Recognition(Column, k);
                    // Follows the first-cell tests of Recognize. A text that could lead a pair to
                    // a date or time comparison rules the column out, since its order would then
                    // depend on the partner.
                    texts = !(k.DatePosition && k.DateDigits) && !(!k.DatePosition && k.TimeDigits);
                }
            }
            TDenseKey& d = Column.Dense[i];
            if (numbers) {
                NumberOf(Column, k);
                numbers = k.NumberOk;   // a pair that both fail compares equal: not a plain order of numbers
                d.Number = k.NumberValue;
            }
            if (texts) {
                // Texts the cell store does not keep still are kept here, so that the key can point into them.
                if (noCase)
                    Column.DenseTexts.push_back(UpperAsciiLetters(k.Text()));
                else if (!k.TextRef)
                    Column.DenseTexts.push_back(k.OwnText);
                // The compact key keeps only a bare pointer to these characters, so DenseTexts, or
                // the source's own string, has to live unchanged as long as Dense.
                const QString& s = noCase || !k.TextRef ? Column.DenseTexts.back() : *k.TextRef;
                // The first four code units, high first: most pairs differ there and need no look at the text.
                std::uint64_t head = 0;
                // "AB" gives 0x0041004200000000. Missing characters count as 0, so a shorter text
                // comes before a longer one that starts with it, as in a full comparison.
                for (qsizetype u = 0; u < 4; ++u)
                    head = (head << 16) | (u < s.size() ? s[u].unicode() : 0u);
                d.Head = head;
                d.Chars = s.constData();
                d.Length = s.size();
            }
        }
        if (numbers || texts) {
            Column.DenseNumbers = numbers;
            return;
        }
        // CompareCells takes a non-empty Dense as complete, so a half-filled one must be emptied.
        Column.Dense = {};
        Column.DenseTexts = {};
    }
    // Only there to satisfy KeyOf: the rows visited all lie in the range and use the column's own
    // keys.
    TCellKey scratch;
    for (int r = FFirst; r <= FLast; ++r)   // in row order, before the sort visits the rows at random
        KeyOf(Column, r, scratch);
}

int TRowSorter::CompareByStyle(TSortStyle Style, TColumn& Column, TCellKey& K1, TCellKey& K2)
{
    const int col = Column.Col;
    switch (Style) {
    // CompareCells has already replaced the automatic and the two alphanumeric styles by the one
    // that fits the pair. Texts compare by code unit, so "Z" comes before "a".
    case TSortStyle::ssAutomatic:
    case TSortStyle::ssAlphabetic:
    case TSortStyle::ssAlphaCase:
    case TSortStyle::ssAlphaNumeric:
    case TSortStyle::ssAlphaNumericNoCase:
        return Sign(QString::compare(K1.Text(), K2.Text(), Qt::CaseSensitive));
    // Folds case with the same function as the compact keys, so a column sorts alike on either
    // path.
    case TSortStyle::ssAlphaNoCase:
        UpperOf(K1);
        UpperOf(K2);
        return Sign(QString::compare(K1.Upper, K2.Upper, Qt::CaseSensitive));
    case TSortStyle::ssHTML:
        for (TCellKey* k : {&K1, &K2})
            if (!(k->Have & TCellKey::kStripped)) {
                k->Stripped = FSource.SortStrippedCellText(col, k->Row);
                k->Have |= TCellKey::kStripped;
            }
        return Sign(QString::compare(K1.Stripped, K2.Stripped, Qt::CaseSensitive));
    case TSortStyle::ssAnsiAlphaCase:
    case TSortStyle::ssAnsiAlphaNoCase: {
        // The collators are made at the first locale-aware comparison and kept for the sorter's
        // life.
        if (!FCollators)
            FCollators = std::make_unique<TCollators>();
        QCollator& c = Style == TSortStyle::ssAnsiAlphaCase ? FCollators->CaseSensitive : FCollators->CaseInsensitive;
        return Sign(c.compare(K1.Text(), K2.Text()));
    }
    case TSortStyle::ssNumeric:
    case TSortStyle::ssFinancial:
        return CompareNumbers(Column, K1, K2);
    case TSortStyle::ssDate:
    case TSortStyle::ssDateTime:
    case TSortStyle::ssShortDateEU:
    case TSortStyle::ssShortDateUS:
        // One column keeps one date reading: its style, or the regional one that recognition chooses.
        for (TCellKey* k : {&K1, &K2})
            if (!(k->Have & TCellKey::kDate)) {
                // An empty or unreadable date gets the value 0 and so ties with the others of its
                // kind.
                k->Have |= TCellKey::kDate;
                if (Style == TSortStyle::ssShortDateEU || Style == TSortStyle::ssShortDateUS)
                    k->DateValue = ParseShortDate(k->Text(), Style == TSortStyle::ssShortDateUS);
                else if (k->Text().isEmpty() || !ParseDateByLocaleOrder(k->Text(), k->DateValue))
                    k->DateValue = 0;
            }
        return CompareValues(K1.DateValue, K2.DateValue);
    case TSortStyle::ssTime:
        for (TCellKey* k : {&K1, &K2})
            if (!(k->Have & TCellKey::kTime)) {
                k->TimeValue = ParseTime(k->Text(), FTimeSeparator);
                k->Have |= TCellKey::kTime;
            }
        return CompareValues(K1.TimeValue, K2.TimeValue);
    // false is less than true, so unchecked boxes come first in ascending order.
    case TSortStyle::ssCheckBox:
        for (TCellKey* k : {&K1, &K2})
            if (!(k->Have & TCellKey::kCheck)) {
                k->Checked = FSource.SortCheckBoxState(col, k->Row);
                k->Have |= TCellKey::kCheck;
            }
        return CompareValues(K1.Checked, K2.Checked);
    case TSortStyle::ssImages:
        for (TCellKey* k : {&K1, &K2})
            if (!(k->Have & TCellKey::kGraphic)) {
                k->Graphic = FSource.SortGraphicKey(col, k->Row);
                k->Have |= TCellKey::kGraphic;
            }
        return CompareValues(K1.Graphic, K2.Graphic);
    case TSortStyle::ssCustom:
        // The custom comparison may return any int; Sign makes it fit for negating and multiplying
        // by the direction.
        return Sign(FSource.SortCustomCompare(K1.Text(), K2.Text()));
    case TSortStyle::ssRaw:
        return Sign(FSource.SortRawCompare(col, K1.Row, K2.Row));
    }
    return 0;
}

int TRowSorter::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction)
{
    ++FCompares;
    TColumn& column = ColumnOf(ACol);
    // Compact keys cover only the rows of the open range, so both rows must lie in it. The results
    // here are in ascending sense, and the caller turns them for a descending sort.
    if (ARow1 >= FFirst && ARow1 <= FLast && ARow2 >= FFirst && ARow2 <= FLast) {
        if (!column.DenseTried)
            PrepareDense(column);
        if (!column.Dense.empty()) {
            const TDenseKey& d1 = column.Dense[std::size_t(ARow1 - FFirst)];
            const TDenseKey& d2 = column.Dense[std::size_t(ARow2 - FFirst)];
            if (column.DenseNumbers)
                return CompareValues(d1.Number, d2.Number);
            // Different heads settle the order at once. Equal ones, as for "Smith" and "Smithson",
            // need the whole texts.
            if (d1.Head != d2.Head)
                return CompareValues(d1.Head, d2.Head);
            return Sign(
                QStringView(d1.Chars, d1.Length).compare(QStringView(d2.Chars, d2.Length), Qt::CaseSensitive));
        }
    }
    TCellKey scratch1, scratch2;
    TCellKey& k1 = KeyOf(column, ARow1, scratch1);
    TCellKey& k2 = KeyOf(column, ARow2, scratch2);
    if (FSettings.IgnoreBlanks()) {
        // Blanks go first or last whatever the direction: the sort turns a descending result round.
        const bool blank1 = IsBlank(column, k1), blank2 = IsBlank(column, k2);
        // Two blanks go on to the normal comparison. With blanks first and a descending sort, a
        // blank first cell gives -1, returned as 1; the caller's negation makes it -1 again and
        // the blank stays in front.
        if (blank1 != blank2) {
            int r = blank1 == (FSettings.BlankPos() == TSortBlankPosition::blFirst) ? -1 : 1;
            return Direction == TSortDirection::sdDescending ? -r : r;
        }
    }
    TSortStyle style = column.Style;
    if (style == TSortStyle::ssAutomatic)
        style = Recognize(column, k1, k2);
    else if (style == TSortStyle::ssAlphaNumeric || style == TSortStyle::ssAlphaNumericNoCase) {
        // Both cells must be numbers for a numeric comparison, so "9" goes before "10"; paired
        // with a text, either is compared as text.
        const bool numbers = IsNumber(k1) && IsNumber(k2);
        style = numbers                                      ? TSortStyle::ssNumeric
                : style == TSortStyle::ssAlphaNumeric ? TSortStyle::ssAlphabetic
                                                      : TSortStyle::ssAlphaNoCase;
    }
    return CompareByStyle(style, column, k1, k2);
}

int TRowSorter::CompareRowsByColumn(int ACol, int ARow1, int ARow2)
{
    // An ignored sort column makes all rows equal without trying the columns after it, so the rows
    // keep their order.
    if (ColumnOf(ACol).Ignored)
        return 0;
    const int r = CompareCells(ACol, ARow1, ARow2, FSettings.Direction());
    return r != 0 ? r : CompareTies(ACol, ARow1, ARow2);
}

// Rows equal in ACol: a full sort goes on through the columns after it.
int TRowSorter::CompareTies(int ACol, int ARow1, int ARow2)
{
    // The result is in ascending sense, like that of CompareCells, so the caller applies the
    // direction once to first comparison and ties alike. The direction passed on serves only to
    // place blanks.
    int r = 0;
    if (FSettings.Full())
        for (int c = ACol + 1; r == 0 && c < FSource.SortColCount(); ++c)
            if (!ColumnOf(c).Ignored)
                r = CompareCells(c, ARow1, ARow2, FSettings.Direction());
    return r;
}

int TRowSorter::CompareRowsByIndex(const TSortIndexList& Indexes, int Index, int ARow1, int ARow2)
{
    // Each index has its own direction, so the result is turned here and SortByIndexes must not
    // turn it again.
    for (int i = Index; i < Indexes.Count(); ++i) {
        const int col = Indexes.SortColumns(i);
        const bool ascending = Indexes.SortDirections(i);
        int r = 0;
        if (!ColumnOf(col).Ignored) {
            r = CompareCells(col, ARow1, ARow2,
                             ascending ? TSortDirection::sdAscending : TSortDirection::sdDescending);
            if (!ascending)
                r = -r;
        }
        // Without a full sort the first index decides alone, even when it ties or its column is
        // ignored.
        if (r != 0 || !FSettings.Full())
            return r;
    }
    return 0;
}

// Bottom-up merge sort. An item is taken from the right run only when it is strictly before the left one, so
// equal items keep their order; any answer of Cmp keeps every index inside the array.
template <typename TItem, typename Compare>
void TRowSorter::StableSort(std::vector<TItem>& Rows, Compare Cmp)
{
    const std::size_t n = Rows.size();
    // Runs of 16 are sorted by insertion and then merged in growing widths. 40 rows make runs of
    // 16, 16 and 8; the first pass merges the first two and copies the third, the second pass
    // merges 32 with 8.
    constexpr std::size_t kRun = 16;
    for (std::size_t s = 0; s < n; s += kRun) {
        const std::size_t e = std::min(s + kRun, n);
        for (std::size_t i = s + 1; i < e; ++i) {
            const TItem x = Rows[i];
            std::size_t j = i;
            for (; j > s && Cmp(x, Rows[j - 1]) < 0; --j)
                Rows[j] = Rows[j - 1];
            Rows[j] = x;
        }
    }
    std::vector<TItem> merged(n);
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            // When the right run does not start before the left one ends, both are copied over
            // after this single comparison. A last run without a partner has mid equal to hi and
            // is copied without one.
            const bool inOrder = mid == hi || Cmp(Rows[mid], Rows[mid - 1]) >= 0;
            while (!inOrder && i < mid && j < hi)
                merged[k++] = Cmp(Rows[j], Rows[i]) < 0 ? Rows[j++] : Rows[i++];
            while (i < mid)
                merged[k++] = Rows[i++];
            while (j < hi)
                merged[k++] = Rows[j++];
        }
        // Each pass writes all n items into merged, an unpaired run included, so the swap loses
        // nothing.
        Rows.swap(merged);
    }
}

std::vector<int> TRowSorter::SortByColumn(int ACol, int First, int Last)
{
    // Element i of the result names the row that comes at place i: for rows 10 to 12, {12, 10, 11}
    // puts row 12 first. A Last below First gives an empty list.
    std::vector<int> rows(std::size_t(std::max(Last - First + 1, 0)));
    std::iota(rows.begin(), rows.end(), First);
    if (ACol < 0 || rows.size() < 2)
        return rows;
    BeginRange(First, Last);
    // Descending order comes from negating each comparison, not from reversing the finished list,
    // so equal rows keep their order in both directions.
    const int dir = FSettings.Direction() == TSortDirection::sdDescending ? -1 : 1;
    TColumn& column = ColumnOf(ACol);
    // Prepared now and not at the first comparison, because the choice of path below depends on
    // the outcome.
    if (!column.Ignored && !column.DenseTried)
        PrepareDense(column);
    if (!column.Ignored && column.DenseNumbers && !column.Dense.empty()) {
        // Each number beside its row: the sort reads keys in the order it visits them, not row by row at random.
        struct TNumberedRow {
            double Number;
            int Row;
        };
        std::vector<TNumberedRow> items(rows.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = {column.Dense[i].Number, rows[i]};
        // This path goes round CompareCells for the sort column, so it counts its own comparisons.
        // Ties still look up other columns by row number, for which the range must stay open.
        StableSort(items, [&](const TNumberedRow& a, const TNumberedRow& b) {
            ++FCompares;
            const int r = CompareValues(a.Number, b.Number);
            return dir * (r != 0 ? r : CompareTies(ACol, a.Row, b.Row));
        });
        for (std::size_t i = 0; i < items.size(); ++i)
            rows[i] = items[i].Row;
    } else {
        // Text columns take this path too and still reach their compact keys through CompareCells.
        StableSort(rows, [&](int a, int b) { return dir * CompareRowsByColumn(ACol, a, b); });
    }
    // Closes the range: the keys are dropped before the caller can move rows, after which they
    // would describe the wrong cells.
    BeginRange(0, -1);
    return rows;
}

std::vector<int> TRowSorter::SortByIndexes(const TSortIndexList& Indexes, int First, int Last)
{
    std::vector<int> rows(std::size_t(std::max(Last - First + 1, 0)));
    std::iota(rows.begin(), rows.end(), First);
    if (Indexes.Count() == 0 || rows.size() < 2)
        return rows;
    BeginRange(First, Last);
    StableSort(rows, [&](int a, int b) { return CompareRowsByIndex(Indexes, 0, a, b); });
    BeginRange(0, -1);
    return rows;
}

void TSortXRef::Init(int Count)
{
    // Each place starts with its own number; a negative count gives an empty list.
    FItems.resize(std::size_t(std::max(Count, 0)));
    std::iota(FItems.begin(), FItems.end(), 0);
}

void TSortXRef::Apply(const std::vector<int>& Perm, int First)
{
    // Has to be given the same permutations as the rows, in the same order, or UnSortPermutation
    // would describe a different arrangement.
    ApplyRowPermutation(FItems, Perm, First);
}

std::vector<int> TSortXRef::UnSortPermutation() const
{
    // Sorts the places by the numbers they hold: {2, 0, 1} gives {1, 2, 0}, since number 0 stands
    // at place 1, number 1 at place 2 and number 2 at place 0.
    std::vector<int> perm(FItems.size());
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(), [this](int a, int b) { return FItems[std::size_t(a)] < FItems[std::size_t(b)]; });
    return perm;
}
