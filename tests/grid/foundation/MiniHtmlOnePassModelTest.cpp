// The one-pass rewrites of a cell's mini-HTML against the step-by-step forms they replaced, kept here as models:
// entities written inside entities, split by tags or cut short, placeholders inside tags, marks across tags and
// entities, in either letter case. A difference is a fault of the rewrite.
#include "grid/foundation/MiniHtml.h"
#include "support/QStringPrinter.h"
#include <QList>
#include <QRandomGenerator>
#include <array>
#include <gtest/gtest.h>

namespace {

// Pass after pass, the first occurrence of each entity in table order, until a pass finds none.
QString ModelPrepare(const QString& Text)
{
    QString t = Text;
    for (bool replaced = true; replaced;) {
        replaced = false;
        for (const THtmlFixedEntity& e : kHtmlFixedEntities) {
            const int p = HtmlAsciiUpper(t).indexOf(QLatin1String(e.Entity));
            if (p >= 0) {
                t.replace(p, int(qstrlen(e.Entity)), QString::fromUtf16(e.Text));
                replaced = true;
            }
        }
    }
    for (int p = t.indexOf(QStringLiteral("<#")); p >= 0; p = t.indexOf(QStringLiteral("<#"), p)) {
        t.remove(p, 1);
        const int gt = t.indexOf(u'>', p);
        if (gt >= 0)
            t.remove(gt, 1);
    }
    t.replace(u'\r', QStringLiteral("<BR>"));
    t.remove(u'\n');
    return t;
}

// The text outside tags and where each of its characters stands, as the marks place them.
QList<int> ModelVisible(const QString& s, QString& text)
{
    QList<int> raw;
    text.clear();
    int i = 0;
    for (;;) {
        const int lt = s.indexOf(u'<', i);
        const int gt = s.indexOf(u'>', i);
        const int to = lt < 0 || gt < 0 || gt < lt ? int(s.size()) : lt;
        for (int k = i; k < to; ++k)
            text += s[k], raw.append(k);
        if (to == s.size())
            return raw;
        i = gt + 1;
    }
}

int ModelAfterVisible(const QString& s, int k)
{
    QString text;
    const QList<int> raw = ModelVisible(s, text);
    return k == 0 ? 0 : k >= raw.size() ? int(s.size()) : raw[k - 1] + 1;
}

QString ModelUpper(QString s)
{
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

QString ModelEscape(QString s)
{
    return s.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

// Each mark put in where the text stands after the marks before it.
QString ModelMark(const QString& S, const QString& Find, const QString& Tag, bool CaseSensitive)
{
    QString s = S, find = Find, visible;
    if (find.isEmpty())
        return s;
    ModelVisible(s, visible);
    if (s.contains(Find) && (visible.contains(u'<') || visible.contains(u'>'))) {
        s = ModelEscape(visible);
        find = ModelEscape(Find);
        visible = s;
    }
    const QString haystack = CaseSensitive ? visible : ModelUpper(visible);
    const QString needle = CaseSensitive ? find : ModelUpper(find);
    for (int p = haystack.indexOf(needle); p >= 0; p = haystack.indexOf(needle, p + needle.size() + 1)) {
        s.insert(ModelAfterVisible(s, p), u'<' + Tag + u'>');
        s.insert(ModelAfterVisible(s, p + int(needle.size())), QStringLiteral("</") + Tag + u'>');
    }
    return s;
}

// Pieces a hostile cell is made of: entities whole, cut short and in pieces, tags, placeholders, breaks.
const QStringList kPieces = {"&",     "&amp;",  "&AmP;", "amp;",  "&am",   "&#38;", "lt;",   "&lt;",  "&quot;", "quot;",
                             "&euro", "&Euro;", ";",     "<",     ">",     "<#",    "#",     "<b>",   "</b>",   "<#x>",
                             "<i",    "\r",     "\n",    "\r\n",  " ",     "a",     "A",     "é",     "É",      "&amp;amp;",
                             "&&lt;", "<#<b>>", "<>#",   "&para", "TRADE;"};

QString RandomCell(QRandomGenerator& rng)
{
    QString s;
    for (int k = rng.bounded(1, 12); k > 0; --k)
        s += kPieces[rng.bounded(int(kPieces.size()))];
    return s;
}

} // namespace

TEST(MiniHtmlOnePass, PreparedTextIsTheStepByStepOne)
{
    const char* cases[] = {"&amp;amp;", "&&lt;",     "&#38;lt;",   "&am",          "&amp;quot;", "&AMP;AMP;QUOT;",
                           "&am<b>p;",  "<#a<#b>>c", "<<#a>",      "<#<>#",        "x<#y",       "a\r\nb\n\rc\r",
                           "&amp;",     "&amp;&amp;", "&aMp;EuRo;", "<#&amp;quot;>", "&amp;#38;"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(PrepareMiniHtml(QString::fromUtf8(c)), ModelPrepare(QString::fromUtf8(c)));
    }
    QRandomGenerator rng(169);
    for (int i = 0; i < 20000; ++i) {
        const QString cell = RandomCell(rng);
        ASSERT_EQ(PrepareMiniHtml(cell), ModelPrepare(cell)) << cell.toStdString();
    }
}

TEST(MiniHtmlOnePass, MarkedMatchesAreTheStepByStepOnes)
{
    const struct {
        const char* cell;
        const char* find;
    } cases[] = {
        {"<b>ab</b>c>d", "bc"}, {"a<i></i>b>c", "ab>"}, {"x<i>y</i>z>w", "yz"}, {"a&lt;b a&lt;b", "a&lt"},
        {"A<b>a</b>aA", "aa"},  {"&amp;&amp;", "&"},    {"<b>é</b>É", "é"},     {"a>b<c a>b", "b"},
    };
    for (const auto& c : cases)
        for (const bool caseSensitive : {true, false}) {
            SCOPED_TRACE(std::string(c.cell) + " / " + c.find);
            QString marked;
            MarkMatchesInHtml(QString::fromUtf8(c.cell), QString::fromUtf8(c.find), "M", marked, caseSensitive);
            EXPECT_EQ(marked, ModelMark(QString::fromUtf8(c.cell), QString::fromUtf8(c.find), "M", caseSensitive));
        }
    // The step-by-step form placed each mark by the text its marks before had changed: after a stray ">", where the
    // rest reads as text, its own mark counted as text and the close stood short ("&AmP;" of "amp;" marked "A"
    // alone); after a stray "<" its mark closed a tag that hid the "<", and the close stood long. There alone the
    // one-pass form differs, and puts the marks around the match.
    int shortMarks = 0;
    QRandomGenerator rng(1690);
    for (int i = 0; i < 20000; ++i) {
        const QString cell = RandomCell(rng);
        const QString find = i % 4 == 0 ? kPieces[rng.bounded(int(kPieces.size()))]
                                        : cell.mid(rng.bounded(int(cell.size())), rng.bounded(1, 4));
        const bool caseSensitive = rng.bounded(2) == 0;
        SCOPED_TRACE(cell.toStdString() + " / " + find.toStdString() + (caseSensitive ? " (case)" : ""));
        QString marked;
        MarkMatchesInHtml(cell, find, "M", marked, caseSensitive);
        const QString model = ModelMark(cell, find, "M", caseSensitive);
        QString visible;
        ModelVisible(cell, visible);
        const bool escaped = cell.contains(find) && (visible.contains(u'<') || visible.contains(u'>'));
        const QString base = escaped ? ModelEscape(visible) : cell;
        if (marked != model) {
            QString modelVisible, baseVisible;
            ModelVisible(model, modelVisible);
            ModelVisible(base, baseVisible);
            ASSERT_NE(modelVisible, baseVisible) << marked.toStdString() << " / " << model.toStdString();
            ++shortMarks;
        }
        // The marks alone are added.
        ASSERT_EQ(QString(marked).remove(QLatin1String("<M>")).remove(QLatin1String("</M>")), base);
        const QString needle = escaped ? ModelEscape(find) : find;
        for (qsizetype at = marked.indexOf(QLatin1String("<M>")); at >= 0; at = marked.indexOf(QLatin1String("<M>"), at + 1)) {
            const qsizetype end = marked.indexOf(QLatin1String("</M>"), at);
            ASSERT_GT(end, at);
            QString inner;
            ModelVisible(marked.mid(at + 3, end - at - 3), inner);
            if (!escaped && !inner.contains(u'<') && !inner.contains(u'>')) {
                EXPECT_EQ(inner.size(), needle.size()) << marked.toStdString();
            }
        }
    }
    EXPECT_GT(shortMarks, 0);
}
