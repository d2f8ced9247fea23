#include "grid/model/FindMatcher.h"

namespace {

bool IsAscii(const QString& Text)
{
    for (QChar c : Text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

void TFindMatcher::Start(const QString& Search, bool MatchCase)
{
    FLocale = QLocale();
    FMatchCase = MatchCase;
    FSearch = MatchCase ? Search : FLocale.toUpper(Search);
    // Some locales upper-case "i" to a letter outside ASCII; there every text takes the locale's way.
    FAsciiCaseless = !MatchCase && IsAscii(FSearch) &&
                     FLocale.toUpper(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) ==
                         QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    FMatcher.setPattern(FSearch);
    FMatcher.setCaseSensitivity(FMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool TFindMatcher::Direct(const QString& Text) const
{
    return FMatchCase || (FAsciiCaseless && IsAscii(Text));
}

QString TFindMatcher::Fold(const QString& Text) const
{
    return FMatchCase ? Text : FLocale.toUpper(Text);
}

qsizetype TFindMatcher::IndexIn(const QString& Text) const
{
    if (FMatchCase)
        return FMatcher.indexIn(Text);
    if (!FAsciiCaseless)
        return Fold(Text).indexOf(FSearch);
    // One pass, ASCII letters upper-cased as met. The text before a match is ASCII, so the match is where the
    // locale's upper-cased text has it too; a letter outside ASCII (which may upper-case to ASCII, or to more
    // letters) met before any match sends the text the locale's way.
    const qsizetype n = Text.size(), m = FSearch.size();
    if (m == 0)
        return 0;
    const char16_t* t = reinterpret_cast<const char16_t*>(Text.constData());
    const char16_t* s = reinterpret_cast<const char16_t*>(FSearch.constData());
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    const char16_t first = s[0], firstLower = first >= u'A' && first <= u'Z' ? char16_t(first + 32) : first;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (c >= 0x80)
            return Fold(Text).indexOf(FSearch);
        if ((c != first && c != firstLower) || n - i < m)
            continue;
        qsizetype k = 1;
        while (k < m && upper(t[i + k]) == s[k])
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

bool TFindMatcher::Equals(const QString& Text) const
{
    if (FMatchCase)
        return Text == FSearch;
    return Direct(Text) ? Text.compare(FSearch, Qt::CaseInsensitive) == 0 : Fold(Text) == FSearch;
}
