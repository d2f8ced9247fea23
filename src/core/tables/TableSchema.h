#pragma once
// A project table file's words, written once: its root, its sections, its attributes in their fixed order
// with the default a window gives a missing one and the kind of value each holds. Every reader of a table
// file (its window, the compiler, the description writers) reads it through Read_Table_File, which marks
// what the file lacks and leaves each caller its own strictness.
#include "core/ProjectFile.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What a cell of the column holds; the writer stores every kind as the cell text unchanged.
enum class TValueKind { vkText, vkNumber, vkFlag, vkChoice, vkPosition };

struct TTableAttribute {
    QString Name;
    QString Default;   // what a window puts in place of a missing attribute
    TValueKind Kind = TValueKind::vkText;
};

// A section of a table file: its element under the root and its rows' attributes in the file's order.
struct TSchemaSection {
    TSchemaSection() = default;
    TSchemaSection(QString name, std::vector<TTableAttribute> attributes, QStringList legacy = {})
        : Name(std::move(name)), Attributes(std::move(attributes)), Legacy(std::move(legacy))
    {
    }

    QString Name;                              // empty: the rows stand directly under the root
    std::vector<TTableAttribute> Attributes;
    QStringList Legacy;                        // older attributes: read after the others, never written

    QStringList Names() const;
    // The attribute's place in the order, -1 when the section has none of that name.
    int Index(QAnyStringView name) const;
};

struct TTableSchema {
    TTableSchema(QString root, std::vector<TSchemaSection> sections, QString version = QStringLiteral("1.001"))
        : Root(std::move(root)), Sections(std::move(sections)), Version(std::move(version))
    {
    }

    QString Root;                              // written; readers take the root whatever its name
    std::vector<TSchemaSection> Sections;      // one, unnamed, for a table whose rows stand under the root
    QString Version;                           // of the "SW_VERSION = ..." comment written after the root
};

// One table row's cells, one per attribute and then one per legacy attribute: the value, or nothing where
// the file lacks the attribute.
using TTableRow_Read = std::vector<std::optional<QString>>;
// One entry per table row; cells in attribute order. What windows and writers pass around.
using TTableRows = std::vector<QStringList>;

struct TTableSection_Read {
    bool Present = false;               // the section element is there (always, for an unnamed section)
    std::vector<TTableRow_Read> Rows;   // every child element, whatever its name, in file order, up to the bound
    int Left_Out = 0;                   // child elements beyond the bound
};

struct TTableFile_Read {
    TProjectFileLoad Load = TProjectFileLoad::Missing;
    QString Error;                               // Failed: the message to show
    std::vector<TTableSection_Read> Sections;    // one per schema section; empty unless Loaded
};

// One table row as the pass meets it: cells as in TTableRow_Read, viewing the file's text, valid during the
// call only.
using TTableRow_View = std::vector<std::optional<QStringView>>;

struct TTableFile_Pass {
    TProjectFileLoad Load = TProjectFileLoad::Missing;
    QString Error;                  // Failed: the message to show
    std::vector<bool> Present;      // per schema section, as TTableSection_Read::Present; empty unless Loaded
};

// One pass over the table file `path`, handing every row of every section to `row` in file order, with no
// copy of the file's texts. On Failed, the rows handed over are to be dropped.
TTableFile_Pass Pass_Table_File(const QString& path, const TTableSchema& schema,
                                const std::function<void(std::size_t Section, const TTableRow_View& Row)>& row);

// Reads the table file `path` in one pass; at most `maxRows` rows of each section are kept (-1: all), the rows
// beyond counted only.
TTableFile_Read Read_Table_File(const QString& path, const TTableSchema& schema, int maxRows = -1);
// The same with a bound per section (-1, or no entry: all).
TTableFile_Read Read_Table_File(const QString& path, const TTableSchema& schema, const std::vector<int>& maxRows);

// The index of the row's first missing attribute, -1 when it has them all.
int First_Missing(const TTableRow_Read& row);
// The row with every missing attribute given its default.
QStringList With_Defaults(const TTableRow_Read& row, const TSchemaSection& section);

// A flag cell as every reader takes it (the window, its check, the compiler, the description writers): on for
// "Y" whatever its blanks and letter case, off for any other text; no attribute at all is `fallback`.
bool Table_Flag(std::optional<QStringView> text, bool fallback);
// The same for a cell of `attribute`, whose default is the fallback.
bool Table_Flag(const TTableAttribute& attribute, std::optional<QStringView> text);
// The flag as a window shows it: "Y" or "N" for a text read as either whatever its blanks and case; any other
// text as it stands, which shows as off.
QString Table_Flag_Text(const QString& text);

// The file of `tables`, one per section, each row written as it stands: callers pass the rows up to their
// table's end.
QByteArray Write_Table_File(const TTableSchema& schema, const std::vector<TTableRows>& tables);
