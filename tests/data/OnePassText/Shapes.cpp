// The shapes the one-pass check is held to: each faulty call is marked on its line with the kind of its fault.
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

QString NamedTextByNamedText(QString s, const QString& mark, const QString& amp)
{
    s.replace(mark, amp);   // fault: text
    return s;
}

QString LiteralByLiteral(QString s)
{
    s.replace(QStringLiteral("&"), QStringLiteral("&amp;"));   // fault: text
    return s;
}

QString CharacterByText(QString s)
{
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));   // fault: text
    return s;
}

QByteArray BytesByBytes(QByteArray b)
{
    b.replace("\r\n", "\n");   // fault: text
    return b;
}

QString TwoReplacesInSuccessiveStatements(QString s)
{
    s.replace(QChar('a'), QChar('b'));
    s.replace(QChar('c'), QChar('d'));   // fault: again
    return s;
}

QString TwoAssignedReplaces(QString s)
{
    s = s.replace(QChar('a'), QChar('b'));
    s = s.replace(QChar('c'), QChar('d'));   // fault: again
    return s;
}

QString Chained(QString s)
{
    return s.replace(QChar('a'), QChar('b')).replace(QChar('c'), QChar('d'));   // fault: chain
}

QString InsertInALoop(QString s, const QList<qsizetype>& places)
{
    for (qsizetype at : places)
        s.insert(at, QLatin1Char(' '));   // fault: insert
    return s;
}

QString CutInALoop(QString s)
{
    while (s.contains(QChar('x')))
        s.remove(s.indexOf(QChar('x')), 1);   // fault: cut
    return s;
}

QString ReplaceInALoop(QString s, const QStringList& marks)
{
    for (const QString& mark : marks)
        s.replace(mark.at(0), QChar('-'));   // fault: loop
    return s;
}

struct TCell {
    QString Text;
    void Pad(int times)
    {
        for (int i = 0; i < times; ++i)
            Text.insert(0, QChar(' '));   // fault: insert
    }
};

// What passes: one pass each, or a text of its own each round.
QString RegularExpressionReplace(QString s)
{
    s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return s;
}

QString CharacterByCharacter(QString s)
{
    s.replace(QChar('\t'), QChar(' '));
    return s;
}

QByteArray BytesCharacterByCharacter(QByteArray b)
{
    b.replace('\r', '\n');
    return b;
}

QString FrontCutInALoop(QString s)
{
    while (s.startsWith(QChar(' ')))
        s.remove(0, 1);
    return s;
}

QStringList EachRoundItsOwnText(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines) {
        QString t = line;
        t.replace(QChar('a'), QChar('b'));
        t.insert(0, QChar('>'));
        out << t;
    }
    return out;
}
