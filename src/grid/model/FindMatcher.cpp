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
    FSearcher = TLiteralSearch(FSearch);
}

bool TFindMatcher::Direct(const QString& Text) const
{
    return FMatchCase || (FAsciiCaseless && IsAscii(Text));
}

QString TFindMatcher::Fold(const QString& Text) const
{
    return FMatchCase ? Text : FLocale.toUpper(Text);
}

// ASCII letters are upper-cased as read where the locale upper-cases them as ASCII and the text is ASCII;
// any other text is upper-cased by the locale first.
qsizetype TFindMatcher::IndexIn(const QString& Text) const
{
    if (FMatchCase)
        return FSearcher.IndexIn(Text);
    if (FAsciiCaseless && IsAscii(Text))
        return FSearcher.IndexIn(Text, true);
    return FSearcher.IndexIn(Fold(Text));
}

bool TFindMatcher::Equals(const QString& Text) const
{
    if (FMatchCase)
        return Text == FSearch;
    return Direct(Text) ? Text.compare(FSearch, Qt::CaseInsensitive) == 0 : Fold(Text) == FSearch;
}
