// Every refusal of the file and compile roads in the words of the chosen language: a language file that marks
// every text of the table (its letters turned full-width) leaves no plain letter in any message but the names
// the message quotes.
#include "SaveBinccFixture.h"
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "platform/Process.h"
#include "platform/XmlDoc.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Moves the letters by one fixed distance: A (0x41) becomes 0xFF21 and a (0x61) becomes 0xFF41.
// Digits and signs stay as they are, so a placeholder such as %1 keeps working in a marked text.
QString Marked(const QString& text)
{
    QString marked = text;
    for (QChar& c : marked)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            c = QChar(c.unicode() - u'A' + 0xFF21);
    return marked;
}

// A language file marking every text the program has, loaded for the test's life.
class MarkedLanguage {
public:
    MarkedLanguage()
    {
        QByteArray file("\xEF\xBB\xBF");
        for (int n = 0; n < 4100; ++n)
            if (const QString text = Default_Language_Text(n); !text.trimmed().isEmpty())
                file += "STR" + QByteArray::number(n) + " = " + Marked(text).toUtf8() + "\n";
        const QString path = FDir.filePath(QStringLiteral("Marked.lng"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(file);
        f.close();
        // The reset has to come before the load; after it, the marks would be gone again, as in
        // the destructor.
        Set_Default_Language();
        Loaded = Load_Language_File(path);
    }
    // The texts are program-wide state: left in place, the marks would change the messages that
    // later tests in this process see.
    ~MarkedLanguage() { Set_Default_Language(); }
    // ASSERT_TRUE cannot be used in a constructor, so the result is kept here for the test to
    // check.
    bool Loaded = false;

private:
    QTemporaryDir FDir;
};

// The message without the names it quotes; what is left must hold no plain letter.
QString Unmarked(QString message, const QStringList& names)
{
    // Messages show paths with the platform's separators, so the names are converted the same way
    // to be found. Left in, their letters would count as untranslated text.
    for (const QString& name : names)
        message.remove(QDir::toNativeSeparators(name));
    // Drops all but the plain letters: a fully marked message comes out empty, while an unmarked
    // word such as "Error" remains and shows in the failure.
    return message.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
}

// The load's result can be dropped: a file that is merely missing gives an empty message, which
// the loop at the end rejects.
QString ReadRefusal(const QString& path)
{
    Xml::TElement root;
    QString error;
    Load_Project_File(path, root, &error);
    return error;
}

} // namespace

TEST(RefusalLanguage, FileAndCompileRefusalsAreWhollyInTheChosenLanguage)
{
    SaveBinccProject p;   // its program folder starts the program's state with the built-in texts
    // Comes after p, whose program folder sets the built-in texts and would undo the marks.
    MarkedLanguage language;
    ASSERT_TRUE(language.Loaded);
    QTemporaryDir dir;
    // QFile closes when the lambda returns, so the content is on disk before the path is used.
    const auto file = [&](const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    struct Road {
        const char* what;
        QString message;
        QStringList names;
    };
    std::vector<Road> roads;
    const auto read = [&](const char* what, const QString& path, QStringList names = {}) {
        names.prepend(path);
        roads.push_back({what, ReadRefusal(path), names});
    };

    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    // A plain open of a FIFO for reading waits for a writer, and none comes here. A reader that
    // did not look at the file's kind would hang instead of refusing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    read("a FIFO", fifo);
    read("a folder", dir.path());
    const QString huge = file("huge.xml", "<root>");
    // Resizing gives 16,777,217 bytes, one past the limit, without writing them out here.
    ASSERT_TRUE(QFile::resize(huge, 16 * 1024 * 1024 + 1));
    read("a file past 16 MB", huge);
    const QString loop = dir.filePath(QStringLiteral("loop.xml"));
    ASSERT_TRUE(QFile::link(loop, loop));
    read("a link loop", loop);
    read("tags out of place", file("mismatch.xml", "<a><b></a>"));
    read("an early end", file("early.xml", "<a><b>"));
    read("no root", file("empty.xml", "<?xml version=\"1.0\"?>"));
    read("nesting too deep", file("deep.xml", QByteArray("<a>").repeated(300)));
    read("too many attributes", file("attributes.xml", "<a" + QByteArray(" b=\"1\"").repeated(2000) + "/>"));
    read("a document type", file("doctype.xml", "<!DOCTYPE a [<!ENTITY b \"c\">]><a/>"));
    read("bytes that are no UTF-8", file("bytes.xml", "<a>\xff\xfe\xfd</a>"));
    // The message quotes the encoding as well as the path, so both are listed as names.
    read("an unknown encoding", file("encoding.xml", "<?xml version=\"1.0\" encoding=\"no-such-page\"?><a/>"),
         {QStringLiteral("no-such-page")});

    QString error;
    Save_File_Told(dir.filePath(QStringLiteral("big.xml")), QByteArray(16 * 1024 * 1024 + 1, 'x'), &error);
    roads.push_back({"a save past 16 MB", error, {dir.filePath(QStringLiteral("big.xml"))}});
    Save_File_Told(dir.path(), "<a/>", &error);
    roads.push_back({"a save over a folder", error, {dir.path()}});
    Save_File_Told(loop, "<a/>", &error);
    roads.push_back({"a save through a link loop", error, {loop}});
    const QString outside = dir.filePath(QStringLiteral("outside.xml"));
    Save_Project_File(dir.filePath(QStringLiteral("project")), outside, "<a/>", &error);
    roads.push_back({"a save outside the project", error, {outside, dir.filePath(QStringLiteral("project"))}});

    p.writeParGen({{"TLS_Server_Key", QString(600000, QLatin1Char('k'))}});
    Compile_Bincc(&error);
    roads.push_back({"parameters past the device's memory", error, {}});
    // The compile just before was refused, so there are no images to save.
    Save_Bincc(&error);
    roads.push_back({"no images compiled", error, {}});
    p.writeRaw(QStringLiteral("IEC61850_Variables.xml"), "<root><row Enable=\"Y\" Name=\"a\"></root>");
    Compile_Bincc(&error);
    roads.push_back({"a broken table file", error, {p.dir() + QStringLiteral("/IEC61850_Variables.xml")}});
    const QString missing = dir.filePath(QStringLiteral("Ethernet_Update"));
    roads.push_back({"an update program that is not there", Run_Program(missing, 1000).Error, {}});

    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        // An empty message would pass the letter check below, so it is ruled out first.
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(Unmarked(r.message, r.names), QString()) << r.message.toStdString();
    }
}
