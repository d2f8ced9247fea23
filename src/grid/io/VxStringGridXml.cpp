// The grid's XML: a flat list of records written as text, and any document read back by walking its tree.
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGrid.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/DragDrop.h"
#include "grid/io/GridFile.h"
#include "grid/io/GridFileProgress.h"
#include "grid/io/GridLimits.h"
#include "grid/io/GridTextFile.h"
#include "grid/model/CodePage.h"
#include "grid/model/TextSwap.h"
#include "platform/Paths.h"
#include "platform/XmlDoc.h"
#include <QFileInfo>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

// The grid's own escape for "&" is "$amp;"; the other markup characters are XML's. A carriage return is a
// character reference: written as it is, a reader would take CR LF for LF. What XML has no place for is made
// holdable, or no reader would take the file back.
QString EncodeXmlValue(const QString& S)
{
    return SwappedInOnePass(Xml::Holdable(S), {{u"&", u"$amp;"},
                                               {u">", u"&gt;"},
                                               {u"<", u"&lt;"},
                                               {u"\"", u"&quot;"},
                                               {u"\r", u"&#13;"}});
}

// The parser has decoded XML's entities already; only the grid's own "$amp;" is left.
QString DecodeXmlValue(const QString& S)
{
    return SwappedInOnePass(S, {{u"$amp;", u"&"}});
}

// The file's bytes in its declared encoding; what that lacks is a character reference, which any reader
// decodes. An encoding not known here is written as UTF-8, which holds everything.
QByteArray XmlBytes(const QString& Text, const QString& Encoding)
{
    TCodePage page;
    if (CodePageOfName(Encoding, page))
        return EncodeCodePageWithReferences(Text, page);
    return Text.toUtf8();
}

// The document's tree as a DOM gives it: elements with their attributes in document order, and text nodes
// (whitespace-only ones left out). Qt's DOM orders attributes by hash, so the tree is built here.
struct TXmlNode {
    QString Name;
    QList<QPair<QString, QString>> Attributes;
    std::vector<TXmlNode> Children;
    QString Value;   // a text node's text
    bool IsText = false;

    // A node's text content: its own text, or all its descendants' joined.
    QString Text() const
    {
        if (IsText)
            return Value;
        QString text;
        for (const TXmlNode& child : Children)
            text += child.Text();
        return text;
    }
};

// False with the reader's error code and line when the bytes are no well-formed document, or one the guard
// of every XML reader refuses, then with the guard's reason in Why: the tree is built and walked to the guard's
// depth at most. What the tree and the cells after it keep is counted as it is built, so a file past the budget
// leaves the grid as it was.
bool ParseXmlTree(const QByteArray& Bytes, TXmlNode& Root, int& ErrorCode, qint64& ErrorLine, QString& Why,
                  TGridLoadBudget& Budget)
{
    Xml::TRefusal refusal;
    const std::optional<Xml::TChecked> text = Xml::Checked(Bytes, refusal);
    if (!text) {
        ErrorCode = int(QXmlStreamReader::CustomError);
        ErrorLine = refusal.Line;
        Why = refusal.Message();
        return false;
    }
    Xml::TReader in(*text);
    std::vector<TXmlNode*> open;
    bool rootSeen = false;
    while (!in.atEnd()) {
        in.Next();
        if (in.isStartElement() && open.size() >= std::size_t(Xml::Max_Depth)) {
            in.raiseError(QStringLiteral("elements nested more than %1 deep").arg(Xml::Max_Depth));   // past the guard
        } else if (in.isStartElement()) {
            TXmlNode* node = &Root;
            if (!open.empty()) {
                open.back()->Children.emplace_back();
                node = &open.back()->Children.back();
            } else {
                rootSeen = true;
            }
            node->Name = in.qualifiedName().toString();
            // A node takes its place in the tree, its name and the cell it may fill; an attribute its two texts
            // and a cell.
            Budget.Keep(3, node->Name.size());
            for (const QXmlStreamAttribute& a : in.attributes()) {
                Budget.Keep(2, a.qualifiedName().size() + 2 * a.value().size());
                node->Attributes.append({a.qualifiedName().toString(), a.value().toString()});
            }
            open.push_back(node);
        } else if (in.isEndElement()) {
            open.pop_back();
        } else if (in.isCharacters() && !in.isWhitespace() && !open.empty()) {
            Budget.Keep(1, 2 * in.text().size());   // in the tree, and again in its cell
            std::vector<TXmlNode>& siblings = open.back()->Children;
            if (!siblings.empty() && siblings.back().IsText) {
                siblings.back().Value += in.text();   // text around an entity or CDATA is one node
            } else {
                TXmlNode text;
                text.IsText = true;
                text.Value = in.text().toString();
                siblings.push_back(std::move(text));
            }
        }
    }
    ErrorCode = int(in.error());
    ErrorLine = in.lineNumber();
    // The parser's reason and place, as the guard gives its own.
    if (in.hasError())
        Why = Xml::TRefusal{in.errorString(), in.lineNumber(), in.columnNumber()}.Message();
    else if (!rootSeen)
        Why = QStringLiteral("the document holds no element");
    return !in.hasError() && rootSeen;
}

class TXmlWalker {
public:
    TXmlWalker(TVxStringGrid& G, bool LevelToRow, bool LoadFieldDescr)
        : G(G), FLevelToRow(LevelToRow), FLoadFieldDescr(LoadFieldDescr),
          FHeader(G.SaveFixedCells() || G.SaveFixedRows())
    {
        StartCol = G.SaveStartCol();
        StartRow = !FHeader || LoadFieldDescr ? G.FixedRows() : 0;
        MaxCol = StartCol;
        MaxRow = StartRow;
    }

    void Load(const TXmlNode& Root)
    {
        TFileProgress progress(G.OnFileProgress, &G);
        for (std::size_t i = 0; i < Root.Children.size(); ++i) {
            progress.Report(double(i + 1), double(Root.Children.size()));
            const TXmlNode& record = Root.Children[i];
            Col = 0;
            Level = 1;
            if (FLevelToRow && i == 0 && record.Attributes.isEmpty())
                Row = -1;
            Walk(record);
            if (!FLevelToRow)
                ++Row;
        }
        G.SetColCount(std::max(1, MaxCol + 1 - FHidden));
        G.SetRowCount(MaxRow + 1 + G.FixedFooters());   // every record, and the footer's row after them
    }

private:
    // The current cell, the grid grown to hold it; false past what a grid takes.
    bool Grow(int& C, int& R)
    {
        C = StartCol + Col;
        R = StartRow + Row;
        if (C < 0 || R < 0 || C >= Max_Exchange_Cols || R >= Max_Exchange_Rows)
            return false;
        if (C >= G.ColCount() + FHidden)
            G.SetColCount(C + 1 - FHidden);
        if (R >= G.RowCount() - G.FixedFooters())
            G.SetRowCount(R + 1 + G.FixedFooters());
        return true;
    }

    void Store(const QString& Name, bool Named, const QString& Text, bool Noted)
    {
        int c = 0, r = 0;
        if (Grow(c, r)) {
            // The record's fields fill the shown columns; hidden ones only when they are saved too.
            const int real = TVxStringGridPrivate::Of(G).FileCol(c).Value();
            if (Named && FHeader && G.Cells(real, 0).isEmpty())
                G.LoadCellText(real, 0, Name);
            G.LoadCellText(real, r, Text);
            if (Noted) {
                MaxCol = std::max(MaxCol, c);
                MaxRow = std::max(MaxRow, r);
            }
        }
        ++Col;
    }

    void Walk(const TXmlNode& Node)
    {
        bool advanced = false;
        if (!Node.Attributes.isEmpty()) {
            for (const auto& a : Node.Attributes)
                Store(a.first, true, DecodeXmlValue(a.second), true);
            if (FLevelToRow) {
                ++Row;
                Col = Level;
                advanced = true;
            }
        }
        if (Node.Children.size() > 1) {
            if (FLevelToRow && !advanced) {
                ++Row;
                Col = 0;
            }
            ++Level;
            for (const TXmlNode& child : Node.Children)
                Walk(child);
        } else if (Node.Children.empty()) {
            Store(QString(), false, QString(), false);
        } else {
            QString text = Node.Text();
            if (text == QLatin1String("\"\"") && G.QuoteEmptyCells())
                text.clear();
            Store(Node.Name, FLoadFieldDescr, DecodeXmlValue(text), true);
        }
    }

    TVxStringGrid& G;
    const bool FLevelToRow, FLoadFieldDescr, FHeader;
    const int FHidden = G.SaveHiddenCells() ? G.NumHiddenColumns() : 0;   // saved ones are columns of the file
    int StartCol = 0, StartRow = 0, MaxCol = 0, MaxRow = 0;
    int Col = 0, Row = 0, Level = 1;
};

} // namespace

void TVxStringGrid::SaveToXML(const QString& FileName, const QString& ListDescr, const QString& RecordDescr,
                              const QStringList* FieldDescr, bool ExportEmptyCells)
{
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>").arg(XMLEncoding())
          << QLatin1Char('<') + ListDescr + QLatin1Char('>');
    TFileProgress progress(OnFileProgress, this);
    const int lastCol = d->SavedEndCol(), lastRow = d->FileEndRow();
    ExportNotification(TGridExportState::esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= lastRow; ++r) {
        ExportNotification(TGridExportState::esExportNextRow, r);
        lines << QLatin1Char('<') + RecordDescr + QLatin1Char('>');
        for (int c = SaveStartCol(); c <= lastCol; ++c) {
            // Saved hidden columns are addressed as ordinary ones, past the shown columns.
            const int real = d->FileCol(c).Value();
            if (!IsBaseCell(real, r))
                continue;
            QString text;
            SaveCellText(real, r, text);
            if (text.isEmpty() && !ExportEmptyCells)
                continue;
            if (text.isEmpty() && QuoteEmptyCells())
                text = QStringLiteral("\"\"");
            const int offset = c - SaveStartCol();
            const QString tag = FieldDescr && offset < FieldDescr->size() ? FieldDescr->at(offset)
                                                                           : QStringLiteral("FIELD%1").arg(offset);
            lines << QStringLiteral("<%1>%2</%1>").arg(tag, EncodeXmlValue(text));
        }
        lines << QStringLiteral("</") + RecordDescr + QLatin1Char('>');
        progress.Report(r - SaveStartRow(), lastRow - SaveStartRow());
    }
    lines << QStringLiteral("</") + ListDescr + QLatin1Char('>');
    ExportNotification(TGridExportState::esExportDone, -1);
    CreateGridFile(FileName, XmlBytes(JoinGridLines(lines), XMLEncoding()));
}

void TVxStringGrid::LoadFromXML(const QString& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    // What is there but cannot be read says why.
    if (Path_Missing(FileName))
        throw std::runtime_error("XML file not found");
    TXmlNode root;
    int code = 0;
    qint64 line = 0;
    QString why;
    TGridLoadBudget budget(FileName);
    if (!ParseXmlTree(ReadGridFile(FileName), root, code, line, why, budget))
        throw std::runtime_error((QStringLiteral("XMLDOM Parsing error %1 on line %2").arg(code).arg(line) +
                                  (why.isEmpty() ? QString() : QStringLiteral(": ") + why))
                                     .toStdString());
    BeginUpdate();
    TXmlWalker(*this, LevelToRow, LoadFieldDescr).Load(root);
    EndUpdate();
    CellsLoaded();
}
