/*
 * Reads and writes cells as integers, floats, dates, times and embedded control values, while the
 * cells themselves hold only text. Setters format a value and pass it to the cell writers; getters
 * parse the text back and throw when it does not fit, so a format setting changed between a write
 * and a read can make a cell unreadable. The code also builds the displayed text, adding links and
 * group counts to what the base grid supplies, and refreshes footers and painting when those
 * switches change. The bulk fills share one loop that reports the load once at its end.
 */
#include "grid/model/GridGrouping.h"
#include "grid/model/GridNodes.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"
#include "grid/foundation/MiniHtml.h"
#include "platform/LocaleFormats.h"
#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <type_traits>

namespace {
// An optional sign, then decimal digits, or hexadecimal digits after "$" or "0x"; empty and "-" read as 0.
int ParseInt(const QString& Text)
{
    QString t = Text.trimmed();
    // Tested before the sign is removed, so a lone "-", as left by half-finished typing, reads as
    // 0, while a lone "+" reaches the digit check empty and throws.
    if (t.isEmpty() || t == u"-")
        return 0;
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    // The sign comes before the base prefix, so "-$10" reads as -16. A prefix with no digits after
    // it, such as "0x", leaves the text empty and is refused below.
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // The first-character test stops decimal text that toLongLong would accept by itself, such as
    // the second sign in "--5" or the space in "- 5".
    bool ok = !t.isEmpty() && (t[0].isDigit() || base == 16);
    const qlonglong v = ok ? t.toLongLong(&ok, base) : 0;
    // Worked out in 64 bits so that the sign is applied before the range check: "-2147483648"
    // passes although its magnitude does not fit an int, while "$FFFFFFFF" (4294967295) throws
    // instead of wrapping to -1.
    const qlonglong signedValue = negative ? -v : v;
    if (!ok || signedValue < INT32_MIN || signedValue > INT32_MAX)
        throw EVxGridError("Cell does not contain integer value");
    return int(signedValue);
}

double ParseFloat(const QString& Text)
{
    QString t = ExtractNumberText(Text);
    if (t.isEmpty() || t == u"-")
        return 0;
    bool ok = false;
    // The C locale takes "." as the decimal point whatever the user's settings, so the extracted
    // text has to use that form.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw EVxGridError("Cell does not contain a float value");
    return v;
}

// A printf-style format over integer or floating-point arguments, one conversion at a time, so that a format
// naming other arguments than it is given is refused instead of reading what is not there.
template <typename T>
QString FormatValues(const QString& Format, std::initializer_list<T> Args)
{
    // The letters must match T, because asprintf trusts the format about the type of its argument:
    // a "%f" given an int, or a "%d" given a double, would be undefined behaviour.
    static const QString kConversions = std::is_integral_v<T> ? QStringLiteral("diuxXo") : QStringLiteral("eEfgG");
    QString out;
    auto arg = Args.begin();
    for (qsizetype i = 0; i < Format.size(); ++i) {
        if (Format[i] != u'%') {
            out += Format[i];
            continue;
        }
        // A doubled percent sign prints one and uses up no argument.
        if (i + 1 < Format.size() && Format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // Flags come first, then width and precision. Length modifiers and "*" are not skipped, so
        // "%ld" and "%*d" fail the letter check below.
        while (j < Format.size() && QStringLiteral("-+ #0").contains(Format[j]))
            ++j;
        while (j < Format.size() && (Format[j].isDigit() || Format[j] == u'.'))
            ++j;
        // Refuses a "%" at the end of the format, a letter outside the set, and more conversions
        // than arguments. Surplus arguments are ignored: "%d" given {2, 5} yields "2".
        if (j >= Format.size() || !kConversions.contains(Format[j]) || arg == Args.end())
            throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(Format)
                                    .toStdString());
        // Hands over one conversion and one argument at a time. For "%5.2f" and 3.14159 it appends
        // " 3.14"; setting i to j then lets the loop step past the letter.
        out += QString::asprintf(Format.mid(i, j - i + 1).toLatin1().constData(), *arg++);
        i = j;
    }
    return out;
}


QString StrippedText(const QString& S)
{
    return S.contains(u'<') ? MiniHtmlToPlainText(S) : S;
}

// The order is a priority: GetDisplText tries the prefixes from the start and stops at the first
// one UrlToAnchor accepts.
const QString kUrlPrefixes[] = {QStringLiteral("HTTP://"),  QStringLiteral("WWW."),    QStringLiteral("MAILTO:"),
                                QStringLiteral("HTTPS://"), QStringLiteral("NNTP://"), QStringLiteral("FILE://"),
                                QStringLiteral("FTP://")};
} // namespace

QString TVxStringGrid::FormatFloat(const QString& Format, double Value)
{
    // The formatted text has "." as its decimal point, which is then swapped for the user's
    // separator: 1.5 with "%.2f" becomes "1.50", and "1,50" where the separator is a comma.
    QString s = FormatValues(Format, {Value});
    const QChar sep = DecimalSeparatorChar();
    return sep == u'.' ? s : s.replace(u'.', sep);
}

int TVxStringGrid::GetInts(int c, int r)
{
    return ParseInt(StrippedText(Cells(c, r)));
}

void TVxStringGrid::SetInts(int c, int r, int Value)
{
    SetCells(c, r, QString::number(Value));
    // Takes c as a real column and adds a repaint when that column is shown at another position.
    // If real column 2 is shown at 4, then 4 != 2 and its display cell is repainted.
    if (ShownOf(TRealCol(c)).Value() != c)
        d->RepaintDisplayCell(TRealCol(c), r);
}

int TVxStringGrid::GetAllInts(int c, int r)
{
    return ParseInt(AllCells(c, r));
}

void TVxStringGrid::SetAllInts(int c, int r, int Value)
{
    SetAllCells(c, r, QString::number(Value));
}

double TVxStringGrid::GetFloats(int c, int r)
{
    return ParseFloat(StrippedText(Cells(c, r)));
}

void TVxStringGrid::SetFloats(int c, int r, double Value)
{
    // Only the formatted digits are stored, so with "%.2f" a value of 3.14159 leaves 3.14 to be
    // read back. A format FormatValues refuses throws before the cell is written.
    SetCells(c, r, FormatFloat(GetCellFloatFormat(c, r), Value));
}

double TVxStringGrid::GetAllFloats(int c, int r)
{
    return ParseFloat(AllCells(c, r));
}

void TVxStringGrid::SetAllFloats(int c, int r, double Value)
{
    SetAllCells(c, r, FormatFloat(d->Settings.FloatFormat, Value));
}

QString TVxStringGrid::GetCellFloatFormat(int, int)
{
    return d->Settings.FloatFormat;
}

void TVxStringGrid::SetDates(int c, int r, TDateTime Value)
{
    // Zero and negative values clear the cell unless ShowNullDates is set; the time of day is
    // dropped in either case.
    SetCells(c, r, Value > 0 || d->Settings.ShowNullDates ? DateOf(Value).toString(ShortDateFormat()) : QString());
}

TDateTime TVxStringGrid::GetDates(int c, int r)
{
    const QDate d = QDate::fromString(Cells(c, r).trimmed(), ShortDateFormat());
    // An empty cell is no valid date either and throws, so callers must expect that for cells
    // SetDates has cleared.
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(Cells(c, r)).toStdString());
    return ToDateTime(d.startOfDay());
}

void TVxStringGrid::SetTimes(int c, int r, TDateTime Value)
{
    SetCells(c, r, FromDateTime(Value).time().toString(LongTimeFormat()));
}

TDateTime TVxStringGrid::GetTimes(int c, int r)
{
    const QTime t = QTime::fromString(Cells(c, r).trimmed(), LongTimeFormat());
    if (!t.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(Cells(c, r)).toStdString());
    // Milliseconds since midnight as a fraction of a day, with no date part: 06:00 is 21600000 /
    // 86400000 = 0.25.
    return t.msecsSinceStartOfDay() / 86400000.0;
}

QString TVxStringGrid::GetCtrlVal(int c, int r, const QString& ID)
{
    QString value;
    // An empty result can mean either that the lookup failed or that the control's value is empty;
    // the caller cannot tell which.
    return GetHtmlControlValue(Cells(c, r), ID, value) ? value : QString();
}

void TVxStringGrid::SetCtrlVal(int c, int r, const QString& ID, const QString& Value)
{
    QString text = Cells(c, r);
    // Works on a copy of the text and writes it back only on success, so a failed change does not
    // touch the cell.
    if (SetHtmlControlValue(text, ID, Value))
        SetCells(c, r, text);
}

int TVxStringGrid::GetVersionNr()
{
    return (6 << 24) | (2 << 16) | (1 << 8) | 3;
}

QString TVxStringGrid::GetVersionString()
{
    return GetVersion();
}

QString TVxStringGrid::GetVersion()
{
    return VersionText(GetVersionNr());
}

void TVxStringGrid::SetURLShow(bool Value)
{
    SetProperty(d->Settings.URLShow, Value, [this] { Invalidate(); });
}

void TVxStringGrid::SetURLShowInText(bool Value)
{
    SetProperty(d->Sizing.FURLShowInText, Value, [this] {
        UpdateOwnDisplayText();
        DisplayTextsChanged();
        Invalidate();
    });
}

void TVxStringGrid::SetURLFull(bool Value)
{
    d->Sizing.FURLFull = Value;
    // The setting matters to painting only while URLs are shown, so otherwise it is stored without
    // a repaint.
    if (d->Settings.URLShow)
        Invalidate();
}

void TVxStringGrid::SetURLColor(TColor Value)
{
    if (Value == d->Settings.URLColor)
        return;
    d->Settings.URLColor = Value;
    if (d->Settings.URLShow)
        Invalidate();
}

// The footer keeps its values by difference from the cells' writes: a change of what every cell shows reaches it
// through no write, so each footed column counts once more.
void TVxStringGrid::DisplayTextsChanged()
{
    d->FooterSwitched();
}

void TVxStringGrid::UpdateOwnDisplayText()
{
    // True when either switch that lets GetDisplText add to the base grid's text is on. It is a
    // stored result, so it has to be recomputed after a change to either one.
    FOwnDisplayText = d->Sizing.FURLShowInText || d->Order.FGrouping->ShowGroupCount();
}

void TVxStringGrid::GetDisplText(int ACol, int ARow, QString& Value)
{
    // The base text comes first because the steps below rewrite or extend it. The link is made
    // before the group count is appended, which keeps the count out of the anchor.
    TBaseGrid::GetDisplText(ACol, ARow, Value);
    if (d->Sizing.FURLShowInText)
        for (const QString& prefix : kUrlPrefixes)
            if (UrlToAnchor(Value, prefix, Value))
                break;
    if (!d->Order.FGrouping || !d->Order.FGrouping->ShowGroupCount() || ACol != 1)
        return;
    // The nodes are looked up by real row, so a shown row has to be mapped first; one outside the
    // grid becomes -1.
    const TGridNodes& nodes = d->NodesInStep();
    // A search through hidden rows tells the hooks real rows.
    const int real = d->Find.FAllRows                    ? ARow
                     : ARow >= 0 && ARow < RowCount() ? RealOf(TShownRow(ARow)).Value()
                                                      : -1;
    if (nodes.IsNode(real)) {
        // The span less the nested nodes and the node's own row leaves the rows counted for the
        // group. A span of 6 with 1 nested node gives 4, shown as " (4)" when no format is set.
        const int n = nodes.GetNodeSpan(real) - nodes.GetSubNodeCount(real) - 1;
        const QString format = d->Order.FGrouping->GroupCountFormat();
        Value += format.isEmpty() ? QStringLiteral(" (%1)").arg(n) : FormatValues(format, {n});
    }
}

namespace {
struct TFillArea {
    // Both ends are inclusive. An area without cells has an end below its start, and the loops in
    // Fill then do nothing.
    int FromCol, FromRow, ToCol, ToRow;
};
} // namespace

// Rows top to bottom, each left to right, through the base grid's writer; CellsLoaded once afterwards.
static void Fill(TVxStringGrid& G, bool DoFixed, const std::function<QString(int c, int r)>& Text)
{
    // DoFixed means the whole grid, not just its fixed cells. Without it, fixed cells on all four
    // sides are left out: 10 columns with 1 fixed on the left and 1 on the right give columns 1 to
    // 8.
    const TFillArea a = DoFixed ? TFillArea{0, 0, G.ColCount() - 1, G.RowCount() - 1}
                                : TFillArea{G.FixedCols(), G.FixedRows(), G.ColCount() - G.FixedRightCols() - 1,
                                            G.RowCount() - G.FixedFooters() - 1};
    for (int r = a.FromRow; r <= a.ToRow; ++r)
        for (int c = a.FromCol; c <= a.ToCol; ++c)
            G.SetCells(c, r, Text(c, r));
    G.CellsLoaded();
}

void TVxStringGrid::TextFill(bool DoFixed, const QString& Txt)
{
    Fill(*this, DoFixed, [&](int, int) { return Txt; });
}

void TVxStringGrid::FormatFill(bool DoFixed, const QString& Fmt)
{
    // Arguments go in as column, then row, so "%d-%d" gives "2-5" at column 2, row 5. An unusable
    // format throws at the first cell, before anything is written.
    Fill(*this, DoFixed, [&](int c, int r) { return FormatValues(Fmt, {c, r}); });
}

void TVxStringGrid::RandomFill(bool DoFixed, int Rnd)
{
    Fill(*this, DoFixed, [&](int, int) {
        // The upper bound is exclusive, so 10 gives 0 to 9. Zero or a negative Rnd fills with 0,
        // since bounded needs a positive limit.
        return QString::number(Rnd > 0 ? QRandomGenerator::global()->bounded(Rnd) : 0);
    });
}

void TVxStringGrid::LinearFill(bool DoFixed)
{
    Fill(*this, DoFixed, [](int c, int r) { return QStringLiteral("%1:%2").arg(c).arg(r); });
}
