// The one reader and writer of the project table files: what a file lacks is marked, never guessed.
#include "core/tables/TableSchema.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The second entry of each column is its default. Kind and Name have an empty one, Swap has N and
// Length has 4. Cells are addressed by position in this order, so the indexes in the tests depend
// on it.
const TTableSchema kSchema = {
    "Objects",
    {{"Read", {{"Kind", "", TValueKind::vkChoice}, {"Swap", "N", TValueKind::vkFlag}}},
     {"Write", {{"Kind", "", TValueKind::vkChoice}, {"Length", "4", TValueKind::vkNumber}, {"Name", "", TValueKind::vkText}}}},
};

struct TableFile : ::testing::Test {
    QTemporaryDir dir;
    // Each call overwrites the same T.xml, so a test must read one content before it puts the
    // next. The file is closed, and so flushed, when f goes out of scope on return.
    QString Put(const QByteArray& content)
    {
        const QString path = dir.path() + "/T.xml";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
};

} // namespace

TEST_F(TableFile, RowsMarkWhatTheyLackAndTheRootIsTakenAfterADeclarationAndComment)
{
    const QString path = Put(R"(<?xml version="1.0"?>
<!-- written by hand -->
<Anything><Write><row Name="a" Kind="Int" Other="x"/><row/></Write></Anything>
<!--SW_VERSION = 1.001-->
)");
    const TTableFile_Read file = Read_Table_File(path, kSchema);
    ASSERT_EQ(file.Load, TProjectFileLoad::Loaded);
    // The result has one entry per schema section in schema order, even for Read, which this file
    // lacks.
    ASSERT_EQ(file.Sections.size(), 2u);
    EXPECT_FALSE(file.Sections[0].Present);
    EXPECT_TRUE(file.Sections[0].Rows.empty());
    const TTableSection_Read& write = file.Sections[1];
    ASSERT_TRUE(write.Present);
    ASSERT_EQ(write.Rows.size(), 2u);
    // Cells follow the schema's order, not the file's, and the unknown attribute Other is dropped.
    // The absent Length is nullopt, not its default.
    EXPECT_EQ(write.Rows[0], (TTableRow_Read{"Int", std::nullopt, "a"}));
    // The result is a column index: the first row lacks Length, column 1, and the bare second row
    // already lacks Kind, column 0.
    EXPECT_EQ(First_Missing(write.Rows[0]), 1);
    EXPECT_EQ(First_Missing(write.Rows[1]), 0);
    // Defaults come in only by this separate step, which fills Length with 4 and keeps the cells
    // that were read.
    EXPECT_EQ(With_Defaults(write.Rows[0], kSchema.Sections[1]), (QStringList{"Int", "4", "a"}));
}

TEST_F(TableFile, RowsBeyondTheBoundAreCountedAndABrokenFileGivesItsMessage)
{
    const QString path = Put("<O><Read><row Kind='1'/><row Kind='2'/><row Kind='3'/></Read><Write/></O>");
    const TTableFile_Read file = Read_Table_File(path, kSchema, 2);
    ASSERT_EQ(file.Sections[0].Rows.size(), 2u);
    EXPECT_EQ(file.Sections[0].Left_Out, 1);
    EXPECT_EQ(file.Sections[0].Rows[1][0], "2");

    // A bound per section: each keeps its own, the rest counted.
    const QString both = Put("<O><Read><row Kind='1'/><row Kind='2'/></Read><Write><row/><row/><row/></Write></O>");
    // The bounds go by section position, and -1 means no bound, so Write keeps its three rows
    // while Read keeps one of two.
    const TTableFile_Read bounded = Read_Table_File(both, kSchema, std::vector<int>{1, -1});
    EXPECT_EQ(bounded.Sections[0].Rows.size(), 1u);
    EXPECT_EQ(bounded.Sections[0].Left_Out, 1);
    EXPECT_EQ(bounded.Sections[1].Rows.size(), 3u);
    EXPECT_EQ(bounded.Sections[1].Left_Out, 0);

    const TTableFile_Read broken = Read_Table_File(Put("<O><Read>"), kSchema);
    EXPECT_EQ(broken.Load, TProjectFileLoad::Failed);
    EXPECT_FALSE(broken.Error.isEmpty());
    // A failed load gives no sections at all, so Load has to be checked before indexing them.
    EXPECT_TRUE(broken.Sections.empty());
    EXPECT_EQ(Read_Table_File(dir.path() + "/none.xml", kSchema).Load, TProjectFileLoad::Missing);
}

// Rows are the children of the first element of a section's name under the root, whatever their own name, with
// their attributes in any order (older ones after the others) and what they hold passed over.
TEST_F(TableFile, SectionsAreTheFirstOfTheirNameAndRowsTakeTheirAttributesInAnyOrder)
{
    // The older names Size and Old get cells of their own after Kind and Length, making four cells
    // per row.
    const TTableSchema schema = {"Objects", {{"Write", {{"Kind", "", TValueKind::vkChoice}, {"Length", "4", TValueKind::vkNumber}}, {"Size", "Old"}}}};
    const QString path = Put(R"(<O>
<Other><Write><row Kind="nested too deep"/></Write></Other>
<Write>
  <row Size="8" Length="" Kind="A &amp; B"><row Kind="inside a row"/>text</row>
  <item Old="x" Kind='&#66;'/>
</Write>
<Write><row Kind="second of the name"/></Write>
</O>)");
    const TTableFile_Read file = Read_Table_File(path, schema);
    ASSERT_EQ(file.Load, TProjectFileLoad::Loaded);
    ASSERT_TRUE(file.Sections[0].Present);
    const std::vector<TTableRow_Read>& rows = file.Sections[0].Rows;
    ASSERT_EQ(rows.size(), 2u);
    // The empty Length counts as present and stays an empty string, unlike the nullopt for Old.
    // The row nested inside adds neither a row nor a value.
    EXPECT_EQ(rows[0], (TTableRow_Read{"A & B", "", "8", std::nullopt}));
    EXPECT_FALSE(rows[0][1]->isNull());   // an empty value is there, empty
    EXPECT_EQ(rows[1], (TTableRow_Read{"B", std::nullopt, std::nullopt, "x"}));
}

TEST(TableFileWriter, SectionsAndAttributesInTheSchemasOrderWithCellsUnchanged)
{
    // Each inner list holds the cells of one row in column order. Spaces are kept, as in " Y ", an
    // empty cell is still written as an attribute, and the default of Length is not put in its
    // place.
    const QByteArray xml = Write_Table_File(kSchema, {{{"A", " Y "}}, {{"B", "", "n<&>"}}});
    EXPECT_EQ(xml, QByteArray(R"(<Objects><Read><row Kind="A" Swap=" Y "/></Read>)"
                              R"(<Write><row Kind="B" Length="" Name="n&lt;&amp;&gt;"/></Write></Objects>)"
                              R"(<!--SW_VERSION = 1.001-->)"));
}
