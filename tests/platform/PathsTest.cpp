#include "platform/Paths.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(JoinPath, Cases)
{
    const struct {
        const char* dir;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/p/Demo", "ParGen.xml", "/p/Demo/ParGen.xml"},
        {"/p/Demo/", "ParGen.xml", "/p/Demo/ParGen.xml"},
        {"C:\\Prog\\PROJECTS\\Demo", "bin\\bank1.bin", "C:/Prog/PROJECTS/Demo/bin/bank1.bin"},
        {"", "ParGen.xml", "/ParGen.xml"},  // no project: the root folder
        {"rel", "x", "rel/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(JoinPath(QString::fromLatin1(c.dir), QString::fromLatin1(c.name)), QString::fromLatin1(c.joined));
    }
    EXPECT_EQ(PosixPath(QStringLiteral("a\\b/c\\")), QStringLiteral("a/b/c/"));
}

// A link to a file not written yet (a project file or a device image the user keeps elsewhere in the folder) was
// refused as leading outside it: its canonical path is empty. It is judged by where it leads, as the save that
// writes through it.
TEST(ResolvesInside, LinksAreFollowedToWhereTheyLeadThereOrNot)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("P"), outside = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(project + "/bin") && QDir().mkpath(outside + "/deep"));
    const struct {
        const char* name;
        QString target;   // empty: no link
        bool inside;
    } cases[] = {
        {"ParGen.xml", project + "/kept/ParGen.xml", true},            // dangling, inside
        {"bin/bank1.bin", "../bank1.real", true},                       // dangling, relative
        {"bin/bank2.bin", project + "/bin/chain", true},                // dangling, to another dangling link
        {"bin/chain", project + "/bin/bank2.real", true},
        {"Known.xml", outside + "/Known.xml", false},                   // dangling, outside
        {"loop1", project + "/loop2", false},                           // a loop leads nowhere
        {"loop2", project + "/loop1", false},
        {"new/deep/file.xml", QString(), true},
        {"up", outside + "/deep", false},                               // a folder elsewhere
        {"Escape.xml", "up/../Out.xml", false},                         // ".." after a link leaves from where it leads
    };
    for (const auto& c : cases) {
        if (!c.target.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.target, project + "/" + c.name)) << c.name;
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resolves_Inside(project, project + "/" + c.name), c.inside);
    }
    // The project folder reached through a link of its own (a PROJECTS folder kept elsewhere), from either side.
    const QString via = dir.filePath("via");
    ASSERT_TRUE(QFile::link(project, via));
    for (const char* name : {"ParGen.xml", "bin/bank1.bin", "bin/bank2.bin", "new/deep/file.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Resolves_Inside(via, via + "/" + name));
        EXPECT_TRUE(Resolves_Inside(project, via + "/" + name));
        EXPECT_TRUE(Resolves_Inside(via, project + "/" + name));
    }
    EXPECT_FALSE(Resolves_Inside(via, via + "/Known.xml"));
    EXPECT_FALSE(Resolves_Inside(via, via + "/Escape.xml"));
}
