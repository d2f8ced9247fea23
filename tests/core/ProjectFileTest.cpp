/*
 * Follows a project's XML files from writer to device image: tables and parameters are written,
 * saved, loaded back, read as values and compiled into two banks. The helpers build whole projects
 * on disk with the same writers and save function that the tests examine, so a compile test also
 * leans on the save and load rules. Tests that compare messages select the built-in language
 * first, because the texts, the open project's folder and its file paths are program-wide state.
 */
#include "core/ProjectFile.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "platform/UserFile.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file yields a marker text instead of an empty array, so a comparison tells a file
// that is not there from one that is empty.
QByteArray Read_All(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& dir, const QString& path, const QByteArray& content)
{
    QString error;
    ASSERT_TRUE(Save_Project_File(dir, path, content, &error)) << error.toStdString();
}

// The order counts twice: TTableWriter writes the attributes in it, and the rows in Write_Project
// list their values by position to match.
const QStringList kObjectColumns = {"Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Swap", "Mnemonic"};

// A project of every kind of content: `long_names` and `mstp` change the layout of the images.
void Write_Project(const TProjectFiles& files, bool mstp, int objects, const QString& ntp)
{
    XmlWriter par(QStringLiteral("Par_Gen"));
    par.TextElement(QStringLiteral("BACnet_Type"), mstp ? QStringLiteral("1") : QStringLiteral("0"));
    par.TextElement(QStringLiteral("BACnet_Desc_Chars_Limit"), mstp ? QStringLiteral("1") : QStringLiteral("0"));
    par.TextElement(QStringLiteral("NTP_Server_URL"), ntp);
    par.TextElement(QStringLiteral("TLS_Server_Key"), mstp ? QStringLiteral("key") : QString());
    Write(files.Dir, files.ParGen, par.Finish(Project_File_Comment));

    TTableWriter table(QStringLiteral("BACnet_to_Modbus"), kObjectColumns);
    // Each section gets its own rows, so 300 objects make 600 rows in the file. With i = 0 the row
    // is a Binary Value at position 0, with i = 1 an Analog Input at position 1.
    for (const QString& section : {QStringLiteral("BACnet_in_Read"), QStringLiteral("BACnet_in_Write")}) {
        table.Start_Section(section);
        for (int i = 0; i < objects; ++i)
            table.Add_Row({i % 2 ? "Analog Input" : "Binary Value", "95", QString::number(i), "0", "2", "N",
                           QStringLiteral("%1 object %2").arg(section).arg(i)});
        table.End_Section();
    }
    Write(files.Dir, files.BACnet_Slave_SetAccess, table.Finish());

    // Without mstp no variables file is written at all, so compiling such a project also covers
    // the case of a table that is missing.
    if (mstp) {
        TTableWriter vars(QStringLiteral("IEC61850_Variables"),
                          {"Enable", "Name", "Type", "Length", "ReadOnly", "Position", "StartBit", "Conversion",
                           "MultiplicationFactor", "Swap", "SwapWord", "Mnemonic"});
        vars.Add_Row({"Y", "LD0/GGIO1.AnIn1.mag.f", "Float", "4", "N", "8", "0", "Int to Float", "0,5", "N", "Y", ""});
        Write(files.Dir, files.IEC61850_Variables, vars.Finish());
    }
}

} // namespace

TEST(ProjectFiles, EveryFileUnderItsOwnNameOrAsTheProgramStateHoldsIt)
{
    const TProjectFiles files = TProjectFiles::In(QStringLiteral("/p/Plant"));
    EXPECT_EQ(files.Dir, QStringLiteral("/p/Plant"));
    EXPECT_EQ(files.ParGen, QStringLiteral("/p/Plant/ParGen.xml"));
    EXPECT_EQ(files.TLS_Known_Cert, QStringLiteral("/p/Plant/TLS_Known_Cert.xml"));
    EXPECT_EQ(files.BACnet_Slave_SetAccess, QStringLiteral("/p/Plant/BACnet_Slave_SetAccess.xml"));
    EXPECT_EQ(files.SNMP_Trap, QStringLiteral("/p/Plant/SNMP_Trap.xml"));

    TempProgramFolder folder;
    Project_Dir = QStringLiteral("/q/Other");
    Set_Project_File_Paths(Project_Dir);
    // Set after Set_Project_File_Paths, which assigns the paths under the project folder and would
    // overwrite it. Current() must return this path as it stands instead of building it from
    // Project_Dir.
    File_ParGen = QStringLiteral("/elsewhere/ParGen.xml");
    const TProjectFiles current = TProjectFiles::Current();
    EXPECT_EQ(current.Dir, QStringLiteral("/q/Other"));
    EXPECT_EQ(current.ParGen, QStringLiteral("/elsewhere/ParGen.xml"));
    EXPECT_EQ(current.IEC61850_Variables, QStringLiteral("/q/Other/IEC61850_Variables.xml"));
    EXPECT_EQ(current.SNMP_Manager, QStringLiteral("/q/Other/SNMP_Manager.xml"));
}

TEST(TableWriter, RowsInTheFixedAttributeOrderSectionsAndTheComment)
{
    // Zeta stands before Alpha, so a writer that sorted the names would fail the comparison below.
    TTableWriter w(QStringLiteral("BACnet_to_Modbus"), {"Zeta", "Alpha", "Mid"});
    w.Start_Section(QStringLiteral("BACnet_in_Read"));
    w.Add_Row({"1", "a<b", "x"});
    w.Add_Row({"2"});   // missing values are written empty
    w.End_Section();
    w.Start_Section(QStringLiteral("BACnet_in_Write"));
    w.End_Section();
    EXPECT_EQ(w.Finish(), QByteArray("<BACnet_to_Modbus><BACnet_in_Read><row Zeta=\"1\" Alpha=\"a&lt;b\" Mid=\"x\"/>"
                                     "<row Zeta=\"2\" Alpha=\"\" Mid=\"\"/></BACnet_in_Read><BACnet_in_Write/>"
                                     "</BACnet_to_Modbus><!--SW_VERSION = 1.001-->"));
}

TEST(LoadProjectFile, OnePassTheProgramsMessagesAndTheRowsAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.xml"));
    Set_Default_Language();
    Xml::TElement root;
    QString error;
    // A missing file is an outcome of its own and leaves the message empty, so a caller can go on
    // with defaults and has nothing to report.
    EXPECT_EQ(Load_Project_File(path, root, &error), TProjectFileLoad::Missing);
    EXPECT_TRUE(error.isEmpty());

    TTableWriter w(QStringLiteral("TLS_Server_Known_Cert"), {"Enable", "Certificate", "Mnemonic"});
    // XML has a reader turn a plain line break inside an attribute into a space. The certificate
    // must come back with its breaks and indent, so writer and loader have to agree on a form that
    // keeps them.
    w.Add_Row({"Y", "-----BEGIN-----\n  x\n-----END-----", ""});
    Write(dir.path(), path, w.Finish());
    ASSERT_EQ(Load_Project_File(path, root, &error), TProjectFileLoad::Loaded);
    ASSERT_EQ(root.Elements.size(), 1u);
    EXPECT_EQ(Xml::Attribute(root.Elements[0], QStringLiteral("Certificate")),
              std::optional<QString>(QStringLiteral("-----BEGIN-----\n  x\n-----END-----")));
    EXPECT_EQ(Xml::Attribute(root.Elements[0], QStringLiteral("Mnemonic")), std::optional<QString>(QString()));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<a><b></a>");
    f.close();
    EXPECT_EQ(Load_Project_File(path, root, &error), TProjectFileLoad::Failed);
    EXPECT_TRUE(error.startsWith("Error! The file " + path + " is not well-formed XML: ")) << error.toStdString();
    // root still held the row of the earlier load; a failed load clears it, so a caller cannot go
    // on with stale rows.
    EXPECT_TRUE(root.Elements.empty());
}

// A project file under a folder the system cannot follow, or itself a link loop, read as no file at all: the
// program went on with its defaults without a word. Only a name that leads nowhere is missing.
TEST(LoadProjectFile, ANameTheSystemCannotFollowIsNoMissingFile)
{
    QTemporaryDir dir;
    const QString loop = dir.filePath(QStringLiteral("loop"));
    // A link that points at itself never resolves: the system gives up with its error for too many
    // levels of symbolic links, whose words are looked for below.
    ASSERT_TRUE(QFile::link(loop, loop));
    Set_Default_Language();
    for (const QString& path : {loop, loop + QStringLiteral("/T.xml")}) {
        SCOPED_TRACE(path.toStdString());
        Xml::TElement root;
        QString error;
        EXPECT_EQ(Load_Project_File(path, root, &error), TProjectFileLoad::Failed);
        EXPECT_TRUE(error.startsWith("Error! The file " + path + " cannot be read: ")) << error.toStdString();
        EXPECT_TRUE(error.contains("symbolic links")) << error.toStdString();
    }
    Xml::TElement root;
    const QString dangling = dir.filePath(QStringLiteral("dangling.xml"));
    // A link to a file that is not there and a file in a folder that is not there both count as
    // missing. The nullptr shows that the message is optional.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("none.xml")), dangling));
    EXPECT_EQ(Load_Project_File(dangling, root, nullptr), TProjectFileLoad::Missing);
    EXPECT_EQ(Load_Project_File(dir.filePath(QStringLiteral("none/T.xml")), root, nullptr), TProjectFileLoad::Missing);
}

TEST(ParGenValues, DefaultsOlderNamesNumbersAndFlags)
{
    Xml::TElement root;
    ASSERT_EQ(Xml::Parse("<Par_Gen><Ethernet_IP1>10</Ethernet_IP1><IEC61850_Server_IP2>20</IEC61850_Server_IP2>"
                         "<Ethernet_IP2>99</Ethernet_IP2><N> -7 </N><Bad>7x</Bad><F>1</F><G>01</G></Par_Gen>",
                         root),
              Xml::LoadResult::Ok);
    const TParGen p(&root);
    // Each of the four parts is looked up alone. Part 1 exists just under the older name and gives
    // 10, part 2 exists under both and gives 20 instead of 99, and parts 3 and 4 take the
    // defaults.
    EXPECT_EQ(p.Address(QStringLiteral("IEC61850_Server_IP"), QStringLiteral("Ethernet_IP"), {1, 2, 3, 4}),
              (TAddress{10, 20, 3, 4}));   // the new name wins over the older one
    // Blanks around a number are ignored, but a text such as 7x is no number as a whole and gives
    // the default, not 7.
    EXPECT_EQ(p.Number(QStringLiteral("N"), 5), -7);
    EXPECT_EQ(p.Number(QStringLiteral("Bad"), 5), 5);
    EXPECT_EQ(p.Number(QStringLiteral("Missing"), 5), 5);
    EXPECT_TRUE(p.Flag(QStringLiteral("F")));
    // A flag is set by the exact text 1; 01 does not set it, though it is the same number.
    EXPECT_FALSE(p.Flag(QStringLiteral("G")));
    EXPECT_EQ(p.Text(QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(TParGen(nullptr).Number(QStringLiteral("N"), 5), 5);
}

TEST(SaveProjectFile, OnlyInsideTheProjectFolder)
{
    Set_Default_Language();
    QTemporaryDir project;
    QTemporaryDir outside;
    const QString link = project.filePath(QStringLiteral("KNX_SetAccess.xml"));
    // By its text the path lies inside the project; only the link's target lies outside, so the
    // check has to follow the link before it decides. The target does not exist yet, so a file
    // found there could come from this save alone.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("stolen.xml")), link));
    QString error;
    EXPECT_FALSE(Save_Project_File(project.path(), link, "<a/>", &error));
    EXPECT_EQ(error, "Error! " + link + " leads outside the folder " + project.path() + ": nothing was written");
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{});
}

// The compiler once kept its state in file-level statics and read its paths from the program-wide state.
TEST(CompileProject, TwoProjectsInOneProcessGiveTheImagesEachGivesAlone)
{
    TempProgramFolder folder;   // the program-wide state stays empty: no open project
    const TProjectFiles a = TProjectFiles::In(folder.makeProject(QStringLiteral("A")));
    const TProjectFiles b = TProjectFiles::In(folder.makeProject(QStringLiteral("B")));
    Write_Project(a, false, 300, QStringLiteral("pool.ntp.org"));
    Write_Project(b, true, 40, QString());

    // B is compiled first, with no other project before it in this test, and serves as the
    // reference. The order B, A, B, A then gives each project a run right after the other.
    TBank_Images b_alone;
    ASSERT_TRUE(Compile_Project(b, b_alone));
    TBank_Images a_after_b;
    ASSERT_TRUE(Compile_Project(a, a_after_b));
    TBank_Images b_after_a;
    ASSERT_TRUE(Compile_Project(b, b_after_a));
    TBank_Images a_again;
    ASSERT_TRUE(Compile_Project(a, a_again));

    // The two projects must give different banks; if they were equal, leftovers of one in the
    // other would pass unnoticed.
    EXPECT_NE(a_after_b.Bank1, b_alone.Bank1);
    EXPECT_NE(a_after_b.Bank2, b_alone.Bank2);
    EXPECT_EQ(b_after_a.Bank1, b_alone.Bank1);
    EXPECT_EQ(b_after_a.Bank2, b_alone.Bank2);
    EXPECT_EQ(a_again.Bank1, a_after_b.Bank1);
    EXPECT_EQ(a_again.Bank2, a_after_b.Bank2);

    // And through the program's entry points on the open project, the same images.
    Project_Dir = a.Dir;
    Set_Project_File_Paths(a.Dir);
    // Save_Bincc writes what Compile_Bincc left behind, so the compile has to run first; the &&
    // keeps that order and skips the save if it fails.
    ASSERT_TRUE(Compile_Bincc() && Save_Bincc());
    EXPECT_EQ(Read_All(a.Dir + "/bin/bank1.bin"), a_again.Bank1);
    EXPECT_EQ(Read_All(a.Dir + "/bin/bank2.bin"), a_again.Bank2);
    ASSERT_TRUE(Save_Bank_Images(b.Dir, b_alone));
    EXPECT_TRUE(Bank_Pair_Whole(b.Dir));
    EXPECT_EQ(Read_All(b.Dir + "/bin/bank2.bin"), b_alone.Bank2);
}

// A limit never refuses what the program itself wrote. A row is one start tag: a certificate of 1.1 MB was
// written and then refused at the next open as a tag past 1 MB. A file past the 16 MB every reader takes is
// refused before it is written, in the program's words, and the file saved before stays whole.
TEST(SaveProjectFile, WhatItWritesOpensAgainAndWhatNoReaderTakesIsNotWritten)
{
    Set_Default_Language();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TLS_Known_Cert.xml"));
    const auto file = [](const QString& certificate) {
        TTableWriter w(QStringLiteral("TLS_Server_Known_Cert"), {"Enable", "Certificate", "Mnemonic"});
        w.Add_Row({"Y", certificate, "m"});
        return w.Finish();
    };
    QString error;
    // Each "<" is written as four characters: the row grows past the old bound from a quarter of it.
    for (const QString& certificate : {QString(1100000, u'x'), QString(300000, u'<'),
                                       QString(Max_User_File_Size / 4 - 100, u'>')}) {
        // At four bytes for an escaped character the second certificate takes 1,200,000 bytes. By
        // the same measure the third comes to the limit less 400 bytes, which leaves room for the
        // element names and the closing comment.
        SCOPED_TRACE(certificate.size());
        ASSERT_TRUE(Save_Project_File(dir.path(), path, file(certificate), &error)) << error.toStdString();
        Xml::TElement root;
        ASSERT_EQ(Load_Project_File(path, root, &error), TProjectFileLoad::Loaded) << error.toStdString();
        ASSERT_EQ(root.Elements.size(), 1u);
        EXPECT_EQ(Xml::Attribute(root.Elements[0], QStringLiteral("Certificate")), std::optional<QString>(certificate));
    }
    const QByteArray kept = Read_All(path);
    // Escaped, a quarter of the limit in "<" fills the limit exactly, and the markup around it
    // goes past. The assertion confirms that before the refusal is tested.
    const QByteArray larger = file(QString(Max_User_File_Size / 4, u'<'));
    ASSERT_GT(larger.size(), Max_User_File_Size);
    for (const bool project : {true, false}) {
        // Cleared so that the message of the first road cannot satisfy the check of the second.
        error.clear();
        EXPECT_FALSE(project ? Save_Project_File(dir.path(), path, larger, &error)
                             : Save_File_Told(path, larger, &error));
        EXPECT_EQ(error, "Error! The file " + path + " cannot be written: it is larger than 16 MB");
        EXPECT_EQ(Read_All(path), kept);
    }
}
