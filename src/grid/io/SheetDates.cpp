#include "grid/io/SheetDates.h"
#include "grid/model/GridText.h"
#include "platform/LocaleFormats.h"
#include <QDateTime>
#include <QLocale>
#include <cmath>

TSheetDateKind SheetDateKind(int NumFmtId, const QString& FormatCode)
{
    if ((NumFmtId >= 14 && NumFmtId <= 17) || NumFmtId == 22)
        return TSheetDateKind::sdDate;
    if ((NumFmtId >= 18 && NumFmtId <= 21) || (NumFmtId >= 45 && NumFmtId <= 47))
        return TSheetDateKind::sdTime;
    bool date = false, time = false, month = false;
    for (qsizetype i = 0; i < FormatCode.size(); ++i) {
        const QChar ch = FormatCode[i];
        if (ch == QLatin1Char(';'))
            break;
        if (ch == QLatin1Char('"')) {
            const qsizetype end = FormatCode.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? FormatCode.size() : end;
        } else if (ch == QLatin1Char('[')) {
            // Elapsed hours, minutes or seconds ([h], [mm], [ss]) are times; colours and conditions are not.
            const qsizetype end = FormatCode.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = FormatCode.mid(i + 1, (end < 0 ? FormatCode.size() : end) - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside.front()) == inside.size() &&
                QStringLiteral("hms").contains(inside.front()))
                time = true;
            i = end < 0 ? FormatCode.size() : end;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;   // the next character is shown, padded or repeated
        } else {
            const char16_t c = ch.toLower().unicode();
            date = date || c == u'd' || c == u'y';
            time = time || c == u'h' || c == u's';
            month = month || c == u'm';
        }
    }
    if (date)
        return TSheetDateKind::sdDate;
    if (time)
        return TSheetDateKind::sdTime;
    return month ? TSheetDateKind::sdDate : TSheetDateKind::sdNone;
}

QString SheetDateText(double Serial, TSheetDateKind Kind, bool Date1904)
{
    // Years 1900 to 9999 at most; the 1900 count has a 29 February 1900 that never was (serial 60).
    if (!std::isfinite(Serial) || Serial < 0 || Serial >= 2958466)
        return QString();
    const qint64 seconds = std::llround(Serial * 86400);
    QDate base = Date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!Date1904 && seconds < 61 * qint64(86400))
        base = base.addDays(1);
    const QDateTime at(base.addDays(seconds / 86400), QTime(0, 0).addSecs(int(seconds % 86400)), Qt::UTC);
    return SheetDateText(at, Kind);
}

QString SheetDateText(const QDateTime& Value, TSheetDateKind Kind)
{
    const QLocale locale;
    const QString time = locale.toString(Value.time(), ShortTimeFormatText());
    if (Kind == TSheetDateKind::sdTime)
        return time;
    const QString date = locale.toString(Value.date(), ShortDateFormat());
    return Value.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + time;
}
