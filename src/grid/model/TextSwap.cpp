/*
 * Each function that builds a new string keeps a cursor, from, at the end of the source text
 * already dealt with. At a change it appends the untouched stretch before it, then any
 * replacement, and moves the cursor past the old text; the tail follows after the loop. Spans
 * given by position are trusted to be ascending and are not checked.
 */
#include "grid/model/TextSwap.h"
#include <array>

QString SwappedInOnePass(const QString& S, std::span<const TTextSwap> Swaps)
{
    // A cheap first look: a character whose low byte starts no Before is copied without trying the list.
    std::array<bool, 256> starts{};
    // Different characters can share a low byte, as U+0041 and U+0141 do; that costs only a wasted
    // look through the list, since startsWith decides.
    for (const TTextSwap& s : Swaps)
        if (!s.Before.isEmpty())
            starts[s.Before.front().unicode() & 0xFF] = true;
    const QStringView text(S);
    const qsizetype n = text.size();
    QString out;
    qsizetype from = 0;
    for (qsizetype i = 0; i < n;) {
        const TTextSwap* hit = nullptr;
        if (starts[text[i].unicode() & 0xFF])
            for (const TTextSwap& s : Swaps)
                if (!s.Before.isEmpty() && text.mid(i).startsWith(s.Before)) {
                    hit = &s;
                    break;
                }
        if (!hit) {
            ++i;
            continue;
        }
        // Reserving also makes out non-null, so a text whose matches all vanish returns empty, not
        // S.
        if (out.isNull())
            out.reserve(n + n / 8);
        out.append(text.mid(from, i - from)).append(hit->After);
        i += hit->Before.size();
        from = i;
    }
    if (out.isNull())
        return S;
    out.append(text.mid(from));
    return out;
}

QString SplicedInOnePass(QStringView S, std::span<const TTextSplice> Splices)
{
    // The exact final length: 10 characters with [2, 5) replaced by 4 give 10 + 4 - 3 = 11.
    qsizetype size = S.size();
    for (const TTextSplice& s : Splices)
        size += s.Text.size() - (s.End - s.Start);
    QString out;
    out.reserve(size);
    qsizetype from = 0;
    for (const TTextSplice& s : Splices) {
        out.append(S.mid(from, s.Start - from)).append(s.Text);
        from = s.End;
    }
    out.append(S.mid(from));
    return out;
}

QString WithoutSpans(QStringView S, const QList<QPair<qsizetype, qsizetype>>& Spans)
{
    QString out;
    out.reserve(S.size());
    qsizetype from = 0;
    for (const auto& [start, end] : Spans) {
        out.append(S.mid(from, start - from));
        from = end;
    }
    out.append(S.mid(from));
    return out;
}

QString CharsSwapped(QString S, std::initializer_list<TCharSwap> Swaps)
{
    for (QChar& c : S)
        for (const TCharSwap& s : Swaps)
            if (c == s.Before) {
                // Without the break, a pair that exchanges two characters would turn the first
                // straight back.
                c = s.After;
                break;
            }
    return S;
}
