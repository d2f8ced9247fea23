/*
 * Compiles BACnet object tables and parameters into the two bank images and compares them with
 * values worked out by hand. A test writes a project's files through SaveBinccProject, builds, and
 * then reads bank 2 for the entries and names and bank 1 for the counts and addresses that belong
 * to them. Bank 2 holds the server name, the object table, the name pool and, at a fixed offset,
 * the IEC 61850 section. Input that must be refused takes the same road, with the message checked
 * in place of the images.
 */
#include "SaveBinccFixture.h"
#include "core/ProjectFile.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "support/QStringPrinter.h"
#include <QDir>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// The 1024 bytes before the table hold the server name.
constexpr int Table = 1024;            // file offset of the object table
constexpr int Section = 0x10C00;       // file offset of the IEC 61850 section

QByteArray Entry(const QByteArray& b, int index)
{
    // An entry is 16 bytes: position at 0, unit at 4, length at 6, direction at 7, name address at
    // 8, row number at 12 and bit at 14. Entry 3 thus starts at 1024 + 48 = 1072.
    return b.mid(Table + 16 * index, 16);
}

// The parameters stand in another order than the fields of BACnetRow, so that a test can leave off
// the values it does not need: Row("Analog Value", "AV1", "100", "62") has position 100, unit 62,
// bit 0 and length 2.
BACnetRow Row(const char* type, const char* mnemonic, const char* position = "0", const char* unit = "95",
              const char* bit = "0", const char* length = "2")
{
    return {QString::fromUtf8(type), QString::fromUtf8(unit), QString::fromUtf8(position), QString::fromUtf8(bit),
            QString::fromUtf8(length), QString::fromUtf8(mnemonic)};
}

std::vector<BACnetRow> Rows(int count, const char* mnemonic)
{
    return std::vector<BACnetRow>(static_cast<std::size_t>(count), Row("Analog Value", mnemonic));
}

} // namespace

TEST(SaveBinccBACnet, EntriesAreGroupedByKindWithReadRowsFirst)
{
    SaveBinccProject p;
    // Read rows count as 1 and 2, and write rows go on with 3 and 4. The kinds stand out of table
    // order, so both analog values have to move behind the input and the output.
    p.writeBACnet({Row("Analog Value", "AV1", "100", "62", "0", "4"), Row("Analog Input", "AI1", "200", "98", "", "2")},
                  {Row("Analog Out", "AO1", "300", "95", "0", "4"), Row("Analog Value", "AV2", "70000", "65537", "7", "258")});
    ASSERT_TRUE(p.build());
    const QByteArray b = p.bank2();
    ASSERT_EQ(b.size(), Section + 55);
    // position, unit, length, direction, name address, row, bit, 0
    EXPECT_EQ(Entry(b, 0), Hex("C8 00 00 00  62 00  02  00  F1 83 0A 00  02 00  00 00"));   // AI1, read row 2
    EXPECT_EQ(Entry(b, 1), Hex("2C 01 00 00  5F 00  04  01  F5 83 0A 00  03 00  00 00"));   // AO1, write row 3
    EXPECT_EQ(Entry(b, 2), Hex("64 00 00 00  3E 00  04  00  F9 83 0A 00  01 00  00 00"));   // AV1, read row 1
    // Values wider than their field keep the low part: unit 65537 becomes 1 in 16 bits and length
    // 258 becomes 2 in 8 bits, while position 70000 = 0x11170 fits its 32 bits.
    EXPECT_EQ(Entry(b, 3), Hex("70 11 01 00  01 00  02  01  FD 83 0A 00  04 00  07 00"));   // AV2, write row 4
    EXPECT_EQ(Entry(b, 4), QByteArray(16, '\0'));
    // The pool follows the 2047 entries; offset 0 is the empty name.
    const int pool = Table + 2047 * 16;
    // A zero ends each name. AI1 lies at offset 1 and AO1 at 5, which gives the addresses 0xA83F1
    // and 0xA83F5 above: the pool's file offset 0x83F0 plus 0xA0000.
    EXPECT_EQ(b.mid(pool, 18), QByteArray("\0AI1\0AO1\0AV1\0AV2\0\0", 18));

    const QByteArray b1 = p.bank1();
    // The entries carry no kind, so these counts alone tell where one group in the table ends and
    // the next begins.
    EXPECT_EQ(U32(b1, 312), 1u);   // analog input
    EXPECT_EQ(U32(b1, 316), 1u);   // analog out
    EXPECT_EQ(U32(b1, 320), 2u);   // analog value
    EXPECT_EQ(U32(b1, 324), 0u);
}

// A kind is found whatever its letters' case and the blanks around it, as the object window and the EDE file
// find it.
TEST(SaveBinccBACnet, KindsMatchWhateverTheirCaseAndBlanks)
{
    SaveBinccProject p;
    // The write row is row 5, after four read rows. Sorted by kind, the row numbers in the entries
    // run 1, 2, 5, 4, 3.
    p.writeBACnet({Row(" Binary Input ", "BI1"), Row("binary input", "BI"), Row("Octet String", "OS"), Row("Accumulator", "AC")},
                  {Row("multi state output", "MO", "5", "95", "x", "1")});
    ASSERT_TRUE(p.build());
    const QByteArray b = p.bank2();
    // Table order: binary input, multi state output, accumulator, octet string.
    EXPECT_EQ(U16(Entry(b, 0), 12), 1u);
    EXPECT_EQ(U16(Entry(b, 1), 12), 2u);
    EXPECT_EQ(U16(Entry(b, 2), 12), 5u);
    EXPECT_EQ(U8(Entry(b, 2), 14), 0u);               // Bit "x" reads as 0
    EXPECT_EQ(U16(Entry(b, 3), 12), 4u);
    EXPECT_EQ(U16(Entry(b, 4), 12), 3u);
    EXPECT_EQ(Entry(b, 5), QByteArray(16, '\0'));
    const QByteArray b1 = p.bank1();
    EXPECT_EQ(U32(b1, 324), 2u);
    EXPECT_EQ(U32(b1, 360), 1u);
    EXPECT_EQ(U32(b1, 380), 1u);
    EXPECT_EQ(U32(b1, 1792), 1u);
}

// Upper-cased as Unicode has it: a dotless i reads as "I" and a long s as "S", which comparing case-blind
// would miss.
TEST(SaveBinccBACnet, KindsAreUpperCasedBeyondASCII)
{
    SaveBinccProject p;
    p.writeBACnet({Row("Analog \u0131nput", "AI"), Row("life \u017Fafety zone", "LZ"), Row("ANALOG INPUT", "AI2")}, {});
    ASSERT_TRUE(p.build());
    const QByteArray b1 = p.bank1();
    EXPECT_EQ(U32(b1, 312), 2u);   // analog input
    EXPECT_EQ(U32(b1, 372), 1u);   // life safety zone
    EXPECT_EQ(Entry(p.bank2(), 3), QByteArray(16, '\0'));
}

// Kind k has k + 1 rows, written in the reverse of the table's order: a count at a wrong offset or a kind
// out of its place shows.
TEST(SaveBinccBACnet, EveryKindIsCountedAtItsOffsetAndGroupedInTableOrder)
{
    struct Kind {
        const char* type;   // as the window writes it
        int offset;
    };
    // The list is in table order, which is not the order of the offsets: Analog Value is counted
    // at 320 but stands behind Multi State Value at 364.
    const Kind kinds[] = {
        {"Analog Input", 312},        {"Analog Out", 316},           {"Binary Input", 324},
        {"Binary Out", 328},          {"Large Analog Value", 336},   {"DateTime Value", 340},
        {"Positive Integer Value", 344}, {"CharacterString Value", 348}, {"Integer Value", 352},
        {"Multi State Input", 356},   {"Multi State Output", 360},   {"Multi State Value", 364},
        {"Analog Value", 320},        {"Binary Value", 332},         {"Life Safety Point", 368},
        {"Life Safety Zone", 372},    {"Access Door", 376},          {"Accumulator", 380},
        {"Octet String", 1792},
    };
    constexpr int n = static_cast<int>(std::size(kinds));
    std::vector<BACnetRow> read;
    std::vector<int> firstRow(n);
    // Runs from the last kind to the first: kind 18 takes rows 1 to 19, kind 17 rows 20 to 37, and
    // kind 0 the single row 190.
    for (int k = n - 1; k >= 0; --k) {
        firstRow[k] = static_cast<int>(read.size()) + 1;
        for (int i = 0; i <= k; ++i)
            read.push_back(Row(kinds[k].type, ""));
    }
    SaveBinccProject p;
    p.writeBACnet(read, {});
    ASSERT_TRUE(p.build());
    const QByteArray b = p.bank2();
    const QByteArray b1 = p.bank1();
    int entry = 0;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(kinds[k].type);
        EXPECT_EQ(U32(b1, kinds[k].offset), static_cast<std::uint32_t>(k + 1));
        // Looks at the first entry of each group. Kind 0 starts at entry 0, kind 1 at 1 and kind 2
        // at 3, as entry grows by k + 1 after each kind.
        EXPECT_EQ(U16(Entry(b, entry), 12), static_cast<std::uint32_t>(firstRow[k]));
        entry += k + 1;
    }
    EXPECT_EQ(Entry(b, entry), QByteArray(16, '\0'));
}

TEST(SaveBinccBACnet, NamesAreCutToTheNameModeAndTheEmptyNameIsThePoolStart)
{
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const QString thirtyThree = QStringLiteral("0123456789abcdefghijklmnopqrstuvw");
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames ? "32-character names" : "16-character names");
        SaveBinccProject p;
        p.writeParGen({{"BACnet_Desc_Chars_Limit", longNames ? "1" : "0"}});
        p.writeBACnet({Row("Analog Input", ""), Row("Analog Input", twenty.toUtf8()), Row("Analog Input", thirtyThree.toUtf8()),
                       Row("Analog Input", "Z")},
                      {});
        ASSERT_TRUE(p.build());
        const QByteArray b = p.bank2();
        ASSERT_EQ(b.size(), Section + 55);
        // Longer names leave room for fewer entries. The pool starts at 1024 + 2047 * 16 = 33776 =
        // 0x83F0 or at 1024 + 1023 * 16 = 17392 = 0x43F0, and 0xA0000 more gives the addresses
        // below.
        const int capacity = longNames ? 1023 : 2047;
        const int poolAt = Table + capacity * 16;
        const std::uint32_t poolAddress = longNames ? 0xA43F0 : 0xA83F0;
        // The 20 characters lose 4 in the short mode and none in the long one; the 33 characters
        // lose 17 or 1.
        const QByteArray n1 = (longNames ? twenty : twenty.left(16)).toLatin1();
        const QByteArray n2 = thirtyThree.left(longNames ? 32 : 16).toLatin1();
        EXPECT_EQ(U32(Entry(b, 0), 8), poolAddress);
        EXPECT_EQ(U32(Entry(b, 1), 8), poolAddress + 1);
        EXPECT_EQ(U32(Entry(b, 2), 8), poolAddress + 2 + n1.size());
        // From the pool's start the three names lie at 1, 18 and 35 in the short mode and at 1, 22
        // and 55 in the long one. The empty name uses the zero at offset 0.
        EXPECT_EQ(U32(Entry(b, 3), 8), poolAddress + 3 + n1.size() + n2.size());
        EXPECT_EQ(b.mid(poolAt, 0x8800), (QByteArray(1, '\0') + n1 + '\0' + n2 + '\0' + "Z" + '\0').leftJustified(0x8800, '\0'));
        // Table, pool and padding always end where the IEC 61850 section starts.
        EXPECT_EQ(poolAt + 0x8800 + (longNames ? 16400 : 16), Section);
    }
}

TEST(SaveBinccBACnet, NTPServerNameBlock)
{
    struct Case {
        int length;
        int stored;
        std::uint32_t address;
    };
    // The block's last byte stays zero to end the name, so at most 1023 of its 1024 bytes hold
    // characters; longer names are cut without a refusal. An empty name gives address 0, not the
    // address of an empty block.
    for (const Case c : {Case{0, 0, 0}, Case{4, 4, 0xA0000}, Case{1023, 1023, 0xA0000}, Case{1024, 1023, 0xA0000},
                         Case{1500, 1023, 0xA0000}}) {
        SCOPED_TRACE(c.length);
        SaveBinccProject p;
        QString name;
        for (int i = 0; i < c.length; ++i)
            name += QChar(u'a' + i % 26);
        p.writeParGen({{"NTP_Server_URL", name}});
        ASSERT_TRUE(p.build());
        const QByteArray b = p.bank2();
        EXPECT_EQ(b.left(1024), name.left(c.stored).toLatin1().leftJustified(1024, '\0'));
        EXPECT_EQ(U32(p.bank1(), 60), c.address);
    }
}

TEST(SaveBinccBACnet, NothingOfOneProjectCarriesIntoTheNext)
{
    {
        SaveBinccProject a;
        a.writeParGen({{"NTP_Server_URL", "ntp.a"}, {"BACnet_Desc_Chars_Limit", "1"}});
        a.writeBACnet({Row("Analog Input", "A")}, {});
        ASSERT_TRUE(a.build());
    }
    SaveBinccProject b;
    ASSERT_TRUE(b.build());
    // Both sides share the tail, so this compares just the part before the IEC 61850 section,
    // which must be zero throughout.
    EXPECT_EQ(b.bank2(), QByteArray(Section, '\0') + b.bank2().mid(Section));
    EXPECT_EQ(U32(b.bank1(), 60), 0u);
    EXPECT_EQ(U32(b.bank1(), 312), 0u);
}

TEST(SaveBinccBACnet, MoreObjectsThanTheNameModeAllowsAreRefused)
{
    struct Case {
        bool longNames;
        int read;
        int write;
        bool fits;
    };
    // The limit counts read and write rows together: 1500 + 500 = 2000 passes and one more does
    // not. It lies below the table's room of 2047 or 1023 entries.
    for (const Case c : {Case{false, 1500, 500, true}, Case{false, 1500, 501, false}, Case{true, 600, 400, true},
                         Case{true, 600, 401, false}, Case{true, 2000, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.read) + " + " + std::to_string(c.write) + (c.longNames ? " long" : " short"));
        SaveBinccProject p;
        p.writeParGen({{"BACnet_Desc_Chars_Limit", c.longNames ? "1" : "0"}});
        // Names of 36 characters are cut in both modes, so each takes its full 17 or 33 bytes. The
        // largest accepted projects then need 2000 * 17 = 34000 or 1000 * 33 = 33000 of the pool's
        // 34816 bytes, besides the leading zero.
        p.writeBACnet(Rows(c.read, "0123456789abcdefghijklmnopqrstuvwxyz"), Rows(c.write, "0123456789abcdefghijklmnopqrstuvwxyz"));
        QString error;
        EXPECT_EQ(Compile_Bincc(&error), c.fits);
        if (!c.fits) {
            EXPECT_EQ(error, Lang(2359) + (c.longNames ? "1000" : "2000"));
            // A refused compile leaves nothing to save, so the save fails too and no file appears.
            EXPECT_FALSE(Save_Bincc());
            EXPECT_TRUE(QDir(p.bin()).isEmpty());
            continue;
        }
        ASSERT_TRUE(Save_Bincc());
        const QByteArray b = p.bank2();
        const int count = c.read + c.write;
        const int nameLength = c.longNames ? 32 : 16;
        const std::uint32_t pool = c.longNames ? 0xA43F0 : 0xA83F0;
        // The last of 2000 short names starts at 1 + 1999 * 17 = 33984 from the pool, the last of
        // 1000 long ones at 1 + 999 * 33 = 32968.
        EXPECT_EQ(U32(Entry(b, count - 1), 8), pool + 1 + static_cast<std::uint32_t>((count - 1) * (nameLength + 1)));
        EXPECT_EQ(U16(Entry(b, count - 1), 12), static_cast<std::uint32_t>(count));
        EXPECT_EQ(U32(p.bank1(), 320), static_cast<std::uint32_t>(count));
        EXPECT_EQ(b.size(), Section + 55);
    }
}

TEST(SaveBinccBACnet, IncompleteObjectFilesStopTheCompile)
{
    struct Case {
        const char* name;
        QByteArray xml;
        const char* message;   // a part of the expected message
        bool ending = false;   // the message ends with it
    };
    // Messages count rows from 1 within their section, unlike the running number in the entries. A
    // Mnemonic that is absent is refused, although an empty one is accepted. In the case of the
    // unknown kind the first row has blanks around its type and passes, so the message has to name
    // row 2.
    const Case cases[] = {
        {"empty root", "<BACnet_to_Modbus/>", "BACnet_in_Read"},
        {"no write section", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "BACnet_in_Write"},
        {"position not a number",
         "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>"
         "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" Position=\"abc\" Bit=\"0\" Length=\"2\" Mnemonic=\"\"/>"
         "</BACnet_in_Write></BACnet_to_Modbus>",
         "BACnet_in_Write row 1: the attribute Position is missing or not a number. Correct it in the window "
         "\"BACnet Set Access\", table \"BACnet in Write\", row 1.", true},
        {"no mnemonic",
         "<BACnet_to_Modbus><BACnet_in_Read>"
         "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" Mnemonic=\"a\"/>"
         "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\"/>"
         "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
         "BACnet_in_Read row 2: the attribute Mnemonic is missing. Correct it in the window \"BACnet Set Access\", "
         "table \"BACnet in Read\", row 2.", true},
        // Compiled without it, the object was missing from the device while the compile said it succeeded.
        {"a kind the program does not know",
         "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>"
         "<row Data_Type=\" Analog Out \" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" Mnemonic=\"\"/>"
         "<row Data_Type=\"Analog Output\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" Mnemonic=\"\"/>"
         "</BACnet_in_Write></BACnet_to_Modbus>",
         "BACnet_in_Write row 2: the Data_Type \"Analog Output\" is no BACnet object kind. Correct it in the window "
         "\"BACnet Set Access\", table \"BACnet in Write\", row 2.", true},
        {"not well-formed", "<BACnet_to_Modbus><BACnet_in_Read>", "not well-formed"},
        {"nested too deeply",
         "<BACnet_to_Modbus><BACnet_in_Read>" + QByteArray("<row>").repeated(100000) +
             QByteArray("</row>").repeated(100000) + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
         "not well-formed XML: elements nested more than 256 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBinccProject p;
        p.writeRaw(QStringLiteral("BACnet_Slave_SetAccess.xml"), c.xml);
        QString error;
        EXPECT_FALSE(p.build(&error));
        const QLatin1String message(c.message);
        // Where ending is set, nothing may follow the hint on where to correct the row; elsewhere
        // a part of the message is enough.
        EXPECT_TRUE(c.ending ? error.endsWith(message) : error.contains(message)) << error.toStdString();
        EXPECT_TRUE(QDir(p.bin()).isEmpty());
    }
}

TEST(SaveBinccBACnet, TwoEmptySectionsGiveAnEmptyTable)
{
    SaveBinccProject p;
    p.writeBACnet({}, {});
    ASSERT_TRUE(p.build());
    // Both sections without rows make a valid file, unlike the empty root above, and the server
    // name, table and pool stay zero.
    EXPECT_EQ(p.bank2().left(Section), QByteArray(Section, '\0'));
}

namespace {

QByteArray ObjectRow(const char* type, const char* mnemonic)
{
    return QByteArray("<row Data_Type=\"") + type + "\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" Mnemonic=\"" +
           mnemonic + "\"/>";
}

// Well-formed as XML but refused as an object, so it shows whether the XML or the row is judged
// first.
const QByteArray kNoMnemonic = "<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\"/>";

} // namespace

// The file is judged whole before its sections, the sections before the count of rows, the count before any row.
TEST(SaveBinccBACnet, AFileIsJudgedWholeThenItsSectionsThenItsRowCountThenItsRows)
{
    const QString path = QStringLiteral("BACnet_Slave_SetAccess.xml");
    const QByteArray open = "<BACnet_to_Modbus><BACnet_in_Read>";
    const QByteArray close = "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
    struct Case {
        const char* name;
        QByteArray xml;
        std::function<QString(const QString& file)> message;   // null: the message of the file as XML
    };
    // Each case holds the bad row and a second reason for refusal, so the message shows which
    // check came first. The last file has 2001 rows, one past the limit for short names.
    const Case cases[] = {
        {"a bad row in a file cut short", open + kNoMnemonic + ObjectRow("Analog Input", "a"), nullptr},
        {"a bad row before a mismatched end tag", open + kNoMnemonic + "</BACnet_in_Write></BACnet_to_Modbus>", nullptr},
        {"a bad row before a duplicated attribute", open + kNoMnemonic + "<row Bit=\"1\" Bit=\"2\"/>" + close, nullptr},
        {"a bad row in a file without its write section",
         "<BACnet_to_Modbus><BACnet_in_Read>" + kNoMnemonic + "</BACnet_in_Read></BACnet_to_Modbus>",
         [](const QString& file) { return Missing_Element_Message(file, QStringLiteral("BACnet_in_Write")); }},
        {"a bad first row of too many", open + kNoMnemonic + ObjectRow("Analog Input", "a").repeated(2000) + close,
         [](const QString&) { return Lang(2359) + "2000"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveBinccProject p;
        p.writeRaw(path, c.xml);
        const QString file = p.dir() + "/" + path;
        QString expected;
        if (c.message) {
            expected = c.message(file);
        } else {
            Xml::TElement root;
            QString reason;
            // The parser is asked for its reason on the same bytes, so the test does not fix the
            // wording. It checks that this reason, and not the bad row, reaches the user.
            ASSERT_EQ(Xml::Parse(c.xml, root, &reason), Xml::LoadResult::Malformed);
            expected = QStringLiteral("Error! The file %1 is not well-formed XML: %2").arg(QDir::toNativeSeparators(file), reason);
        }
        QString error;
        EXPECT_FALSE(p.build(&error));
        EXPECT_EQ(error, expected);
    }
}

// Rows are every child of the first element of a section's name, whatever its name, its attributes' order
// or what it holds; row numbers run over the read section first wherever it stands.
TEST(SaveBinccBACnet, SectionsAreFoundByNameWhereverTheyStandAndTheFirstOfANameCounts)
{
    SaveBinccProject p;
    // The write section stands first, yet its row is numbered 2. The attributes of W are in
    // reverse order, and the read row is called entry and holds a nested row that is not counted.
    // The second read section has a row without a mnemonic, which would stop the compile if it
    // were read.
    p.writeRaw(QStringLiteral("BACnet_Slave_SetAccess.xml"),
               "<BACnet_to_Modbus>"
               "<BACnet_in_Write><row Mnemonic=\"W\" Length=\"4\" Bit=\"3\" Position=\"7\" Eng_Unit=\"62\" Data_Type=\"Analog Out\"/>"
               "</BACnet_in_Write>"
               "<BACnet_in_Read><entry Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" "
               "Mnemonic=\"R\"><row Data_Type=\"Analog Input\"/></entry></BACnet_in_Read>"
               "<BACnet_in_Read>" +
                   kNoMnemonic + "</BACnet_in_Read></BACnet_to_Modbus>");
    ASSERT_TRUE(p.build());
    const QByteArray b = p.bank2();
    EXPECT_EQ(Entry(b, 0), Hex("01 00 00 00  01 00  02  00  F1 83 0A 00  01 00  00 00"));   // R, read row 1
    EXPECT_EQ(Entry(b, 1), Hex("07 00 00 00  3E 00  04  01  F3 83 0A 00  02 00  03 00"));   // W, write row 2
    EXPECT_EQ(Entry(b, 2), QByteArray(16, '\0'));
    EXPECT_EQ(U32(p.bank1(), 312), 1u);
    EXPECT_EQ(U32(p.bank1(), 316), 1u);
}

// The compiler reads a cell's number as the object window does: hexadecimal with "$", "x" or "0x"; the length
// of a binary object, which nothing uses, is 0 when it is no number, while any other object's must be one.
TEST(SaveBinccBACnet, NumbersAreReadAsTheWindowReadsThemAndABinaryLengthThatIsNoNumberIsZero)
{
    struct Case {
        const char* type;
        const char* unit;
        const char* position;
        const char* bit;
        const char* length;
        const char* entry;   // null: the row stops the compile on its Length
    };
    // $3E and 62 are the same unit, and 0x14 and X14 the same position, so the first two rows give
    // equal entries. For binary kinds the lengths x, 1.0 and BV_X become 0, while $1 is a number
    // and stays 1. The same 1.0 stops an analog input.
    const Case cases[] = {
        {"Analog Input", "$3E", "0x14", "", "$4", "14 00 00 00  3E 00  04  00  F1 83 0A 00  01 00  00 00"},
        {"Analog Input", " 62", "X14", "", "0X4", "14 00 00 00  3E 00  04  00  F1 83 0A 00  01 00  00 00"},
        {"Binary Value", "95", "1", "$7", "x", "01 00 00 00  5F 00  00  00  F1 83 0A 00  01 00  07 00"},
        {"Binary Input", "95", "1", "3", "1.0", "01 00 00 00  5F 00  00  00  F1 83 0A 00  01 00  03 00"},
        {"binary input", "95", "1", "3", "$1", "01 00 00 00  5F 00  01  00  F1 83 0A 00  01 00  03 00"},
        {"Binary Value", "95", "1", "3", "BV_X", "01 00 00 00  5F 00  00  00  F1 83 0A 00  01 00  03 00"},
        {"Analog Input", "95", "1", "", "1.0", nullptr},
        {"Octet String", "95", "1", "", "x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " length " + c.length);
        SaveBinccProject p;
        p.writeBACnet({Row(c.type, "N", c.position, c.unit, c.bit, c.length)}, {});
        QString error;
        EXPECT_EQ(p.build(&error), c.entry != nullptr) << error.toStdString();
        if (c.entry)
            EXPECT_EQ(Entry(p.bank2(), 0), Hex(c.entry));
        else
            EXPECT_TRUE(error.contains("BACnet_in_Read row 1: the attribute Length is missing or not a number"))
                << error.toStdString();
    }
}

// Each was written as the low byte of its characters: "Stra\xDF" and "-\x87\\r\xF0" in the image, a control
// character and a carriage return inside an object name, while the EDE file listed other names.
TEST(SaveBinccBACnet, ATextTheDeviceCannotHoldIsNamedAndNoImageWritten)
{
    // The first row is acceptable, so the message must find the right row as well as the right
    // section.
    const auto object = [](const char* mnemonic) {
        return QByteArray("<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>"
                          "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" Mnemonic=\"ok\"/>"
                          "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" Position=\"1\" Bit=\"0\" Length=\"2\" Mnemonic=\"") +
               mnemonic + "\"/></BACnet_in_Write></BACnet_to_Modbus>";
    };
    const QString allowed = QStringLiteral("(allowed characters are \" \"..\"~\"");
    struct Case {
        const char* file;
        QByteArray xml;
        QString place, named, except;
    };
    // The message names the first character that does not fit: of the three in the first text it
    // is U+00DF. A character above U+FFFF is named whole, not as two UTF-16 halves, and the tab
    // appears by its code. In the variables file row 2 holds the same letter but has Enable N and
    // passes, so row 3 is named.
    const Case cases[] = {
        {"BACnet_Slave_SetAccess.xml", object("Stra\xC3\x9F" "e 5 \xE2\x80\x93 \xE2\x82\xAC"), "BACnet_in_Write row 2: the attribute Mnemonic",
         "\"\u00DF\" (U+00DF)", " except \";\""},
        {"BACnet_Slave_SetAccess.xml", object("\xE4\xB8\xAD\xE6\x96\x87"), "BACnet_in_Write row 2: the attribute Mnemonic",
         "\"\u4E2D\" (U+4E2D)", " except \";\""},
        // The device holds it, but the EDE file's separator would split the name there.
        {"BACnet_Slave_SetAccess.xml", object("a;b"), "BACnet_in_Write row 2: the attribute Mnemonic", "\";\" (U+003B)",
         " except \";\""},
        {"BACnet_Slave_SetAccess.xml", object("tab&#9;"), "BACnet_in_Write row 2: the attribute Mnemonic", "U+0009",
         " except \";\""},
        {"IEC61850_Variables.xml",
         "<IEC61850_Variables><row Enable=\"Y\" Name=\"a\"/><row Enable=\"N\" Name=\"\xCE\xA9\"/>"
         "<row Enable=\"Y\" Name=\"\xCE\xA9-Sensor\"/></IEC61850_Variables>",
         "IEC61850_Variables row 3: the attribute Name", "\"\u03A9\" (U+03A9)", ""},
        {"ParGen.xml", "<Par_Gen><NTP_Server_URL>zeit.m\xC3\xBCller.de</NTP_Server_URL></Par_Gen>",
         "the element NTP_Server_URL", "\"\u00FC\" (U+00FC)", ""},
        {"ParGen.xml", "<Par_Gen><IEC61850_Server_Password>\xF0\x9F\x98\x80</IEC61850_Server_Password></Par_Gen>",
         "the element IEC61850_Server_Password", "\"\U0001F600\" (U+1F600)", ""},
        {"ParGen.xml", "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_Ser_NAME_STA>Ger\xC3\xA4t</BACnet_Ser_NAME_STA></Par_Gen>",
         "the element BACnet_Ser_NAME_STA", "\"\u00E4\" (U+00E4)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place.toStdString());
        SaveBinccProject p;
        p.writeRaw(QLatin1String(c.file), c.xml);
        QString error;
        EXPECT_FALSE(p.build(&error));
        const QString path = QDir::toNativeSeparators(p.dir() + QLatin1Char('/') + QLatin1String(c.file));
        // The texts go in with a single call, so a percent sign in one of them is not taken for a
        // further placeholder.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error! The file %1, %2 holds %3, which the device cannot take %4%5)")
                                         .arg(path, c.place, c.named, allowed, c.except)))
            << error.toStdString();
        EXPECT_TRUE(QDir(p.bin()).isEmpty());
    }
    // The device name of the BACnet type not in use is not compiled.
    SaveBinccProject p;
    p.writeRaw(QStringLiteral("ParGen.xml"), "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_Ser_NAME_STA>\xC3\xA4</BACnet_Ser_NAME_STA></Par_Gen>");
    // With BACnet_Type 1 the same element stopped the compile above, so a name is judged only when
    // the chosen type uses it.
    EXPECT_TRUE(p.build());
}
