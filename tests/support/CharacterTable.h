#pragma once
// The characters a text field is tried with: one of every script and general category the system's Unicode data
// knows (Qt's), each kind of non-character, both halves of a surrogate pair standing alone, and the separators a
// file's writer gives meaning to, which each test adds from its writers. Each is one string of one character (two
// units for a character past the first plane, one for a lone half).
#include <QChar>
#include <QString>
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

inline std::vector<QString> Character_Table()
{
    std::vector<QString> table;
    std::set<std::tuple<int, int, bool, bool>> seen;
    for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
        const auto kind = std::tuple(int(QChar::script(c)), int(QChar::category(c)), QChar::isNonCharacter(c),
                                     QChar::isLowSurrogate(c));
        if (seen.insert(kind).second)
            table.push_back(QChar::requiresSurrogates(c) ? QString::fromUcs4(&c, 1) : QString(QChar(char16_t(c))));
    }
    return table;
}

// The table with `more` added where they are not in it yet.
inline std::vector<QString> With_Separators(std::vector<QString> table, const QString& more)
{
    for (const QChar c : more)
        if (std::find(table.begin(), table.end(), QString(c)) == table.end())
            table.push_back(QString(c));
    return table;
}

// How a test names a character in its trace.
inline QString Code_Points(const QString& text)
{
    QString names;
    for (const QChar c : text)
        names += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return names.trimmed();
}
