// Every text a user types that reaches the device images, the EDE file, an XML file or the MIB, tried with a
// character of every script and category the system's Unicode data knows, both halves of a surrogate pair alone,
// the non-characters and each file's separators (taken from its writer): each is refused where it is typed, or
// comes out of every file as it was typed, read back by the program's own readers in the same test.
#include "core/BACnetKinds.h"
#include "core/ProgramSettings.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "core/USaveBincc.h"
#include "descfiles/DescText.h"
#include "descfiles/UBACnet_EDE_File.h"
#include "descfiles/USNMP_MIB.h"
#include "grid/core/VxColumnGrid.h"
#include "platform/SaveFile.h"
#include "platform/XmlDoc.h"
#include "support/CharacterTable.h"
#include "support/QStringPrinter.h"
#include "tables/fieldbus/USNMP_Trap_Access.h"
#include "tables/ip/EDEFileReader.h"
#include "tables/ip/TableWindowFixture.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UBACnet_Eng_Unit.h"
#include "tables/ip/UIEC61850_Variables.h"
#include "ui/ParGenEdit.h"
#include "ui/ParGenRows.h"
#include "ui/UNew_Project.h"
#include "ui/UParGen.h"
#include "ui/UVostrelanteFirmWare.h"
#include "widgets/button/SbButton.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>
#include <memory>

namespace {

// The printable characters of the first 128 that the XML writer does not write as themselves, and the characters
// the EDE writer gives meaning to: its separator and its line break.
QString File_Separators()
{
    QString separators;
    for (char16_t c = 0; c < 0x80; ++c) {
        XmlWriter w(QStringLiteral("r"));
        w.Attribute(QStringLiteral("a"), QString(QChar(c)));
        if (!w.Finish().contains(QStringLiteral("a=\"%1\"").arg(QChar(c)).toUtf8()))
            separators += QChar(c);
    }
    return separators + BACnet_Name_Refused.toString() + QString::fromLatin1(Ansi_Lines({QString()}));
}

const std::vector<QString>& Table()
{
    static const std::vector<QString> table = With_Separators(Character_Table(), File_Separators());
    return table;
}

// The text tried for a character: between two letters, so that a mark has a base and a blank is inside.
QString Tried(const QString& character)
{
    return QLatin1Char('a') + character + QLatin1Char('b');
}

// Enters the text into an edit as a user gets it there: typed (Key_Text) where each character is one a keyboard
// sends, and what none sends (a control, half a pair, a format character) pasted.
void Enter(QLineEdit* edit, const QString& text)
{
    bool printable = true;
    for (const char32_t c : text.toUcs4())
        printable = printable && QChar::isPrint(c) && !QChar::isSurrogate(c);
    if (printable) {
        Key_Text(edit, text);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Clicks the cell, types its first letter to open its editor, enters the rest and closes it with Enter: the cell
// then holds what the editor made of it.
QString Enter_Cell(TVxStringGrid& grid, int ACol, int ARow, const QString& text)
{
    // The user goes to the table's top with Ctrl+Home, and on down from there.
    if (ARow == 1)
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    Click_Cell(grid, ACol, ARow);
    QTest::keyClick(&grid, text[0].toLatin1());
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid.findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    if (!editor) {
        ADD_FAILURE() << "no editor at " << grid.Col() << ", " << grid.Row() << " for " << ACol << ", " << ARow;
        return {};
    }
    Enter(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    return grid.Cells(grid.RealColIndex(ACol), ARow);
}

// The text the device reads at `at`: the bytes up to the zero, as the ASCII its BACnet and IEC 61850 strings are
// (UTF-8 beyond it).
QString Device_Text(const QByteArray& image, qsizetype at)
{
    const qsizetype end = image.indexOf('\0', at);
    return QString::fromUtf8(image.mid(at, end < 0 ? -1 : end - at));
}

QByteArray Bank(const QString& name)
{
    return File_Bytes(Project_Dir + QStringLiteral("/bin/") + name);
}

// What a refused cell is mended to: a name of its own for each row.
QString Mended(int ARow)
{
    return QStringLiteral("x%1").arg(ARow);
}

// Presses OK in the table window until it takes the tables, each refusal mended in the cell it names by typing
// Mended there. The refused rows, by grid and row.
std::set<std::pair<int, int>> OK_Until_Taken(TTableWindow& window, int column, MessageBoxRecorder& boxes)
{
    std::set<std::pair<int, int>> refused;
    for (int guard = 0; guard < 3000 && window.isVisible(); ++guard) {
        boxes.clear();
        QTest::mouseClick(window.Btn_OK, Qt::LeftButton);
        if (!window.isVisible())
            break;
        TVxColumnGrid& grid = window.Active_Grid();
        const int grid_index = window.PageControl1 ? window.PageControl1->currentIndex() : 0;
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(grid.RealColIndex(grid.Col()), column) << boxes.texts().join('|').toStdString();
        if (grid.RealColIndex(grid.Col()) != column || !refused.insert({grid_index, grid.Row()}).second)
            break;
        Type_Cell(grid, grid.Col(), grid.Row(), Mended(grid.Row()));
    }
    return refused;
}

// The table tried through a table window's first grid, `rows` characters a showing: each typed into the real
// column `column` of a row whose other cells `cells` fills, OK pressed until the window takes them, each refusal
// mended, and the window shown again, which must read back what it took. `check` is handed what it took, by row
// from 1, after each.
void Through_Window(TTableWindow& window, int column, std::size_t rows,
                    std::initializer_list<std::pair<int, const char*>> cells,
                    const std::function<QString(std::size_t)>& text,
                    const std::function<void(const std::vector<QString>&)>& check, MessageBoxRecorder& boxes)
{
    const std::size_t size = Table().size();
    for (std::size_t first = 0; first < size; first += rows) {
        const std::size_t count = std::min(rows, size - first);
        std::vector<QString> typed(count);
        Show_While(window, [&] {
            TVxColumnGrid& grid = *window.Grids.front();
            for (std::size_t i = 0; i < count; ++i) {
                const int r = int(i) + 1;
                for (const auto& [c, v] : cells)
                    grid.SetCells(c, r, QString::fromLatin1(v));
                typed[i] = Enter_Cell(grid, grid.DisplColIndex(column), r, text(first + i));
            }
            for (const auto& [g, r] : OK_Until_Taken(window, column, boxes))
                typed[std::size_t(r - 1)] = Mended(r);
            EXPECT_FALSE(window.isVisible());
        });
        Show_While(window, [&] {
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(window.Grids.front()->Cells(column, int(i) + 1), typed[i]) << Code_Points(typed[i]).toStdString();
        });
        check(typed);
    }
}

struct CharacterTable : ::testing::Test, TableProject {
    void SetUp() override { RecordProperty("characters", int(Table().size())); }
};

} // namespace

// The BACnet server objects' names: the object window, its file, the image's name pool and the EDE file read back
// by the program's EDE reader.
TEST_F(CharacterTable, BACnetObjectNames)
{
    TFBACnet_Eng_Unit picker;
    TFBACnetSlaveSetAccess window;
    const auto check = [](const std::vector<QString>& typed) {
        QString error;
        ASSERT_TRUE(Compile_Bincc(&error) && Save_Bincc(&error)) << error.toStdString();
        const QByteArray bank2 = Bank(QStringLiteral("bank2.bin"));
        const QString ede = Project_Dir + QStringLiteral("/objects.csv");
        std::vector<TBACnet_Var> listed;
        ASSERT_TRUE(Create_EDE_File(ede, &error) && Read_EDE_File(ede, listed, &error)) << error.toStdString();
        ASSERT_EQ(listed.size(), typed.size());
        for (std::size_t i = 0; i < typed.size(); ++i) {
            SCOPED_TRACE(Code_Points(typed[i]).toStdString());
            const int entry = 1024 + 16 * int(i);   // all of one kind: the entries in row order
            const quint32 address = qFromLittleEndian<quint32>(bank2.constData() + entry + 8);
            EXPECT_EQ(Device_Text(bank2, qsizetype(address - 0xA0000)), typed[i]);
            EXPECT_EQ(listed[i].object_name, typed[i]);
        }
    };
    Through_Window(window, 7, 2000, {{1, "Analog Input"}, {2, "62"}, {3, "0"}, {5, "2"}},
                   [](std::size_t i) { return Tried(Table()[i]); }, check, boxes);
}

// The IEC 61850 variables' names: the variables window (fifty rows a showing), its file, and the image's string
// area.
TEST_F(CharacterTable, IEC61850VariableNames)
{
    TFIEC61850_Variables window;
    const auto check = [](const std::vector<QString>& typed) {
        QString error;
        ASSERT_TRUE(Compile_Bincc(&error) && Save_Bincc(&error)) << error.toStdString();
        const QByteArray bank2 = Bank(QStringLiteral("bank2.bin"));
        for (std::size_t i = 0; i < typed.size(); ++i) {
            SCOPED_TRACE(Code_Points(typed[i]).toStdString());
            const quint32 address = qFromLittleEndian<quint32>(bank2.constData() + 0x10C00 + 54 + 32 * int(i));
            EXPECT_EQ(Device_Text(bank2, qsizetype(address - 0xA0000)), typed[i]);
        }
    };
    Through_Window(window, 2, 50, {{3, "Int"}, {4, "4"}, {6, "0"}, {8, "None"}, {9, "None"}},
                   [](std::size_t i) { return Tried(Table()[i]); }, check, boxes);
}

// The NTP server's and the BACnet device's (station's) names and the IEC 61850 server's password: the parameters
// window, its file read back by the compiler, and the images.
TEST_F(CharacterTable, NTPAndStationNamesAndTheServerPassword)
{
    SW_Code = QStringLiteral("QV48143");
    struct Field {
        const char* control;
        std::function<QString(const QByteArray& bank1, const QByteArray& bank2)> held;
    };
    const Field fields[] = {
        {"E_NTP_Server_URL", [](const QByteArray&, const QByteArray& b2) { return Device_Text(b2, 0); }},
        {"E_BACnet_IP_Slave_Device_Name", [](const QByteArray& b1, const QByteArray&) { return Device_Text(b1.left(96), 80); }},
        {"E_IEC61850_Server_Password", [](const QByteArray&, const QByteArray& b2) {
             return Device_Text(b2, qsizetype(qFromLittleEndian<quint32>(b2.constData() + 0x10C00 + 42)) - 0xA0000);
         }},
    };
    TFParGen dialog(nullptr, ParGen_Model);
    dialog.show();
    dialog.Controls().Edit(QStringLiteral("E_NTP_Poll_Time"))->setText(QStringLiteral("60"));
    for (const Field& f : fields) {
        SCOPED_TRACE(f.control);
        QLineEdit* edit = dialog.Controls().Edit(QLatin1String(f.control));
        int taken = 0;
        for (const QString& c : Table()) {
            SCOPED_TRACE(Code_Points(c).toStdString());
            if (!dialog.isVisible())
                dialog.show();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            Enter(edit, Tried(c));
            const QString typed = edit->text();
            boxes.clear();
            QFile::remove(File_ParGen);
            QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
            if (!boxes.texts().isEmpty())
                continue;   // refused where it is typed
            ++taken;
            QString error;
            ASSERT_TRUE(Compile_Bincc(&error) && Save_Bincc(&error)) << error.toStdString();
            EXPECT_EQ(f.held(Bank(QStringLiteral("bank1.bin")), Bank(QStringLiteral("bank2.bin"))), typed);
        }
        EXPECT_GT(taken, 0);
        edit->setText(QStringLiteral("ab"));
    }
}

// The project's name: the New Configuration dialog, the folder it makes as Open Configuration lists it, and the
// settings file read back.
TEST_F(CharacterTable, ProjectNames)
{
    TFVostrelanteFirmWare main(folder.path());
    auto* newProject = new TFNew_Project(&main);
    main.Add_Window("FNew_Project", newProject, {});
    main.show();
    const QString settings = folder.path() + QStringLiteral("/settings.xml");
    int tried = 0;
    for (const QString& c : Table()) {
        SCOPED_TRACE(Code_Points(c).toStdString());
        QString typed;
        OnNextModal([&](QWidget*) {
            // A name of its own for each, so that none is refused only for being taken.
            Enter(newProject->E_New_Proj, QStringLiteral("p%1").arg(++tried) + Tried(c));
            typed = newProject->E_New_Proj->text();
            boxes.clear();
            QTest::mouseClick(newProject->Btn_OK, Qt::LeftButton);
            if (newProject->isVisible())
                QTest::mouseClick(newProject->Btn_Cancel, Qt::LeftButton);
        });
        Project_Name.clear();
        QTest::mouseClick(main.Btn_New, Qt::LeftButton);
        if (!boxes.texts().isEmpty())
            continue;   // refused where it is typed
        EXPECT_EQ(Project_Name, typed);
        EXPECT_TRUE(QDir(folder.projects()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(typed));
        ASSERT_TRUE(SaveWholeFile(settings, Program_Settings_Content()));
        Project_Name.clear();
        QString error;
        EXPECT_TRUE(Read_Program_Settings(settings, &error)) << error.toStdString();
        EXPECT_EQ(Project_Name, typed);
    }
}

// The SNMP agent objects' descriptions: the object window, its file, and the MIB, each object's name read off its
// line.
TEST_F(CharacterTable, SNMPDescriptions)
{
    TFSNMP_Trap_Access window;
    const auto check = [](const std::vector<QString>& typed) {
        const QString mib = Project_Dir + QStringLiteral("/agent.mib");
        QString error;
        ASSERT_TRUE(Create_MIB_File(mib, &error)) << error.toStdString();
        const QList<QByteArray> lines = File_Bytes(mib).split('\n');
        for (std::size_t i = 0; i < typed.size(); ++i) {
            SCOPED_TRACE(Code_Points(typed[i]).toStdString());
            const QByteArray index = " ::= { bufferinval " + QByteArray::number(qulonglong(i + 1)) + " }\r";
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.endsWith(index); });
            ASSERT_NE(line, lines.end());
            EXPECT_EQ(QString::fromLatin1(line->left(line->indexOf(' '))), typed[i]);
        }
    };
    // The first letters make each description a name of its own.
    Through_Window(window, 11, 256,
                   {{2, "Tarvek"}, {3, "Int"}, {8, "0"}, {9, "0"}, {10, "16"}, {12, "192.168.1.125"}, {13, "None"}},
                   [](std::size_t i) { return QStringLiteral("v%1").arg(i) + Tried(Table()[i]); }, check, boxes);
}
