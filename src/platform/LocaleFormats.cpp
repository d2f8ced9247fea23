#include "platform/LocaleFormats.h"
#include "grid/model/GridText.h"
#include "grid/model/TextSwap.h"
#include "platform/DecimalSeparator.h"
#include <QLocale>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A time format without the zone ("t") and the flexible day period ("B"), which Qt 6.4 writes as a literal
// letter, and without what only framed them: "H:mm:ss (t)", "t HH:mm:ss", "Bh:mm:ss [t]", "HH:mm:ss, t". A
// quoted literal is kept as it stands.
QString WithoutZone(const QString& Format)
{
    QString f;
    bool quoted = false;
    for (const QChar c : Format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u't' || c == u'B'))
            continue;
        f += c;
    }
    f.replace(QLatin1String("()"), QString()).replace(QLatin1String("[]"), QString());
    while (!f.isEmpty() && (f.back() == u',' || f.back().isSpace()))
        f.chop(1);
    return f.trimmed();
}

// The text with the locale's digits as ASCII ones and its day-period words as "AM" and "PM", for the C locale
// to read in the same format.
QString AsCText(const QString& Text, const QLocale& Locale)
{
    const char32_t zero = Locale.zeroDigit().toUcs4().value(0, U'0');
    QString out;
    for (const char32_t c : Text.toUcs4())
        out += c >= zero && c <= zero + 9 ? QString(QChar(u'0' + (c - zero))) : QString::fromUcs4(&c, 1);
    // The words as the locale writes them and as "AP" and "ap" write them; the longer first, so that one holding
    // the other is not cut by it.
    const QString am = Locale.amText(), pm = Locale.pmText();
    const QString words[] = {am, am.toUpper(), am.toLower(), pm, pm.toUpper(), pm.toLower()};
    std::vector<TTextSwap> periods;
    for (int i = 0; i < int(std::size(words)); ++i)
        if (!words[i].isEmpty())
            periods.push_back({words[i], i < 3 ? u"AM" : u"PM"});
    std::stable_sort(periods.begin(), periods.end(),
                     [](const TTextSwap& a, const TTextSwap& b) { return a.Before.size() > b.Before.size(); });
    return SwappedInOnePass(out, periods);
}

// Whether a format holds a day period ("AP", "ap", "A", "a") outside its quoted words.
bool HasDayPeriod(const QString& Format)
{
    bool quoted = false;
    for (const QChar c : Format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            return true;
    }
    return false;
}

} // namespace

QString ShortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        return SwappedInOnePass(f, {{u"yy", u"yyyy"}});
    return f;
}

QString LongTimeFormat() { return WithoutZone(QLocale().timeFormat(QLocale::LongFormat)); }

QString ShortTimeFormat() { return WithoutZone(QLocale().timeFormat(QLocale::ShortFormat)); }

QDate ReadDate(const QString& Text, const QString& Format)
{
    const QLocale locale;
    const QDate d = locale.toDate(Text, Format);
    return d.isValid() ? d : QLocale::c().toDate(AsCText(Text, locale), Format);
}

QTime ReadTime(const QString& Text, const QString& Format)
{
    const QLocale locale;
    // Qt 6.4 reads past the end of its text on a day period of words other than "AM" and "PM" (Lithuanian's,
    // Macedonian's, Ewe's, 38 locales), even on the locale's own writing: those are read in the C locale's words.
    if (HasDayPeriod(Format) && (locale.amText() != u"AM" || locale.pmText() != u"PM"))
        return QLocale::c().toTime(AsCText(Text, locale), Format);
    const QTime t = locale.toTime(Text, Format);
    return t.isValid() ? t : QLocale::c().toTime(AsCText(Text, locale), Format);
}

int YearNearToday(int TwoDigits)
{
    const int base = QDate::currentDate().year() - 50;
    const int year = TwoDigits % 100 + base / 100 * 100;
    return year < base ? year + 100 : year;
}

QTime PastedTime(const QString& Text)
{
    const QString pasted = Text.trimmed();
    const QString sep = QString(TimeSeparatorChar());
    // The forms the program writes a time in (the locale's, a 12-hour one too), then the 24-hour ones typed.
    const QString formats[] = {LongTimeFormat(), ShortTimeFormat(), QStringLiteral("H%1m%1s").arg(sep),
                               QStringLiteral("H%1m").arg(sep)};
    for (const QString& f : formats)
        if (const QTime t = ReadTime(pasted, f); t.isValid())
            return t;
    return {};
}

bool ReadNumber(const QString& Text, double& Value)
{
    const QString s = Text.trimmed();
    const QChar sep = DecimalSeparatorOf(QLocale());
    bool ok = false;
    // A "." where the program writes "," is the locale's group separator: only the locale's reading takes it.
    if (sep == QLatin1Char('.') || !s.contains(QLatin1Char('.'))) {
        const double v = QLocale::c().toDouble(QString(s).replace(sep, QLatin1Char('.')), &ok);
        if (ok) {
            Value = v;
            return true;
        }
    }
    // Qt 6.4 reads none of the locale's own negative numbers where its minus holds a direction mark ("\u061C-" in
    // Arabic, "\u200E-" in Algerian Arabic): the sign is read here, the number by the locale.
    const QLocale locale;
    const QString minus = locale.negativeSign();
    const bool negative = minus.size() > 1 && s.startsWith(minus);
    const double v = locale.toDouble(negative ? s.mid(minus.size()) : s, &ok);
    if (ok)
        Value = negative ? -v : v;
    return ok;
}
