#include "core/USaveBinccImage.h"
#include <algorithm>
#include <bit>
#include <cstring>

TBinImage::TBinImage(int size)
    : FSize(std::max(size, 0))
{
}

TBinImage::TBinImage(const QByteArray& bytes)
    : FSize(static_cast<int>(bytes.size())), FData(bytes)
{
}

void TBinImage::Clear()
{
    FData.truncate(0);
    FOverflow = false;
}

bool TBinImage::Fits(int pos, int count)
{
    if (pos >= 0 && count >= 0 && pos <= Size() - count)
        return true;
    FOverflow = true;
    return false;
}

char* TBinImage::Span(int pos, int count)
{
    if (!Fits(pos, count) || count == 0)
        return nullptr;
    // Grown a page at a time: most of a bank is written a few bytes at a time.
    if (pos + count > FData.size())
        FData.resize(std::min<qsizetype>(FSize, (qsizetype(pos) + count + 4095) / 4096 * 4096), '\0');
    return FData.data() + pos;
}

int TBinImage::Put_U8(int pos, std::uint32_t value)
{
    if (char* at = Span(pos, 1))
        *at = static_cast<char>(value & 0xFF);
    return pos + 1;
}

int TBinImage::Put_Little(int pos, std::uint32_t value, int count)
{
    // Most of a bank is written this way: one look at the room per number, not per byte.
    if (pos >= 0 && pos <= Size() - count) {
        char* at = Span(pos, count);
        for (int i = 0; i < count; ++i)
            at[i] = static_cast<char>(value >> (8 * i) & 0xFF);
    } else {
        // The bytes that fit are written.
        for (int i = 0; i < count; ++i)
            Put_U8(pos + i, value >> (8 * i));
    }
    return pos + count;
}

int TBinImage::Put_U16(int pos, std::uint32_t value)
{
    return Put_Little(pos, value, 2);
}

int TBinImage::Put_U32(int pos, std::uint32_t value)
{
    return Put_Little(pos, value, 4);
}

int TBinImage::Put_Float(int pos, float value)
{
    return Put_U32(pos, std::bit_cast<std::uint32_t>(value));
}

int TBinImage::Put_Bytes(int pos, const QByteArray& bytes)
{
    const int count = static_cast<int>(bytes.size());
    if (char* at = Span(pos, count))
        std::memcpy(at, bytes.constData(), static_cast<std::size_t>(count));
    return pos + count;
}

int TBinImage::Put_Zeros(int pos, int count)
{
    if (char* at = Span(pos, count))
        std::memset(at, 0, static_cast<std::size_t>(count));
    return pos + count;
}

std::uint8_t TBinImage::U8(int pos) const
{
    return pos >= 0 && pos < FData.size() ? static_cast<std::uint8_t>(FData[pos]) : 0;
}

std::uint16_t TBinImage::U16(int pos) const
{
    return static_cast<std::uint16_t>(U8(pos) | U8(pos + 1) << 8);
}

std::uint32_t TBinImage::U32(int pos) const
{
    return U16(pos) | static_cast<std::uint32_t>(U16(pos + 2)) << 16;
}

QByteArray TBinImage::Bytes(int count) const
{
    const int size = count < 0 ? FSize : std::min(count, FSize);
    if (size <= FData.size())
        return FData.left(size);
    QByteArray bytes = FData;
    bytes.resize(size, '\0');
    return bytes;
}

QByteArray Low_Bytes(QStringView text, int limit)
{
    const int count = limit < 0 ? static_cast<int>(text.size()) : std::min(limit, static_cast<int>(text.size()));
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    return bytes;
}

bool Image_Char(QChar ch)
{
    return ch.unicode() >= 0x20 && ch.unicode() <= 0x7E;
}

qsizetype First_Unheld_Char(QStringView text, QStringView refused)
{
    // The characters held, as bits by code: a search of `refused` for each character of every name was most of the
    // compile's name check. A refused character past ASCII is no image character anyway.
    std::uint64_t held[2] = {0xFFFFFFFF00000000u, 0x7FFFFFFFFFFFFFFFu};   // blank to "~"
    for (const QChar r : refused)
        if (r.unicode() < 128)
            held[r.unicode() >> 6] &= ~(std::uint64_t(1) << (r.unicode() & 63));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 128 || !(held[c >> 6] >> (c & 63) & 1))
            return i;
    }
    return -1;
}

QString Char_Name(QStringView text, qsizetype at)
{
    char32_t code = text[at].unicode();
    if (QChar::isHighSurrogate(code) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        code = QChar::surrogateToUcs4(text[at], text[at + 1]);
    const QString number = QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
    // A control, a lone surrogate, a blank of another width or a mark without its base shows as nothing or as
    // something else.
    const QChar::Category category = QChar::category(code);
    const bool shown = QChar::isPrint(code) && !QChar::isSpace(code) && category != QChar::Mark_NonSpacing &&
                       category != QChar::Mark_Enclosing && category != QChar::Mark_SpacingCombining;
    return shown ? QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&code, 1), number) : number;
}
