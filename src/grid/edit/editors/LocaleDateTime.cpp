/*
 * Converts between TDateTime values and text in the user's locale. The formatters take the date or
 * time part and print it through QLocale; the parsers trim the text, return false when it does not
 * fit, and write Value only on success. The combined parser is built from the date and time
 * parsers.
 */
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/model/GridText.h"
#include "grid/model/GridFilter.h"
#include <QDateTime>
#include <QLocale>

QString FormatShortDate(TDateTime Value)
{
    return QLocale().toString(DateOf(Value), ShortDateFormat());
}

QString FormatTimeOfDay(TDateTime Value, bool WithSeconds)
{
    const QTime t = FromDateTime(Value).time();
    if (WithSeconds)
        return QLocale().toString(t, LongTimeFormat());
    return QLocale().toString(t, QStringLiteral("H") + TimeSeparatorChar() + QStringLiteral("mm"));
}

bool ParseShortDate(const QString& Text, TDateTime& Value)
{
    const QString s = Text.trimmed();
    QDate d = ReadDate(s, ShortDateFormat());
    if (!d.isValid()) {
        const QString twoDigits = QLocale().dateFormat(QLocale::ShortFormat);
        d = ReadDate(s, twoDigits);
        // A pattern with "yyyy" also contains "yy", so it is ruled out first; only a two-digit
        // year gets its century from YearNearToday.
        if (d.isValid() && !twoDigits.contains(QLatin1String("yyyy")) && twoDigits.contains(QLatin1String("yy")))
            d = QDate(YearNearToday(d.year()), d.month(), d.day());
    }
    if (!d.isValid())
        return false;
    Value = ToDateTime(QDateTime(d, QTime(0, 0), Qt::UTC));
    return true;
}

bool ParseTimeOfDay(const QString& Text, TDateTime& Value)
{
    QTime t = PastedTime(Text);
    if (!t.isValid())
        t = ReadTime(Text.trimmed(), QStringLiteral("H"));
    if (!t.isValid())
        return false;
    // A time is a fraction of a day: 6:00 is 21600000 ms, giving 0.25.
    Value = t.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

QString FormatShortDateTime(TDateTime Value)
{
    return FormatShortDate(Value) + QLatin1Char(' ') +
           QLocale().toString(FromDateTime(Value).time(), ShortTimeFormat());
}

bool ParseShortDateTime(const QString& Text, TDateTime& Value)
{
    const QString s = Text.trimmed();
    // The date format may hold blanks ("d. M. yyyy"): the whole text is a date first, then a date and a time
    // split at each blank in turn.
    if (ParseShortDate(s, Value))
        return true;
    for (qsizetype blank = s.indexOf(QLatin1Char(' ')); blank >= 0; blank = s.indexOf(QLatin1Char(' '), blank + 1)) {
        // Locals keep Value untouched when only the date half parses.
        TDateTime date = 0, time = 0;
        if (ParseShortDate(s.left(blank), date) && ParseTimeOfDay(s.mid(blank + 1), time)) {
            Value = date + time;
            return true;
        }
    }
    return false;
}

TDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The local clock reading is relabelled as UTC, not converted, matching the UTC label
    // ParseShortDate gives its dates.
    return ToDateTime(QDateTime(now.date(), now.time(), Qt::UTC));
}
