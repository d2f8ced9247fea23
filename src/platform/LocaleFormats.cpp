#include "platform/LocaleFormats.h"
#include "grid/model/GridText.h"
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

QString ShortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString LongTimeFormat()
{
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
    return f.trimmed();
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
    const QString formats[] = {LongTimeFormat(), QLocale().timeFormat(QLocale::ShortFormat),
                               QStringLiteral("H%1m%1s").arg(sep), QStringLiteral("H%1m").arg(sep)};
    for (const QString& f : formats)
        if (const QTime t = QLocale().toTime(pasted, f); t.isValid())
            return t;
    return {};
}
