#pragma once
// The two sides of the table-window benchmarks: a project with full tables, the program's window opened on it,
// and Qt's table widgets opening the same file (the file read as XML, the same rows and columns filled, the
// widgets shown).
#include "FairTable.h"
#include "core/UComon.h"
#include "core/tables/TableSchemas.h"
#include "tables/ip/IEC61850VariablesFile.h"
#include "tables/TableEditor.h"
#include "tables/ip/UBACnetSlaveSetAccess.h"
#include "tables/ip/UIEC61850_Variables.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

// Full tables in the project folder `dir`, which the program-wide paths then point at.
inline void Write_Full_Project(const QString& dir)
{
    const auto write = [](const QString& path, const QByteArray& content) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit())
            qFatal("cannot write the project");
    };
    Project_Dir = dir;
    Set_Project_File_Paths(dir);
    TTableRows read;
    for (int i = 0; i < 2000; ++i)
        read.push_back({"Analog Value", "62", QString::number(i % 1437), "", "4", "N",
                        QStringLiteral("Object number %1 of the table").arg(i)});
    write(File_BACnet_Slave_SetAccess, Table_Editor_XML(BACnet_Slave_Editor(), {read, {}}));
    TTableRows variables;
    for (int i = 0; i < IEC61850_Variable_Rows; ++i)
        variables.push_back({"Y", QStringLiteral("Variable_%1").arg(i), "Float", "4", "N", QString::number(i * 4),
                             "", "Int to Float", "0.5", "N", "N", "a variable"});
    write(File_IEC61850_Variables, Table_Editor_XML(IEC61850_Editor(), {variables}));
}

// A temporary project folder holding full tables.
struct FullProject {
    QTemporaryDir dir;
    FullProject() { Write_Full_Project(dir.path()); }
};

inline void Open(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

// Qt's counterpart of a table window: a table widget per section of the file (on tabs when there are more),
// as many rows as the window's grid has, one column per attribute.
class QtTableWindow {
public:
    QtTableWindow(const TTableSchema& schema, int rows, QSize size) : FSchema(schema)
    {
        for (const TSchemaSection& section : schema.Sections) {
            auto table = std::make_unique<QTableWidget>(rows, int(section.Attributes.size()));
            table->setHorizontalHeaderLabels(section.Names());
            SetUpView(*table);
            FTables.push_back(std::move(table));
        }
        if (FTables.size() > 1) {
            FTabs = std::make_unique<QTabWidget>();
            for (std::size_t s = 0; s < FTables.size(); ++s)
                FTabs->addTab(FTables[s].release(), schema.Sections[s].Name);
        }
        Window().resize(size);
    }
    QWidget& Window() { return FTabs ? *static_cast<QWidget*>(FTabs.get()) : *FTables.front(); }
    QTableWidget& Table(std::size_t s)
    {
        return FTabs ? *static_cast<QTableWidget*>(FTabs->widget(int(s))) : *FTables[s];
    }

    // Reads the file, fills the tables and shows them.
    void Open(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the table file");
        QXmlStreamReader reader(file.readAll());
        const std::vector<TSchemaSection>& sections = FSchema.Sections;
        const bool named = !sections.front().Name.isEmpty();
        std::vector<int> filled(sections.size());
        int depth = -1, section = named ? -1 : 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement)
                --depth;
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            if (named && depth == 1) {
                section = -1;
                for (std::size_t s = 0; s < sections.size(); ++s)
                    if (reader.name() == sections[s].Name)
                        section = int(s);
            } else if (depth == (named ? 2 : 1) && section >= 0) {
                const std::vector<TTableAttribute>& columns = sections[std::size_t(section)].Attributes;
                QTableWidget& table = Table(std::size_t(section));
                const int row = filled[std::size_t(section)]++;
                for (const QXmlStreamAttribute& a : reader.attributes())
                    for (std::size_t c = 0; c < columns.size(); ++c)
                        if (columns[c].Name == a.name() && row < table.rowCount())
                            table.setItem(row, int(c), new QTableWidgetItem(a.value().toString()));
            }
        }
        if (reader.hasError())
            qFatal("the table file is not well-formed");
        Window().show();
        QApplication::processEvents();
    }

private:
    const TTableSchema& FSchema;
    std::vector<std::unique_ptr<QTableWidget>> FTables;
    std::unique_ptr<QTabWidget> FTabs;
};
