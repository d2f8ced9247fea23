// Every method of the grid that reads or writes a named file, pointed at what is no regular file: a FIFO another
// program reads, a socket, a device node, or a link to one of them. Each save replaced the node with a regular file
// without a word, and two readers said "not found" of what was there.
#include "grid/core/VxStringGrid.h"
#include "grid/model/IntList.h"
#include "GridCells.h"
#include "support/QStringPrinter.h"
#include "support/NonRegularFile.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TDoor {
    const char* Name;   // the method's name in the grid's header
    std::function<void(TVxStringGrid&, const QString&)> Call;
};

// Two columns of four characters.
void TwoColumns(TIntList& Widths)
{
    Widths.Add(4);
    Widths.Add(4);
}

const TDoor Doors[] = {
    {"SaveVisualProps", [](TVxStringGrid& g, const QString& f) { g.SaveVisualProps(f); }},
    {"SaveToBinFile", [](TVxStringGrid& g, const QString& f) { g.SaveToBinFile(f); }},
    {"SaveToCSV", [](TVxStringGrid& g, const QString& f) { g.SaveToCSV(f); }},
    {"AppendToCSV", [](TVxStringGrid& g, const QString& f) { g.AppendToCSV(f); }},
    {"SaveToFile", [](TVxStringGrid& g, const QString& f) { g.SaveToFile(f); }},
    {"SaveToFixed", [](TVxStringGrid& g, const QString& f) {
         TIntList widths(0, 0);
         TwoColumns(widths);
         g.SaveToFixed(f, widths);
     }},
    {"SaveToASCII", [](TVxStringGrid& g, const QString& f) { g.SaveToASCII(f); }},
    {"AppendToASCII", [](TVxStringGrid& g, const QString& f) { g.AppendToASCII(f); }},
    {"SaveToHTML", [](TVxStringGrid& g, const QString& f) { g.SaveToHTML(f); }},
    {"AppendToHTML", [](TVxStringGrid& g, const QString& f) { g.AppendToHTML(f); }},
    {"SaveToXML", [](TVxStringGrid& g, const QString& f) { g.SaveToXML(f, "LIST", "ROW", nullptr, true); }},
    {"SaveToXLS", [](TVxStringGrid& g, const QString& f) { g.SaveToXLS(f, true); }},
    {"SaveToXLSSheet", [](TVxStringGrid& g, const QString& f) { g.SaveToXLSSheet(f, "Sheet1"); }},
    {"SaveToDOC", [](TVxStringGrid& g, const QString& f) { g.SaveToDOC(f, true); }},
    {"AppendToDoc", [](TVxStringGrid& g, const QString& f) { g.AppendToDoc(f, "here"); }},
    {"LoadVisualProps", [](TVxStringGrid& g, const QString& f) { g.LoadVisualProps(f); }},
    {"LoadFromBinFile", [](TVxStringGrid& g, const QString& f) { g.LoadFromBinFile(f); }},
    {"LoadFromCSV", [](TVxStringGrid& g, const QString& f) { g.LoadFromCSV(f); }},
    {"InsertFromCSV", [](TVxStringGrid& g, const QString& f) { g.InsertFromCSV(f); }},
    {"LoadFromFile", [](TVxStringGrid& g, const QString& f) { g.LoadFromFile(f); }},
    {"LoadFromFixed", [](TVxStringGrid& g, const QString& f) {
         TIntList positions(0, 0);
         TwoColumns(positions);
         g.LoadFromFixed(f, positions);
     }},
    {"LoadFromXML", [](TVxStringGrid& g, const QString& f) { g.LoadFromXML(f, false, false); }},
    {"GetXLSSheets", [](TVxStringGrid& g, const QString& f) { g.GetXLSSheets(f); }},
    {"LoadFromXLS", [](TVxStringGrid& g, const QString& f) { g.LoadFromXLS(f); }},
    {"LoadFromXLSSheet", [](TVxStringGrid& g, const QString& f) { g.LoadFromXLSSheet(f, "Sheet1"); }},
    {"LoadFromMDBTable", [](TVxStringGrid& g, const QString& f) { g.LoadFromMDBTable(f, "t"); }},
    {"LoadFromMDBSQL", [](TVxStringGrid& g, const QString& f) { g.LoadFromMDBSQL(f, "SELECT 1"); }},
};

// The grid's methods that are handed a file's name, read from its public header: a new one cannot be left out.
QSet<QString> DoorsInHeader()
{
    QFile header(QStringLiteral(VX_TEST_DATA "/../../src/grid/core/VxStringGrid.h"));
    EXPECT_TRUE(header.open(QIODevice::ReadOnly));
    static const QRegularExpression door(QStringLiteral(R"(\b(\w+)\s*\(\s*const QString& FileName\b)"));
    QSet<QString> names;
    for (auto found = door.globalMatch(QString::fromUtf8(header.readAll())); found.hasNext();)
        names << found.next().captured(1);
    return names;
}

} // namespace

TEST(GridFileDoors, EveryDoorOfTheHeaderIsTried)
{
    QSet<QString> tried;
    for (const TDoor& door : Doors)
        tried << door.Name;
    EXPECT_EQ(DoorsInHeader(), tried);
}

TEST(GridFileDoors, WhatIsNoRegularFileIsRefusedAndStays)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 2, {{"a", "b"}, {"c", "d"}});
    for (const QString kind : {"FIFO", "socket", "device"})
        for (const bool linked : {false, true})
            for (const TDoor& door : Doors) {
                SCOPED_TRACE(QString("%1 %2 %3").arg(door.Name, linked ? "through a link to a" : "onto a", kind)
                                 .toStdString());
                QTemporaryDir dir;
                const QString node = dir.filePath("node");
                if (!MakeNonRegularFile(kind, node))
                    continue;
                const QString target = linked ? dir.filePath("link") : node;
                if (linked) {
                    ASSERT_TRUE(QFile::link(node, target));
                }
                const TFileNode before = NodeAt(node), linkBefore = NodeAt(target);
                std::string refusal = "no refusal";
                try {
                    door.Call(g, target);
                } catch (const std::exception& e) {
                    refusal = e.what();
                }
                EXPECT_NE(refusal.find("not a regular file"), std::string::npos) << refusal;
                EXPECT_TRUE(before.Exists && NodeAt(node) == before);
                EXPECT_TRUE(NodeAt(target) == linkBefore);
            }
}

// A link that leads back to itself is there, yet no file: two readers said "not found" of it where every other
// door gives the system's reason.
TEST(GridFileDoors, ALinkLoopIsRefusedWithTheSystemsReason)
{
    TVxStringGrid g;
    FillWithoutFixedCells(g, 2, {{"a", "b"}, {"c", "d"}});
    const std::string loopReason = std::strerror(ELOOP);
    // The loop at the file's name, or at a folder on its path: the settings files' reader took the latter for no
    // file, and read nothing without a word.
    for (const bool inFolder : {false, true})
        for (const TDoor& door : Doors) {
            SCOPED_TRACE(std::string(door.Name) + (inFolder ? " in a folder" : ""));
            QTemporaryDir dir;
            const QString loop = dir.filePath("loop");
            ASSERT_TRUE(QFile::link(loop, loop));
            std::string refusal = "no refusal";
            try {
                door.Call(g, inFolder ? loop + "/table" : loop);
            } catch (const std::exception& e) {
                refusal = e.what();
            }
            EXPECT_NE(refusal.find(loopReason), std::string::npos) << refusal;
            EXPECT_TRUE(QFileInfo(loop).isSymLink());
        }
}

