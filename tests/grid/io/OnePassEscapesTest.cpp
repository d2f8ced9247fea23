// The escapes of the grid's text files made and undone in one pass: a cell of a million escapable characters
// costs a few copies of itself, where the chained replaces moved the rest of the text after each batch of matches
// (a cell of 16 M quotes took minutes to save, one of 16 M "$amp;" minutes to load).
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/OfficePackage.h"
#include "CopiedBytes.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "support/QStringPrinter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int N = 1 << 20;

} // namespace

TEST(OnePassEscapes, TheXmlFileOfALongCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cell.xml");
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {{QString(N, u'"')}});
    ExpectCopiesLinear("XML save of quotes", 2 * N, [&] { g.SaveToXML(path, "L", "R", nullptr, false); });
    EXPECT_EQ(FileBytes(path).count("&quot;"), N);

    WriteBytes(path, "<L><R><F>" + QByteArray("$amp;").repeated(N) + "</F></R></L>");
    TVxStringGrid back;
    back.SetFixedCols(0);
    back.SetFixedRows(0);
    ExpectCopiesLinear("XML load of $amp;", 10 * N, [&] { back.LoadFromXML(path, false, false); });
    EXPECT_TRUE(back.Cells(0, 0) == QString(N, u'&'));
}

TEST(OnePassEscapes, TheHtmlPageOfALongCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cell.html");
    TVxStringGrid g;
    FillWithoutFixedCells(g, 1, {{QStringLiteral("<\u00e9").repeated(N / 2)}});
    g.HTMLSettings().SetConvertSpecialChars(true);
    ExpectCopiesLinear("HTML save of < and \u00e9", 2 * N, [&] { g.SaveToHTML(path); });
    const QByteArray page = FileBytes(path);
    EXPECT_EQ(page.count("&lt;"), N / 2);
    EXPECT_EQ(page.count("&eacute;"), N / 2);
}

// Elements taken out of a package's part (a relationship that names a part no more, a chart's stale copies) are
// cut in one walk: each cut from the back moved the rest of the part.
TEST(OnePassEscapes, ElementsAreTakenOutOfAPartInOneWalk)
{
    constexpr int elements = 1 << 13;
    const QString part = QStringLiteral("<Relationships>") +
                         QStringLiteral("<Relationship Id=\"a\"/><Relationship Id=\"b\"/>").repeated(elements) +
                         QStringLiteral("</Relationships>");
    std::optional<QString> without;
    ExpectCopiesLinear("elements taken out", 2 * part.size(),
                       [&] { without = WithoutElements(part, u"Relationship", u"Id", QStringLiteral("a")); });
    ASSERT_TRUE(without);
    EXPECT_EQ(*without, QStringLiteral("<Relationships>") + QStringLiteral("<Relationship Id=\"b\"/>").repeated(elements) +
                            QStringLiteral("</Relationships>"));
}
