/*
 * Exports the BACnet objects of a temporary project to an EDE file, a semicolon-separated list,
 * and compares the result byte for byte. A test builds an EdeProject, puts ParGen.xml and
 * BACnet_Slave_SetAccess.xml into its folder and exports through exportFile or objectLines; tests
 * of failures call Create_EDE_File directly. The project name and folder are globals that each
 * EdeProject overwrites, so only the project built last can be exported, and a test that wants
 * another name sets it after construction. The last tests check the timestamp, the object type
 * numbers and the ANSI conversion on their own.
 */
#include "core/UComon.h"
#include "descfiles/DescText.h"
#include "descfiles/UBACnet_EDE_File.h"
#include "support/TempProgramFolder.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <gtest/gtest.h>

namespace {

QByteArray Read_All(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An open project "Plant A" in a temporary program folder.
class EdeProject {
public:
    // Create_EDE_File gets only the output path, so these globals are what leads it to this
    // project's files.
    EdeProject()
    {
        FDir = FFolder.makeProject(QStringLiteral("Plant A"));
        Project_Name = QStringLiteral("Plant A");
        Project_Dir = FDir;
        Set_Project_File_Paths(FDir);
    }
    void copyCase(const char* name) const
    {
        for (const char* file : {"ParGen.xml", "BACnet_Slave_SetAccess.xml"})
            write(file, Read_All(QStringLiteral(VX_TEST_DATA "/%1/%2").arg(QLatin1String(name), QLatin1String(file))));
    }
    void write(const char* file, const QByteArray& content) const
    {
        QFile f(FDir + QLatin1Char('/') + QLatin1String(file));
        // ASSERT_TRUE can stand only in a function returning void, and a failure leaves just this
        // function: the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString out() const { return FDir + QStringLiteral("/plant.csv"); }

    // Exports and returns the file with its timestamp replaced by "<TIMESTAMP>".
    QByteArray exportFile(QString* error = nullptr) const
    {
        // The clock may tick during the export, so the time is taken on both sides and either one
        // is accepted: with 09:05:03 before and 09:05:04 after, the file may carry either.
        const QString before = Get_EDE_Timestamp(QDateTime::currentDateTime());
        // EXPECT and not ASSERT, because this function returns a value.
        EXPECT_TRUE(Create_EDE_File(out(), error));
        const QString after = Get_EDE_Timestamp(QDateTime::currentDateTime());
        QByteArray text = Read_All(out());
        const QByteArray stamped = "TIMESTAMP_OF_LAST_CHANGE;" + before.toLatin1() + ";";
        const QByteArray stampedLater = "TIMESTAMP_OF_LAST_CHANGE;" + after.toLatin1() + ";";
        const QByteArray placeholder = "TIMESTAMP_OF_LAST_CHANGE;<TIMESTAMP>;";
        EXPECT_TRUE(text.contains(stamped) || text.contains(stampedLater)) << text.left(200).toStdString();
        // If both times are equal, the first replace has already put in the placeholder and the
        // second finds nothing.
        return text.replace(stamped, placeholder).replace(stampedLater, placeholder);
    }
    QList<QByteArray> objectLines() const
    {
        QList<QByteArray> lines = exportFile().split('\n');
        // Seven header lines and n rows, each ending in LF, split into 7 + n + 1 pieces. For one
        // row that is 9, so mid(7, 1) returns it; with no rows mid(7, 0) is empty. Each line keeps
        // its CR, which expected values must include. Every call exports anew.
        return lines.mid(7, lines.size() - 8);   // after the header, without the empty piece after the last CR LF
    }

private:
    TempProgramFolder FFolder;
    QString FDir;
};

// The seven lines that begin every export, with the placeholder exportFile puts in for the time.
// If their number changes, the 7 and 8 in objectLines must change too.
QByteArray Header(const char* project)
{
    return QByteArray("PROJECT_NAME; Velmor-RZ48122-") + project + ";;;;;;\r\n"
           "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
           "TIMESTAMP_OF_LAST_CHANGE;<TIMESTAMP>;;;;;;\r\n"
           "AUTHOR_OF_LAST_CHANGE;Velmor;;;;;;\r\n"
           "VERSION_OF_LAYOUT;2;;;;;;\r\n"
           "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
           "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";
}

QByteArray Objects(const char* rows)
{
    // The empty write section has to be there: without it the export is refused, as the "no write
    // section" case below shows.
    return QByteArray("<BACnet_to_Modbus><BACnet_in_Read>") + rows + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
}

} // namespace

TEST(BACnetEDEFile, GoldenFiles)
{
    for (const char* name : {"ede_ip_example", "ede_mstp_long_names"}) {
        SCOPED_TRACE(name);
        EdeProject p;
        p.copyCase(name);
        // A missing expected.csv would read as empty text and fail here, since an export has at
        // least its header.
        EXPECT_EQ(p.exportFile(), Read_All(QStringLiteral(VX_TEST_DATA "/%1/expected.csv").arg(QLatin1String(name))));
    }
}

TEST(BACnetEDEFile, EmptySectionsOrNoObjectFileGiveTheHeaderOnly)
{
    {
        EdeProject p;
        p.write("BACnet_Slave_SetAccess.xml", Objects(""));
        EXPECT_EQ(p.exportFile(), Header("Plant A"));
    }
    {
        EdeProject p;
        // Must follow the construction of p, which sets the name. No object file is written in
        // this block, and the export still succeeds.
        Project_Name.clear();
        EXPECT_EQ(p.exportFile(), Header(""));
    }
}

TEST(BACnetEDEFile, DeviceInstanceAndNameLengthFromTheParameterFile)
{
    struct Case {
        const char* pargen;   // nullptr: no parameter file
        const char* line;
    };
    // BACnet_Type 1 takes the instance from BACnet_Ser_DEV_IDE, and the other rows take it from
    // BACnet_DEV_IDE. With type 1 and no serial instance the field stays empty, although the other
    // instance is 7. A BACnet_Desc_Chars_Limit of exactly "1" cuts the 36-character name to 32
    // characters; " 1", "true" or no entry cuts it to 16. The key name in the first field is never
    // cut.
    const Case cases[] = {
        {"<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>7</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>8</BACnet_Ser_DEV_IDE>"
         "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>",
         "8_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_0;8;ABCDEFGHIJKLMNOPQRSTUVWXYZ012345;0;0;ABCDEFGHIJKLMNOPQRSTUVWXYZ012345;62;"},
        {"<Par_Gen><BACnet_Type>x</BACnet_Type><BACnet_DEV_IDE> 7 </BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>8</BACnet_Ser_DEV_IDE>"
         "<BACnet_Desc_Chars_Limit> 1</BACnet_Desc_Chars_Limit></Par_Gen>",
         // The instance the compiler reads as 7 is listed as 7.
         "7_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_0;7;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"},
        {"<Par_Gen><BACnet_DEV_IDE>abc</BACnet_DEV_IDE></Par_Gen>",
         "abc_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_0;abc;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"},
        {"<Par_Gen><BACnet_DEV_IDE>7</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>true</BACnet_Desc_Chars_Limit></Par_Gen>",
         "7_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_0;7;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"},
        {"<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>7</BACnet_DEV_IDE></Par_Gen>",
         "_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_0;;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"},
        {nullptr, "_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_0;;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EdeProject p;
        if (c.pargen)
            p.write("ParGen.xml", c.pargen);
        p.write("BACnet_Slave_SetAccess.xml",
                Objects("<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Mnemonic=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"/>"));
        // objectLines leaves the CR on each line, so it is added here.
        EXPECT_EQ(p.objectLines(), QList<QByteArray>{QByteArray(c.line) + '\r'});
    }
}

TEST(BACnetEDEFile, AProjectWithoutParametersDoesNotTakeTheLastExportsInstance)
{
    {
        EdeProject first;
        first.copyCase("ede_ip_example");
        first.exportFile();
    }
    EdeProject p;
    p.write("BACnet_Slave_SetAccess.xml", Objects("<row Data_Type=\"Binary Out\" Eng_Unit=\"95\" Mnemonic=\"Fan\"/>"));
    EXPECT_EQ(p.objectLines(), QList<QByteArray>{"_Fan_0;;Fan;4;0;Fan;95;\r"});
}

// The object window accepts a unit in hexadecimal: the file lists the number it names.
TEST(BACnetEDEFile, AHexadecimalUnitIsListedInDecimal)
{
    EdeProject p;
    p.write("BACnet_Slave_SetAccess.xml", Objects("<row Data_Type=\"Binary Out\" Eng_Unit=\"$3E\" Mnemonic=\"Fan\"/>"));
    // $3E is 3 * 16 + 14 = 62.
    EXPECT_EQ(p.objectLines(), QList<QByteArray>{"_Fan_0;;Fan;4;0;Fan;62;\r"});
}

// A ";" or a line break in a field split its row: every field, the project name included, has them replaced
// the same way, and each row stays one line of eight fields. A name holding one is refused (below): the file
// lists the names the device serves.
TEST(BACnetEDEFile, SeparatorsAndLineBreaksInAnyFieldAreReplaced)
{
    EdeProject p;
    // Each character is replaced singly: ";" becomes "," and CR and LF become one blank each, so
    // CR LF leaves two blanks in "Plant,A  B".
    Project_Name = QStringLiteral("Plant;A\r\nB");
    p.write("ParGen.xml", "<Par_Gen><BACnet_DEV_IDE>7;x&#10;y</BACnet_DEV_IDE></Par_Gen>");
    // The line break is written as character references because an XML parser turns a raw one in
    // an attribute into a blank before the export could see it.
    p.write("BACnet_Slave_SetAccess.xml",
            Objects("<row Data_Type=\"Binary Out\" Eng_Unit=\"9;5&#13;&#10;\" Mnemonic=\"Fan\"/>"));
    const QByteArray text = p.exportFile();
    EXPECT_TRUE(text.startsWith("PROJECT_NAME; Velmor-RZ48122-Plant,A  B;;;;;;\r\n")) << text.toStdString();
    EXPECT_EQ(p.objectLines(), QList<QByteArray>{"7,x y_Fan_0;7,x y;Fan;4;0;Fan;9,5  ;\r"});
}

TEST(BACnetEDEFile, ExportingTwiceNumbersTheSame)
{
    EdeProject p;
    p.copyCase("ede_mstp_long_names");
    // Both exports run in one process on the same files, so a counter not reset between them would
    // change the second. The placeholder for the time makes the two comparable.
    const QByteArray first = p.exportFile();
    EXPECT_EQ(p.exportFile(), first);
}

TEST(BACnetEDEFile, IncompleteProjectFilesWriteNoFile)
{
    struct Case {
        const char* name;
        const char* file;
        QByteArray xml;
        const char* message;
    };
    // Row numbers in the messages start at 1. In the case of the unknown kind, " binary out" in
    // row 1 is accepted despite its case and leading blank, so the message must name row 2. The
    // bytes E4 B8 AD are the UTF-8 form of U+4E2D. The deeply nested file is well-formed in itself
    // and is refused only for its depth, 100000 against a limit of 256.
    const Case cases[] = {
        {"no write section", "BACnet_Slave_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "BACnet_in_Write"},
        {"no unit", "BACnet_Slave_SetAccess.xml", Objects("<row Data_Type=\"Analog Input\" Mnemonic=\"a\"/>"),
         "BACnet_in_Read row 1: the attribute Eng_Unit"},
        // It was listed as an Analog Input, an object the device does not have.
        {"a kind the program does not know", "BACnet_Slave_SetAccess.xml",
         Objects("<row Data_Type=\" binary out\" Eng_Unit=\"1\" Mnemonic=\"a\"/>"
                 "<row Data_Type=\"Analog Output\" Eng_Unit=\"1\" Mnemonic=\"b\"/>"),
         "BACnet_in_Read row 2: the Data_Type \"Analog Output\" is no BACnet object kind"},
        // Listed as "Fan,1" and "????" while the device served "Fan;1" and other bytes.
        {"a name the EDE file cannot list", "BACnet_Slave_SetAccess.xml",
         Objects("<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Mnemonic=\"Fan\"/>"
                 "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Mnemonic=\"Fan;1\"/>"),
         "BACnet_in_Read row 2: the attribute Mnemonic holds \";\" (U+003B), which the device cannot take (allowed "
         "characters are \" \"..\"~\" except \";\")"},
        {"a name the device cannot hold", "BACnet_Slave_SetAccess.xml",
         Objects("<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Mnemonic=\"\xE4\xB8\xAD\xE6\x96\x87\"/>"),
         "BACnet_in_Read row 1: the attribute Mnemonic holds \"\xE4\xB8\xAD\" (U+4E2D), which the device cannot take"},
        {"objects not well-formed", "BACnet_Slave_SetAccess.xml", "<BACnet_to_Modbus>", "not well-formed"},
        {"parameters not well-formed", "ParGen.xml", "<Par_Gen><BACnet_Type>", "not well-formed"},
        {"parameters nested too deeply", "ParGen.xml",
         "<Par_Gen>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</Par_Gen>",
         "not well-formed XML: elements nested more than 256 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EdeProject p;
        // Only one file is written. For the ParGen.xml cases the object file is absent, which
        // alone is no error, so the failure must come from the parameters.
        p.write(c.file, c.xml);
        QString error;
        EXPECT_FALSE(Create_EDE_File(p.out(), &error));
        // The messages hold UTF-8 characters, which reading them as Latin-1 would garble.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.file))) << error.toStdString();
        // A refused export must leave nothing at the output path, so a caller never finds a
        // partial list there.
        EXPECT_FALSE(QFileInfo::exists(p.out()));
    }
}

TEST(BACnetEDEFile, AFileThatCannotBeWrittenIsReported)
{
    EdeProject p;
    QString error;
    // The path runs through folders that do not exist. The project has no object file, which would
    // otherwise export as a bare header, so the path is the only cause of failure.
    EXPECT_FALSE(Create_EDE_File(p.out() + QStringLiteral("/no/such/folder.csv"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(BACnetEDEFile, Timestamp)
{
    // The 7th of March shows that the day comes before the month and that single digits are padded
    // with zero.
    EXPECT_EQ(Get_EDE_Timestamp(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3))), QStringLiteral("09:05:03 07/03/2026"));
    EXPECT_EQ(Get_EDE_Timestamp(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))), QStringLiteral("23:59:58 31/12/1999"));
}

TEST(BACnetEDEFile, ObjectTypes)
{
    // 0 is the number of ANALOG INPUT and also the answer to unknown text, so the result cannot
    // tell the two apart. The spelling must match exactly: "BINARY OUT" gives 4 but "BINARY
    // OUTPUT" gives 0, while the multi-state kind is spelled with "OUTPUT".
    EXPECT_EQ(Get_EDE_Object_Type(QStringLiteral("ANALOG INPUT")), 0);
    EXPECT_EQ(Get_EDE_Object_Type(QStringLiteral("MULTI STATE VALUE")), 19);
    EXPECT_EQ(Get_EDE_Object_Type(QStringLiteral("POSITIVE INTEGER VALUE")), 48);
    EXPECT_EQ(Get_EDE_Object_Type(QStringLiteral("Analog Value")), 0);   // upper-casing is the caller's
    const std::pair<const char*, int> types[] = {
        {"ANALOG OUT", 1},          {"ANALOG VALUE", 2},        {"BINARY INPUT", 3},         {"BINARY OUT", 4},
        {"BINARY VALUE", 5},        {"MULTI STATE INPUT", 13},  {"MULTI STATE OUTPUT", 14},  {"LIFE SAFETY POINT", 21},
        {"LIFE SAFETY ZONE", 22},   {"ACCUMULATOR", 23},        {"ACCESS DOOR", 30},         {"CHARACTERSTRING VALUE", 40},
        {"DATETIME VALUE", 44},     {"INTEGER VALUE", 45},      {"LARGE ANALOG VALUE", 46},  {"OCTET STRING", 47},
        {"BINARY OUTPUT", 0},       {"", 0},
    };
    for (const auto& [kind, type] : types)
        EXPECT_EQ(Get_EDE_Object_Type(QLatin1String(kind)), type) << kind;
}

TEST(DescText, AnsiCodePage)
{
    // The bytes are those of Windows-1252, where the euro sign is 0x80. U+0081 passes as byte
    // 0x81, but U+0080 becomes "?" because its byte belongs to the euro sign.
    EXPECT_EQ(Ansi_Text(QStringLiteral("a\u00e9\u00ff\u20ac\u2122\u0178")), QByteArray("a\xE9\xFF\x80\x99\x9F"));
    EXPECT_EQ(Ansi_Text(QStringLiteral("\u03a9\u0081\u0080")), QByteArray("?\x81?"));
    // The emoji takes two UTF-16 units but must give a single "?".
    EXPECT_EQ(Ansi_Text(QString::fromUcs4(U"x\U0001F600y")), QByteArray("x?y"));
    // An empty entry still yields its own CR LF.
    EXPECT_EQ(Ansi_Lines({QStringLiteral("a"), QString()}), QByteArray("a\r\n\r\n"));
}
