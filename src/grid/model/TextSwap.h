#pragma once
// The one way a reader or writer rewrites a cell's or a file's text: a single pass however many places change.
// QString::replace moves the rest of the text after each batch of matches, which is quadratic on a long cell.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <span>

// A Before looked for and the After it becomes.
struct TTextSwap {
    QStringView Before;
    QStringView After;
};

// Every Before of Swaps in S as its After. Where several start at one place the first listed is taken; what an
// After puts in is not looked at again. S itself (shared, not copied) when none occurs.
QString SwappedInOnePass(const QString& S, std::span<const TTextSwap> Swaps);
inline QString SwappedInOnePass(const QString& S, std::initializer_list<TTextSwap> Swaps)
{
    return SwappedInOnePass(S, std::span<const TTextSwap>(Swaps.begin(), Swaps.size()));
}

// A stretch [Start, End) of a text and what stands there instead.
struct TTextSplice {
    qsizetype Start = 0;
    qsizetype End = 0;
    QString Text;
};

// S with each splice put in; the splices stand in ascending order and do not overlap.
QString SplicedInOnePass(QStringView S, std::span<const TTextSplice> Splices);

// S without each stretch [first, second); they stand in ascending order and do not overlap.
QString WithoutSpans(QStringView S, const QList<QPair<qsizetype, qsizetype>>& Spans);

// A character and the one it becomes.
struct TCharSwap {
    QChar Before;
    QChar After;
};

// S with each Before character as its After, all in one pass; the first listed is taken for a character.
QString CharsSwapped(QString S, std::initializer_list<TCharSwap> Swaps);
