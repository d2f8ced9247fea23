// Number spellings a user may type into the cells the device image holds: OK refuses a spelling with the
// window's message, or the compiled image holds the very value the window accepted, never 0 or another number.
#include "core/ProjectFile.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "core/USaveBinccIEC61850.h"
#include "descfiles/UBACnet_EDE_File.h"
#include "grid/core/VxColumnGrid.h"
#include "support/QStringPrinter.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QtEndian>
#include <QTest>
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <optional>

namespace {

// A spelling and the value the image must hold for it; none when OK must refuse it.
template <typename T>
struct TSpelling {
    QString Text;
    std::optional<T> Value;
};
using TWhole = TSpelling<std::uint32_t>;

// Presses OK on a table that must be refused for `spelling` with `message`; false when the window took it.
bool Refused(TTableWindow& window, MessageBoxRecorder& boxes, const QString& spelling, const QString& message)
{
    boxes.clear();
    QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(boxes.texts().join('|').toStdString(), message.toStdString()) << '"' << spelling.toStdString() << '"';
    return window.isVisible();
}

// A numeric column: where it stands, a text OK takes in it and the check's text for a refused one.
struct TField {
    int Col;
    QString Valid;
    QString Refusal;
};

// A row OK must take: the spelling and its field.
struct TRow {
    const TField* Field;
    QString Text;
};

// Types each spelling of `list` that OK must refuse into row 1, one at a time, and the field's valid text after
// it; false once the window took one.
template <typename T>
bool Refuse_Each(TTableWindow& window, TVxStringGrid& grid, MessageBoxRecorder& boxes, const QString& rowError,
                 const TField& field, const std::vector<TSpelling<T>>& list)
{
    for (const TSpelling<T>& s : list) {
        if (s.Value)
            continue;
        SCOPED_TRACE(s.Text.toStdString());
        Type_Cell(grid, field.Col, 1, s.Text);
        if (!Refused(window, boxes, s.Text, rowError + field.Refusal))
            return false;
        Type_Cell(grid, field.Col, 1, field.Valid);
    }
    return true;
}

// Hands each spelling of `list` that OK must take to `take`, with its field.
template <typename T, typename Take>
void Take_Each(const std::vector<TSpelling<T>>& list, const TField& field, Take take)
{
    for (const TSpelling<T>& s : list)
        if (s.Value)
            take(field, s.Text);
}

QByteArray Compiled_Bank2()
{
    TBank_Images images;
    QString error;
    EXPECT_TRUE(Compile_Project(TProjectFiles::Current(), images, &error)) << error.toStdString();
    return images.Bank2;
}

std::uint32_t U32(const QByteArray& bank, int at)
{
    return qFromLittleEndian<quint32>(bank.constData() + at);
}

// The variable entries follow the IEC 61850 section's 54-byte header.
constexpr int kVariable = 0x10C00 + 54;
constexpr int kVariableSize = 32;

} // namespace

TEST(TypedNumbersRoad, IECNumbersReachTheImageAsTheWindowAcceptedThem)
{
    TableProject p;
    TFIEC61850_Variables window;
    // Length (column 4) and Position (column 6), typed.
    const std::vector<TWhole> lengths = {
        {"1", 1}, {"4", 4}, {"04", 4}, {"+3", 3}, {"0x4", 4}, {"0X3", 3}, {"$2", 2}, {"x1", 1}, {" 2", 2},
        {"0", {}}, {"5", {}}, {"-1", {}}, {"4 ", {}}, {"4.0", {}}, {"4,0", {}}, {"4e0", {}}, {"four", {}},
        {"0x", {}}, {"$", {}}, {"$100000004", {}}, {"4294967297", {}}, {"-4294967292", {}}, {"--4", {}},
    };
    const std::vector<TWhole> positions = {
        {"0", 0}, {"1437", 1437}, {"001437", 1437}, {"$59D", 1437}, {"0x0", 0}, {"+7", 7}, {"-0", 0}, {"  9", 9},
        {"1438", {}}, {"-1", {}}, {"1437 ", {}}, {"1e3", {}}, {"14.0", {}}, {"0x59E", {}}, {"$FFFFFFFF", {}},
        {"2147483648", {}}, {"$10000000A", {}},
    };
    // Molt. Factor (column 9), typed into its drop-down.
    const std::vector<TSpelling<float>> factors = {
        {"None", 1.0f}, {"2", 2.0f}, {"0.5", 0.5f}, {"0,5", 0.5f}, {"-1.5", -1.5f}, {"+2", 2.0f}, {"1e3", 1000.0f},
        {"1E-3", 0.001f}, {"2 ", 2.0f}, {".5", 0.5f}, {"3.4e38", 3.4e38f}, {"0", 0.0f}, {"1.2e-38", 1.2e-38f},
        {"abc", {}}, {"1.000,5", {}}, {"1e39", {}}, {"1e-50", {}}, {"1e-45", {}}, {"-1e-40", {}}, {"inf", {}},
        {"nan", {}}, {"0x10", {}}, {"e3", {}},
    };
    const TField length{4, "4", Lang(941)};
    const TField position{6, "0", Lang(930) + "1437"};
    const TField factor{9, "None", Lang(940)};

    std::vector<TRow> taken;   // in table order
    bool typed = false;
    Show_While(window, [&] {
        TVxColumnGrid& grid = *window.VCG;
        Type_Cell(grid, 2, 1, "Typed");
        Type_Cell(grid, length.Col, 1, length.Valid);
        Type_Cell(grid, position.Col, 1, position.Valid);
        Pick_Cell(grid, 8, 1, 'N');   // Conversion "None"
        Type_Cell(grid, factor.Col, 1, factor.Valid);
        const QString rowError = Lang(929) + "1";
        if (!Refuse_Each(window, grid, p.boxes, rowError, length, lengths) ||
            !Refuse_Each(window, grid, p.boxes, rowError, position, positions) ||
            !Refuse_Each(window, grid, p.boxes, rowError, factor, factors))
            return;
        // Every accepted one on a row of its own, copied from row 1.
        QTest::mouseClick(window.Btn_CopyRow, Qt::LeftButton);
        const auto take = [&](const TField& field, const QString& text) {
            const int row = static_cast<int>(taken.size()) + 1;
            if (row > 1) {
                Click_Cell(grid, 2, row);
                QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);
            }
            Type_Cell(grid, field.Col, row, text);
            taken.push_back({&field, text});
        };
        Take_Each(lengths, length, take);
        Take_Each(positions, position, take);
        Take_Each(factors, factor, take);
        // A digital variable: the bit is picked from its list.
        const int digital = static_cast<int>(taken.size()) + 1;
        Click_Cell(grid, 2, digital);
        QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);
        Choose_Cell(grid, 3, digital, "Digital (Bit)");
        Type_Cell(grid, length.Col, digital, "1");
        Pick_Cell(grid, 7, digital, '7');
        EXPECT_EQ(grid.Cells(7, digital).toStdString(), "7");
        p.boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        typed = true;
    });
    ASSERT_TRUE(typed);
    ASSERT_EQ(window.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();

    const QByteArray bank = Compiled_Bank2();
    ASSERT_EQ(U32(bank, 0x10C00 + 46), taken.size() + 1);   // the number of variables
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const TRow& row = taken[i];
        SCOPED_TRACE(row.Text.toStdString());
        const int entry = kVariable + kVariableSize * static_cast<int>(i);
        const auto find = [&](const auto& list) {
            return *std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.Text == row.Text; })->Value;
        };
        float multiplier = 0;
        std::memcpy(&multiplier, bank.constData() + entry + 24, sizeof multiplier);
        EXPECT_EQ(U32(bank, entry + 16), row.Field == &length ? find(lengths) : 4u);
        EXPECT_EQ(U32(bank, entry + 8), row.Field == &position ? find(positions) : 0u);
        EXPECT_EQ(multiplier, row.Field == &factor ? find(factors) : 1.0f);
    }
    const int entry = kVariable + kVariableSize * static_cast<int>(taken.size());
    EXPECT_EQ(U32(bank, entry + 4), 2u);   // digital
    EXPECT_EQ(U32(bank, entry + 12), 7u);
    EXPECT_EQ(U32(bank, entry + 16), 1u);
}

TEST(TypedNumbersRoad, BACnetNumbersReachTheImageAndTheEDEFileAsTheWindowAcceptedThem)
{
    TableProject p;
    TFBACnet_Eng_Unit picker;
    TFBACnetSlaveSetAccess window;
    // Eng. Unit (column 2) and the Length of an "Analog Input" (column 5), typed.
    const std::vector<TWhole> units = {
        {"0", 0}, {"65535", 65535}, {"062", 62}, {"+62", 62}, {"$3E", 62}, {"0x3e", 62}, {"x3E", 62},
        {"$FFFF", 65535}, {"-0", 0}, {" 62", 62},
        {"65536", {}}, {"-1", {}}, {"62 ", {}}, {"6.2", {}}, {"6,2", {}}, {"6e1", {}}, {"abc", {}},
        {"$10000", {}}, {"0x", {}}, {"4294967358", {}}, {"$FFFFFFFF", {}},
    };
    const std::vector<TWhole> lengths = {
        {"1", 1}, {"4", 4}, {"04", 4}, {"+4", 4}, {"$4", 4}, {"0x2", 2},
        {"0", {}}, {"5", {}}, {"4 ", {}}, {"4.0", {}}, {"1e0", {}}, {"-4", {}}, {"$104", {}},
    };
    const TField unit{2, "62", Lang(2333)};
    const TField length{5, "4", Lang(2335)};
    std::vector<TRow> taken;
    int picked = 0;   // the row whose unit was typed into the picker
    bool typed = false;
    Show_While(window, [&] {
        TVxColumnGrid& grid = *window.VCG_BACnet_in_Read;
        Choose_Cell(grid, 1, 1, "Analog Input");
        Type_Cell(grid, unit.Col, 1, unit.Valid);
        Choose_Cell(grid, 3, 1, "0");
        Type_Cell(grid, length.Col, 1, length.Valid);
        Type_Cell(grid, 6, 1, "Typed");
        const QString rowError = Lang(2332) + "1";
        if (!Refuse_Each(window, grid, p.boxes, rowError, unit, units) ||
            !Refuse_Each(window, grid, p.boxes, rowError, length, lengths))
            return;
        QTest::mouseClick(window.Btn_CopyRow, Qt::LeftButton);
        const auto next_row = [&] {
            const int row = static_cast<int>(taken.size()) + 1;
            if (row > 1) {
                Click_Cell(grid, 6, row);
                QTest::mouseClick(window.Btn_PasteRow, Qt::LeftButton);
            }
            return row;
        };
        const auto take = [&](const TField& field, const QString& text) {
            Type_Cell(grid, field.Col, next_row(), text);
            taken.push_back({&field, text});
        };
        Take_Each(units, unit, take);
        Take_Each(lengths, length, take);
        // A unit typed into the picker's edit.
        picked = next_row();
        {
            DialogDriver type(picker, [&] {
                picker.E_Selected_EU->setFocus();
                QTest::keyClick(picker.E_Selected_EU, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(picker.E_Selected_EU, "0x5F");
                QTest::mouseClick(picker.Btn_OK, Qt::LeftButton);
            });
            Double_Click(grid, unit.Col, picked);
            EXPECT_EQ(type.Shown, 1);
        }
        EXPECT_EQ(grid.Cells(unit.Col, picked).toStdString(), "0x5F");
        taken.push_back({&unit, "0x5F"});
        p.boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        typed = true;
    });
    ASSERT_TRUE(typed);
    ASSERT_EQ(window.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();

    // Object entries from offset 1024, 16 bytes each: position, unit, length, direction, name, row, bit.
    const QByteArray bank = Compiled_Bank2();
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bank.constData() + at); };
    std::map<int, int> entries;   // row number -> entry offset
    for (std::size_t i = 0; i < taken.size(); ++i)
        entries[u16(1024 + 16 * static_cast<int>(i) + 12)] = 1024 + 16 * static_cast<int>(i);
    ASSERT_EQ(entries.size(), taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const TRow& row = taken[i];
        SCOPED_TRACE(row.Text.toStdString());
        const int entry = entries[static_cast<int>(i) + 1];
        const auto find = [&](const std::vector<TWhole>& list) {
            const auto s = std::find_if(list.begin(), list.end(), [&](const TWhole& s) { return s.Text == row.Text; });
            return s == list.end() ? 95u : *s->Value;   // the picker's 0x5F
        };
        EXPECT_EQ(u16(entry + 4), row.Field == &unit ? find(units) : 62u);
        EXPECT_EQ(static_cast<std::uint8_t>(bank[entry + 6]), row.Field == &length ? find(lengths) : 4u);
    }

    // The EDE file lists each object with the unit the image holds.
    const QString ede = p.dir + "/objects.csv";
    QString error;
    ASSERT_TRUE(Create_EDE_File(ede, &error)) << error.toStdString();
    const QList<QByteArray> lines = File_Bytes(ede).split('\n');
    ASSERT_EQ(lines.size(), 7 + static_cast<int>(taken.size()) + 1);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE(taken[i].Text.toStdString());
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(lines[6 + row].split(';').value(6).toUInt(), u16(entries[row] + 4));
    }
}

// A type name that a file holds in another case or with blanks is digital to the compiler: the window asks
// for its bit as for the listed name, where the image would otherwise get bit 0 or a bit past 7.
TEST(TypedNumbersRoad, ADigitalTypeNamedOtherwiseInTheFileNeedsItsBitBeforeOK)
{
    TableProject p;
    p.Put("IEC61850_Variables.xml",
          R"x(<IEC61850_Variables>)x"
          R"x(<row Enable="Y" Name="A" Type="digital (bit)" Length="1" Position="3" StartBit="" Conversion="None" MultiplicationFactor="None"/>)x"
          R"x(<row Enable="Y" Name="B" Type=" Digital (Bit) " Length="1" Position="4" StartBit="9" Conversion="None" MultiplicationFactor=" none "/>)x"
          R"x(</IEC61850_Variables>)x");
    TFIEC61850_Variables window;
    bool typed = false;
    Show_While(window, [&] {
        TVxColumnGrid& grid = *window.VCG;
        if (!Refused(window, p.boxes, "A", Lang(929) + "1" + Lang(938)))
            return;
        Pick_Cell(grid, 7, 1, '5');
        if (!Refused(window, p.boxes, "B", Lang(929) + "2" + Lang(938)))
            return;
        Pick_Cell(grid, 7, 2, '2');
        p.boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        typed = true;
    });
    ASSERT_TRUE(typed);
    ASSERT_EQ(window.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();
    const QByteArray bank = Compiled_Bank2();
    for (const auto& [i, bit] : {std::pair{0, 5u}, std::pair{1, 2u}}) {
        const int entry = kVariable + kVariableSize * i;
        EXPECT_EQ(U32(bank, entry + 4), IEC61850_Digital);
        EXPECT_EQ(U32(bank, entry + 12), bit);
    }
}

// A binary object's Length is not asked for, yet a number typed there is what its entry's length byte gets;
// one that the byte cannot hold is refused. Positions and bits are picked from their lists up to the last.
TEST(TypedNumbersRoad, ABinaryObjectsTypedLengthAndItsPickedPlaceReachTheImage)
{
    TableProject p;
    TFBACnetSlaveSetAccess window;
    struct TObject {
        QString Length;
        QString Position;
        char Bit;
        std::uint8_t Image_Length;
    };
    const std::vector<TObject> objects = {{"1", "1439", '7', 1}, {"$2", "0", '0', 2}, {"255", "7", '3', 255},
                                          {"x", "8", '1', 0}, {"0", "9", '2', 0}};
    bool typed = false;
    Show_While(window, [&] {
        TVxColumnGrid& grid = *window.VCG_BACnet_in_Read;
        for (int r = 1; r <= static_cast<int>(objects.size()); ++r) {
            const TObject& o = objects[static_cast<std::size_t>(r - 1)];
            Choose_Cell(grid, 1, r, "Binary Input");
            Type_Cell(grid, 2, r, "95");
            Choose_Cell(grid, 3, r, o.Position);
            Pick_Cell(grid, 4, r, o.Bit);
            Type_Cell(grid, 5, r, o.Length);
        }
        for (const char* length : {"256", "-1", "$100"}) {
            SCOPED_TRACE(length);
            Type_Cell(grid, 5, 1, length);
            if (!Refused(window, p.boxes, length, Lang(2332) + "1!! [BACnet in Read] Length must be between 0 and 255"))
                return;
        }
        Type_Cell(grid, 5, 1, objects.front().Length);
        p.boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        typed = true;
    });
    ASSERT_TRUE(typed);
    ASSERT_EQ(window.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();
    const QByteArray bank = Compiled_Bank2();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const TObject& o = objects[i];
        SCOPED_TRACE(o.Length.toStdString());
        const int entry = 1024 + 16 * static_cast<int>(i);
        EXPECT_EQ(U32(bank, entry), o.Position.toUInt());
        EXPECT_EQ(static_cast<std::uint8_t>(bank[entry + 6]), o.Image_Length);
        EXPECT_EQ(bank[entry + 14], o.Bit - '0');
    }
}

// A number still in the open editor when OK is clicked is the one checked, written and compiled.
TEST(TypedNumbersRoad, ANumberLeftInTheOpenEditorIsTheOneOKChecksAndTheImageHolds)
{
    TableProject p;
    TFIEC61850_Variables window;
    bool typed = false;
    Show_While(window, [&] {
        TVxColumnGrid& grid = *window.VCG;
        Type_Cell(grid, 2, 1, "Open");
        Type_Cell(grid, 4, 1, "4");
        Pick_Cell(grid, 8, 1, 'N');
        Type_Cell(grid, 9, 1, "None");
        Type_Cell(grid, 6, 1, "5");
        const auto type_and_ok = [&](const char* position) {
            Click_Cell(grid, 6, 1);
            QTest::keyClick(&grid, position[0], {}, 0);
            QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, position + 1);
            p.boxes.clear();
            QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        };
        type_and_ok("1438");
        ASSERT_EQ(p.boxes.texts().join('|').toStdString(), (Lang(929) + "1" + Lang(930) + "1437").toStdString());
        type_and_ok("$2A");
        typed = true;
    });
    ASSERT_TRUE(typed);
    EXPECT_EQ(window.ModalResult(), mrOk) << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(U32(Compiled_Bank2(), kVariable + 8), 42u);
}
