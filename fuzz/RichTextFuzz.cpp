// Rich text from anywhere (cells, the clipboard, drops): read, written and read again. What the writer gives is
// read back to the same runs, so writing a second time changes nothing. Put on one line as exports write it, it
// holds no line break and reads again.
#include "grid/model/RichText.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const TRichDocument first = ReadRichText(text);
    const QString written = WriteRichText(first);
    for (const QChar c : written)
        if (c.unicode() >= 0x80)
            __builtin_trap();
    const TRichDocument second = ReadRichText(written);
    if (!second.Complete || WriteRichText(second) != written)
        __builtin_trap();
    RichTextToPlainText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString line = RichTextOnOneLine(text);
    if (line.contains(u'\r') || line.contains(u'\n'))
        __builtin_trap();
    ReadRichText(line);
    return 0;
}
