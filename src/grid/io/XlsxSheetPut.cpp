#include "grid/io/XlsxSheetPut.h"
#include "grid/io/OfficePackage.h"
#include "platform/XmlDoc.h"
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Where a cell of the sheet stands in its text, and what of its formula matters once the range is written.
struct TCellAt {
    int Col = 0;
    qsizetype Start = 0, End = 0;
    bool Formula = false;
    QString Shared;                      // the index of the shared formula it takes part in
    bool SharedFirst = false;            // it holds the shared formula's text (and its range)
    qsizetype FormulaStart = -1, FormulaEnd = -1;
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
                row->Cells << c;
                cell = &row->Cells.back();
            } else if (name == QLatin1String("f") && cell) {
                cell->Formula = true;
                cell->FormulaStart = TagStart(Sheet, xml);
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

std::optional<TPutSheet> PutCellsIntoSheet(const QString& Sheet, const TTextTable& Cells, const QLocale& Locale,
                                           QString& Why)
{
    const std::optional<TSheetAt> at = ReadSheetPlaces(Sheet, Why);
    if (!at)
        return std::nullopt;
    const int rows = int(Cells.size());
    int cols = 0;
    for (const QStringList& r : Cells)
        cols = std::max(cols, int(r.size()));
    const auto inRange = [&](int Row, int Col) { return Row <= rows && Col <= cols; };

    TPutSheet out;
    // A shared formula's cells outside the range keep their values when its first cell is written over.
    QSet<QString> sharedGone;
    for (const TRowAt& r : at->Rows)
        for (const TCellAt& c : r.Cells)
            if (inRange(r.Row, c.Col)) {
                out.FormulaOverwritten = out.FormulaOverwritten || c.Formula;
                if (c.SharedFirst)
                    sharedGone.insert(c.Shared);
            }
    // The sheet's text from Start to End, without the formulas of cells whose shared formula is gone.
    const auto keptText = [&](qsizetype Start, qsizetype End, const QList<TCellAt>& Of) {
        QString text;
        for (const TCellAt& c : Of)
            if (!c.SharedFirst && sharedGone.contains(c.Shared) && c.FormulaStart >= Start && c.FormulaEnd <= End &&
                c.FormulaEnd > c.FormulaStart) {
                text += QStringView(Sheet).mid(Start, c.FormulaStart - Start);
                Start = c.FormulaEnd;
            }
        return text.append(QStringView(Sheet).mid(Start, End - Start));
    };
    const QString p = at->Prefix;
    QString data;
    QXmlStreamWriter xml(&data);
    const auto newCells = [&](int Row) {
        if (Row > rows)
            return;
        xml.writeCharacters(QString());   // closes a start tag written before
        for (int c = 0; c < Cells[Row - 1].size(); ++c)
            WriteSheetCell(xml, p, Cells[Row - 1][c], c + 1, Row, Locale);
    };
    static const QRegularExpression spans(QStringLiteral("\\s+spans=\"[^\"]*\""));
    data += QLatin1Char('<') + p + QStringLiteral("sheetData>");
    int next = 1;   // the first row of the range not yet written
    for (const TRowAt& r : at->Rows) {
        for (; next < r.Row && next <= rows; ++next) {
            xml.writeStartElement(p + QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(next));
            newCells(next);
            xml.writeEndElement();
        }
        if (r.Row > rows) {
            data += keptText(r.Start, r.End, r.Cells);
            continue;
        }
        // The row keeps its height and style; which columns it spans is a hint that no longer holds.
        QString tag = Sheet.mid(r.Start, r.TagEnd - r.Start).remove(spans);
        if (tag.endsWith(QLatin1String("/>")))
            tag.replace(tag.size() - 2, 2, QStringLiteral(">"));
        data += tag;
        newCells(r.Row);
        for (const TCellAt& c : r.Cells)
            if (!inRange(r.Row, c.Col))
                data += keptText(c.Start, c.End, {c});
        data += QStringLiteral("</") + p + QStringLiteral("row>");
        next = r.Row + 1;
    }
    for (; next <= rows; ++next) {
        xml.writeStartElement(p + QStringLiteral("row"));
        xml.writeAttribute(QStringLiteral("r"), QString::number(next));
        newCells(next);
        xml.writeEndElement();
    }
    data += QStringLiteral("</") + p + QStringLiteral("sheetData>");

    QString sheet = Sheet;
    sheet.replace(at->DataStart, at->DataEnd - at->DataStart, data);
    if (at->DimensionStart >= 0 && at->DimensionStart < at->DataStart)
        sheet.replace(at->DimensionStart, at->DimensionEnd - at->DimensionStart,
                      QStringLiteral("<%1dimension ref=\"%2\"/>").arg(p, WidenedDimension(at->Dimension, cols, rows)));
    out.Xml = sheet.toUtf8();
    return out;
}
