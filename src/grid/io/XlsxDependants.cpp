#include "grid/io/XlsxDependants.h"
#include "grid/io/OfficePackage.h"
#include "platform/XmlDoc.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// The sheet's name before "!", as a formula writes it: bare, or in single quotes with each one doubled.
QString SheetReference(const QString& Name)
{
    QString quoted = Name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("(?:(?<![\\w.'])%1|'%2')!").arg(QRegularExpression::escape(Name),
                                                         QRegularExpression::escape(quoted));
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

// Whether a text names the sheet before "!", alone or as a sheet of a range of sheets ("Jan:Dez!B2",
// "'Jan:Dez'!B2"), which holds every sheet standing between its two in the workbook's order (Order, lower case).
std::function<bool(QStringView)> NamesSheet(const QStringList& Order, const QString& SheetName)
{
    const QRegularExpression alone(SheetReference(SheetName), QRegularExpression::CaseInsensitiveOption);
    // A sheet's name holds no ":"; a bare one is letters, digits, "_" and ".".
    static const QRegularExpression range(
        QStringLiteral("'((?:[^':]|'')+):((?:[^':]|'')+)'!|(?<![\\w.'])([\\w.]+):([\\w.]+)!"),
        QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype at = Order.indexOf(SheetName);
    return [alone, Order, at](QStringView Text) {
        if (alone.match(Text).hasMatch())
            return true;
        for (auto m = range.globalMatch(Text); m.hasNext();) {
            const QRegularExpressionMatch r = m.next();
            const int first = r.hasCaptured(1) ? 1 : 3;
            const auto index = [&](int Group) {
                return Order.indexOf(r.captured(Group).toLower().replace(QStringLiteral("''"), QStringLiteral("'")));
            };
            const qsizetype a = index(first), b = index(first + 1);
            if (at >= 0 && a >= 0 && b >= 0 && std::min(a, b) <= at && at <= std::max(a, b))
                return true;
        }
        return false;
    };
}

} // namespace

std::function<bool(const QString&)> FormulaReadsSheet(const QString& WorkbookXml, const QString& SheetName,
                                                      const QStringList& Tables)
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
    const std::function<bool(QStringView)> sheet = NamesSheet(order, SheetName.toLower());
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
    QString out = ChartXml;
    for (auto span = stale.crbegin(); span != stale.crend(); ++span)
        out.remove(span->first, span->second - span->first);
    return out.toUtf8();
}

std::optional<QByteArray> PivotCacheRefreshedOnLoad(const QString& CacheXml, const QString& SheetName,
                                                    const std::function<bool(const QString&)>& Reads)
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
            stale = stale || (!name.isEmpty() ? Reads(name) : sheet.isEmpty() ||
                                                                  sheet.compare(SheetName, Qt::CaseInsensitive) == 0);
        }
    }
    if (xml.hasError() || !stale || rootStart < 0)
        return std::nullopt;
    static const QRegularExpression stated(QStringLiteral("\\s+refreshOnLoad\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString tag = CacheXml.mid(rootStart, rootEnd - rootStart).remove(stated);
    tag.insert(1 + rootName.size(), QStringLiteral(" refreshOnLoad=\"1\""));
    return QString(CacheXml).replace(rootStart, rootEnd - rootStart, tag).toUtf8();
}
