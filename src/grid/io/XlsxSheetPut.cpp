#include "grid/io/XlsxSheetPut.h"
#include "grid/io/NumberText.h"
#include "grid/io/OfficePackage.h"
#include "grid/model/TextSwap.h"
#include "platform/XmlDoc.h"
#include <QRegularExpression>
#include <QHash>
#include <QLocale>
#include <QRect>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace {

// Where a cell of the sheet stands in its text, and what of its formula matters once the range is written.
struct TCellAt {
    int Col = 0;
    qsizetype Start = 0, End = 0;
    QString Style;                       // its index into the workbook's cell formats
    bool Formula = false;
    QString Shared;                      // the index of the shared formula it takes part in
    bool SharedFirst = false;            // it holds the shared formula's text (and its range)
    QString FormulaText;
    QString ArrayRange;                  // the cells an array formula or a data table it holds fills
    const char* ArrayKind = "";
    qsizetype FormulaStart = -1, FormulaEnd = -1;
    qsizetype ValueStart = -1, ValueEnd = -1;   // its value, the result its formula gave when last calculated
};

struct TRowAt {
    int Row = 0;
    qsizetype Start = 0, TagEnd = 0, End = 0;   // the row element, and the end of its start tag
    QList<TCellAt> Cells;
};

struct TSheetAt {
    QString Prefix;                      // of the sheet's elements: "x:" or none
    qsizetype DataStart = -1, DataEnd = -1;
    qsizetype DimensionStart = -1, DimensionEnd = -1;
    QString Dimension;
    QList<TRowAt> Rows;
    QStringList Merged;                  // the ranges of merged cells
};

std::optional<TSheetAt> ReadSheetPlaces(const QString& Sheet, QString& Why)
{
    TSheetAt at;
    Xml::TReader xml(Sheet);
    TRowAt* row = nullptr;
    TCellAt* cell = nullptr;
    int lastRow = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.Next();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            if (name == QLatin1String("sheetData") && at.DataStart < 0) {
                at.DataStart = TagStart(Sheet, xml);
                at.Prefix = PrefixOf(xml.qualifiedName());
            } else if (name == QLatin1String("mergeCell")) {
                at.Merged << AttributeByLocalName(xml, u"ref");
            } else if (name == QLatin1String("dimension")) {
                at.DimensionStart = TagStart(Sheet, xml);
                at.Dimension = AttributeByLocalName(xml, u"ref");
            } else if (name == QLatin1String("row") && at.DataStart >= 0 && at.DataEnd < 0) {
                TRowAt r;
                const QString number = AttributeByLocalName(xml, u"r");
                r.Row = number.isEmpty() ? lastRow + 1 : number.toInt();
                if (r.Row <= lastRow) {
                    Why = QStringLiteral("its rows are out of order at row %1").arg(number);
                    return std::nullopt;
                }
                lastRow = r.Row;
                r.Start = TagStart(Sheet, xml);
                r.TagEnd = qsizetype(xml.characterOffset());
                at.Rows << r;
                row = &at.Rows.back();
            } else if (name == QLatin1String("c") && row) {
                TCellAt c;
                int cellRow = 0;
                const QString ref = AttributeByLocalName(xml, u"r");
                if (ref.isEmpty())
                    c.Col = row->Cells.isEmpty() ? 1 : row->Cells.back().Col + 1;
                else if (!ParseCellRef(ref, c.Col, cellRow) || cellRow != row->Row) {
                    Why = QStringLiteral("it has a cell \"%1\" outside its row").arg(ref);
                    return std::nullopt;
                }
                c.Start = TagStart(Sheet, xml);
                c.Style = AttributeByLocalName(xml, u"s");
                row->Cells << c;
                cell = &row->Cells.back();
            } else if (name == QLatin1String("v") && cell) {
                cell->ValueStart = TagStart(Sheet, xml);
            } else if (name == QLatin1String("f") && cell) {
                cell->Formula = true;
                cell->FormulaStart = TagStart(Sheet, xml);
                // A data table fills its area as an array formula does.
                const QString kind = AttributeByLocalName(xml, u"t");
                if (kind == QLatin1String("array") || kind == QLatin1String("dataTable")) {
                    cell->ArrayRange = AttributeByLocalName(xml, u"ref");
                    cell->ArrayKind = kind == QLatin1String("array") ? "array formula" : "data table";
                }
                if (AttributeByLocalName(xml, u"t") == QLatin1String("shared")) {
                    cell->Shared = AttributeByLocalName(xml, u"si");
                    cell->SharedFirst = !AttributeByLocalName(xml, u"ref").isEmpty();
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const qsizetype end = qsizetype(xml.characterOffset());
            if (name == QLatin1String("sheetData") && at.DataEnd < 0 && at.DataStart >= 0)
                at.DataEnd = end;
            else if (name == QLatin1String("dimension"))
                at.DimensionEnd = end;
            else if (name == QLatin1String("row") && row)
                row->End = end, row = nullptr;
            else if (name == QLatin1String("c") && cell)
                cell->End = end, cell = nullptr;
            else if (name == QLatin1String("f") && cell)
                cell->FormulaEnd = end;
            else if (name == QLatin1String("v") && cell)
                cell->ValueEnd = end;
        } else if (token == QXmlStreamReader::Characters && cell && cell->FormulaStart >= 0 && cell->FormulaEnd < 0) {
            cell->FormulaText += xml.text();
        }
    }
    if (xml.hasError()) {
        Why = xml.errorString();
        return std::nullopt;
    }
    if (at.DataStart < 0 || at.DataEnd < 0) {
        Why = QStringLiteral("it has no cells to write into");
        return std::nullopt;
    }
    return at;
}

// A formula as a cell Rows below and Cols right of the one it was written for reads it: its relative references
// move with it, as a spreadsheet fills a formula down or across; one moved off the sheet is #REF!. Texts in double
// quotes and sheet names in single quotes are left as they are.
QString ShiftedFormula(const QString& Formula, int Rows, int Cols)
{
    static const QRegularExpression reference(
        QStringLiteral("(?<![A-Za-z0-9_.])(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]{1,7})(?![A-Za-z0-9_(.!])"));
    constexpr int lastCol = 16384, lastRow = 1048576;
    QString out;
    qsizetype i = 0;
    while (i < Formula.size()) {
        const QChar quote = Formula[i];
        if (quote == u'"' || quote == u'\'') {
            qsizetype end = i + 1;
            while (end < Formula.size() && !(Formula[end] == quote && (end + 1 == Formula.size() || Formula[end + 1] != quote)))
                end += Formula[end] == quote ? 2 : 1;
            out += QStringView(Formula).mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        qsizetype next = i;
        while (next < Formula.size() && Formula[next] != u'"' && Formula[next] != u'\'')
            ++next;
        const QString plain = Formula.mid(i, next - i);
        qsizetype at = 0;
        for (auto found = reference.globalMatch(plain); found.hasNext();) {
            const QRegularExpressionMatch m = found.next();
            int col = 0, row = 0;
            if (!ParseCellRef(m.captured(2).toUpper() + m.captured(4), col, row) || col > lastCol || row > lastRow)
                continue;
            if (m.captured(1).isEmpty())
                col += Cols;
            if (m.captured(3).isEmpty())
                row += Rows;
            out += QStringView(plain).mid(at, m.capturedStart() - at);
            out += col < 1 || col > lastCol || row < 1 || row > lastRow
                       ? QStringLiteral("#REF!")
                       : m.captured(1) + ColumnLetters(col) + m.captured(3) + QString::number(row);
            at = m.capturedEnd();
        }
        out += QStringView(plain).mid(at);
        i = next;
    }
    return out;
}

// The stated range widened to the one written.
QString WidenedDimension(const QString& Stated, int Cols, int Rows)
{
    int left = 1, top = 1, right = Cols, bottom = Rows;
    const QStringList corners = Stated.split(QLatin1Char(':'));
    for (const QString& corner : corners) {
        int col = 0, row = 0;
        if (!ParseCellRef(QString(corner).remove(QLatin1Char('$')), col, row))
            continue;
        right = std::max(right, col);
        bottom = std::max(bottom, row);
    }
    return QStringLiteral("%1%2:%3%4").arg(ColumnLetters(left)).arg(top).arg(ColumnLetters(right)).arg(bottom);
}

} // namespace

void WriteSheetCell(QXmlStreamWriter& Xml, const QString& Prefix, const QString& Text, int Col, int Row,
                    const QLocale& Locale, const QString& Style, bool AsText)
{
    if (Text.isEmpty() && Style.isEmpty())
        return;
    Xml.writeStartElement(Prefix + QStringLiteral("c"));
    Xml.writeAttribute(QStringLiteral("r"), ColumnLetters(Col) + QString::number(Row));
    if (!Style.isEmpty())
        Xml.writeAttribute(QStringLiteral("s"), Style);
    if (const std::optional<double> number = AsText ? std::nullopt : CanonicalNumber(Text, Locale)) {
        Xml.writeTextElement(Prefix + QStringLiteral("v"), QString::number(*number, 'g', QLocale::FloatingPointShortest));
    } else if (!Text.isEmpty()) {
        Xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        Xml.writeStartElement(Prefix + QStringLiteral("is"));
        Xml.writeStartElement(Prefix + QStringLiteral("t"));
        if (Text.front().isSpace() || Text.back().isSpace())
            Xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        Xml.writeCharacters(EncodeXString(Text));
        Xml.writeEndElement();
        Xml.writeEndElement();
    }
    Xml.writeEndElement();
}

std::optional<TPutSheet> PutCellsIntoSheet(const QString& Sheet, const TTextTable& Cells, const QLocale& Locale,
                                           QString& Why, const QSet<QPoint>& TextCells)
{
    const std::optional<TSheetAt> at = ReadSheetPlaces(Sheet, Why);
    if (!at)
        return std::nullopt;
    const int rows = int(Cells.size());
    int cols = 0;
    for (const QStringList& r : Cells)
        cols = std::max(cols, int(r.size()));
    const auto inRange = [&](int Row, int Col) { return Row <= rows && Col <= cols; };

    // An array formula fills its cells together, and merged cells show one value: the range may take all of
    // their cells, or none (a spreadsheet refuses to change a part of them). An area may name its corners in
    // either order ("C3:B2").
    const auto refuseCut = [&](const QString& Area, const char* What) {
        int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
        const QString first = Area.section(QLatin1Char(':'), 0, 0).remove(QLatin1Char('$'));
        const QString last = Area.section(QLatin1Char(':'), -1).remove(QLatin1Char('$'));
        if (!ParseCellRef(first, firstCol, firstRow) || !ParseCellRef(last, lastCol, lastRow))
            return false;
        if (!inRange(std::min(firstRow, lastRow), std::min(firstCol, lastCol)) ||
            inRange(std::max(firstRow, lastRow), std::max(firstCol, lastCol)))
            return false;
        Why = QStringLiteral("the range would cut the %1 of %2").arg(QLatin1String(What), Area);
        return true;
    };
    for (const QString& merged : at->Merged)
        if (refuseCut(merged, "merged cells"))
            return std::nullopt;

    TPutSheet out;
    // A shared formula whose first cell is written over is written out in each cell outside the range that shared it.
    struct TSharedFirst {
        QString Formula;
        int Row = 0, Col = 0;
    };
    QHash<QString, TSharedFirst> sharedGone;
    for (const TRowAt& r : at->Rows)
        for (const TCellAt& c : r.Cells)
            if (inRange(r.Row, c.Col)) {
                out.FormulaOverwritten = out.FormulaOverwritten || c.Formula;
                if (c.SharedFirst)
                    sharedGone.insert(c.Shared, {c.FormulaText, r.Row, c.Col});
                if (!c.ArrayRange.isEmpty() && refuseCut(c.ArrayRange, c.ArrayKind))
                    return std::nullopt;
            }
    // The cells array formulas fill, beside the one holding the formula.
    QList<QRect> arrays;
    for (const TRowAt& r : at->Rows)
        for (const TCellAt& c : r.Cells)
            if (!c.ArrayRange.isEmpty()) {
                int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
                if (ParseCellRef(c.ArrayRange.section(u':', 0, 0).remove(u'$'), c1, r1) &&
                    ParseCellRef(c.ArrayRange.section(u':', -1).remove(u'$'), c2, r2))
                    arrays << QRect(QPoint(c1, r1), QPoint(c2, r2)).normalized();
            }
    const auto inArray = [&](int Row, int Col) {
        return std::any_of(arrays.begin(), arrays.end(), [&](const QRect& a) { return a.contains(Col, Row); });
    };
    // The sheet's text from Start to End, the formulas shared with a cell written over written out, and without
    // the results formulas (and the cells of their arrays) kept: they may stand on the range, and are calculated
    // again.
    const auto keptText = [&](qsizetype Start, qsizetype End, int Row, const TCellAt& Cell) {
        QString text;
        const auto replace = [&](qsizetype From, qsizetype To, const QString& By) {
            if (From < Start || To > End || To <= From)
                return;
            text += QStringView(Sheet).mid(Start, From - Start);
            text += By;
            Start = To;
        };
        if (!Cell.SharedFirst && !Cell.Shared.isEmpty() && sharedGone.contains(Cell.Shared)) {
            const TSharedFirst& first = sharedGone[Cell.Shared];
            replace(Cell.FormulaStart, Cell.FormulaEnd,
                    QStringLiteral("<%1f>%2</%1f>")
                        .arg(at->Prefix, XmlEscaped(ShiftedFormula(first.Formula, Row - first.Row, Cell.Col - first.Col))));
        }
        if (Cell.Formula || inArray(Row, Cell.Col))
            replace(Cell.ValueStart, Cell.ValueEnd, QString());
        return text.append(QStringView(Sheet).mid(Start, End - Start));
    };
    const QString p = at->Prefix;
    QString data;
    QXmlStreamWriter xml(&data);
    // A cell written over, or emptied, keeps its style: the grid writes none of its own.
    const auto newCells = [&](int Row, const QList<TCellAt>& Old) {
        if (Row > rows)
            return;
        xml.writeCharacters(QString());   // closes a start tag written before
        QHash<int, QString> styles;
        for (const TCellAt& c : Old)
            if (!c.Style.isEmpty() && inRange(Row, c.Col))
                styles.insert(c.Col, c.Style);
        for (int c = 1; c <= cols; ++c)
            WriteSheetCell(xml, p, Cells[Row - 1].value(c - 1), c, Row, Locale, styles.value(c),
                           TextCells.contains(QPoint(c, Row)));
    };
    static const QRegularExpression spans(QStringLiteral("\\s+spans=\"[^\"]*\""));
    data += QLatin1Char('<') + p + QStringLiteral("sheetData>");
    int next = 1;   // the first row of the range not yet written
    for (const TRowAt& r : at->Rows) {
        for (; next < r.Row && next <= rows; ++next) {
            xml.writeStartElement(p + QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(next));
            newCells(next, {});
            xml.writeEndElement();
        }
        if (r.Row > rows) {
            qsizetype from = r.Start;
            for (const TCellAt& c : r.Cells) {
                data += QStringView(Sheet).mid(from, c.Start - from);
                data += keptText(c.Start, c.End, r.Row, c);
                from = c.End;
            }
            data += QStringView(Sheet).mid(from, r.End - from);
            continue;
        }
        // The row keeps its height and style; which columns it spans is a hint that no longer holds.
        QString tag = Sheet.mid(r.Start, r.TagEnd - r.Start).remove(spans);
        if (tag.endsWith(QLatin1String("/>")))
            tag.replace(tag.size() - 2, 2, QStringLiteral(">"));
        data += tag;
        newCells(r.Row, r.Cells);
        for (const TCellAt& c : r.Cells)
            if (!inRange(r.Row, c.Col))
                data += keptText(c.Start, c.End, r.Row, c);
        data += QStringLiteral("</") + p + QStringLiteral("row>");
        next = r.Row + 1;
    }
    for (; next <= rows; ++next) {
        xml.writeStartElement(p + QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(next));
        newCells(next, {});
        xml.writeEndElement();
    }
    data += QStringLiteral("</") + p + QStringLiteral("sheetData>");

    std::vector<TTextSplice> splices;
    if (at->DimensionStart >= 0 && at->DimensionStart < at->DataStart)
        splices.push_back({at->DimensionStart, at->DimensionEnd,
                           QStringLiteral("<%1dimension ref=\"%2\"/>").arg(p, WidenedDimension(at->Dimension, cols, rows))});
    splices.push_back({at->DataStart, at->DataEnd, data});
    out.Xml = SplicedInOnePass(Sheet, splices).toUtf8();
    return out;
}

std::optional<QString> NameTableColumns(const QString& Table, TTextTable& Cells, QSet<QPoint>& TextCells)
{
    struct TColumnAt {
        qsizetype Start = 0, TagEnd = 0;
        QString Name;
    };
    QList<TColumnAt> columns;
    int left = 0, top = 0;
    bool header = true;
    Xml::TReader xml(Table);
    while (!xml.atEnd()) {
        if (xml.Next() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("table")) {
            header = AttributeByLocalName(xml, u"headerRowCount") != QLatin1String("0");
            if (!ParseCellRef(AttributeByLocalName(xml, u"ref").section(QLatin1Char(':'), 0, 0).remove(QLatin1Char('$')),
                              left, top))
                return std::nullopt;
        } else if (xml.name() == QLatin1String("tableColumn")) {
            columns << TColumnAt{TagStart(Table, xml), qsizetype(xml.characterOffset()), AttributeByLocalName(xml, u"name")};
        }
    }
    int cols = 0;
    for (const QStringList& r : Cells)
        cols = std::max(cols, int(r.size()));
    const qsizetype written = std::clamp<qsizetype>(cols - left + 1, 0, columns.size());
    if (xml.hasError() || !header || top > Cells.size() || written == 0)
        return std::nullopt;
    // The columns the range names are named in their order, each against every other column's name as it reads
    // ("a_x000D_b" is "a\rb").
    QStringList names;
    for (const TColumnAt& c : columns)
        names << DecodeXString(c.Name);
    for (qsizetype i = 0; i < written; ++i)
        names[i].clear();
    QStringList& headerRow = Cells[top - 1];
    while (headerRow.size() < left - 1 + written)
        headerRow << QString();
    for (qsizetype i = 0; i < written; ++i) {
        QString& text = headerRow[left - 1 + i];
        const QString base = text.isEmpty() ? QStringLiteral("Column%1").arg(i + 1) : text;
        QString name = base;
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n)
            name = base + QString::number(n);
        names[i] = text = name;
        TextCells.insert(QPoint(left + int(i), top));
    }
    // Each name changed in its own start tag; the tags are put in together.
    static const QRegularExpression nameAttribute(QStringLiteral("(\\sname\\s*=\\s*)(\"[^\"]*\"|'[^']*')"));
    std::vector<TTextSplice> tags;
    for (qsizetype i = 0; i < written; ++i) {
        if (names[i] == DecodeXString(columns[i].Name))
            continue;
        QString tag = Table.mid(columns[i].Start, columns[i].TagEnd - columns[i].Start);
        const QRegularExpressionMatch m = nameAttribute.match(tag);
        if (!m.hasMatch())
            return std::nullopt;
        // Escaped as the header cell's text is, so that the two read alike. A line break or tab stands as a
        // reference: an attribute's own would read as a blank.
        const QString value =
            SwappedInOnePass(XmlEscaped(EncodeXString(names[i])), {{u"\n", u"&#10;"}, {u"\t", u"&#9;"}});
        tag.replace(m.capturedStart(2), m.capturedLength(2), QLatin1Char('"') + value + QLatin1Char('"'));
        tags.push_back({columns[i].Start, columns[i].TagEnd, tag});
    }
    return tags.empty() ? std::nullopt : std::optional<QString>(SplicedInOnePass(Table, tags));
}
