// Links of a workbook to itself, named every way their writers name a file: beside it, by a path through ".." or a
// symbolic link, absolute, as a file URL, percent-encoded or not, with a name beyond ASCII, in Windows spelling.
#include "grid/io/XlsxDependants.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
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
