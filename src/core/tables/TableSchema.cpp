/*
 * Reads and writes the project's table files by a schema that names their sections and attributes.
 * Pass_Table_File drives TTableTokens, which matches elements to sections, places their attributes
 * in numbered cells and calls back once per row with views that last for that call only.
 * Read_Table_File copies those views into strings, applies the row bounds and drops everything
 * unless the whole file loaded. Write_Table_File goes the other way, from rows of plain cells to
 * bytes. A missing attribute stays distinct from an empty one until With_Defaults or Table_Flag
 * settles it.
 */
#include "core/tables/TableSchema.h"
#include <QXmlStreamReader>
#include <algorithm>

QStringList TSchemaSection::Names() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(Attributes.size()));
    for (const TTableAttribute& a : Attributes)
        names << a.Name;
    return names;
}

int TSchemaSection::Index(QAnyStringView name) const
{
    for (std::size_t i = 0; i < Attributes.size(); ++i)
        if (Attributes[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

// Rows are the root's children for an unnamed section, else the children of the first of the root's children
// named as the section.
class TTableTokens : public Xml::TTokens {
public:
    // Both arguments are kept by reference and must outlive this object. One row of cells per
    // section is allocated here and reused, with the legacy cells after the current ones.
    TTableTokens(const TTableSchema& schema, const std::function<void(std::size_t, const TTableRow_View&)>& row)
        : FSchema(schema), FRow(row), Present(schema.Sections.size())
    {
        for (std::size_t s = 0; s < schema.Sections.size(); ++s) {
            Present[s] = schema.Sections[s].Name.isEmpty();
            FCells.emplace_back(schema.Sections[s].Attributes.size() + schema.Sections[s].Legacy.size());
        }
    }

    // Rows of a named section come at depth 2, those of an unnamed one at depth 1. A depth 1
    // element first closes the open section, so children of an unknown element are not taken for
    // rows. A second element with the same section name finds Present already set, FOpen stays -1
    // and its children are skipped.
    void Start(const QXmlStreamReader& reader, int depth) override
    {
        if (depth == 2 && FOpen >= 0) {
            Row(reader, static_cast<std::size_t>(FOpen));
        } else if (depth == 1) {
            FOpen = -1;
            for (std::size_t s = 0; s < FSchema.Sections.size(); ++s) {
                const QString& name = FSchema.Sections[s].Name;
                if (name.isEmpty())
                    Row(reader, s);
                else if (!Present[s] && name == reader.qualifiedName()) {
                    Present[s] = true;
                    FOpen = static_cast<int>(s);
                }
            }
        }
    }

    const TTableSchema& FSchema;
    const std::function<void(std::size_t, const TTableRow_View&)>& FRow;
    std::vector<bool> Present;

private:
    // The attribute's cell: files written by the program hold the attributes in the section's order.
    static int Cell(const TSchemaSection& section, QStringView name, std::size_t place)
    {
        const std::vector<TTableAttribute>& attributes = section.Attributes;
        // The place in the file is tried first, so a row in schema order needs one name comparison
        // per attribute. Otherwise the name is searched: with 13 attributes and two legacy names,
        // the second legacy name gets cell 13 + 1 = 14, and an unknown name gets -1, which Row
        // ignores.
        if (place < attributes.size() && attributes[place].Name == name)
            return static_cast<int>(place);
        for (std::size_t i = 0; i < attributes.size(); ++i)
            if (attributes[i].Name == name)
                return static_cast<int>(i);
        const qsizetype legacy = section.Legacy.indexOf(name);
        return legacy < 0 ? -1 : static_cast<int>(attributes.size() + static_cast<std::size_t>(legacy));
    }

    void Row(const QXmlStreamReader& reader, std::size_t s)
    {
        TTableRow_View& cells = FCells[s];
        // The cells are shared by all rows of the section. Without this reset a row lacking an
        // attribute would show the previous row's value, as a view of text that may be gone.
        std::fill(cells.begin(), cells.end(), std::nullopt);
        // Kept while the row is handed over: the cells view its values.
        const QXmlStreamAttributes attributes = reader.attributes();
        for (qsizetype k = 0; k < attributes.size(); ++k) {
            const int i = Cell(FSchema.Sections[s], attributes[k].qualifiedName(), static_cast<std::size_t>(k));
            if (i >= 0)
                cells[static_cast<std::size_t>(i)] = attributes[k].value();
        }
        FRow(s, cells);
    }

    std::vector<TTableRow_View> FCells;
    int FOpen = -1;   // the section whose element is open at depth 1
};

} // namespace

TTableFile_Pass Pass_Table_File(const QString& path, const TTableSchema& schema,
                                const std::function<void(std::size_t Section, const TTableRow_View& Row)>& row)
{
    TTableFile_Pass pass;
    TTableTokens tokens(schema, row);
    pass.Load = Read_Project_File(path, tokens, &pass.Error);
    if (pass.Load == TProjectFileLoad::Loaded)
        pass.Present = std::move(tokens.Present);
    return pass;
}

TTableFile_Read Read_Table_File(const QString& path, const TTableSchema& schema, int maxRows)
{
    return Read_Table_File(path, schema, std::vector<int>(schema.Sections.size(), maxRows));
}

TTableFile_Read Read_Table_File(const QString& path, const TTableSchema& schema, const std::vector<int>& maxRows)
{
    TTableFile_Read file;
    file.Sections.resize(schema.Sections.size());
    const TTableFile_Pass pass = Pass_Table_File(path, schema, [&](std::size_t s, const TTableRow_View& cells) {
        TTableSection_Read& section = file.Sections[s];
        // A section without an entry is unbounded. With a bound of 2 and five rows, two are kept
        // and Left_Out ends at 3; a bound of 0 keeps none and counts all.
        const int bound = s < maxRows.size() ? maxRows[s] : -1;
        if (bound >= 0 && static_cast<int>(section.Rows.size()) >= bound) {
            ++section.Left_Out;
            return;
        }
        TTableRow_Read& row = section.Rows.emplace_back(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i])   // an empty value is an empty text, not a null one
                row[i] = cells[i]->isEmpty() ? QStringLiteral("") : cells[i]->toString();
    });
    file.Load = pass.Load;
    file.Error = pass.Error;
    // Rows may already have been stored when the parse fails further down the file, so they are
    // dropped here.
    if (file.Load != TProjectFileLoad::Loaded) {
        file.Sections.clear();
        return file;
    }
    for (std::size_t s = 0; s < file.Sections.size(); ++s)
        file.Sections[s].Present = pass.Present[s];
    return file;
}

int First_Missing(const TTableRow_Read& row)
{
    for (std::size_t i = 0; i < row.size(); ++i)
        if (!row[i])
            return static_cast<int>(i);
    return -1;
}

QStringList With_Defaults(const TTableRow_Read& row, const TSchemaSection& section)
{
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(section.Attributes.size()));
    // Stopping at Attributes.size() leaves the legacy cells out. Only a missing attribute takes
    // the default: an Enable that is present but empty stays empty and does not become Y.
    for (std::size_t i = 0; i < section.Attributes.size() && i < row.size(); ++i)
        cells << row[i].value_or(section.Attributes[i].Default);
    return cells;
}

QByteArray Write_Table_File(const TTableSchema& schema, const std::vector<TTableRows>& tables)
{
    TTableWriter writer(schema.Root, {}, QStringLiteral("SW_VERSION = ") + schema.Version);
    for (std::size_t t = 0; t < tables.size() && t < schema.Sections.size(); ++t) {
        const TSchemaSection& section = schema.Sections[t];
        writer.Set_Attributes(section.Names());
        if (!section.Name.isEmpty())
            writer.Start_Section(section.Name);
        for (const QStringList& row : tables[t])
            writer.Add_Row(row);
        if (!section.Name.isEmpty())
            writer.End_Section();
    }
    return writer.Finish();
}

bool Table_Flag(std::optional<QStringView> text, bool fallback)
{
    // The whole trimmed text must match: " y " is on, while "Yes" and an empty text are off even
    // when the fallback is true.
    return text ? text->trimmed().compare(u"Y", Qt::CaseInsensitive) == 0 : fallback;
}

bool Table_Flag(const TTableAttribute& attribute, std::optional<QStringView> text)
{
    return Table_Flag(text, attribute.Default == QLatin1String("Y"));
}

QString Table_Flag_Text(const QString& text)
{
    // The fallback has no effect here, since a text is always passed. " y" gives Y, "n" gives N,
    // and "Yes" is returned unchanged.
    if (Table_Flag(text, false))
        return QStringLiteral("Y");
    return QStringView(text).trimmed().compare(u"N", Qt::CaseInsensitive) == 0 ? QStringLiteral("N") : text;
}
