#include "grid/io/XlsxDependants.h"
#include "grid/io/NumberText.h"
#include "grid/io/OfficePackage.h"
#include "grid/io/XlsxSheetPut.h"
#include "grid/io/XlsxWorkbook.h"
#include "grid/model/GridText.h"
#include "grid/model/TextSwap.h"
#include "platform/XmlDoc.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>
#include <optional>

namespace {

#ifdef VX_SHEET_STEPS
thread_local qint64 steps = 0;
void Step() { ++steps; }
#else
void Step() {}
#endif

// A character of a bare sheet name: a letter or digit of any script, "_" or ".".
bool BareNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

// Each range of sheets a text names before "!", found left to right as the pattern
//   '((?:[^':]|'')+):((?:[^':]|'')+)'!|(?<![\w.'\]])([\w.]+):([\w.]+)!
// finds them, in one pass over tables of the text made in one pass: the pattern, tried again from every quote of a
// run of them, took time of the square of the run. Found gets the two names as written (quotes doubled) and ends
// the search by returning true, as this does then.
bool AnySheetRange(QStringView t, const std::function<bool(QStringView, QStringView)>& Found)
{
    const qsizetype n = t.size();
    // RunEnd: past the run of quotes or of name characters a place stands in. Stop: from a place outside a run
    // of quotes or at its start, the first ":", quote run of odd length (one quote unpaired) or the end.
    std::vector<qsizetype> runEnd(std::size_t(n) + 1, n), stop(std::size_t(n) + 1, n);
    for (qsizetype i = n - 1; i >= 0; --i) {
        Step();
        const QChar c = t[i];
        const bool quote = c == u'\'';
        if ((quote || BareNameChar(c)) && i + 1 < n && (t[i + 1] == u'\'') == quote && (quote || BareNameChar(t[i + 1])))
            runEnd[std::size_t(i)] = runEnd[std::size_t(i + 1)];
        else
            runEnd[std::size_t(i)] = i + 1;
        if (c == u':')
            stop[std::size_t(i)] = i;
        else if (quote)
            stop[std::size_t(i)] = (runEnd[std::size_t(i)] - i) % 2 ? i : stop[std::size_t(runEnd[std::size_t(i)])];
        else
            stop[std::size_t(i)] = stop[std::size_t(i + 1)];
    }
    const auto at = [&](qsizetype i, QChar c) { return i < n && t[i] == c; };
    for (qsizetype p = 0; p < n;) {
        Step();
        if (t[p] == u'\'') {
            // The names between the quotes: pairs of quotes and characters but ":" up to the one ":", then up to
            // a quote unpaired that "!" follows.
            qsizetype q = p + 1;
            const bool paired = !at(q, u'\'') || (runEnd[std::size_t(q)] - q) % 2 == 0;
            if (at(q, u'\''))
                q = runEnd[std::size_t(q)];
            const qsizetype colon = paired ? stop[std::size_t(q)] : n;
            if (at(colon, u':') && colon > p + 1) {
                const qsizetype from = colon + 1, close = stop[std::size_t(from)];
                const qsizetype end = at(close, u'\'') ? runEnd[std::size_t(close)] : n;
                if (at(end, u'!') && end - 1 > from) {
                    if (Found(t.mid(p + 1, colon - p - 1), t.mid(from, end - 1 - from)))
                        return true;
                    p = end + 1;
                    continue;
                }
            }
        } else if (BareNameChar(t[p]) && (p == 0 || !(BareNameChar(t[p - 1]) || t[p - 1] == u'\'' || t[p - 1] == u']'))) {
            const qsizetype colon = runEnd[std::size_t(p)];
            if (at(colon, u':') && colon + 1 < n && BareNameChar(t[colon + 1])) {
                const qsizetype end = runEnd[std::size_t(colon + 1)];
                if (at(end, u'!')) {
                    if (Found(t.mid(p, colon - p), t.mid(colon + 1, end - colon - 1)))
                        return true;
                    p = end + 1;
                    continue;
                }
            }
        }
        ++p;
    }
    return false;
}

// The sheet's name before "!", as a formula writes it: bare, or in single quotes with each one doubled; alone, or
// after the number of a link to the workbook itself (Self, "[1]Daten!B2", "'[1]Daten 2'!B2"). After another link's
// number it names that book's sheet.
QString SheetReference(const QString& Name, const QString& Self)
{
    const QString quoted = ReplacedInOnePass(Name, u"'", u"''");
    return QStringLiteral("(?:(?<![\\w.'\\]])%1|'%2'|%3%1|'%3%2')!")
        .arg(QRegularExpression::escape(Name), QRegularExpression::escape(quoted), Self);
}

// A name standing alone in a formula: not part of a longer name, nor a function's.
QString NamesPattern(const QStringList& Names)
{
    QStringList escaped;
    for (const QString& n : Names)
        escaped << QRegularExpression::escape(n);
    return QStringLiteral("(?<![\\w.])(?:%1)(?![\\w.(])").arg(escaped.join(QLatin1Char('|')));
}

// Each element's first attribute of the name given, in the part's order.
QStringList AttributeOfEach(const QString& Xml, QStringView Element, QStringView Attribute)
{
    QStringList values;
    Xml::TReader xml(Xml);
    while (!xml.atEnd())
        if (xml.Next() == QXmlStreamReader::StartElement && xml.name() == Element)
            values << AttributeByLocalName(xml, Attribute);
    return values;
}

// Whether a text names one of the sheets (lower case) before "!", alone or as a sheet of a range of sheets
// ("Jan:Dez!B2", "'Jan:Dez'!B2"), which holds every sheet standing between its two in the workbook's order (Order,
// lower case); through a link, only through one of SelfLinks.
std::function<bool(QStringView)> NamesSheets(const QStringList& Order, const QStringList& SheetNames,
                                             const QList<int>& SelfLinks)
{
    // "[0]" is the workbook itself.
    QStringList numbers{QStringLiteral("0")};
    for (const int n : SelfLinks)
        numbers << QString::number(n);
    const QString self = QStringLiteral("\\[(?:%1)\\]").arg(numbers.join(u'|'));
    QStringList references;
    QList<qsizetype> at;
    for (const QString& name : SheetNames) {
        references << SheetReference(name, self);
        at << Order.indexOf(name);
    }
    const QRegularExpression alone(QStringLiteral("(?:%1)").arg(references.join(u'|')),
                                   QRegularExpression::CaseInsensitiveOption);
    return [alone, Order, at](QStringView Text) {
        if (alone.match(Text).hasMatch())
            return true;
        // A sheet's name holds no ":".
        return AnySheetRange(Text, [&](QStringView First, QStringView Last) {
            const auto index = [&](QStringView Name) {
                return Order.indexOf(ReplacedInOnePass(Name.toString().toLower(), u"''", u"'"));
            };
            const qsizetype a = index(First), b = index(Last);
            for (const qsizetype sheet : at)
                if (sheet >= 0 && a >= 0 && b >= 0 && std::min(a, b) <= sheet && sheet <= std::max(a, b))
                    return true;
            return false;
        });
    };
}

// Whether a formula reads a cell of the sheet it stands on: a reference with no sheet before it, to a cell ("A1",
// "$B$2:C3"), whole columns ("A:A", "$A:$C") or whole rows ("2:4", "$2:$2"), outside texts and quoted sheet names.
bool ReadsOwnSheet(const QString& Formula)
{
    static const QRegularExpression quoted(QStringLiteral("\"(?:[^\"]|\"\")*\"|'(?:[^']|'')*'"));
    static const QRegularExpression own(
        QStringLiteral("(?<![A-Za-z0-9_.!:$'\\]])(?:\\$?[A-Za-z]{1,3}\\$?[0-9]{1,7}(?::\\$?[A-Za-z]{1,3}\\$?[0-9]{1,7})?|"
                       "\\$?[A-Za-z]{1,3}:\\$?[A-Za-z]{1,3}|\\$?[0-9]{1,7}:\\$?[0-9]{1,7})(?![A-Za-z0-9_(.!:])"));
    return own.match(QString(Formula).replace(quoted, QStringLiteral("\"\""))).hasMatch();
}

// The text of each element of the name given, in the part's order, empty ones left out.
QStringList TextOfEach(const QString& Xml, QStringView Element)
{
    QStringList texts;
    Xml::TReader xml(Xml);
    while (!xml.atEnd())
        if (xml.Next() == QXmlStreamReader::StartElement && xml.name() == Element) {
            QString text;
            while (!xml.atEnd() && xml.Next() != QXmlStreamReader::EndElement)
                text += xml.text();
            if (!text.isEmpty())
                texts << text;
        }
    return texts;
}

// Whether the part holds an element named "f", prefixed or not: found in its text (or its bytes in UTF-8), without
// reading its XML.
bool HoldsFormulaElement(const QString& Xml)
{
    for (const QLatin1String start : {QLatin1String("<f"), QLatin1String(":f")})
        for (qsizetype at = Xml.indexOf(start); at >= 0; at = Xml.indexOf(start, at + 1))
            if (at + 2 < Xml.size() && QStringView(u" \t\r\n/>").contains(Xml.at(at + 2)))
                return true;
    return false;
}

bool HoldsFormulaElement(const QByteArray& Xml)
{
    for (const char* start : {"<f", ":f"})
        for (qsizetype at = Xml.indexOf(start); at >= 0; at = Xml.indexOf(start, at + 1))
            if (at + 2 < Xml.size() && QByteArrayView(" \t\r\n/>").contains(Xml.at(at + 2)))
                return true;
    return false;
}

struct TArea {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Holds(int Col, int Row) const { return Left <= Col && Col <= Right && Top <= Row && Row <= Bottom; }
};

// "B2:C4" (corners in either order, "$" allowed) or "B2"; an empty area for anything else.
TArea AreaOf(const QString& Ref)
{
    TArea a;
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!ParseCellRef(Ref.section(u':', 0, 0).remove(u'$'), c1, r1) || !ParseCellRef(Ref.section(u':', -1).remove(u'$'), c2, r2))
        return a;
    return {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
}

} // namespace

qint64 SheetRangeSteps()
{
#ifdef VX_SHEET_STEPS
    return steps;
#else
    return 0;
#endif
}

std::function<bool(const QString&)> FormulaReadsSheets(const QString& WorkbookXml, const QStringList& SheetNames,
                                                       const QStringList& Tables, const QList<int>& SelfLinks)
{
    // The sheets in their order, the defined names and what each stands for.
    QStringList order;
    QList<std::pair<QString, QString>> defined;
    Xml::TReader xml(WorkbookXml);
    while (!xml.atEnd())
        if (xml.Next() != QXmlStreamReader::StartElement)
            continue;
        else if (xml.name() == QLatin1String("sheet"))
            order << AttributeByLocalName(xml, u"name").toLower();
        else if (xml.name() == QLatin1String("definedName"))
        {
            const QString name = AttributeByLocalName(xml, u"name");
            QString stands;
            while (!xml.atEnd() && xml.Next() != QXmlStreamReader::EndElement)
                stands += xml.text();
            defined.push_back({name, stands});
        }
    QStringList lower;
    for (const QString& name : SheetNames)
        lower << name.toLower();
    const std::function<bool(QStringView)> sheet = NamesSheets(order, lower, SelfLinks);
    QStringList names = Tables;
    for (bool grew = true; grew;) {
        grew = false;
        const QRegularExpression byName(NamesPattern(names), QRegularExpression::CaseInsensitiveOption);
        for (const auto& [name, stands] : defined)
            if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive) &&
                (sheet(stands) || (!names.isEmpty() && byName.match(stands).hasMatch()))) {
                names << name;
                grew = true;
            }
    }
    QStringList ways{QStringLiteral("\\bINDIRECT\\s*\\(")};
    if (!names.isEmpty())
        ways << NamesPattern(names);
    const QRegularExpression reads(ways.join(QLatin1Char('|')), QRegularExpression::CaseInsensitiveOption);
    return [reads, sheet](const QString& Formula) { return sheet(Formula) || reads.match(Formula).hasMatch(); };
}

QStringList SheetFormulas(const QString& SheetXml)
{
    return HoldsFormulaElement(SheetXml) ? TextOfEach(SheetXml, u"f") : QStringList();
}

TWriteReach::TWriteReach(const QString& WorkbookXml, const QString& Written,
                         const std::function<QStringList(const QString&)>& TablesOn, const QList<int>& SelfLinks,
                         const QList<std::pair<QString, QString>>& Sheets,
                         const std::function<QString(const QString&)>& Part,
                         const std::function<QByteArray(const QString&)>& Bytes)
    : FReached{Written}
{
    // A sheet whose bytes hold no formula element reads nothing: it is not decoded. Bytes of a wide encoding
    // (zero bytes in them) or with a document type, whose entities may stand for elements, are searched as text.
    const auto formulasOf = [&](const QString& SheetPart) {
        if (Bytes) {
            const QByteArray raw = Bytes(SheetPart);
            if (!raw.contains('\0') && !raw.contains("<!DOCTYPE") && !HoldsFormulaElement(raw))
                return QStringList();
        }
        return SheetFormulas(Part(SheetPart));
    };
    QHash<QString, QStringList> formulas;
    QStringList tables = TablesOn(Written);
    for (bool grew = true; grew;) {
        grew = false;
        FReads = FormulaReadsSheets(WorkbookXml, FReached, tables, SelfLinks);
        for (const auto& [sheet, part] : Sheets) {
            if (Reached(sheet))
                continue;
            if (!formulas.contains(sheet))
                formulas.insert(sheet, formulasOf(part));
            const QStringList& own = formulas[sheet];
            if (std::any_of(own.begin(), own.end(), FReads)) {
                FReached << sheet;
                tables << TablesOn(sheet);
                grew = true;
            }
        }
    }
}

bool TWriteReach::Reached(const QString& SheetName) const
{
    return FReached.contains(SheetName, Qt::CaseInsensitive);
}

bool TWriteReach::Reads(const QString& Formula, const QString& OnSheet) const
{
    return FReads(Formula) || (!OnSheet.isEmpty() && Reached(OnSheet) && ReadsOwnSheet(Formula));
}

QStringList TableNames(const QString& TableXml)
{
    QStringList names;
    Xml::TReader xml(TableXml);
    while (!xml.atEnd())
        if (xml.Next() == QXmlStreamReader::StartElement) {
            for (const QString& n : {AttributeByLocalName(xml, u"name"), AttributeByLocalName(xml, u"displayName")})
                if (!n.isEmpty() && !names.contains(n))
                    names << n;
            break;
        }
    return names;
}

QStringList SheetTableNames(const QList<TRelationship>& SheetRels, const std::function<QString(const QString&)>& Part)
{
    QStringList names;
    for (const TRelationship& r : SheetRels)
        if (IsRelationshipType(r, u"table"))
            names << TableNames(Part(r.Target));
    return names;
}

QStringList TableColumnNames(const QString& TableXml)
{
    return AttributeOfEach(TableXml, u"tableColumn", u"name");
}

bool NamesTableColumn(const QString& PartXml, const QString& Column)
{
    // In a formula "[", "]", "#" and "'" of a column's name are marked by a "'"; the part holds the formula
    // XML-escaped.
    QString name;
    for (const QChar c : Column)
        name += (QStringView(u"[]#'").contains(c) ? QStringLiteral("'") : QString()) + c;
    const QRegularExpression reference(
        QStringLiteral("\\[\\s*(?:@\\s*)?%1\\s*\\]").arg(QRegularExpression::escape(XmlEscaped(name))),
        QRegularExpression::CaseInsensitiveOption);
    return reference.match(PartXml).hasMatch();
}

QString PivotTableLocation(const QString& PivotXml)
{
    return AttributeOfEach(PivotXml, u"location", u"ref").value(0);
}

std::optional<QByteArray> ChartWithoutStaleCaches(const QString& ChartXml, const std::function<bool(const QString&)>& Reads)
{
    // Each reference holds its formula and then its copies; a label range (an extension) does too, and so do the
    // dimensions and texts of the newer chart kinds (a level of copies for each level of categories).
    static const QStringList references = {QStringLiteral("numRef"),         QStringLiteral("strRef"),
                                           QStringLiteral("multiLvlStrRef"), QStringLiteral("datalabelsRange"),
                                           QStringLiteral("numDim"),         QStringLiteral("strDim"),
                                           QStringLiteral("txData")};
    static const QStringList caches = {QStringLiteral("numCache"), QStringLiteral("strCache"),
                                       QStringLiteral("multiLvlStrCache"), QStringLiteral("dlblRangeCache"),
                                       QStringLiteral("lvl"), QStringLiteral("v")};
    Xml::TReader xml(ChartXml);
    QList<QPair<qsizetype, qsizetype>> stale, spans;
    QString formula, cache;   // the copy being read, which may hold elements of the names of others ("v", "lvl")
    bool inReference = false, inFormula = false;
    qsizetype cacheStart = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.Next();
        const QString name = xml.name().toString();
        if (token == QXmlStreamReader::StartElement) {
            if (references.contains(name))
                inReference = true, formula.clear(), spans.clear();
            else if (inReference && cacheStart < 0 && name == QLatin1String("f"))
                inFormula = true;
            else if (inReference && cacheStart < 0 && caches.contains(name))
                cacheStart = TagStart(ChartXml, xml), cache = name;
        } else if (token == QXmlStreamReader::Characters && inFormula) {
            formula += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (inFormula && name == QLatin1String("f"))
                inFormula = false;
            else if (cacheStart >= 0 && name == cache)
                spans << qMakePair(cacheStart, qsizetype(xml.characterOffset())), cacheStart = -1;
            else if (inReference && references.contains(name)) {
                inReference = false;
                if (Reads(formula))
                    stale << spans;
            }
        }
    }
    if (xml.hasError() || stale.isEmpty())
        return std::nullopt;
    return WithoutSpans(ChartXml, stale).toUtf8();
}

std::optional<QByteArray> PivotCacheRefreshedOnLoad(const QString& CacheXml, const TWriteReach& Reach)
{
    Xml::TReader xml(CacheXml);
    qsizetype rootStart = -1, rootEnd = -1;
    QString rootName;
    bool stale = false;
    while (!xml.atEnd()) {
        if (xml.Next() != QXmlStreamReader::StartElement)
            continue;
        if (rootStart < 0) {
            rootStart = TagStart(CacheXml, xml), rootEnd = qsizetype(xml.characterOffset());
            rootName = xml.qualifiedName().toString();
        } else if (xml.name() == QLatin1String("worksheetSource") || xml.name() == QLatin1String("rangeSet")) {
            // A source on another workbook (r:id) is not this one's; a range without a sheet stands on the pivot
            // table's own, which may be the one written. A consolidation gathers several such ranges.
            const QString sheet = AttributeByLocalName(xml, u"sheet"), name = AttributeByLocalName(xml, u"name");
            if (!AttributeByLocalName(xml, u"id").isEmpty())
                continue;
            stale = stale || (!name.isEmpty() ? Reach.Reads(name) : sheet.isEmpty() || Reach.Reached(sheet));
        }
    }
    if (xml.hasError() || !stale || rootStart < 0)
        return std::nullopt;
    static const QRegularExpression stated(QStringLiteral("\\s+refreshOnLoad\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString tag = CacheXml.mid(rootStart, rootEnd - rootStart).remove(stated);
    tag.insert(1 + rootName.size(), QStringLiteral(" refreshOnLoad=\"1\""));
    return QString(CacheXml).replace(rootStart, rootEnd - rootStart, tag).toUtf8();
}

std::optional<QByteArray> WithoutStaleResults(const QString& Sheet, const std::function<bool(const QString&)>& Reads)
{
    // One pass: a shared formula's text and an array formula stand in their first cell, before the others.
    struct TCellAt {
        int Col = 0, Row = 0;
        QString Formula, Shared, Array;
        bool HasFormula = false, SharedFirst = false, DataTable = false;
        qsizetype ValueStart = -1, ValueEnd = -1;
    };
    QHash<QString, QString> shared;   // a shared formula's text, by its index
    QList<TArea> arrays;              // the cells of array formulas that may read a changed cell
    QList<std::pair<qsizetype, qsizetype>> stale;
    Xml::TReader xml(Sheet);
    int row = 0, lastCol = 0;
    std::optional<TCellAt> cell;
    bool inFormula = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.Next();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            if (name == QLatin1String("row")) {
                const QString r = AttributeByLocalName(xml, u"r");
                row = r.isEmpty() ? row + 1 : r.toInt();
                lastCol = 0;
            } else if (name == QLatin1String("c")) {
                cell = TCellAt{};
                if (!ParseCellRef(AttributeByLocalName(xml, u"r"), cell->Col, cell->Row)) {
                    cell->Col = lastCol + 1;
                    cell->Row = row;
                }
                lastCol = cell->Col;
            } else if (cell && name == QLatin1String("f")) {
                cell->HasFormula = inFormula = true;
                const QString kind = AttributeByLocalName(xml, u"t");
                cell->DataTable = kind == QLatin1String("dataTable");
                if (kind == QLatin1String("array") || cell->DataTable)
                    cell->Array = AttributeByLocalName(xml, u"ref");
                if (kind == QLatin1String("shared")) {
                    cell->Shared = AttributeByLocalName(xml, u"si");
                    cell->SharedFirst = !AttributeByLocalName(xml, u"ref").isEmpty();
                }
            } else if (cell && name == QLatin1String("v")) {
                cell->ValueStart = TagStart(Sheet, xml);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (cell && name == QLatin1String("f")) {
                inFormula = false;
            } else if (cell && name == QLatin1String("v")) {
                cell->ValueEnd = qsizetype(xml.characterOffset());
            } else if (cell && name == QLatin1String("c")) {
                if (cell->SharedFirst)
                    shared.insert(cell->Shared, cell->Formula);
                // A data table calculates its area from cells of its own sheet, which the write reaches.
                const bool reads = cell->DataTable ||
                                   (cell->HasFormula && Reads(cell->Shared.isEmpty() ? cell->Formula : shared.value(cell->Shared)));
                if (reads && !cell->Array.isEmpty())
                    arrays << AreaOf(cell->Array);
                const bool inArray =
                    std::any_of(arrays.begin(), arrays.end(), [&](const TArea& a) { return a.Holds(cell->Col, cell->Row); });
                if ((reads || inArray) && cell->ValueStart >= 0 && cell->ValueEnd > cell->ValueStart)
                    stale.push_back({cell->ValueStart, cell->ValueEnd});
                cell.reset();
            }
        } else if (token == QXmlStreamReader::Characters && cell && inFormula) {
            cell->Formula += xml.text();
        }
    }
    if (xml.hasError() || stale.isEmpty())
        return std::nullopt;
    QString out;
    qsizetype from = 0;
    for (const auto& [start, end] : stale) {
        out += QStringView(Sheet).mid(from, start - from);
        from = end;
    }
    out += QStringView(Sheet).mid(from);
    return out.toUtf8();
}

QString PivotOutputTaken(const QString& PivotXml, const TTextTable& Cells)
{
    const QString area = PivotTableLocation(PivotXml);
    const TArea output = AreaOf(area);
    qsizetype cols = 0;
    for (const QStringList& row : Cells)
        cols = std::max(cols, row.size());
    if (output.Right < 0 || output.Left > cols || output.Top > Cells.size())
        return {};
    return QStringLiteral("the range would take cells of the pivot table at %1").arg(area);
}

QString NamedColumnRenamed(const QString& Table, const QString& Named, const QStringList& Parts,
                           const std::function<QString(const QString&)>& Part)
{
    const QStringList before = TableColumnNames(Table), after = TableColumnNames(Named);
    for (qsizetype i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i])
            continue;
        for (const QString& part : Parts)
            if (NamesTableColumn(Part(part), before[i]))
                return QStringLiteral("formulas in %1 name the column \"%2\" of the table %3, which writing \"%4\" "
                                      "over its header would rename")
                    .arg(part, before[i], TableNames(Table).value(0), after[i]);
    }
    return {};
}

TZipEntries FreshDependants(const TWriteReach& Reach, const QString& WrittenPart,
                            const QList<std::pair<QString, QString>>& Sheets,
                            const QList<std::pair<QString, QString>>& Parts,
                            const std::function<QString(const QString&)>& Part)
{
    static const QString chart = QStringLiteral("application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
    static const QString newerChart = QStringLiteral("application/vnd.ms-office.chartex+xml");
    static const QString pivotCache =
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml");
    TZipEntries entries;
    // A reader that does not calculate would show the results unchanged.
    for (const auto& [name, part] : Sheets) {
        const QString& sheet = name;   // a lambda takes no structured binding under every compiler
        if (part != WrittenPart && Reach.Reached(sheet))
            if (const std::optional<QByteArray> fresh =
                    WithoutStaleResults(Part(part), [&](const QString& Formula) { return Reach.Reads(Formula, sheet); }))
                entries << qMakePair(part, *fresh);
    }
    // A content type is a media type, whose letters do not count.
    const auto reads = [&](const QString& Formula) { return Reach.Reads(Formula); };
    for (const auto& [part, type] : Parts) {
        std::optional<QByteArray> fresh;
        if (type.compare(chart, Qt::CaseInsensitive) == 0 || type.compare(newerChart, Qt::CaseInsensitive) == 0)
            fresh = ChartWithoutStaleCaches(Part(part), reads);
        else if (type.compare(pivotCache, Qt::CaseInsensitive) == 0)
            fresh = PivotCacheRefreshedOnLoad(Part(part), Reach);
        if (fresh)
            entries << qMakePair(part, *fresh);
    }
    return entries;
}

bool LinkTargetIs(const QString& Target, const QString& FileName)
{
    const QFileInfo self(FileName);
    if (FileName.isEmpty() || self.canonicalFilePath().isEmpty())
        return false;
    // A writer may give a name beside the workbook percent-encoded, as a URL's path, or not; a file URL may name this
    // machine, as "localhost" or by its name, and may hold what a URL would escape ("#", blanks) as it stands.
    QStringList paths{Target, QUrl::fromPercentEncoding(Target.toUtf8())};
    static const QRegularExpression fileUrl(QStringLiteral("^file:(?://([^/]*))?(?=/)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = fileUrl.match(Target); m.hasMatch()) {
        const QString host = m.captured(1);
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
            host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
            return false;   // a file on another machine
        const QString path = Target.mid(m.capturedLength());
        paths = {path, QUrl::fromPercentEncoding(path.toUtf8())};
    }
    for (QString path : paths) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QDir::isRelativePath(path))
            path = self.dir().filePath(path);
        if (QFileInfo(path).canonicalFilePath() == self.canonicalFilePath())
            return true;
    }
    return false;
}

QString LinkBookTarget(const QString& LinkXml, const QString& LinkRels)
{
    QString book;
    Xml::TReader xml(LinkXml);
    while (!xml.atEnd() && book.isEmpty())
        if (xml.Next() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("externalBook"))
            book = AttributeByLocalName(xml, u"id");
    Xml::TReader rels(LinkRels);
    while (!book.isEmpty() && !rels.atEnd())
        if (rels.Next() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship") &&
            AttributeByLocalName(rels, u"Id") == book)
            return AttributeByLocalName(rels, u"Target");
    return {};
}

QList<int> SelfLinkNumbers(const QString& WorkbookXml, const QList<TRelationship>& WorkbookRels,
                           const QString& FileName, const std::function<QString(const QString&)>& Part)
{
    QList<int> numbers;
    int n = 0;
    Xml::TReader xml(WorkbookXml);
    while (!xml.atEnd())
        if (xml.Next() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("externalReference")) {
            ++n;
            const QString id = AttributeByLocalName(xml, u"id");
            for (const TRelationship& r : WorkbookRels)
                if (r.Id == id && LinkTargetIs(LinkBookTarget(Part(r.Target), Part(RelationshipsPartOf(r.Target))), FileName))
                    numbers << n;
        }
    return numbers;
}

std::optional<QByteArray> LinkCopyRefreshed(const QString& LinkXml, const QString& LinkRels, const TSheetWrite& Write)
{
    const TTextTable& Cells = Write.Cells;
    qsizetype cols = 0;
    for (const QStringList& row : Cells)
        cols = std::max(cols, row.size());
    QStringList sheets;
    QList<std::pair<std::pair<qsizetype, qsizetype>, QString>> copies;   // each changed copy's place and new text
    Xml::TReader xml(LinkXml);
    bool inSheet = false;
    qsizetype cellStart = -1;
    int col = 0, row = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.Next();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            if (name == QLatin1String("sheetName"))
                sheets << AttributeByLocalName(xml, u"val");
            else if (name == QLatin1String("sheetData")) {
                // A number that is no index of the names is no sheet of the book.
                bool number = false;
                const int id = AttributeByLocalName(xml, u"sheetId").toInt(&number);
                inSheet = number && id >= 0 && id < sheets.size() &&
                          sheets[id].compare(Write.Sheet, Qt::CaseInsensitive) == 0;
            } else if (cellStart >= 0 && name == QLatin1String("cell")) {
                return std::nullopt;   // a cell inside a cell: a copy of a shape not known, left as it is
            } else if (inSheet && name == QLatin1String("cell") &&
                       ParseCellRef(AttributeByLocalName(xml, u"r"), col, row) && row <= Cells.size() && col <= cols) {
                cellStart = TagStart(LinkXml, xml);
                QString cell;
                QXmlStreamWriter out(&cell);
                const QString p = PrefixOf(xml.qualifiedName());
                const QString text = Cells[row - 1].value(col - 1);
                out.writeStartElement(p + QStringLiteral("cell"));
                // The cell may have declared its own prefix: the new one declares what it declared.
                for (const QXmlStreamNamespaceDeclaration& d : xml.namespaceDeclarations())
                    out.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                                       d.namespaceUri().toString());
                out.writeAttribute(QStringLiteral("r"), ColumnLetters(col) + QString::number(row));
                const std::optional<double> number =
                    Write.TextCells.contains(QPoint(col, row)) ? std::nullopt : CanonicalNumber(text, Write.Locale);
                if (!number && !text.isEmpty())
                    out.writeAttribute(QStringLiteral("t"), QStringLiteral("str"));
                if (number || !text.isEmpty())
                    out.writeTextElement(p + QStringLiteral("v"), number ? QString::number(*number, 'g', QLocale::FloatingPointShortest)
                                                                         : EncodeXString(text));
                out.writeEndElement();
                copies.push_back({{cellStart, -1}, cell});
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == QLatin1String("sheetData"))
                inSheet = false;
            else if (cellStart >= 0 && name == QLatin1String("cell"))
                copies.back().first.second = qsizetype(xml.characterOffset()), cellStart = -1;
        }
    }
    if (xml.hasError() || copies.isEmpty() || !LinkTargetIs(LinkBookTarget(LinkXml, LinkRels), Write.FileName))
        return std::nullopt;
    std::vector<TTextSplice> cells;
    for (const auto& copy : copies)
        cells.push_back({copy.first.first, copy.first.second, copy.second});
    return SplicedInOnePass(LinkXml, cells).toUtf8();
}

TZipEntries FreshLinkCopies(const TSheetWrite& Write, const QList<std::pair<QString, QString>>& Parts,
                            const std::function<QString(const QString&)>& Part)
{
    static const QString link =
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml");
    TZipEntries entries;
    for (const auto& [name, type] : Parts)
        if (type.compare(link, Qt::CaseInsensitive) == 0)
            if (const std::optional<QByteArray> fresh = LinkCopyRefreshed(Part(name), Part(RelationshipsPartOf(name)), Write))
                entries << qMakePair(name, *fresh);
    return entries;
}

TSheetTables SheetTablesTaking(const QList<TRelationship>& SheetRels, const TTextTable& Cells,
                               const QStringList& FormulaParts, const std::function<QString(const QString&)>& Part)
{
    TSheetTables result{{}, {}, {}, Cells, {}};
    for (const TRelationship& r : SheetRels) {
        const QString target = Part(r.Target);
        if (target.isEmpty())
            continue;
        if (IsRelationshipType(r, u"pivotTable"))
            result.Refused = PivotOutputTaken(target, Cells);
        else if (IsRelationshipType(r, u"table")) {
            result.Tables << TableNames(target);
            if (const std::optional<QString> named = NameTableColumns(target, result.Cells, result.TextCells)) {
                result.Refused = NamedColumnRenamed(target, *named, FormulaParts + QStringList{r.Target}, Part);
                result.Entries << qMakePair(r.Target, named->toUtf8());
            }
        }
        if (!result.Refused.isEmpty())
            return result;
    }
    return result;
}
