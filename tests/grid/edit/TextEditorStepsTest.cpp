// The text editor's steps driven by keys in a shown grid: the edit mask, the cursor walk, the lookup history and
// the balloon over a refused value.
#include "EditFixture.h"
#include "grid/interaction/GridAuxWindows.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QPainter>
#include <cmath>
#include <QComboBox>
#include <QLineEdit>

namespace {

QLineEdit* TextEditor(const EditFixture& t)
{
    return qobject_cast<QLineEdit*>(t.g->InplaceEditor());
}

TBalloonWindow* ShownBalloon()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = dynamic_cast<TBalloonWindow*>(w); b && b->isVisible())
            return b;
    return nullptr;
}

// A value typed over the first cell ("1") that OnCellValidate refuses, ended by Enter.
void TypeARefusedValue(EditFixture& t)
{
    t.g->OnCellValidate = [](QObject*, int, int, QString& Value, bool& Valid) { Valid = Value != "abc"; };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, "1"));
    TextEditor(t)->selectAll();
    t.Type(QStringLiteral("abc"));
    t.Press(Qt::Key_Return);
}

} // namespace

// The grid's mask, or the one OnGetEditMask gives, shapes what the text editor takes: "1a2b3" typed under
// "000;1;_" keeps its digits. With ImproveMaskSel the first place is selected as the edit opens, and with
// AdvanceAuto a filled mask moves on to the next cell, its value written.
TEST(TextEditorSteps, TheEditMaskShapesTheTypedTextAndAFilledMaskMovesOn)
{
    struct Case {
        const char* name;
        bool byEvent;
        bool advanceAuto;
    };
    for (const Case c : {Case{"grid mask", false, false}, Case{"event mask", true, false}, Case{"auto", false, true}}) {
        SCOPED_TRACE(c.name);
        EditFixture t;
        if (c.byEvent)
            t.g->OnGetEditMask = [](QObject*, int ACol, int, QString& Value) {
                if (ACol == 1)
                    Value = QStringLiteral("000;1;_");
            };
        else
            t.g->SetEditMask(QStringLiteral("000;1;_"));
        t.g->Navigation().SetImproveMaskSel(true);
        t.g->Navigation().SetAdvanceAuto(c.advanceAuto);
        ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, ""));
        QLineEdit* edit = TextEditor(t);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->selectionStart(), 0);
        EXPECT_EQ(edit->selectedText().size(), 1);
        t.Type(QStringLiteral("1a2b3"));
        if (!c.advanceAuto)
            t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1 || t.g->Col() != 1; }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), "123");
        if (c.advanceAuto) {
            EXPECT_NE(std::make_pair(t.g->Col(), t.g->Row()), std::make_pair(1, 1)) << "a filled mask moves on";
        }
    }
}

// A text that reaches MaxEditLength with the caret at its end moves on as Enter does, its value written, where
// AdvanceAuto and AdvanceOnEnter both ask it; a character a kind refuses does not count, and a text filled with the
// caret elsewhere stays.
TEST(TextEditorSteps, ATextFillingItsLengthLimitMovesOn)
{
    struct Case {
        const char* name;
        bool advanceAuto, onEnter;
        int limit;
        TEditorType kind;
        const char* typed;   // "^" is Home
        const char* text;    // the cell's, once written
        bool movesOn;
    };
    const Case cases[] = {
        {"filled", true, true, 3, TEditorType::edNormal, "abc", "abc", true},
        {"without AdvanceOnEnter", true, false, 3, TEditorType::edNormal, "abcd", "abc", false},
        {"without AdvanceAuto", false, true, 3, TEditorType::edNormal, "abcd", "abc", false},
        {"no limit", true, true, 0, TEditorType::edNormal, "abcd", "abcd", false},
        {"a refused character", true, true, 3, TEditorType::edNumeric, "12x3", "123", true},
        {"re-cased", true, true, 3, TEditorType::edMixedCase, "abc", "Abc", true},
        {"the caret not at the end", true, true, 3, TEditorType::edNormal, "ab^c", "cab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture t;
        t.g->Navigation().SetAdvanceAuto(c.advanceAuto);
        t.g->Navigation().SetAdvanceOnEnter(c.onEnter);
        t.g->SetMaxEditLength(c.limit);
        ASSERT_TRUE(t.OpenFirstCell(c.kind, ""));
        for (const char* ch = c.typed; *ch; ++ch) {
            if (*ch == '^')
                t.Press(Qt::Key_Home);
            else
                t.Press(QByteArray(1, *ch).constData());
        }
        // The filled text moves on within the key that fills it.
        EXPECT_EQ(std::make_pair(t.g->Col(), t.g->Row()) != std::make_pair(1, 1), c.movesOn);
        if (!c.movesOn) {
            ASSERT_TRUE(t.g->EditMode());
            t.g->Navigation().SetAdvanceOnEnter(false);
            t.Press(Qt::Key_Return);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode() || t.g->Row() != 1 || t.g->Col() != 1; }, 5000));
        EXPECT_EQ(t.g->Cells(1, 1), c.text);
    }
}

// With CursorWalkEditor, Right at the end of the text and Left at its start leave for the neighbouring cell,
// whose editor opens (CursorWalkAlwaysEdit) with the caret where the walk goes on; the value is written. Without
// the walk the grid moves and no editor opens; without AlwaysEdit the walk moves and leaves the editor closed. The
// text, combo and edit-button editors walk alike.
TEST(TextEditorSteps, TheCursorWalkOpensTheNextCellsEditor)
{
    struct Case {
        const char* name;
        bool walk, alwaysEdit;
        Qt::Key key;
        int col;       // current column after the key
        bool open;     // an editor is open there
        int caret;     // its caret
    };
    const Case cases[] = {
        {"right, walk", true, true, Qt::Key_Right, 2, true, 0},
        {"left, walk", true, true, Qt::Key_Left, 1, true, 2},
        {"right, walk without edit", true, false, Qt::Key_Right, 2, false, -1},
        {"right, no walk", false, true, Qt::Key_Right, 2, false, -1},
    };
    // The focused editor's text field.
    const auto field = [] {
        QWidget* w = QApplication::focusWidget();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    };
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edComboEdit, TEditorType::edEditBtn})
        for (const Case& c : cases) {
            if (kind != TEditorType::edNormal && !c.walk)
                continue;   // without the walk each editor keeps its own keys
            SCOPED_TRACE(testing::Message() << c.name << ", kind " << int(kind));
            EditFixture t;
            t.kinds[1] = t.kinds[2] = kind;
            t.g->Navigation().SetCursorWalkEditor(c.walk);
            t.g->Navigation().SetCursorWalkAlwaysEdit(c.alwaysEdit);
            t.g->SetCells(1, 1, "cd");
            t.g->SetCells(2, 1, "ab");
            t.Go(c.key == Qt::Key_Right ? 1 : 2, 1);
            t.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return field() && t.g->isAncestorOf(field()); }, 5000));
            QLineEdit* from = field();
            from->deselect();
            from->setCursorPosition(c.key == Qt::Key_Right ? int(from->text().size()) : 0);
            if (c.key == Qt::Key_Right)
                t.Type(QStringLiteral("x"));
            t.Press(c.key);
            ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Col() == c.col; }, 5000));
            EXPECT_EQ(t.g->Cells(1, 1), c.key == Qt::Key_Right ? "cdx" : "cd");
            if (!c.open) {
                EXPECT_FALSE(t.g->EditMode());
                continue;
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return field() && t.g->isAncestorOf(field()); }, 5000));
            EXPECT_EQ(field()->text(), t.g->Cells(c.col, 1));
            EXPECT_EQ(field()->cursorPosition(), c.caret);
            EXPECT_FALSE(field()->hasSelectedText());
        }
}

// With LookupHistory a text left in the text editor joins the lookup items once, as the combo editor's does.
TEST(TextEditorSteps, LookupHistoryKeepsWhatTheTextEditorLeft)
{
    EditFixture t;
    t.g->SetLookup(true);
    t.g->SetLookupHistory(true);
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, ""));
    t.Type(QStringLiteral("fresh"));
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TextEditor(t)->isVisible(); }, 5000));
    EXPECT_EQ(t.g->LookupItems(), QStringList{"fresh"});
    t.Go(1, 2);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TextEditor(t)->isVisible() && TextEditor(t)->hasFocus(); }, 5000));
    t.Type(QStringLiteral("fr"));
    EXPECT_EQ(TextEditor(t)->text(), "fresh") << "completed from the history";
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !TextEditor(t)->isVisible(); }, 5000));
    EXPECT_EQ(t.g->LookupItems(), QStringList{"fresh"});
}

// A value OnCellValidate refuses brings the balloon with InvalidEntryTitle, InvalidEntryText and the icon over the
// editor that holds the value again; without either text no balloon comes.
TEST(TextEditorSteps, ARefusedValueShowsTheInvalidEntryBalloon)
{
    for (const bool texts : {true, false}) {
        SCOPED_TRACE(texts);
        EditFixture t;
        if (texts) {
            t.g->SetInvalidEntryTitle(QStringLiteral("Wrong value"));
            t.g->SetInvalidEntryText(QStringLiteral("Type a number"));
            t.g->SetInvalidEntryIcon(TInvalidEntryIcon::ieError);
        }
        TypeARefusedValue(t);
        if (!texts) {
            EXPECT_FALSE(ShownBalloon());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownBalloon() != nullptr; }, 5000));
        EXPECT_EQ(ShownBalloon()->Title(), "Wrong value");
        EXPECT_EQ(ShownBalloon()->Text(), "Type a number");
        EXPECT_EQ(ShownBalloon()->Icon(), 3);
        EXPECT_EQ(t.g->Cells(1, 1), "1");
        EXPECT_TRUE(TextEditor(t)->isVisible());
    }
}

// The balloon's title is drawn whole whatever the font's size: its width was rounded to whole pixels and the text
// then measured too wide for it and cut ("Not tak...").
TEST(TextEditorSteps, TheInvalidEntryBalloonShowsItsWholeTitle)
{
    const QFont before = QApplication::font();
    for (const qreal size : {9.7, 10.3, 11.5})
        for (const QString& title : {QStringLiteral("Not taken"), QStringLiteral("Wrong value"),
                                    QStringLiteral("Valeur refus\u00E9e")}) {
            SCOPED_TRACE(title.toStdString() + " at " + std::to_string(size));
            QFont font = before;
            font.setPointSizeF(size);
            QApplication::setFont(font);
            EditFixture t;
            t.g->SetInvalidEntryTitle(title);
            t.g->SetInvalidEntryIcon(TInvalidEntryIcon::ieWarning);
            TypeARefusedValue(t);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ShownBalloon() != nullptr; }, 5000));
            TBalloonWindow* balloon = ShownBalloon();
            // The title band as the balloon drew it, beside the whole title drawn on its ground after the icon.
            const QImage shot = balloon->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage whole(shot.size(), QImage::Format_RGB32);
            whole.fill(shot.pixel(shot.width() / 2, shot.height() - 3));
            QFont bold = balloon->font();
            bold.setBold(true);
            const int margin = 6, left = margin + 16 + 4, band = int(std::ceil(QFontMetricsF(bold).height()));
            QPainter p(&whole);
            p.setFont(bold);
            p.setPen(QColor(shot.pixel(0, 0)));
            p.drawText(QRect(left, margin, 2 * shot.width(), band), Qt::AlignLeft | Qt::AlignVCenter, title);
            p.end();
            int differ = 0;
            for (int y = margin; y < margin + band; ++y)
                for (int x = left; x < shot.width() - margin; ++x)
                    differ += shot.pixel(x, y) != whole.pixel(x, y);
            EXPECT_EQ(differ, 0);
        }
    QApplication::setFont(before);
}

// The program puts the cursor on a record far below the view and the user edits it: the cell comes into view, the
// editor takes the focus and every key reaches the record, whether F2 opened it or the first key typed.
TEST(TextEditorSteps, AnEditOnACellFocusedFarBelowTheViewTakesTheKeys)
{
    for (const bool byF2 : {true, false}) {
        SCOPED_TRACE(byF2 ? "F2" : "typed");
        EditFixture t;
        t.g->SetRowCount(1000);
        t.g->SetColCount(30);
        for (int r = 1; r < 1000; ++r)
            t.g->SetCells(25, r, QStringLiteral("v%1").arg(r));
        t.g->FocusCell(25, 500);
        ASSERT_EQ(t.g->Row(), 500);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const TRect r = t.g->CellRect(25, 500);
            return r.Right > r.Left && r.Bottom > r.Top;
        }, 5000));
        if (byF2)
            t.Press(Qt::Key_F2);
        t.Press("xy");
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->EditMode() && t.Focused() != t.g; }, 5000));
        t.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
        EXPECT_EQ(t.g->Cells(25, 500), byF2 ? "v500xy" : "xy");
    }
}
