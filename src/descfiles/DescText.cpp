/*
 * Turns lines into CR LF bytes in memory, hands them to Save_File_Told in one call, and keeps one
 * clock value that Set_Desc_Clock replaces and Desc_Now reads.
 */
#include "descfiles/DescText.h"
#include "grid/model/CodePage.h"
#include "core/ProjectFile.h"

namespace {

QDateTime Fixed_Clock;   // invalid: the real clock

} // namespace

QByteArray Ansi_Text(const QString& text)
{
    return EncodeCodePage(text, TCodePage::cpAnsi1252);
}

QByteArray Ansi_Lines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Ansi_Text(line) + "\r\n";
    return bytes;
}

bool Save_Ansi_Lines(const QString& path, const QStringList& lines, QString* error)
{
    return Save_File_Told(path, Ansi_Lines(lines), error);
}

QByteArray Utf8_Lines(const QStringList& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool Save_Utf8_Lines(const QString& path, const QStringList& lines, QString* error)
{
    return Save_File_Told(path, Utf8_Lines(lines), error);
}

QString Hex_Text(std::uint32_t value, int digits)
{
    // The padding only adds zeros and doesn't cut a longer number: 0x1A with 4 digits gives
    // "001A", while 0x12345 with 4 digits stays "12345".
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QDateTime Desc_Now()
{
    return Fixed_Clock.isValid() ? Fixed_Clock : QDateTime::currentDateTime();
}

void Set_Desc_Clock(const QDateTime& when)
{
    Fixed_Clock = when;
}
