#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "GridCells.h"
#include "GridFileBytes.h"
#include "platform/XmlDoc.h"
#include "support/FileSizeLimit.h"
#include "support/HostileXml.h"
#include "support/QStringPrinter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void NoFixedCells(TVxStringGrid& G)
{
    G.SetFixedCols(0);
    G.SetFixedRows(0);
}

QByteArray Utf16Le(const char* Text)
{
    const QString text = QString::fromLatin1(Text);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

TEST(VxStringGridXml, GoldenFileRoundTrip)
{
    const QList<QStringList> cells = {{"a&b", "x>y", ""}, {"q\"t", "€ 5 ü", "<tag> &amp;"}};
    TVxStringGrid g;
    FillWithoutFixedCells(g, 3, cells);
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.xml");
    const QStringList names{"name", "value"};
    g.SaveToXML(path, "LIST", "ROW", &names, true);
    EXPECT_EQ(FileBytes(path), ExpectedBytes("xml_escapes_names_and_latin1", "expected.xml"));

    TVxStringGrid back;
    NoFixedCells(back);
    back.LoadFromXML(path, false, false);
    EXPECT_EQ(AllCells(back), cells);   // "&amp;" in a cell stays as it was: entities are decoded once

    g.SaveToXML(path, "LIST", "ROW", nullptr, false);   // empty cells are left out
    EXPECT_FALSE(FileBytes(path).contains("FIELD2>&quot;"));
    EXPECT_TRUE(FileBytes(path).contains("<FIELD0>a$amp;b</FIELD0>"));
}

// A carriage return is written as a character reference: written as it is, the reader takes CR LF for LF.
TEST(VxStringGridXml, LineBreaksOfEveryKindComeBack)
{
    const QList<QStringList> cells = {{"two\r\nlines", "lone\rreturn", "feed\nonly"}};
    TVxStringGrid g;
    FillWithoutFixedCells(g, 3, cells);
    QTemporaryDir dir;
    g.SaveToXML(dir.filePath("breaks.xml"), "L", "R", nullptr, true);
    EXPECT_TRUE(FileBytes(dir.filePath("breaks.xml")).contains("<FIELD0>two&#13;\nlines</FIELD0>"));
    TVxStringGrid back;
    NoFixedCells(back);
    back.LoadFromXML(dir.filePath("breaks.xml"), false, false);
    EXPECT_EQ(AllCells(back), cells);
}

TEST(VxStringGridXml, SavedHiddenColumnsAreWrittenOnceEach)
{
    const QList<QStringList> cells = {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}};
    TVxStringGrid g;
    FillWithoutFixedCells(g, 4, cells);
    g.HideColumn(1);
    g.SetSaveHiddenCells(true);
    QTemporaryDir dir;
    const QString path = dir.filePath("hidden.xml");
    g.SaveToXML(path, "L", "R", nullptr, true);
    TVxStringGrid back;
    NoFixedCells(back);
    back.LoadFromXML(path, false, false);
    EXPECT_EQ(AllCells(back), cells);   // in the grid's own column order, as the CSV and native files hold them

    g.SetSaveHiddenCells(false);
    g.SaveToXML(path, "L", "R", nullptr, true);
    back.LoadFromXML(path, false, false);
    EXPECT_EQ(AllCells(back), (QList<QStringList>{{"a", "c", "d"}, {"e", "g", "h"}}));
}

TEST(VxStringGridXml, ReadingAnyDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.xml");

    // Leaf elements fill a row per record; their names go to the header row.
    WriteBytes(path, "<list>\n <r><a>1</a><b>2</b></r>\n <r><a>3</a><b>4</b></r>\n</list>\n");
    TVxStringGrid g;
    g.SetFixedCols(0);
    g.LoadFromXML(path, false, true);
    EXPECT_EQ(AllCells(g), (QList<QStringList>{{"a", "b"}, {"1", "2"}, {"3", "4"}}));

    // With LevelToRow the attributes take one row and the child elements the next.
    WriteBytes(path, "<list><rec id=\"7\" kind=\"k\"><x>1</x><y>2</y></rec></list>");
    TVxStringGrid h;
    NoFixedCells(h);
    h.SetSaveFixedCells(false);
    h.LoadFromXML(path, true, false);
    EXPECT_EQ(AllCells(h), (QList<QStringList>{{"7", "k", ""}, {"", "1", "2"}}));
}

TEST(VxStringGridXml, Failures)
{
    QTemporaryDir dir;
    TVxStringGrid g;
    auto message = [&](const QString& path) {
        try {
            g.LoadFromXML(path, false, false);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message(dir.filePath("missing.xml")), "XML file not found");
    const QString bad = dir.filePath("bad.xml");
    WriteBytes(bad, "<?xml version=\"1.0\"?>\n<a><b></a>\n");
    // The parser's reason and place, as the guard gives its own.
    EXPECT_EQ(message(bad), "XMLDOM Parsing error 3 on line 2: Opening and ending tag mismatch. (line 2, column 10)");
    // Past what the parser is given: nesting deeper than any file (it ran the tree out of stack) and a tag of
    // more attributes than any file (the parser is quadratic in them).
    QByteArray attributes = "<r";
    for (int i = 0; i < 300; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    // The refusals of the guard say what was past which limit.
    const struct {
        QByteArray bytes;
        const char* expected;
    } refused[] = {
        {"<l>\n" + QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000) + "</l>",
         "XMLDOM Parsing error 2 on line 2: elements nested more than 256 deep (line 2, column 766)"},
        {"<l>\n\n" + attributes + "/></l>",
         "XMLDOM Parsing error 2 on line 3: a start tag with more than 256 attributes or longer than 16777216 "
         "characters (line 3, column 1)"},
        // Entities multiplied a 95 KB file past minutes of parsing.
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY e \"xxxxxxxx\">]>\n<l><r>&e;&e;</r></l>",
         "XMLDOM Parsing error 2 on line 2: a document type with declarations of its own (line 2, column 1)"},
        // Behind a declaration of the encoding the rest is in, without a byte-order mark.
        {Declared_In("UTF-16LE", Entity_Bomb(QStringLiteral("l"))),
         "XMLDOM Parsing error 2 on line 2: a document type with declarations of its own (line 2, column 1)"},
        // Half of a UTF-16 pair alone: refused where it stands, not read as "?".
        {QByteArray("\xff\xfe") + Utf16Le("<l>\n<r>") + QByteArray("\x00\xd8", 2) + Utf16Le("</r></l>"),
         "XMLDOM Parsing error 2 on line 2: text that is not valid UTF-16LE: half of a UTF-16 pair (d800) stands alone "
         "(line 2, column 4)"},
        {"<?xml version=\"1.0\" encoding=\"x-unknown\"?><l/>",
         "XMLDOM Parsing error 2 on line 1: text in the encoding \"x-unknown\", which is not known (line 1, column 1)"},
    };
    for (const auto& c : refused) {
        WriteBytes(bad, c.bytes);
        EXPECT_EQ(message(bad), c.expected);
    }
    try {
        g.SaveToXML(dir.filePath("no/such/folder/x.xml"), "L", "R", nullptr, false);
        ADD_FAILURE() << "no exception";
    } catch (const EVxGridError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Cannot Create file " + dir.filePath("no/such/folder/x.xml") +
                                                           ": "))
            << e.what();
    }
    // A write that fails keeps the system's reason, as on a full disk.
    g.SetColCount(3);
    g.SetRowCount(400);
    try {
        FileSizeLimit limit(1024);
        g.SaveToXML(dir.filePath("full.xml"), "L", "R", nullptr, true);
        ADD_FAILURE() << "no exception";
    } catch (const EVxGridError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(FileSizeLimit::Reason())) << e.what();
    }
}

// A cell holding a character XML has no place for (a control, U+FFFE, U+FFFF, half of a pair alone), pasted or read
// from a text file, was written as it stood: the saved file was one the load refused whole. Each is left out as the
// program's other XML writers leave it out, in the default encoding and in UTF-8; a pair stays.
TEST(VxStringGridXml, ACellXmlCannotHoldIsSavedAsItCan)
{
    QList<QStringList> cells;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit)
        if (!Xml::Holds_Char(unit))
            cells.push_back({QStringLiteral("a") + QChar(char16_t(unit)) + QStringLiteral("b")});
    cells.push_back({QStringLiteral("pair \U0001F600")});
    QList<QStringList> held;
    for (const QStringList& row : cells)
        held.push_back({Xml::Holdable(row[0])});
    ASSERT_GT(cells.size(), 2000);
    QTemporaryDir dir;
    for (const char* encoding : {"", "UTF-8"}) {
        SCOPED_TRACE(encoding);
        TVxStringGrid g;
        FillWithoutFixedCells(g, 1, cells);
        if (*encoding)
            g.SetXMLEncoding(QString::fromLatin1(encoding));
        const QString path = dir.filePath("cells.xml");
        g.SaveToXML(path, "LIST", "ROW", nullptr, true);
        TVxStringGrid back;
        NoFixedCells(back);
        ASSERT_NO_THROW(back.LoadFromXML(path, false, false));
        EXPECT_EQ(AllCells(back), held);
    }
}
