// The three table files as their windows read and write them: golden round trips, rows that do not fit,
// files that cannot be read, and the checks OK makes, as tables of (row, value, message).
#include "core/ULanguage.h"
#include "support/TempProgramFolder.h"
#include "tables/ip/BACnetSlaveFile.h"
#include "tables/ip/IEC61850VariablesFile.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "tables/ip/UTLS_Server_Known_Cert.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Data(const char* relative)
{
    // VX_TEST_DATA has to be a string literal, as it is joined to "/" at compile time.
    return QStringLiteral(VX_TEST_DATA "/") + QLatin1String(relative);
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    // An EXPECT, because a fatal ASSERT returns without a value and cannot stand in a function
    // that has a result. A file that does not open is reported by its path and the test goes on.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QStringList IecRow(const QString& enable, const QString& type, const QString& length, const QString& position,
                   const QString& startBit, const QString& conversion, const QString& factor)
{
    // The cell at index 1 is the name, which ends the table when blank, so the fixed "Var" keeps
    // each row in the check.
    return {enable, "Var", type, length, "N", position, startBit, conversion, factor, "N", "N", ""};
}

QStringList BacRow(const QString& type, const QString& unit, const QString& position, const QString& bit,
                   const QString& length)
{
    return {type, unit, position, bit, length, "N", "obj"};
}

} // namespace

TEST(TableFiles, GoldenRoundTripsKeepTheAttributeOrderAndDefaultMissingValues)
{
    TempProgramFolder folder;
    const std::vector<TTableLoad> iec =
        Load_Table_Editor(IEC61850_Editor(), Data("iec61850_missing_attributes/IEC61850_Variables.xml"));
    ASSERT_EQ(iec.size(), 1u);
    EXPECT_FALSE(iec[0].Partial());
    EXPECT_EQ(Table_Editor_XML(IEC61850_Editor(), {iec[0].Rows}),
              Bytes(Data("iec61850_missing_attributes/expected.xml")));

    const std::vector<TTableLoad> bac = Load_Table_Editor(
        BACnet_Slave_Editor(), Data("bacnet_slave_missing_swap_and_section/BACnet_Slave_SetAccess.xml"));
    ASSERT_EQ(bac.size(), 2u);
    EXPECT_FALSE(bac[0].Partial() || bac[1].Partial());
    // A section the file does not have loads as an empty table, not as a damaged one, and the load
    // still returns an entry for it.
    EXPECT_TRUE(bac[1].Rows.empty());
    EXPECT_EQ(Table_Editor_XML(BACnet_Slave_Editor(), {bac[0].Rows, bac[1].Rows}),
              Bytes(Data("bacnet_slave_missing_swap_and_section/expected.xml")));
}

TEST(TableFiles, RowsBeyondTheTableAreCountedAndAFileThatCannotBeReadIsReported)
{
    TempProgramFolder folder;
    QByteArray xml = "<IEC61850_Variables>";
    // Ten rows more than the 50 the table takes. Rows are kept from the front, so the last one
    // kept is V49, and V50 to V59 are counted in Left_Out.
    for (int i = 0; i < 60; ++i)
        xml += "<row Name=\"V" + QByteArray::number(i) + "\"/>";
    xml += "</IEC61850_Variables>";
    const TTableLoad iec = Load_Table_Editor(IEC61850_Editor(), folder.writeFile("a.xml", xml)).front();
    EXPECT_EQ(iec.Rows.size(), 50u);
    EXPECT_EQ(iec.Rows.back()[1], "V49");
    EXPECT_EQ(iec.Left_Out, 10);

    // The file breaks off inside an attribute value. The load gives an error and no rows, not even
    // the one it had begun, and Partial() tells this from a table that is merely empty.
    const QString broken = folder.writeFile("b.xml", "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog");
    const std::vector<TTableLoad> bac = Load_Table_Editor(BACnet_Slave_Editor(), broken, {1000, 1000});
    EXPECT_TRUE(bac[0].Partial());
    EXPECT_FALSE(bac[0].Error.isEmpty());
    EXPECT_TRUE(bac[0].Rows.empty());

    // A file that does not exist is not an error: it loads as an empty table, unlike the broken
    // one above.
    const std::vector<TTableLoad> missing = Load_Table_Editor(Known_Cert_Editor(), folder.path() + "/none.xml");
    EXPECT_FALSE(missing[0].Partial());
    EXPECT_TRUE(missing[0].Rows.empty());
}

TEST(TableFiles, IEC61850ChecksStopAtTheFirstErrorOfAnEnabledRow)
{
    TempProgramFolder folder;
    struct Case {
        TTableRows rows;
        QString message;
    };
    const QString ok = QString();
    // A Length of 4 passes and 5 does not, and text that is no number gets the same message as a
    // number out of range. Position 1437 passes and 1438 does not, and that message ends with the
    // limit. The bit row passes with "$4" for 4 and "0x10" for 16. Conversion may not be blank,
    // while the factor takes "none" in any case and with spaces around it, or a number with a
    // comma or a point. The last case has a good first row, so the error carries row 2.
    const Case cases[] = {
        {{IecRow("Y", "Int", "5", "0", "", "None", "None")}, Lang(929) + "1" + Lang(941)},
        {{IecRow("Y", "Int", "x", "0", "", "None", "None")}, Lang(929) + "1" + Lang(941)},
        {{IecRow("Y", "Int", "4", "1437", "", "None", "None")}, ok},
        {{IecRow("Y", "Int", "4", "1438", "", "None", "None")}, Lang(929) + "1" + Lang(930) + "1437"},
        {{IecRow("Y", "Digital (Bit)", "1", "0", " ", "None", "None")}, Lang(929) + "1" + Lang(938)},
        // Numbers as the compiler reads them: hexadecimal passes, a bit it would read as none does not.
        {{IecRow("Y", "Digital (Bit)", "$4", "0x10", "x7", "None", "None")}, ok},
        {{IecRow("Y", "Digital (Bit)", "1", "0", "b", "None", "None")}, Lang(929) + "1" + Lang(938)},
        {{IecRow("Y", "Digital (Bit)", "1", "0", "8", "None", "None")}, Lang(929) + "1" + Lang(938)},
        {{IecRow("Y", "Int", "1", "0", "", "None", "None")}, ok},
        {{IecRow("Y", "Int", "1", "0", "", "  ", "None")}, Lang(929) + "1" + Lang(939)},
        {{IecRow("Y", "Int", "1", "0", "", "None", " none ")}, ok},
        {{IecRow("Y", "Int", "1", "0", "", "None", "0,5"), IecRow("Y", "Int", "1", "0", "", "None", "0.5")}, ok},
        {{IecRow("Y", "Int", "1", "0", "", "None", "x")}, Lang(929) + "1" + Lang(940)},
        {{IecRow("N", "Int", "0", "0", "", "", "x")}, ok},   // disabled rows pass unchecked
        {{IecRow("Y", "Int", "1", "0", "", "None", "None"), IecRow("Y", "Int", "9", "0", "", "None", "None")},
         Lang(929) + "2" + Lang(941)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(Check_IEC61850_Variables(c.rows), c.message);
    }
    // A blank name ends the table: nothing after it is checked.
    TTableRows ended = {IecRow("Y", "Int", "1", "0", "", "None", "None"), IecRow("Y", "Int", "9", "0", "", "", "")};
    // Row 2 now has a blank name. Its Length of 9 and that of row 3 would each give message 941,
    // so the empty result shows that the check stops before row 2.
    ended[1][1] = "  ";
    ended.push_back(IecRow("Y", "Int", "9", "0", "", "", ""));
    EXPECT_EQ(Check_IEC61850_Variables(ended), QString());
}

TEST(TableFiles, BACnetChecksEachTableThenTheTotal)
{
    TempProgramFolder folder;
    struct Case {
        TTableRows read, write;
        QString message;
    };
    const QString ok = QString();
    // The row number follows this prefix and counts within its own table: a write row after one
    // read row is still row 1.
    const QString e = Lang(2332);
    // The last byte is 1439: a Large Analog Value of 8 bytes may start at 1432 (1432 + 7 = 1439)
    // but not at 1433. A binary object needs a Bit instead, so its Length may be blank or text
    // such as "BV_X". The two tables differ: an Integer Value of length 40 passes when read and
    // fails when written. Where both tables have rows and an error is expected, the read row is
    // valid, so the check goes on to the write row.
    const Case cases[] = {
        {{BacRow("Large Analog Value", "0", "1432", "", "8")}, {}, ok},
        {{BacRow("Large Analog Value", "0", "1433", "", "8")}, {}, e + "1" + Lang(2346)},
        {{BacRow("Binary Input", "0", "1439", "0", "")}, {}, ok},
        {{BacRow("Binary Input", "0", "1439", "", "")}, {}, e + "1" + Lang(2345)},
        {{BacRow("Integer Value", "0", "0", "", "40")}, {}, ok},
        {{}, {BacRow("Integer Value", "0", "0", "", "40")}, e + "1" + Lang(2353)},
        {{}, {BacRow("Multi State Output", "0", "0", "", "5")}, e + "1" + Lang(2354)},
        {{BacRow("Analog Input", "abc", "0", "", "2")}, {}, e + "1" + Lang(2333)},
        {{}, {BacRow("Analog Out", "65536", "0", "", "2")}, e + "1" + Lang(2347)},
        {{BacRow("Analog Input", "0", "1440", "", "2")}, {}, e + "1" + Lang(2334) + "1439"},
        {{BacRow("Access Door", "0", "0", "", "2")}, {}, e + "1" + Lang(2343)},
        {{BacRow("Analog Input", "0", "0", "", "2")}, {BacRow("Binary Out", "0", "0", "", "")}, e + "1" + Lang(2357)},
        // Numbers as the compiler reads them: hexadecimal passes; a binary object's bit is what it keeps.
        {{BacRow("Analog Input", "$3E", "0x14", "", "$4")}, {BacRow("Binary Value", "0", "0", "$7", "BV_X")}, ok},
        {{BacRow("Binary Input", "0", "0", "x", "1")}, {}, e + "1" + Lang(2345)},
        {{}, {BacRow("Binary Value", "0", "0", "8", "1")}, e + "1" + Lang(2357)},
        // A type from a file in other letters is binary to the compiler too: its Length is not read.
        {{BacRow("BINARY INPUT", "0", "0", "3", "")}, {BacRow("binary value", "0", "1", "9", "")}, e + "1" + Lang(2357)},
        // A type without a rule still needs a length that the object entry's byte holds; an empty string is one.
        {{BacRow("Octet String", "0", "0", "", "x")}, {}, e + "1!! [BACnet in Read] Length must be between 0 and 255"},
        {{}, {BacRow("CharacterString Value", "0", "0", "", "256")},
         e + "1!! [BACnet in Write] Length must be between 0 and 255"},
        {{BacRow("Octet String", "0", "1439", "", "0")}, {BacRow("Octet String", "0", "0", "", "0")}, ok},
        {{}, {BacRow("Octet String", "0", "0", "", "-1")}, e + "1!! [BACnet in Write] Length must be between 0 and 255"},
        {{BacRow("Integer Value", "0", "0", "", "255")}, {BacRow("Octet String", "0", "1000", "", "0x1")}, ok},
        // A type is found as the compiler finds its kind: its rule holds in any case, and one it knows no
        // kind for would be left out of the image.
        {{BacRow("analog input", "0", "0", "", "8")}, {}, e + "1" + Lang(2335)},
        {{}, {BacRow("ACCESS DOOR", "0", "0", "", "2")}, e + "1" + Lang(2356)},
        {{BacRow(" Analog Input ", "0", "0", "", "2")}, {}, ok},
        {{BacRow(" Analog Input", "0", "0", "", "5")}, {}, e + "1" + Lang(2335)},
        {{}, {BacRow("Analog", "0", "0", "", "2")}, e + "1!! [BACnet in Write] Data Type must be one of the list"},
        {{BacRow("DateTime Value", "0", "0", "", "8")}, {}, ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // With false the check leaves out the total, which is tried on its own below.
        EXPECT_EQ(Check_BACnet_Slave(c.read, c.write, false), c.message);
    }
    // 600 read rows and 401 write rows make 1001, one over the limit of 1000; with 400 they make
    // exactly 1000 and pass. The rows all share position 0, so overlapping objects are no error.
    const TTableRows read(600, BacRow("Analog Value", "95", "0", "", "4"));
    const TTableRows write401(401, BacRow("Analog Value", "95", "0", "", "4"));
    EXPECT_EQ(Check_BACnet_Slave(read, write401, true), Lang(2359) + "1000");
    EXPECT_EQ(Check_BACnet_Slave(read, TTableRows(400, write401[0]), true), ok);
    // The same 1001 rows pass when the last argument is false, so a caller that needs the limit
    // has to ask for it.
    EXPECT_EQ(Check_BACnet_Slave(read, write401, false), ok);
}

TEST(TableFiles, ChoosingAWriteTypeGivesItsLength)
{
    EXPECT_EQ(BACnet_Write_Default_Length("Large Analog Value"), "8");
    // This default fits the write rule tried above, where a Multi State Output of length 5 is
    // refused.
    EXPECT_EQ(BACnet_Write_Default_Length("Multi State Output"), "4");
    EXPECT_EQ(BACnet_Write_Default_Length("CharacterString Value"), "1");
    // A type without a default gives an empty string. QString() equals any empty string, so the
    // test does not tell a null result from an empty one.
    EXPECT_EQ(BACnet_Write_Default_Length("Analog Input"), QString());
}
