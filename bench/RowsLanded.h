#pragma once
// A benchmark that times a move or a swap of rows times the step only where the step happened: the rows' texts are
// taken before it and looked for where it put them after. A step the grid refused would report the refusal's cost
// as the step's, so a row that does not stand where the step put it stops the run.
#include "grid/core/VxStringGrid.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

// Row r as its first four columns read.
inline QString RowTexts(TVxStringGrid& g, int r)
{
    QString s;
    for (int c = 0; c < std::min(g.ColCount(), 4); ++c)
        s += g.Cells(c, r) + u'|';
    return s;
}

// The first, middle and last of Count rows from First.
inline std::vector<QString> BlockTexts(TVxStringGrid& g, int First, int Count)
{
    std::vector<QString> texts;
    for (const int r : {First, First + Count / 2, First + Count - 1})
        texts.push_back(RowTexts(g, r));
    return texts;
}

inline void ExpectBlockAt(TVxStringGrid& g, const std::vector<QString>& Texts, int First, int Count, const char* What)
{
    if (BlockTexts(g, First, Count) == Texts)
        return;
    std::fprintf(stderr, "%s: the rows moved do not stand at row %d: the step was refused or went elsewhere\n", What,
                 First);
    std::abort();
}

inline void ExpectRowAt(TVxStringGrid& g, const QString& Text, int Row, const char* What)
{
    ExpectBlockAt(g, {Text, Text, Text}, Row, 1, What);
}

// The steps the benchmarks time, each checked where it put its rows or columns.
inline void CheckedSwapRows(TVxStringGrid& g, int a, int b)
{
    const QString ta = RowTexts(g, a), tb = RowTexts(g, b);
    g.SwapRows(a, b);
    ExpectRowAt(g, ta, b, "SwapRows");
    ExpectRowAt(g, tb, a, "SwapRows");
}

inline void CheckedMoveRow(TVxStringGrid& g, int From, int To)
{
    const QString t = RowTexts(g, From);
    g.MoveRow(From, To);
    ExpectRowAt(g, t, To, "MoveRow");
}

// The block lands before row To moving down, at To moving up.
inline void CheckedMoveRows(TVxStringGrid& g, int From, int To, int Count)
{
    const std::vector<QString> texts = BlockTexts(g, From, Count);
    g.MoveRows(From, To, Count);
    ExpectBlockAt(g, texts, To > From ? To - Count : To, Count, "MoveRows");
}

// A column as its first two rows read.
inline QString ColTexts(TVxStringGrid& g, int c) { return g.Cells(c, 0) + u'|' + g.Cells(c, 1); }

inline void ExpectColAt(TVxStringGrid& g, const QString& Text, int c, const char* What)
{
    if (ColTexts(g, c) == Text)
        return;
    std::fprintf(stderr, "%s: the column moved does not stand at column %d\n", What, c);
    std::abort();
}

inline void CheckedMoveColumn(TVxStringGrid& g, int From, int To)
{
    const QString t = ColTexts(g, From);
    g.MoveColumn(From, To);
    ExpectColAt(g, t, To, "MoveColumn");
}

inline void CheckedSwapColumns(TVxStringGrid& g, int a, int b)
{
    const QString ta = ColTexts(g, a), tb = ColTexts(g, b);
    g.SwapColumns(a, b);
    ExpectColAt(g, ta, b, "SwapColumns");
    ExpectColAt(g, tb, a, "SwapColumns");
}
