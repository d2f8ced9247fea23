#pragma once
// Filter conditions matched against cell values, and the date parsers of filtering, sorting and pasting.
#include "grid/model/ModelTypes.h"
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

class QDate;
class QDateTime;

// Terms joined by "&" (and), ";" "^" "|" (or), grouped by parentheses, evaluated left to right.
bool MatchFilterExpression(const QString& Condition, const QString& Value, bool CaseSensitive);

// The regional marks that reading numbers and dates depends on, read once for many values.
struct TRegionalMarks {
    QChar DateSeparator, TimeSeparator, Thousand, Decimal;
    char DateOrder[3] = {'D', 'M', 'Y'};   // as the short date format orders them
    QLocale C = QLocale::c();
    static TRegionalMarks Current();
};

// What a term holds beside its pattern, read once: its bounds and the marks that decide with them. Only a term
// holding one of "<>!^&" needs it; any other is its pattern alone.
struct TFilterTerm {
    struct TBound {
        QString Text;
        bool Inclusive = false, IsNumber = false, IsDate = false;
        double Number = 0;
        TDateTime Date = 0;
    };
    bool HasGreater = false, HasLess = false, Bang = false, Caret = false, Amp = false;
    TBound Greater, Less;

    TFilterTerm(QStringView Term, const TRegionalMarks& Marks);
    static bool NeedsReading(QStringView Term);
    // Fold: the term is upper case and the value is compared as if it were (Latin-1 values only).
    bool Match(QStringView Term, const QString& Value, const TRegionalMarks& Marks, bool Fold = false) const;
};

// A literal found in texts in time linear in the two, whatever they hold: Knuth-Morris-Pratt, which reads each
// character of a text once and makes its table in time linear in the literal. The library's Boyer-Moore makes its
// table in time quadratic in the literal, and Horspool's search (QStringMatcher's, indexOf's) takes time of text x
// literal on a literal that nearly matches everywhere.
class TLiteralSearch {
public:
    explicit TLiteralSearch(const QString& Literal = QString());
    const QString& Literal() const { return FLiteral; }
    // Where the literal first stands in Text, -1 where nowhere. Fold: each character of Text is compared
    // upper-cased on its own (right for Latin-1 but for "ß"), the literal being upper case already.
    qsizetype IndexIn(QStringView Text, bool Fold = false) const;

private:
    QString FLiteral;
    std::vector<std::int32_t> FBorder;   // [i]: the longest proper start of FLiteral[0..i] that also ends it
};

// A condition read once (upper-cased once when case does not count), for matching many values. Its terms are
// places in one text, and its groups are read and matched with stacks of their own, so that neither the length
// nor the nesting of a condition costs more than the characters it holds.
class TFilterCondition {
public:
    // A longer condition, or one whose groups nest deeper, is refused: it matches no value.
    static constexpr qsizetype MaxLength = 16 * 1024 * 1024;
    static constexpr int MaxDepth = 1024 * 1024;

    TFilterCondition(const QString& Condition, bool CaseSensitive);
    // A refused condition throws EConvertError with its refusal, which a filter takes as a failed match.
    bool Match(const QString& Value) const;
    const QString& Refusal() const { return FRefusal; }
    // A condition of one plain pattern ("lit", "*lit*", "lit*", "*lit") is an equals, contains, starts or
    // ends test, decided once here; such a condition can be matched on a view of the text.
    bool IsPlain() const { return FPlain != TPlain::None; }
    bool MatchPlain(QStringView Value) const;

private:
    enum class TPlain { None, Equals, Contains, Starts, Ends };

    struct TPart {
        std::uint32_t From = 0, Length = 0;   // a term's text in FText
        std::int32_t Reading = -1;            // a term's entry in FReadings; -1: its pattern alone
        std::uint32_t End = 0;                // a group: the place past its last part (its parts follow it)
        char16_t Operator = 0;                // the one before the part; 0 for a group's first
        bool Group = false;
    };
    void Parse(const QString& Condition);
    void AddTerm(qsizetype From, qsizetype To, char16_t Operator);
    void Refuse(const QString& Why);
    void ClassifyPlain();
    bool MatchParts(const QString& Value, bool Fold) const;

    bool FCaseSensitive;
    TRegionalMarks FMarks;
    QString FText;                        // the condition, its blanks outside quotes gone, upper case when folded
    std::vector<TPart> FParts;            // in order; a group's parts stand right after it
    std::vector<TFilterTerm> FReadings;
    int FDepth = 0;                       // the deepest nesting of its groups
    QString FRefusal;
    TPlain FPlain = TPlain::None;
    QString FLiteral;   // of a plain pattern, without its "*"
    std::shared_ptr<const TLiteralSearch> FSearch;   // of a plain contains pattern
};

// The steps the matcher, the searcher and the reader of conditions took on this thread so far, all told: what the
// tests count instead of time. Counted in the test build only; 0 elsewhere.
qint64 FilterSteps();

bool MatchFilterTerm(const QString& Term, const QString& Value);
// Without CaseSensitive both texts are compared upper-cased.
bool MatchFilterTermCase(const QString& Term, const QString& Value, bool CaseSensitive);
QString StripSpacesOutsideQuotes(const QString& S);
int MatchingParenPos(const QString& S);
QString NormalizeNumberText(const QString& S);

bool ParseDateByLocaleOrder(const QString& S, TDateTime& DateTime);
TDateTime ParseDateMDY(const QString& S);   // 0 when the text does not parse; EConvertError for no such date
TDateTime ParseDateDMY(const QString& S);
bool LooksLikeDate(const QString& S);
TDateTime IncDateParts(int Years, int Months, int Days, TDateTime Base, TDateTime Delta);

// The toolkit's date encoding; EConvertError for a date that does not exist.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime ToDateTime(const QDateTime& Value);
QDateTime FromDateTime(TDateTime Value);
QDate DateOf(TDateTime Value);
