/*
 * Walks a UTF-16 text character by character and starts a copy only at the first one that must
 * change, so a text in order comes back as it is.
 */
#include "platform/TextUnits.h"

namespace {

// How many units the character at i takes, and whether it stays as it is.
struct TUnit {
    qsizetype Size = 1;
    bool Kept = true;
    bool Unpaired = false;
};

TUnit Unit_At(const QString& text, qsizetype i, bool (*keep)(char32_t))
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
        return {2, !keep || keep(code), false};
    }
    // A surrogate that gets here has no partner; keep is not asked about it.
    if (c.isSurrogate())
        return {1, false, true};
    return {1, !keep || keep(c.unicode()), false};
}

} // namespace

QString Whole_Characters(const QString& text, bool (*keep)(char32_t))
{
    qsizetype i = 0;
    TUnit unit;
    for (; i < text.size(); i += unit.Size)
        if (!(unit = Unit_At(text, i, keep)).Kept)
            break;
    if (i >= text.size())
        return text;
    // Everything before i was kept and is taken over at once. For "a", a lone 0xD800, "b", i is 1
    // and the result "a", U+FFFD, "b".
    QString out = text.left(i);
    out.reserve(text.size());
    for (; i < text.size(); i += unit.Size) {
        unit = Unit_At(text, i, keep);
        if (unit.Kept)
            out += QStringView(text).mid(i, unit.Size);
        else if (unit.Unpaired)
            out += QChar(QChar::ReplacementCharacter);
    }
    return out;
}
