#include "tables/TableEditor.h"

#include "core/ULanguage.h"
#include "core/USaveBinccImage.h"
#include "platform/XmlDoc.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

std::vector<TTableLoad> Load_Table_Editor(const TTableEditor& editor, const QString& path, const std::vector<int>& rows)
{
    const TTableSchema& schema = *editor.Schema;
    std::vector<TTableLoad> tables(editor.Grids.size());
    // Rows past a grid's bound are counted, never kept: a file far beyond the window's capacity costs no more.
    std::vector<int> bounds;
    for (std::size_t t = 0; t < tables.size(); ++t)
        bounds.push_back(t < rows.size() ? rows[t] : editor.Grids[t].Capacity);
    const TTableFile_Read file = Read_Table_File(path, schema, bounds);
    QString& error = tables.front().Error;
    error = file.Error;
    for (std::size_t t = 0; t < file.Sections.size() && t < tables.size() && error.isEmpty(); ++t) {
        const TTableSection_Read& section = file.Sections[t];
        const TTableEditorGrid& grid = editor.Grids[t];
        const TSchemaSection& schemaSection = schema.Sections[t];
        const QString& name = schemaSection.Name;
        if (!section.Present && editor.Sections_Required) {
            error = Missing_Element_Message(path, name);
            break;
        }
        const int read = static_cast<int>(section.Rows.size());
        tables[t].Left_Out = section.Left_Out;
        for (int r = 0; r < read && error.isEmpty(); ++r) {
            const TTableRow_Read& row = section.Rows[static_cast<std::size_t>(r)];
            QStringList cells;
            std::size_t a = 0;
            // The row holds the legacy attributes after the schema's own: those are Load_Row's.
            for (std::size_t c = 1; c < grid.Columns.size(); ++c) {
                const TTableEditorColumn& column = grid.Columns[c];
                if (!column.Stored) {
                    cells << column.Load_Text;
                    continue;
                }
                if (a >= schemaSection.Attributes.size())
                    break;
                if (!row[a] && column.Read == TReadMode::rmRequired) {
                    error = Row_Attribute_Message(path, name.isEmpty() ? schema.Root : name, r + 1,
                                                  schemaSection.Attributes[a].Name, false);
                    break;
                }
                const TTableAttribute& attribute = schemaSection.Attributes[a];
                QString cell = row[a].value_or(attribute.Default);
                // A flag shows, is checked and is written as the compiler reads it.
                cells << (attribute.Kind == TValueKind::vkFlag ? Table_Flag_Text(cell) : cell);
                ++a;
            }
            if (editor.Load_Row && error.isEmpty())
                editor.Load_Row(static_cast<int>(t), row, cells);
            if (editor.From_File && error.isEmpty())
                editor.From_File(editor, static_cast<int>(t), cells);
            tables[t].Rows.push_back(std::move(cells));
        }
    }
    return tables;
}

int Table_Editor_End(const TTableEditor& editor, int grid, const TTableRows& rows)
{
    const TTableEditorGrid& g = editor.Grids[static_cast<std::size_t>(grid)];
    return Table_End(rows, g.Key_Column - 1, g.Key_As_Stored);
}

namespace {

// The first stored cell holding a character the file cannot hold, the character named: written, it would come
// back as another text.
TCheck_Fault Unheld_Cell(const TTableEditorGrid& grid, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const std::size_t c = static_cast<std::size_t>(i) + 1;
        if (c >= grid.Columns.size() || !grid.Columns[c].Stored)
            continue;
        if (const qsizetype at = Xml::First_Unheld(cells[i]); at >= 0)
            return {QStringLiteral("!! ") + Lang(grid.Columns[c].Header).simplified() + Lang(4095) + Char_Name(cells[i], at),
                    {-1, -1, static_cast<int>(c)}};
    }
    return {};
}

} // namespace

QString Check_Table_Editor(const TTableEditor& editor, const std::vector<TTableRows>& tables, TTable_Place* place)
{
    std::vector<TTableRows> heads;
    for (std::size_t g = 0; g < tables.size(); ++g) {
        const TTableRows& rows = tables[g];
        const int end = Table_Editor_End(editor, static_cast<int>(g), rows);
        heads.emplace_back(rows.begin(), rows.begin() + end);
        for (int r = 0; r < end; ++r) {
            const QStringList& cells = rows[static_cast<std::size_t>(r)];
            // A row switched off is written too: its texts are checked all the same.
            TCheck_Fault rule = Unheld_Cell(editor.Grids[g], cells);
            if (rule.Text.isEmpty() && editor.Check_Row && !(editor.Enable_Column && !Table_Flag(cells.value(0), true)))
                rule = editor.Check_Row(editor, static_cast<int>(g), cells);
            if (rule.Text.isEmpty())
                continue;
            if (place)
                *place = {static_cast<int>(g), r + 1, rule.Place.Column};
            const int prefix = editor.Grids[g].Row_Error;
            return Lang(prefix ? prefix : editor.Row_Error) + QString::number(r + 1) + rule.Text;
        }
    }
    if (!editor.Check_Tables)
        return {};
    const TCheck_Fault fault = editor.Check_Tables(editor, heads);
    if (place)
        *place = fault.Place;
    return fault.Text;
}

namespace {

// A header as one line of a message: headers may break over lines in the grid.
QString Header_Text(int header)
{
    return Lang(header).simplified();
}

// A cell as a message names it: on one line, and not so long that the message no longer fits the screen.
QString Cell_Text(const QString& cell)
{
    constexpr int kShown = 40;
    const QString line = cell.simplified();
    return line.size() > kShown ? line.left(kShown - 1) + QChar(0x2026) : line;
}

// The shown, stored cells of a row that differ from what a new row holds, as "Header: text". The Enable or
// check box of column 1 alone is no data; nor is a data check box that is not ticked (a new row's is empty,
// one ticked and unticked again holds "N").
QStringList Held_Cells(const TTableEditor& editor, const TTableEditorGrid& grid, const QStringList& cells)
{
    QStringList held;
    const bool flag = editor.Enable_Column || editor.Check_Boxes;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const std::size_t c = static_cast<std::size_t>(i) + 1;
        if (c >= grid.Columns.size() || (c == 1 && flag))
            continue;
        const TTableEditorColumn& column = grid.Columns[c];
        if (column.Hidden || !column.Stored)
            continue;
        const QString& cell = cells[i];
        const bool empty = column.Kind == TEditorType::edDataCheckBox ? !Table_Flag(cell, false)
                                                                      : cell.trimmed().isEmpty();
        if (!empty)
            held << Header_Text(column.Header) + QStringLiteral(": ") + Cell_Text(cell);
    }
    return held;
}

} // namespace

QString Check_Table_Gaps(const TTableEditor& editor, const std::vector<TTableRows>& tables, TTable_Place* place)
{
    for (std::size_t g = 0; g < tables.size(); ++g) {
        const TTableRows& rows = tables[g];
        const TTableEditorGrid& grid = editor.Grids[g];
        const int end = Table_Editor_End(editor, static_cast<int>(g), rows);
        if (end >= static_cast<int>(rows.size()))
            continue;
        QString message;
        const QStringList held = Held_Cells(editor, grid, rows[static_cast<std::size_t>(end)]);
        if (!held.isEmpty()) {
            message = Key_Gap_Message(Header_Text(grid.Columns[static_cast<std::size_t>(grid.Key_Column)].Header),
                                      end + 1, held.join(QStringLiteral(", ")));
        } else if (std::any_of(rows.begin() + end + 1, rows.end(), [&](const QStringList& cells) {
                       return !Held_Cells(editor, grid, cells).isEmpty();
                   })) {
            message = Table_Gap_Message(end + 1);
        } else {
            continue;
        }
        if (place)
            *place = {static_cast<int>(g), end + 1, grid.Key_Column};
        // In a window of several tables the message says which.
        return tables.size() > 1 ? QStringLiteral("[%1] ").arg(Lang(grid.Tab_Text).simplified()) + message : message;
    }
    return {};
}

QByteArray Table_Editor_XML(const TTableEditor& editor, const std::vector<TTableRows>& tables)
{
    std::vector<TTableRows> heads;
    for (std::size_t g = 0; g < tables.size(); ++g) {
        const std::vector<TTableEditorColumn>& columns = editor.Grids[g].Columns;
        TTableRows& head = heads.emplace_back();
        const int end = Table_Editor_End(editor, static_cast<int>(g), tables[g]);
        for (int r = 0; r < end; ++r) {
            QStringList cells = tables[g][static_cast<std::size_t>(r)];
            if (editor.To_File)
                editor.To_File(editor, static_cast<int>(g), cells);
            QStringList stored;
            for (std::size_t c = 1; c < columns.size(); ++c)
                if (columns[c].Stored)
                    stored << cells.value(static_cast<qsizetype>(c) - 1);
            head.push_back(std::move(stored));
        }
    }
    return Write_Table_File(*editor.Schema, heads);
}

QString Check_Positions(const TTableEditor& editor, const QStringList& cells, int first, int count,
                        const std::function<int(int n)>& text, int orNone)
{
    for (int n = 1; n <= count; ++n) {
        QString cell = cells.value(first + n - 1);
        if (orNone) {
            cell = cell.trimmed();
            if (cell.isEmpty() || cell == QLatin1String("None"))
                continue;
        }
        const int position = Cell_Int(cell);
        if (position < 0 || position > editor.Data_Area - 1)
            return Lang(text(n)) + QString::number(editor.Data_Area - 1) + (orNone ? Lang(orNone) : QString());
    }
    return {};
}

namespace {

// A list of numbers, its texts side by side in one block that lives as long as the list is shared.
struct TNumberItems {
    QString Block;
    QStringList Items;
};

// The same few lists of thousands of numbers are asked for by every window at start: made once, then shared.
// Each item lends its text from the block, so a list costs two allocations, not one per number.
const QStringList& Shared_Items(std::map<int, TNumberItems>& made, int count, bool none)
{
    auto it = made.find(count);
    if (it == made.end()) {
        TNumberItems& list = made[count];
        std::string digits;
        digits.reserve(static_cast<std::size_t>(count) * 5);
        for (int n = 0; n < count; ++n) {
            char number[12];
            digits.append(number, std::to_chars(number, number + sizeof number, n).ptr);
        }
        list.Block = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
        list.Items.reserve(count + 1);
        if (none)
            list.Items << QStringLiteral("None");
        // The block is complete: from here on its characters never move.
        const QChar* text = list.Block.constData();
        for (int n = 0, width = 1, next = 10; n < count; ++n) {
            if (n == next) {
                ++width;
                next *= 10;
            }
            list.Items << QString::fromRawData(text, width);
            text += width;
        }
        return list.Items;
    }
    return it->second.Items;
}

} // namespace

QStringList Position_Items(int count)
{
    static std::map<int, TNumberItems> made;
    return Shared_Items(made, count, true);
}

QStringList Number_Items(int count)
{
    static std::map<int, TNumberItems> made;
    return Shared_Items(made, count, false);
}
