#include "grid/model/GridCalc.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <exception>

namespace {
bool IsCounted(const TCalcSource& Source, int Col, int Row)
{
    return !Source.Counted || Source.Counted(Col, Row);
}

// Calls Visit with each counted cell's value, passing over those that do not read as numbers.
template <typename Visit>
void ForCountedValues(const TCalcSource& Source, int FromCol, int ToCol, int FromRow, int ToRow, Visit visit)
{
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) {
            if (!IsCounted(Source, c, r))
                continue;
            double value;
            try {
                value = Source.Floats(c, r);
            } catch (const std::exception&) {
                continue;
            }
            visit(value);
        }
}

double Extreme(const TCalcSource& Source, int FromCol, int ToCol, int FromRow, int ToRow, bool Largest)
{
    double result = Source.Floats(FromCol, FromRow);
    ForCountedValues(Source, FromCol, ToCol, FromRow, ToRow, [&](double v) {
        if (Largest ? v > result : v < result)
            result = v;
    });
    return result;
}

double Average(double Sum, int Count) { return Count > 0 ? Sum / Count : 0.0; }
} // namespace

double ColumnSum(const TCalcSource& Source, int ACol, int FromRow, int ToRow)
{
    double sum = 0;
    ForCountedValues(Source, ACol, ACol, FromRow, ToRow, [&](double v) { sum += v; });
    return sum;
}

double ColumnAvg(const TCalcSource& Source, int ACol, int FromRow, int ToRow)
{
    return Average(ColumnSum(Source, ACol, FromRow, ToRow), ToRow - FromRow + 1);
}

double ColumnMin(const TCalcSource& Source, int ACol, int FromRow, int ToRow)
{
    return Extreme(Source, ACol, ACol, FromRow, ToRow, false);
}

double ColumnMax(const TCalcSource& Source, int ACol, int FromRow, int ToRow)
{
    return Extreme(Source, ACol, ACol, FromRow, ToRow, true);
}

double ColumnStdDev(const TCalcSource& Source, int ACol, int FromRow, int ToRow)
{
    const int n = ToRow - FromRow + 1;
    if (n <= 0)
        return 0.0;   // no rows, no spread (not zero divided by zero)
    const double avg = ColumnAvg(Source, ACol, FromRow, ToRow);
    double sum = 0;
    for (int r = FromRow; r <= ToRow; ++r) {
        const double d = Source.Floats(ACol, r) - avg;
        sum += d * d;
    }
    return std::sqrt(sum / n);
}

int ColumnDistinct(const TCalcSource& Source, int ACol, int FromRow, int ToRow)
{
    QSet<QString> seen;
    for (int r = FromRow; r <= ToRow; ++r)
        seen.insert(Source.Cells(ACol, r).toCaseFolded());
    return int(seen.size());
}

double RowSum(const TCalcSource& Source, int ARow, int FromCol, int ToCol)
{
    double sum = 0;
    ForCountedValues(Source, FromCol, ToCol, ARow, ARow, [&](double v) { sum += v; });
    return sum;
}

double RowAvg(const TCalcSource& Source, int ARow, int FromCol, int ToCol)
{
    return Average(RowSum(Source, ARow, FromCol, ToCol), ToCol - FromCol + 1);
}

double RowMin(const TCalcSource& Source, int ARow, int FromCol, int ToCol)
{
    return Extreme(Source, FromCol, ToCol, ARow, ARow, false);
}

double RowMax(const TCalcSource& Source, int ARow, int FromCol, int ToCol)
{
    return Extreme(Source, FromCol, ToCol, ARow, ARow, true);
}

TColumnCalcType GroupCalcKind(int Method)
{
    switch (Method) {
    case 1: return TColumnCalcType::acSUM;
    case 2: return TColumnCalcType::acAVG;
    case 3: return TColumnCalcType::acMIN;
    case 4: return TColumnCalcType::acMAX;
    case 5: return TColumnCalcType::acCOUNT;
    case 6: return TColumnCalcType::acCUSTOM;
    case 7: return TColumnCalcType::acDISTINCT;
    case 8: return TColumnCalcType::acSTDDEV;
    default: return TColumnCalcType::acNONE;
    }
}

std::optional<double> ColumnCalcValue(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FromRow,
                                      int ToRow)
{
    switch (Kind) {
    case TColumnCalcType::acSUM: return ColumnSum(Source, ACol, FromRow, ToRow);
    case TColumnCalcType::acAVG: return ColumnAvg(Source, ACol, FromRow, ToRow);
    case TColumnCalcType::acMIN: return ColumnMin(Source, ACol, FromRow, ToRow);
    case TColumnCalcType::acMAX: return ColumnMax(Source, ACol, FromRow, ToRow);
    case TColumnCalcType::acDISTINCT: return ColumnDistinct(Source, ACol, FromRow, ToRow);
    case TColumnCalcType::acSTDDEV: return ColumnStdDev(Source, ACol, FromRow, ToRow);
    default: return std::nullopt;
    }
}

std::optional<double> FooterCalcValue(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FixedRows,
                                      int RowCount, int Hidden)
{
    if (Kind == TColumnCalcType::acCOUNT)
        return double(Hidden + RowCount - FixedRows - 1);
    return ColumnCalcValue(Kind, Source, ACol, FixedRows, RowCount - 2 + Hidden);
}

std::optional<double> TFooterColumn::Read(TColumnCalcType Kind, const TCalcSource& Source, int ACol, int FixedRows,
                                          int RowCount, int Hidden)
{
    *this = TFooterColumn();
    FKind = Kind;
    const int last = RowCount - 2 + Hidden;
    for (int r = FixedRows; r <= last; ++r) {
        TFooterCount count;
        count.Present = true;
        if (ReadsTexts(Kind)) {
            count.Text = Source.Cells(ACol, r);
        } else if (Kind != TColumnCalcType::acCOUNT) {
            try {
                count.Value = Source.Floats(ACol, r);
            } catch (const std::exception&) {
            }
            count.Counted = IsCounted(Source, ACol, r);
        }
        if (r == FixedRows)
            FFirst = count.Value;
        Changed(TFooterCount(), count);
    }
    FRead = FollowsChanges(Kind);
    Stamp(FixedRows, RowCount, Hidden);
    return Value();
}

void TFooterColumn::Stamp(int FixedRows, int RowCount, int Hidden)
{
    FFixedRows = FixedRows;
    FRowCount = RowCount;
    FHidden = Hidden;
}

bool TFooterColumn::Holds(TColumnCalcType Kind, int FixedRows, int RowCount, int Hidden) const
{
    return FRead && Kind == FKind && FixedRows == FFixedRows && RowCount == FRowCount && Hidden == FHidden;
}

std::optional<double> TFooterColumn::Value() const
{
    const int n = FRows;
    switch (FKind) {
    case TColumnCalcType::acSUM: return Sum();
    case TColumnCalcType::acAVG: return Average(Sum(), n);
    case TColumnCalcType::acCOUNT: return double(n);
    case TColumnCalcType::acMIN:
    case TColumnCalcType::acMAX: {
        if (!FFirst)
            return std::nullopt;   // the reading starts at a cell that is no number
        if (FDistinctValues.empty())
            return FFirst;
        return FKind == TColumnCalcType::acMIN ? std::min(*FFirst, *FDistinctValues.begin())
                                                : std::max(*FFirst, *FDistinctValues.rbegin());
    }
    case TColumnCalcType::acSTDDEV: {
        if (n <= 0)
            return 0.0;
        if (FNonNumbers > 0)
            return std::nullopt;
        if (FOddNaNs > 0 || FOddInfs > 0) {
            // A row's distance from an infinite average, or an undefined value, is undefined; a finite average's
            // distance from an infinite value is infinite.
            const double avg = Average(Sum(), n);
            return FOddNaNs > 0 || !std::isfinite(avg) ? std::numeric_limits<double>::quiet_NaN()
                                                       : std::numeric_limits<double>::infinity();
        }
        // The squares about the average of the counted values, over every row, all taken about a value of the
        // column so that large values with a small spread keep their digits.
        const double avg = FSum / n - FShift;
        const double squares = FAllSquares - 2 * avg * FAllSum + n * avg * avg;
        return std::sqrt(std::max(squares, 0.0) / n);
    }
    case TColumnCalcType::acDISTINCT: return double(FLiveTexts + FLiveIntegers);
    default: return std::nullopt;
    }
}

namespace {
// An integer spelt as it prints ("0", "-12"; not "-0", "012" or "+1"): one text to each value, so counting such texts
// by value counts them as their texts would, without hashing a string.
std::optional<qint64> PrintedInteger(const QString& Text)
{
    const qsizetype n = Text.size();
    const qsizetype first = n > 0 && Text[0] == u'-' ? 1 : 0;
    if (n - first < 1 || n - first > 18 || (Text[first] == u'0' && (n - first > 1 || first > 0)))
        return std::nullopt;
    qint64 v = 0;
    for (qsizetype i = first; i < n; ++i) {
        const char16_t u = Text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        v = v * 10 + (u - u'0');
    }
    return first ? -v : v;
}

// Whether Text is the memo's text: mostly the very copy kept (a range split again), else mostly another text of
// the same length that ends otherwise (the next row's), told without a call.
bool SameMemoText(const QString& Memo, const QString& Text)
{
    const qsizetype n = Memo.size();
    if (n != Text.size())
        return false;
    if (Memo.constData() == Text.constData() || n == 0)
        return true;
    return Memo[n - 1] == Text[n - 1] && QStringView(Memo) == QStringView(Text);
}
} // namespace

void TFooterColumn::Count(const QString& Text, int Step)
{
    // A text whose rows all went stays with none, so that a text coming and going at every step (a range's cells
    // covered and shown again) costs no room made and freed; once most are such, they go together.
    const auto counted = [](int& Live, int& Rows, int Step) {
        const int before = Rows;
        Rows += Step;
        Live += (Rows > 0 ? 1 : 0) - (before > 0 ? 1 : 0);
        return Rows <= 0;
    };
    if (const std::optional<qint64> v = PrintedInteger(Text)) {
        if (counted(FLiveIntegers, FIntegerTexts.try_emplace(*v, 0).first->second, Step) &&
            FIntegerTexts.size() > 2 * std::size_t(FLiveIntegers) + 1024)
            std::erase_if(FIntegerTexts, [](const auto& text) { return text.second <= 0; });
        return;
    }
    // Most texts fold to themselves (digits, lower case): those share their text instead of making a copy. The
    // last text met is looked up again without a hash (the same range split again): a text equal to a folded one
    // folds to it.
    if (FMemoOwner != &FTexts || !SameMemoText(*FMemoKey, Text)) {
        const bool folds = std::any_of(Text.begin(), Text.end(), [](QChar ch) {
            return ch.unicode() >= 0x80 || (ch >= u'A' && ch <= u'Z');
        });
        const auto at = (folds ? FTexts.try_emplace(Text.toCaseFolded(), 0) : FTexts.try_emplace(Text, 0)).first;
        FMemoKey = &at->first;
        FMemoRows = &at->second;
        FMemoOwner = &FTexts;
    }
    if (counted(FLiveTexts, *FMemoRows, Step) && FTexts.size() > 2 * std::size_t(FLiveTexts) + 1024) {
        std::erase_if(FTexts, [](const auto& text) { return text.second <= 0; });
        FMemoOwner = nullptr;
    }
}

// An extreme reads past an undefined value, as a recount's comparisons do.
void TFooterColumn::CountValue(double Value, int Step)
{
    if (std::isnan(Value))
        return;
    int& rows = FValueRows[Value];
    const int before = rows;
    rows += Step;
    if (before <= 0 && rows > 0)
        FDistinctValues.insert(Value);
    if (rows <= 0) {
        FValueRows.remove(Value);
        if (before > 0)
            FDistinctValues.erase(Value);
    }
}

void TFooterColumn::CountOdd(double Value, bool Counted, int Step)
{
    if (std::isnan(Value)) {
        FNaNs += Counted ? Step : 0;
        FOddNaNs += Step;
    } else {
        (Value > 0 ? FPlusInfs : FMinusInfs) += Counted ? Step : 0;
        FOddInfs += Step;
    }
}

// The counted values' sum as a recount adds them: undefined with an undefined value, or with infinities of both
// signs; infinite with infinities of one.
double TFooterColumn::Sum() const
{
    if (FNaNs > 0 || (FPlusInfs > 0 && FMinusInfs > 0))
        return std::numeric_limits<double>::quiet_NaN();
    if (FPlusInfs > 0 || FMinusInfs > 0)
        return FPlusInfs > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return FSum;
}

bool TFooterColumn::FollowsChanges(TColumnCalcType Kind)
{
    switch (Kind) {
    case TColumnCalcType::acSUM:
    case TColumnCalcType::acAVG:
    case TColumnCalcType::acMIN:
    case TColumnCalcType::acMAX:
    case TColumnCalcType::acDISTINCT:
    case TColumnCalcType::acSTDDEV:
    case TColumnCalcType::acCOUNT: return true;
    default: return false;
    }
}

void TFooterColumn::Changed(const TFooterCount& Old, const TFooterCount& New)
{
    FRows += (New.Present ? 1 : 0) - (Old.Present ? 1 : 0);
    switch (FKind) {
    case TColumnCalcType::acSUM:
    case TColumnCalcType::acAVG: {
        // An infinite or undefined value stays out of the running sum, counted apart: taken out again by
        // difference it would leave the sum undefined for good.
        const auto finite = [this](const TFooterCount& Count, int Step) {
            if (!Count.Present || !Count.Counted || !Count.Value)
                return 0.0;
            if (std::isfinite(*Count.Value))
                return *Count.Value;
            CountOdd(*Count.Value, true, Step);
            return 0.0;
        };
        FSum += finite(New, 1) - finite(Old, -1);
        break;
    }
    case TColumnCalcType::acMIN:
    case TColumnCalcType::acMAX:
        if (Old.Present && Old.Counted && Old.Value)
            CountValue(*Old.Value, -1);
        if (New.Present && New.Counted && New.Value)
            CountValue(*New.Value, 1);
        break;
    case TColumnCalcType::acSTDDEV:
        if (Old.Present) {
            if (Old.Value && !std::isfinite(*Old.Value)) {
                CountOdd(*Old.Value, Old.Counted, -1);
            } else if (Old.Value) {
                FAllSum -= *Old.Value - FShift;
                FAllSquares -= (*Old.Value - FShift) * (*Old.Value - FShift);
                --FNumbers;
                if (Old.Counted)
                    FSum -= *Old.Value;
            } else {
                --FNonNumbers;
            }
        }
        if (New.Present) {
            if (New.Value && !std::isfinite(*New.Value)) {
                CountOdd(*New.Value, New.Counted, 1);
            } else if (New.Value) {
                if (FNumbers == 0) {
                    // A fresh start about this value: the sums hold no number.
                    FShift = *New.Value;
                    FAllSum = FAllSquares = 0;
                }
                FAllSum += *New.Value - FShift;
                FAllSquares += (*New.Value - FShift) * (*New.Value - FShift);
                ++FNumbers;
                if (New.Counted)
                    FSum += *New.Value;
            } else {
                ++FNonNumbers;
            }
        }
        break;
    case TColumnCalcType::acDISTINCT:
        if (Old.Present)
            Count(Old.Text, -1);
        if (New.Present)
            Count(New.Text, 1);
        break;
    default: break;
    }
}

void TFooterColumn::Changed(const TFooterCount& Old, const TFooterCount& New, int Times)
{
    if (FKind != TColumnCalcType::acDISTINCT) {
        // Sums take each cell on its own, as a recount adds them.
        for (int i = 0; i < Times; ++i)
            Changed(Old, New);
        return;
    }
    FRows += ((New.Present ? 1 : 0) - (Old.Present ? 1 : 0)) * Times;
    if (Old.Present)
        Count(Old.Text, -Times);
    if (New.Present)
        Count(New.Text, Times);
}

QString ExpandFooterTemplate(const QString& Template, int ColCount, const std::function<QString(int Col)>& Cell)
{
    QString out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = Template.indexOf(QLatin1String("<#"), at);
        const qsizetype close = open < 0 ? -1 : Template.indexOf(QLatin1Char('>'), open + 2);
        if (close < 0)
            break;
        out += Template.mid(at, open - at);
        bool isNumber = false;
        const int col = Template.mid(open + 2, close - open - 2).toInt(&isNumber);
        if (isNumber && col >= 0 && col < ColCount)
            out += Cell(col);
        at = close + 1;
    }
    return out + Template.mid(at);
}
