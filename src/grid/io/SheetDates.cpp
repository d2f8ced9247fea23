#include "grid/io/SheetDates.h"
#include "grid/io/NumberText.h"
#include "grid/model/GridText.h"
#include "platform/LocaleFormats.h"
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype Max_Elapsed_Digits = 255;

} // namespace

TSheetDateFormat SheetDateFormat(int NumFmtId, const QString& FormatCode)
{
    if ((NumFmtId >= 14 && NumFmtId <= 17) || NumFmtId == 22)
        return {TSheetDateKind::sdDate};
    if ((NumFmtId >= 18 && NumFmtId <= 21) || (NumFmtId >= 45 && NumFmtId <= 47))
        return {TSheetDateKind::sdTime, NumFmtId == 19 || NumFmtId == 21 || NumFmtId >= 45, NumFmtId == 46 ? 'h' : char(0)};
    TSheetDateFormat format;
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
                QStringLiteral("hms").contains(inside.front()) && !format.Elapsed) {
                time = true;
                format.Elapsed = char(inside.front().unicode());
                // No spreadsheet takes a format longer than this; a longer one would only make long texts.
                format.ElapsedDigits = int(std::min<qsizetype>(inside.size(), Max_Elapsed_Digits));
                format.Seconds = format.Seconds || inside.front() == QLatin1Char('s');
            }
            i = end < 0 ? FormatCode.size() : end;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;   // the next character is shown, padded or repeated
        } else {
            const char16_t c = ch.toLower().unicode();
            date = date || c == u'd' || c == u'y';
            time = time || c == u'h' || c == u's';
            month = month || c == u'm';
            format.Seconds = format.Seconds || c == u's';
        }
    }
    format.Kind = date ? TSheetDateKind::sdDate
                  : time ? TSheetDateKind::sdTime
                  : month ? TSheetDateKind::sdDate
                          : TSheetDateKind::sdNone;
    return format;
}

QString SheetDateText(double Serial, const TSheetDateFormat& Format, bool Date1904)
{
    // Years 1900 to 9999 at most; the 1900 count has a 29 February 1900 that never was (serial 60). The 1904
    // count reaches back to 1900 with negative serials.
    const double first = Date1904 ? -1460 : 0;
    if (!std::isfinite(Serial) || std::fabs(Serial) >= 2958466 || (Serial < first && !Format.Elapsed))
        return QString();
    if (Format.Elapsed) {
        const qint64 total = std::llround(std::fabs(Serial) * 86400);
        const qint64 unit = Format.Elapsed == 'h' ? 3600 : Format.Elapsed == 'm' ? 60 : 1;
        const auto two = [](qint64 N) { return QStringLiteral(":%1").arg(N, 2, 10, QLatin1Char('0')); };
        QString text = QString::number(total / unit).rightJustified(Format.ElapsedDigits, QLatin1Char('0'));
        if (unit == 3600)
            text += two(total / 60 % 60);
        if (unit > 1 && Format.Seconds)
            text += two(total % 60);
        return Serial < 0 && total > 0 ? QLatin1Char('-') + text : text;
    }
    const qint64 seconds = std::llround(Serial * 86400);
    QDate base = Date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!Date1904 && seconds < 61 * qint64(86400))
        base = base.addDays(1);
    // Days down, so that a time before a negative serial's day counts forward from its midnight.
    const qint64 rest = ((seconds % 86400) + 86400) % 86400;
    const QDate date = base.addDays((seconds - rest) / 86400);
    // The last second of 9999 and a half rounds past the last day a sheet holds.
    if (date.year() > 9999)
        return QString();
    return MomentText(date, QTime(0, 0).addSecs(int(rest)), Format);
}

QString MomentText(const QDate& Date, const QTime& At, const TSheetDateFormat& Format)
{
    const QLocale locale;
    const QString time = locale.toString(At, Format.Seconds ? LongTimeFormat() : ShortTimeFormatText());
    if (Format.Kind == TSheetDateKind::sdTime)
        return time;
    const QString day = locale.toString(Date, ShortDateFormat());
    return At == QTime(0, 0) ? day : day + QLatin1Char(' ') + time;
}

QString IsoDateText(const QString& Text)
{
    // "2024-02-29", "2024-02-29T18:30:00", "18:30:00.5", with a zone ("Z", "+01:00") that a sheet does not keep.
    static const QRegularExpression iso(QStringLiteral(
        "^(?:(\\d{4}-\\d{2}-\\d{2}))?(?:(?:^|T)(\\d{2}:\\d{2}(?::\\d{2})?)(?:(?<=:\\d{2}:\\d{2})\\.(\\d+))?)?(?:Z|[+-]\\d{2}:?\\d{2})?$"));
    const QRegularExpressionMatch m = iso.match(Text.trimmed());
    if (!m.hasMatch() || (!m.hasCaptured(1) && !m.hasCaptured(2)))
        return Text;
    const QDate date = m.hasCaptured(1) ? QDate::fromString(m.captured(1), Qt::ISODate) : QDate();
    const QTime at = m.hasCaptured(2) ? QTime::fromString(m.captured(2), Qt::ISODate) : QTime(0, 0);
    if ((m.hasCaptured(1) && !date.isValid()) || !at.isValid())
        return Text;
    // Rounded to the second, as a serial number's moment is, from the fraction's first digit: a fraction rounded to
    // milliseconds first made ".4996" a second more. Half a second before midnight is the next day.
    const bool half = m.hasCaptured(3) && m.captured(3).front() >= u'5';
    const QDateTime moment =
        QDateTime(date.isValid() ? date : QDate(2000, 1, 1), at, Qt::UTC).addSecs(half ? 1 : 0);
    if (moment.date().year() > 9999)
        return Text;
    TSheetDateFormat format;
    format.Kind = m.hasCaptured(1) ? TSheetDateKind::sdDate : TSheetDateKind::sdTime;
    format.Seconds = moment.time().second() != 0;
    return MomentText(moment.date(), moment.time(), format);
}

std::optional<QString> SheetNumberText(double Value, bool Formula, const TSheetDateFormat& Format, bool Date1904,
                                       const QLocale& Locale)
{
    if (!std::isfinite(Value))
        return std::nullopt;
    const QString date = Format.Kind == TSheetDateKind::sdNone ? QString() : SheetDateText(Value, Format, Date1904);
    if (!date.isEmpty())
        return date;
    return NumberText(Formula ? QString::number(Value, 'g', 15).toDouble() : Value, Locale);
}
