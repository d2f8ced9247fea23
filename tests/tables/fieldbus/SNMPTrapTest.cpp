// The SNMP agent object tables: the read and write rules, unique descriptions, the enabled-row index in
// column 0 after check-box clicks, and the file the MIB writer reads.
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "descfiles/USNMP_MIB.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/fieldbus/SNMPTrapTable.h"
#include "tables/fieldbus/USNMP_Trap_Access.h"
#include "tables/ip/TableWindowFixture.h"
#include "widgets/button/SbButton.h"

#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Read cells of columns 1 to 14.
struct ReadObject {
    // The defaults form a row that passes the rules, as the first case of the rules test shows. A
    // test changes one or two fields, so the message it gets can be traced to that change.
    QString community = "Tarvek", type = "Int", onTimer = "N", time = "", bit = "0", bits = "16", desc = "tempIn1",
            ip = "192.168.1.125", enable = "Y";
    // The order is the grid's column order: Enable comes first as column 1, Description is column
    // 11 and the address column 12. The literal cells are ones these tests don't vary. A cell
    // inserted here shifts the ones behind it into other columns.
    QStringList Cells() const
    {
        return {enable, community, type, "N", "N", onTimer, time, "0", bit, bits, desc, ip, "None", "m"};
    }
};
// Write cells of columns 1 to 9.
struct WriteObject {
    // As with the read defaults, these pass as they stand. The type is String here, and for a
    // String the bit must stay 0, so a case that tries another bit gets a String error unless it
    // also changes the type.
    QString type = "String", bit = "0", bits = "16", desc = "out1", conversion = "None", enable = "Y";
    QStringList Cells() const { return {enable, "Moltrin", type, "4", bit, bits, desc, conversion, "m"}; }
};

// Row has to be named by the caller, while F is deduced from the lambda. Each call starts from a
// fresh default row, so changes don't carry over between cases.
template <typename Row, typename F>
QStringList With(F change)
{
    Row r;
    change(r);
    return r.Cells();
}

// Builds the message as the editor does: the common opening text, the row number counted from 1,
// then the text of the rule that failed.
QString Error(int row, int text)
{
    return Lang(4060) + QString::number(row) + Lang(text);
}

} // namespace

TEST(SNMPTrapRules, ReadThenWriteObjectsAreCheckedInTurn)
{
    using R = ReadObject;
    using W = WriteObject;
    struct Case {
        QStringList read, write;
        QString message;
    };
    const QStringList read = R().Cells(), write = W().Cells();
    // Some cases come in pairs that mark a limit. Time "0" passes while OnTimer is "N" and fails
    // once it is "y", which also shows that a lower-case letter counts as on. A String of 17 bits
    // fails, while an Int may have 64 bits but not 65. A disabled row passes even with a broken
    // community and no address. In the write cases the read row is valid, because a read error
    // would be reported first.
    const Case cases[] = {
        {read, write, ""},
        {With<R>([](R& r) { r.community = "Tar vek"; }), write, Error(1, 4076)},
        {With<R>([](R& r) { r.community = "Tarvek "; }), write, Error(1, 4076)},
        {With<R>([](R& r) { r.type = " "; }), write, Error(1, 4061)},
        {With<R>([](R& r) { r.time = "0"; }), write, ""},
        {With<R>([](R& r) { r.onTimer = "y"; r.time = "0"; }), write, Error(1, 4062)},
        {With<R>([](R& r) { r.onTimer = "Y"; r.time = "1000000000"; }), write, ""},
        {With<R>([](R& r) { r.bit = ""; }), write, Error(1, 4064)},
        {With<R>([](R& r) { r.type = "String"; r.bit = "3"; }), write, Error(1, 4065)},
        {With<R>([](R& r) { r.type = "String"; r.bits = "17"; }), write, Error(1, 4067)},
        {With<R>([](R& r) { r.bits = "65"; }), write, Error(1, 4066)},
        {With<R>([](R& r) { r.bits = "64"; r.bit = "7"; }), write, ""},
        {With<R>([](R& r) { r.desc = "2temp"; }), write, Error(1, 4077)},
        {With<R>([](R& r) { r.desc = "Temp"; }), write, Error(1, 4077)},
        {With<R>([](R& r) { r.desc = ""; }), write, ""},
        {With<R>([](R& r) { r.ip = "192.168.1"; }), write, Error(1, 4068)},
        {With<R>([](R& r) { r.enable = "N"; r.community = "a b"; r.ip = ""; }), write, ""},
        {read, With<W>([](W& w) { w.type = ""; }), Error(1, 4069)},
        {read, With<W>([](W& w) { w.bit = "1"; }), Error(1, 4072)},
        {read, With<W>([](W& w) { w.type = "int"; w.bit = "1"; w.bits = "0"; }), Error(1, 4073)},
        {read, With<W>([](W& w) { w.bits = "0"; }), Error(1, 4074)},
        {read, With<W>([](W& w) { w.desc = "o-1"; }), Error(1, 4079)},
        {read, With<W>([](W& w) { w.conversion = " "; }), Error(1, 4086)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.read.join('|') + " / " + c.write.join('|')).toStdString());
        // The outer list holds one entry per table, read then write, and each table gets a single
        // row here. That is why the expected errors name row 1. An empty string means that both
        // tables passed.
        EXPECT_EQ(Check_Table_Editor(SNMPTrap_Editor(), {{c.read}, {c.write}}), c.message);
    }
}

TEST(SNMPTrapRules, TheDescriptionsOfEnabledObjectsMustAllDiffer)
{
    using R = ReadObject;
    using W = WriteObject;
    const QStringList value1 = With<R>([](R& r) { r.desc = "value1"; });
    // An empty description passes the rules of a single row, so what these rows test is the
    // comparison between rows.
    const QStringList empty = With<R>([](R& r) { r.desc = ""; });
    const QStringList value1Out = With<W>([](W& w) { w.desc = "value1"; });
    const QStringList value1Off = With<W>([](W& w) { w.desc = "value1"; w.enable = "N"; });
    struct Case {
        TTableRows read, write;
        QString message;
    };
    // The comparison runs over both tables together: value1 read and value1 written clash. Two
    // empty descriptions in one table clash too, as in the second case, but a disabled row is left
    // out. The message carries no row number, since the fault belongs to no single row.
    const Case cases[] = {
        {{value1}, {value1Out}, Lang(4080)},
        {{empty, value1, empty}, {}, Lang(4080)},
        {{value1}, {value1Off}, ""},
        {{value1}, {With<W>([](W& w) { w.desc = "Value1"; })}, Error(1, 4079)},   // a rule fails first
        {{value1, empty}, {value1Out}, Lang(4080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(Check_Table_Editor(SNMPTrap_Editor(), {c.read, c.write}), c.message);
    }
}

// A description that is one of the module's own names, or another description in other letters' case, was
// accepted: the MIB then defined one descriptor twice, and no MIB compiler reads it.
TEST(SNMPTrapRules, ADescriptionTheMIBAlreadyNamesOrDifferingOnlyInCaseIsRefused)
{
    using R = ReadObject;
    using W = WriteObject;
    const QStringList write = W().Cells();
    struct Case {
        TTableRows read, write;
        QString message;
    };
    const auto readDesc = [](const char* d) { return With<R>([d](R& r) { r.desc = d; }); };
    const auto writeDesc = [](const char* d) { return With<W>([d](W& w) { w.desc = d; }); };
    // The reserved names are compared whole and without regard to case: "countin" and "countIn"
    // are refused, "counting" passes. Numbered names are refused within a range, so
    // "bufferoutblk8" fails and "bufferinblk9" passes, as does "trapval" without a number. The
    // read table answers with text 4087 and the write table with 4088. The pair value1 and vaLue1
    // passes the row rules and is caught by the comparison between rows.
    const Case cases[] = {
        {{readDesc("countin")}, {write}, Error(1, 4087)},
        {{readDesc("data")}, {write}, Error(1, 4087)},
        {{readDesc("bufferinval1")}, {write}, Error(1, 4087)},
        {{readDesc("countIn")}, {write}, Error(1, 4087)},
        {{readDesc("enterprises")}, {write}, Error(1, 4087)},
        {{readDesc("tempin"), readDesc("bufferoutblk8")}, {write}, Error(2, 4087)},
        {{readDesc("tempin")}, {writeDesc("trapval1")}, Error(1, 4088)},
        {{readDesc("tempin")}, {writeDesc("trapval256")}, Error(1, 4088)},
        {{readDesc("value1")}, {writeDesc("vaLue1")}, Lang(4080)},
        {{readDesc("trapval"), readDesc("bufferinblk9"), readDesc("counting")}, {writeDesc("dataout")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(Check_Table_Editor(SNMPTrap_Editor(), {c.read, c.write}), c.message);
    }
}

namespace {

// TableProject is a base and the window a member, so the project is set up before the window is
// constructed and outlives it.
struct SNMPTrapWindow : ::testing::Test, TableProject {
    TFSNMP_Trap_Access window;

    // Reads column 0 of the first rows; row 0 is the header and is skipped. An empty string in the
    // result stands for a row without a number.
    static QStringList Numbers(TVxColumnGrid& grid, int rows)
    {
        QStringList numbers;
        for (int r = 1; r <= rows; ++r)
            numbers << grid.Cells(0, r);
        return numbers;
    }
    static void Click_Enable(TVxColumnGrid& grid, int ARow) { Click_Cell(grid, 1, ARow); }
};

} // namespace

TEST_F(SNMPTrapWindow, ColumnZeroNumbersTheEnabledRowsAfterEachCheckBoxClick)
{
    // VX_TEST_DATA has to expand to a string literal, because it is joined to the next literal at
    // compile time.
    const char* dir = VX_TEST_DATA "/snmp_trap_enabled_index/";
    Put("SNMP_Trap.xml", File_Bytes(QString(dir) + "SNMP_Trap.xml"));
    const TModalResult result = Show_While(window, [&] {
        TVxColumnGrid& read = *window.VCG_SNMP_Read;
        EXPECT_EQ(read.RowCount(), 257);
        // Row 2 is disabled in the file, so it stays blank and row 3 gets number 2: the count runs
        // over enabled rows, not over row positions.
        EXPECT_EQ(Numbers(read, 4), (QStringList{"1", "", "2", "3"}));
        EXPECT_EQ(Numbers(*window.VCG_SNMP_Write, 2), (QStringList{"1", "2"}));
        Click_Enable(read, 1);
        EXPECT_EQ(read.Cells(1, 1), "N");
        EXPECT_EQ(Numbers(read, 4), (QStringList{"", "", "1", "2"}));
        Click_Enable(read, 2);
        EXPECT_EQ(Numbers(read, 4), (QStringList{"", "1", "2", "3"}));
        // Inserting a row leaves the numbers until the next click.
        read.SetRow(2);
        QTest::mouseClick(window.Btn_InsRow, Qt::LeftButton);
        // The numbers stay at their row positions while the cells below the insertion move down.
        // The click that follows counts the inserted row as well, giving 1 to 5.
        EXPECT_EQ(Numbers(read, 5), (QStringList{"", "1", "2", "3", "4"}));
        Click_Enable(read, 1);
        EXPECT_EQ(Numbers(read, 5), (QStringList{"1", "2", "3", "4", "5"}));

        // The write grid lies on the second page, which has to be in front before its cells can be
        // clicked.
        window.PageControl1->setCurrentIndex(1);
        TVxColumnGrid& write = *window.VCG_SNMP_Write;
        Click_Enable(write, 1);
        EXPECT_EQ(Numbers(write, 2), (QStringList{"", "1"}));
        EXPECT_EQ(Numbers(read, 2), (QStringList{"1", "2"}));   // the other table is left alone
        // The inserted row, empty, would end the read table and drop the rows after it: OK names it, and the
        // user deletes the rows after it.
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{"[" + Lang(window.Editor().Grids[0].Tab_Text).simplified() + "] " + Table_Gap_Message(2)});
        // The refused OK also leads the user to the gap: the read page comes to the front and the
        // empty row 2 is selected.
        EXPECT_EQ(window.PageControl1->currentIndex(), 0);
        EXPECT_EQ(read.Row(), 2);
        boxes.answerAll(mrYes);
        // Row 3 is deleted twice, because after the first deletion the next row has moved up into
        // its place.
        for (int i = 0; i < 2; ++i) {
            read.SetRow(3);
            QTest::mouseClick(window.Btn_DelRow, Qt::LeftButton);
        }
        // Empties the record, so that the message of the assertion below shows just the boxes of
        // the last OK.
        boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    });
    // The rest reads the file saved by this OK, so the test stops here if the window did not
    // accept.
    ASSERT_EQ(result, mrOk) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(File_Bytes(File_SNMP_Trap), File_Bytes(QString(dir) + "expected.xml"));

    // The MIB writer numbers the objects as column 0 did.
    const QString mib = folder.path() + "/agent.mib";
    QString error;
    ASSERT_TRUE(Create_MIB_File(mib, &error)) << error.toStdString();
    EXPECT_EQ(*SL_MIB_Read_Desc, (QStringList{"tempIn1"}));
    // The first write row was switched off by the click above, so out2 from row 2 is the one left
    // and gets number 1, as column 0 showed.
    EXPECT_EQ(*SL_MIB_Write_Desc, (QStringList{"out2"}));
    const QByteArray text = File_Bytes(mib);
    EXPECT_TRUE(text.contains("\r\ntempIn1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                              "DESCRIPTION \"tempIn1\" ::= { bufferinval 1 }\r\n"));
    EXPECT_TRUE(text.contains("\r\nout2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                              "DESCRIPTION \"out2\" ::= { bufferoutval 1 }\r\n"));
    // The trap's descriptor is built from its number, while its DESCRIPTION repeats the name of
    // the read object. END must follow directly, so no second trap is defined.
    EXPECT_TRUE(text.contains("\r\ntrapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                              "DESCRIPTION \"tempIn1\" ::= { trapsval 1 }\r\nEND\r\n"));
}

TEST_F(SNMPTrapWindow, AMissingSectionStopsTheLoadWithItsMessage)
{
    // The file has a read section and no write section. The read row is still loaded, and the
    // cells it doesn't give are filled with defaults such as "N" and "None"; the one box reports
    // the section that is absent.
    Put("SNMP_Trap.xml", R"(<SNMP_Trap><SNMP_Trap_Read><row Community_Name="c"/></SNMP_Trap_Read></SNMP_Trap>)");
    Show_While(window, [&] {
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(window.VCG_SNMP_Read->Cells(2, 1), "c");
        EXPECT_EQ(window.VCG_SNMP_Read->Cells(4, 1), "N");
        EXPECT_EQ(window.VCG_SNMP_Read->Cells(13, 1), "None");
    });
}
