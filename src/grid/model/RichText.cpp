#include "grid/model/RichText.h"
#include "grid/model/CodePage.h"
#include <algorithm>
#include <vector>

namespace {
// Groups whose text is never shown: tables, document information, pictures and embedded objects.
bool IsDestination(QStringView Word)
{
    static const char* const kDestinations[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable", "rsidtbl", "generator",
        "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "filetbl",
        "revtbl", "pgdsctbl", "footnote", "annotation", "bkmkstart", "bkmkend", "xe", "tc"};
    for (const char* d : kDestinations)
        if (Word == QLatin1String(d))
            return true;
    return false;
}

struct TGroupState {
    bool Skip = false;
    int FallbackChars = 1;   // \ucN: characters that follow each \uN for readers without Unicode
};

bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
int HexValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    const char16_t l = c.toLower().unicode();
    return l >= u'a' && l <= u'f' ? l - u'a' + 10 : -1;
}
} // namespace

QString RichTextToPlainText(const QString& Rtf)
{
    static const QString kLineBreak = QStringLiteral("\r\n");
    QString out;
    std::vector<TGroupState> groups{TGroupState{}};
    int toSkip = 0;   // fallback characters still to drop after a \uN
    bool groupStart = false;
    const qsizetype n = Rtf.size();
    auto put = [&](QStringView s) {
        if (toSkip > 0) {
            --toSkip;
            return;
        }
        if (!groups.back().Skip)
            out += s;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = Rtf[i];
        const bool wasGroupStart = groupStart;
        groupStart = false;
        if (c == u'{') {
            groups.push_back(groups.back());
            groupStart = true;
            ++i;
            continue;
        }
        if (c == u'}') {
            if (groups.size() > 1)
                groups.pop_back();
            toSkip = 0;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            const QChar ch = c;
            put(QStringView(&ch, 1));
            ++i;
            continue;
        }
        // A control word, a control symbol or an escaped byte.
        if (i + 1 >= n)
            break;
        const QChar s = Rtf[i + 1];
        if (!IsLetter(s)) {
            i += 2;
            if (s == u'\'') {
                const int hi = i < n ? HexValue(Rtf[i]) : -1, lo = i + 1 < n ? HexValue(Rtf[i + 1]) : -1;
                if (hi >= 0 && lo >= 0) {
                    const QChar ch(CodePageChar(static_cast<unsigned char>(hi * 16 + lo), TCodePage::cpAnsi1252));
                    put(QStringView(&ch, 1));
                }
                i += hi < 0 ? 0 : lo < 0 ? 1 : 2;   // a cut escape is dropped whole
            } else if (s == u'*') {
                if (wasGroupStart)
                    groups.back().Skip = true;
            } else if (s == u'\\' || s == u'{' || s == u'}') {
                put(QStringView(&s, 1));
            } else if (s == u'~') {
                put(u"\u00A0");
            } else if (s == u'_') {
                put(u"-");
            } else if (s == u'\r' || s == u'\n') {
                put(kLineBreak);
            }
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && IsLetter(Rtf[end]))
            ++end;
        const QStringView word = QStringView(Rtf).mid(i + 1, end - i - 1);
        bool hasNumber = false;
        long long number = 0;
        bool negative = false;
        if (end < n && Rtf[end] == u'-' && end + 1 < n && IsDigit(Rtf[end + 1]))
            negative = true, ++end;
        // Numbers are at most 10 digits in the format; more are read past without growing the value.
        for (int digits = 0; end < n && IsDigit(Rtf[end]); ++end, ++digits) {
            hasNumber = true;
            if (digits < 10)
                number = number * 10 + (Rtf[end].unicode() - u'0');
        }
        if (negative)
            number = -number;
        if (end < n && Rtf[end] == u' ')
            ++end;   // the delimiter belongs to the word
        i = end;
        if (wasGroupStart && IsDestination(word)) {
            groups.back().Skip = true;
        } else if (word == u"par" || word == u"line") {
            put(kLineBreak);
        } else if (word == u"tab") {
            put(u"\t");
        } else if (word == u"bin" && hasNumber) {
            i += std::min<qsizetype>(std::max(0LL, number), n - i);   // raw bytes, never text
        } else if (word == u"uc" && hasNumber) {
            groups.back().FallbackChars = int(std::max(0LL, number));
        } else if (word == u"u" && hasNumber) {
            const QChar ch(char16_t(number < 0 ? number + 65536 : number));
            put(QStringView(&ch, 1));
            toSkip = groups.back().FallbackChars;
        }
    }
    // The editor ends every text with a paragraph mark the text does not hold.
    if (out.endsWith(kLineBreak))
        out.chop(kLineBreak.size());
    return out;
}
