// Every road a piece of text takes into the grid's text editor and its edit-button editor, generated: each text
// kind and edit-button kind x the cell edited before masked or not x the text selected, the caret after F2 or at
// Home x typed, pasted or dropped from another widget x a sign, a letter or a separator. One rule gives every
// outcome: typed, a character goes in where the text stays the start of what the kind holds; pasted or dropped,
// the piece goes in where the whole is what the kind holds; the cell then holds the editor's text.
#include "grid/edit/EditFixture.h"
#include "grid/edit/GridInplaceEdit.h"
#include "grid/model/GridText.h"
#include "support/DropRunner.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

enum class TStart { Selected, AfterF2, AtHome };
enum class TRoad { Key, Paste, Drop };
constexpr const char* kValidChars = "0123456789-";
constexpr const char* kCell = "12";

struct TEntryKind {
    const char* Name;
    TEditorType Kind;
};
const TEntryKind kKinds[] = {
    {"Normal", TEditorType::edNormal},
    {"Numeric", TEditorType::edNumeric},
    {"PositiveNumeric", TEditorType::edPositiveNumeric},
    {"Float", TEditorType::edFloat},
    {"Capital", TEditorType::edCapital},
    {"MixedCase", TEditorType::edMixedCase},
    {"Password", TEditorType::edPassword},
    {"LowerCase", TEditorType::edLowerCase},
    {"UpperCase", TEditorType::edUpperCase},
    {"ValidChars", TEditorType::edValidChars},
    {"PositiveFloat", TEditorType::edPositiveFloat},
    {"EditBtn", TEditorType::edEditBtn},
    {"NumericEditBtn", TEditorType::edNumericEditBtn},
    {"FloatEditBtn", TEditorType::edFloatEditBtn},
    {"MaskEditBtn", TEditorType::edMaskEditBtn},
    {"UnitEditBtn", TEditorType::edUnitEditBtn},
    {"NumericUnitEditBtn", TEditorType::edNumericUnitEditBtn},
    {"FloatUnitEditBtn", TEditorType::edFloatUnitEditBtn},
};

// The kind whose characters an edit-button kind holds (edNumericEditBtn: edNumeric's).
TEditorType Holds(TEditorType k)
{
    return TVxInplaceEdit::TextKindOf(k);
}

bool IsEditButton(TEditorType k)
{
    return Holds(k) != k;
}

QString Sep()
{
    return QLocale().decimalPoint();
}

// Whether Text is the start of what the kind holds: the text while it is typed.
bool StartsAValue(TEditorType k, const QString& Text)
{
    const QString sep = QRegularExpression::escape(Sep());
    const auto full = [&](const QString& pattern) {
        return QRegularExpression(QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z")).match(Text).hasMatch();
    };
    switch (k) {
    case TEditorType::edNumeric: return full(QStringLiteral("-?[0-9]*"));
    case TEditorType::edPositiveNumeric: return full(QStringLiteral("[0-9]*"));
    case TEditorType::edFloat: return full(QStringLiteral("-?[0-9]*(%1[0-9]*)?").arg(sep));
    case TEditorType::edPositiveFloat: return full(QStringLiteral("[0-9]*(%1[0-9]*)?").arg(sep));
    case TEditorType::edValidChars:
        return std::all_of(Text.begin(), Text.end(), [](QChar c) { return QString::fromLatin1(kValidChars).contains(c); });
    default: return true;
    }
}

// What a typed character becomes in the kind.
QChar Typed(TEditorType k, QChar c)
{
    if (k == TEditorType::edCapital || k == TEditorType::edUpperCase)
        return QLocale().toUpper(QString(c)).at(0);
    if (k == TEditorType::edLowerCase)
        return QLocale().toLower(QString(c)).at(0);
    return c;
}

// Whether the kind holds Text whole, as a paste or a drop leaves it, and what it makes of it.
bool HoldsWhole(TEditorType k, QString& Text)
{
    const TNumberTextKind n = ClassifyNumberText(Text);
    const bool minus = Text.contains(QLatin1Char('-'));
    switch (k) {
    case TEditorType::edNumeric: return n == TNumberTextKind::ntInteger;
    case TEditorType::edPositiveNumeric: return n == TNumberTextKind::ntInteger && !minus;
    case TEditorType::edFloat: return n == TNumberTextKind::ntInteger || n == TNumberTextKind::ntDecimal;
    case TEditorType::edPositiveFloat:
        return (n == TNumberTextKind::ntInteger || n == TNumberTextKind::ntDecimal) && !minus;
    case TEditorType::edValidChars: return StartsAValue(k, Text);
    case TEditorType::edUpperCase: Text = QLocale().toUpper(Text); return true;
    case TEditorType::edLowerCase: Text = QLocale().toLower(Text); return true;
    case TEditorType::edMixedCase: Text = CapitalizeName(Text); return true;
    default: return true;   // edCapital takes a paste as it comes, the text kinds as typed
    }
}

// The one rule: the cell after the road brings Piece in.
QString Expected(TEditorType Kind, TStart Start, TRoad Road, const QString& Piece)
{
    const TEditorType k = Holds(Kind);
    QString text = QString::fromLatin1(kCell);
    const bool selected = Start == TStart::Selected;
    int caret = Start == TStart::AfterF2 ? int(text.size()) : 0;
    if (Road == TRoad::Key) {
        // The selection goes with the first character taken; one refused leaves it as it was.
        bool over = selected;
        for (const QChar c : Piece) {
            QString next = over ? QString() : text;
            const int at = over ? 0 : caret;
            next.insert(at, Typed(k, c));
            if (!StartsAValue(k, next))
                continue;
            text = k == TEditorType::edMixedCase ? CapitalizeName(next) : next;
            caret = at + 1;
            over = false;
        }
        return text;
    }
    // A paste replaces the selection; a drop from elsewhere goes in where it falls, the selection let go.
    QString whole = text;
    if (selected && Road == TRoad::Paste)
        whole = Piece;
    else
        whole.insert(caret, Piece);
    return HoldsWhole(k, whole) ? whole : text;
}

QLineEdit* Field()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

class EntryRoads : public ::testing::TestWithParam<TEntryKind> {};

} // namespace

TEST_P(EntryRoads, EveryRoadOfEveryPieceFollowsOneRule)
{
    const TEditorType kind = GetParam().Kind;
    EditFixture t;
    t.kinds[1] = kind;
    // The cell before: masked, in the same editor.
    t.kinds[2] = IsEditButton(kind) ? TEditorType::edMaskEditBtn : TEditorType::edNormal;
    t.g->OnGetEditMask = [](QObject*, int ACol, int, QString& Value) {
        if (ACol == 2)
            Value = QStringLiteral("00-00;1;_");
    };
    t.g->SetValidChars(QString::fromLatin1(kValidChars));
    const std::pair<const char*, QString> pieces[] = {
        {"sign", QStringLiteral("-5")}, {"letter", QStringLiteral("x")}, {"separator", Sep() + QStringLiteral("5")}};
    QStringList wrong;
    int cases = 0;
    for (const bool masked : {false, true})
        for (const TStart start : {TStart::Selected, TStart::AfterF2, TStart::AtHome})
            for (const TRoad road : {TRoad::Key, TRoad::Paste, TRoad::Drop})
                for (const auto& [pieceName, piece] : pieces) {
                    const QString name = QStringLiteral("%1 before, %2, %3, %4")
                                             .arg(masked ? "masked" : "plain")
                                             .arg(start == TStart::Selected ? "selected"
                                                  : start == TStart::AfterF2 ? "after F2"
                                                                             : "at Home")
                                             .arg(road == TRoad::Key ? "key" : road == TRoad::Paste ? "paste" : "drop")
                                             .arg(QLatin1String(pieceName));
                    ++cases;
                    if (masked) {
                        t.g->SetCells(2, 1, "1234");
                        t.Go(2, 1);
                        t.Press(Qt::Key_F2);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && Field(); }, 5000)) << name.toStdString();
                        t.Press(Qt::Key_Escape);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000)) << name.toStdString();
                    }
                    t.g->SetCells(1, 1, QString::fromLatin1(kCell));
                    t.Go(1, 1);
                    t.Press(Qt::Key_F2);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && Field() && t.g->isAncestorOf(Field()); },
                                                5000))
                        << name.toStdString();
                    QLineEdit* field = Field();
                    if (field->text() != QString::fromLatin1(kCell)) {
                        wrong << name + QStringLiteral(": opened on \"%1\"").arg(field->text());
                        t.Press(Qt::Key_Escape);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
                        continue;
                    }
                    t.Press(start == TStart::AtHome ? Qt::Key_Home : Qt::Key_End);
                    if (start == TStart::Selected)
                        t.Press(Qt::Key_Home, Qt::ShiftModifier);
                    switch (road) {
                    case TRoad::Key:
                        t.Press(piece.toLatin1().constData());
                        break;
                    case TRoad::Paste:
                        QGuiApplication::clipboard()->setText(piece);
                        t.Press(Qt::Key_V, Qt::ControlModifier);
                        break;
                    case TRoad::Drop: {
                        QMimeData data;
                        data.setText(piece);
                        const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                        const QPoint at = caret.center() + QPoint(start == TStart::AfterF2 ? 4 : 0, 0);
                        if (DeliverDrop(field, at, &data, Qt::CopyAction | Qt::MoveAction) == Qt::IgnoreAction)
                            wrong << name + QStringLiteral(": the drop was not taken");
                        break;
                    }
                    }
                    t.Press(Qt::Key_Return);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1; }, 5000))
                        << name.toStdString();
                    if (t.g->EditMode()) {
                        t.Press(Qt::Key_Escape);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
                    }
                    const QString expected = Expected(kind, start, road, piece);
                    if (t.g->Cells(1, 1) != expected)
                        wrong << name + QStringLiteral(": \"%1\", not \"%2\"").arg(t.g->Cells(1, 1), expected);
                }
    RecordProperty("cases", cases);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << cases << " roads:\n" << wrong.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntryRoads, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<TEntryKind>& info) { return std::string(info.param.Name); });
