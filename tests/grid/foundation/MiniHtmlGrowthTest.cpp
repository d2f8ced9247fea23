// A cell's mini-HTML measured and its matches marked over a long text: a few copies of the text, where the
// fixed entities replaced in place, the front of the text cut after each run and tag, and a mark inserted at a
// time moved the rest of the text each time (a cell of 4 M characters took a minute to measure).
#include "grid/foundation/MiniHtml.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "platform/Canvas.h"
#include "grid/io/CopiedBytes.h"
#include "support/QStringPrinter.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int N = 1 << 15;
// Every kind of place the mini-HTML rewrites: entities fixed and of the runs, tags, a placeholder, a line break.
const QString kUnit = QStringLiteral("&lt;&amp;<B>&nbsp;<#a>~\r&gt;</B>");

int MeasuredHeight(const QString& Text)
{
    QImage surface(200, 40, QImage::Format_RGB32);
    TCanvas canvas(&surface);
    TMiniHtmlParams params;
    params.Rect = Rect(0, 0, 200, 40);
    params.CheckHeight = true;
    TMiniHtmlResult result;
    RenderMiniHtml(canvas, Text, params, result);
    return result.YSize;
}

TEST(MiniHtmlGrowth, ALongCellMeasuresInOnePass)
{
    const QString cell = kUnit.repeated(N);
    int height = 0;
    ExpectCopiesLinear("mini-HTML measure", 2 * cell.size(), [&] { height = MeasuredHeight(cell); });
    // Each unit's line break starts a line of the same font: the height grows by one line per unit.
    const int one = MeasuredHeight(kUnit), two = MeasuredHeight(kUnit.repeated(2));
    EXPECT_GT(two, one);
    EXPECT_EQ(height, one + (N - 1) * (two - one));
}

TEST(MiniHtmlGrowth, MatchesInALongCellAreMarkedInOnePass)
{
    const QString cell = kUnit.repeated(N);
    QString marked;
    ExpectCopiesLinear("mini-HTML find marks", 2 * cell.size(),
                       [&] { MarkMatchesInHtml(cell, QStringLiteral("~"), QStringLiteral("HI"), marked, false); });
    // A mark opens before the tags that stand before its match.
    EXPECT_EQ(marked.count(QStringLiteral("<HI><#a>~</HI>")), N);
    EXPECT_EQ(UnmarkMatchesInHtml(marked, QStringLiteral("HI")), UnmarkMatchesInHtml(cell, QStringLiteral("HI")));
}

} // namespace
