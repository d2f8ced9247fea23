// Links of a workbook to itself, named every way their writers name a file: beside it, by a path through ".." or a
// symbolic link, absolute, as a file URL, percent-encoded or not, with a name beyond ASCII, in Windows spelling.
#include "grid/io/XlsxDependants.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLocale>
#include <QSysInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct SelfLink : testing::Test {
    QTemporaryDir Dir;
    QString Path(const QString& Name) const { return Dir.filePath(Name); }
    void Touch(const QString& Name)
    {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

} // namespace

// Each spelling is asked of the workbook "Bücher 2024 #1.xlsx"; another book beside it, a folder, nothing and a hard
// link, which a save leaves with the old workbook, are never the workbook.
TEST_F(SelfLink, EverySpellingOfTheWorkbooksOwnPathNamesIt)
{
    const QString name = QStringLiteral("B\u00FCcher 2024 #1.xlsx");
    Touch(name);
    Touch("other.xlsx");
    ASSERT_TRUE(QDir(Dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(Path(name), Path("link.xlsx")));
    ASSERT_EQ(::link(QFile::encodeName(Path(name)).constData(), QFile::encodeName(Path("hard.xlsx")).constData()), 0);
    const QString self = Path(name), folder = QFileInfo(Dir.path()).fileName();
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QString url = QUrl::fromLocalFile(self).toString(QUrl::FullyEncoded);
    const struct {
        QString Target;
        bool Self;
    } cases[] = {
        {name, true},
        {"./" + name, true},
        {"sub/../" + name, true},
        {"../" + folder + "/" + name, true},
        {"..\\" + folder + "\\" + name, true},
        {"sub\\..\\" + name, true},
        {encoded, true},
        {self, true},
        {QDir::toNativeSeparators(self), true},
        {url, true},
        {QUrl::fromLocalFile(self).toString(), true},
        {"file://localhost" + QUrl::fromLocalFile(self).path(QUrl::FullyEncoded), true},
        {"file://" + QSysInfo::machineHostName() + QUrl::fromLocalFile(self).path(QUrl::FullyEncoded), true},
        {"file://" + QSysInfo::machineHostName().toUpper() + self, true},
        {"file://another-machine" + QUrl::fromLocalFile(self).path(QUrl::FullyEncoded), false},
        {"file://" + self, true},   // unencoded, "#" and all
        {"file:" + QUrl::fromLocalFile(self).path(QUrl::FullyEncoded), true},
        {"link.xlsx", true},
        {"hard.xlsx", false},   // a save puts a new file in the workbook's place; this name keeps the old one
        {"other.xlsx", false},
        {"sub", false},
        {"", false},
        {"file:///", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkTargetIs(c.Target, self), c.Self) << c.Target.toStdString();
    EXPECT_TRUE(LinkTargetIs(name, Path("link.xlsx"))) << "the workbook opened by its link";
}

namespace {

// A link part to the workbook itself (its relationships name "book.xlsx") whose copy of "Daten" holds B2 = 2,
// the copy standing in SheetData.
QString LinkPart(const QString& SheetData)
{
    return QStringLiteral("<externalLink xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<externalBook r:id=\"rId1\"><sheetNames><sheetName val=\"Daten\"/><sheetName val=\"Summe\"/>"
                          "</sheetNames><sheetDataSet>%1</sheetDataSet></externalBook></externalLink>")
        .arg(SheetData);
}

const QString kLinkRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/externalLinkPath\" "
    "Target=\"book.xlsx\" TargetMode=\"External\"/></Relationships>";

bool WellFormed(const QByteArray& Xml)
{
    QXmlStreamReader xml(Xml);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

} // namespace

// A link's copy names its sheet by a number into the link's list of sheet names: a negative one (-1, -2147483648)
// crashed the write, and one that is no number was taken as the first sheet. Neither is a sheet of the book, so the
// copy stays; a number inside the list still names its sheet.
TEST_F(SelfLink, ACopysSheetNumberOutsideTheLinksSheetsIsNoSheet)
{
    Touch("book.xlsx");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const TSheetWrite write{"Daten", {{"Name", "Menge"}, {"Apfel", "20"}}, {}, english, Path("book.xlsx")};
    for (const char* id : {"-1", "-2", "-3", "-2147483648", "2", "2147483647", "99999999999", "x", "", "0x0"}) {
        const QString link = LinkPart(QStringLiteral("<sheetData sheetId=\"%1\"><row r=\"2\"><cell r=\"B2\"><v>2</v>"
                                                     "</cell></row></sheetData>").arg(id));
        EXPECT_FALSE(LinkCopyRefreshed(link, kLinkRels, write)) << id;
    }
    const std::optional<QByteArray> fresh = LinkCopyRefreshed(
        LinkPart("<sheetData sheetId=\"0\"><row r=\"2\"><cell r=\"B2\"><v>2</v></cell></row></sheetData>"), kLinkRels,
        write);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->contains("<cell r=\"B2\"><v>20</v></cell>")) << fresh->constData();
}

// A cached cell may declare its own prefix, as the format allows: it was written back with the prefix and without
// the declaration. A cell inside a cell left the outer one's end unset and the rewrite cut the rest of the part.
// What the grid writes parses, and a copy of a shape it does not know stays as it was.
TEST_F(SelfLink, ARefreshedCopyParsesWhateverItsCellsDeclare)
{
    Touch("book.xlsx");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const TSheetWrite write{"Daten", {{"Name", "Menge"}, {"Apfel", "20"}}, {}, english, Path("book.xlsx")};
    const char* const main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString prefixed = QStringLiteral("<sheetData sheetId=\"0\"><row r=\"2\"><x:cell xmlns:x=\"%1\" r=\"B2\">"
                                            "<x:v>2</x:v></x:cell><cell r=\"A2\" t=\"str\"><v>Apfel</v></cell></row>"
                                            "</sheetData>").arg(main);
    const std::optional<QByteArray> fresh = LinkCopyRefreshed(LinkPart(prefixed), kLinkRels, write);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(WellFormed(*fresh)) << fresh->constData();
    EXPECT_TRUE(fresh->contains("<x:v>20</x:v>")) << fresh->constData();
    // In another namespace by default, and the default namespace declared on the cell itself.
    const QString other = QStringLiteral("<sheetData sheetId=\"0\"><row r=\"2\"><cell xmlns=\"%1\" r=\"B2\"><v>2</v>"
                                         "</cell></row></sheetData>").arg(main);
    const std::optional<QByteArray> declared = LinkCopyRefreshed(LinkPart(other), kLinkRels, write);
    ASSERT_TRUE(declared);
    EXPECT_TRUE(WellFormed(*declared)) << declared->constData();
    const QString nested = "<sheetData sheetId=\"0\"><row r=\"2\"><cell r=\"B2\"><cell r=\"A2\"><v>1</v></cell>"
                           "<v>2</v></cell></row></sheetData>";
    EXPECT_FALSE(LinkCopyRefreshed(LinkPart(nested), kLinkRels, write));
}
