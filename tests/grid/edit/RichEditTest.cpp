// The grid's rich-text control: the in-place editor of edRichEdit cells driven by keys, the hidden converter,
// and the conversions between a cell's text and a rich edit.
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/edit/EditFixture.h"
#include "grid/edit/editors/VxRichEdit.h"
#include "grid/foundation/GridOptionGroups.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Bold red "Hello" in a document of its own, as another program would write it.
const char* const kBoldRed = R"({\rtf1\ansi{\colortbl ;\red255\green0\blue0;}\pard\b\cf1 Hello\par})";

// Columns 1 and 2 open their cells in the rich-text editor. Tests that use a cell in another
// column go through the grid's converter instead and open no editor.
struct RichFixture : EditFixture {
    RichFixture() { kinds[1] = kinds[2] = TEditorType::edRichEdit; }
    // This body runs before the base fixture is torn down, so an edit left open by a test, or by
    // an ASSERT that returned early, is closed while the grid still exists.
    ~RichFixture() { g->HideCellEdit(); }
    // The cell holding Rtf opened with F2.
    bool Open(int c, int r, const QString& Rtf)
    {
        // The cell is filled before F2, because the editor loads its text from the cell as it
        // opens.
        g->SetCells(c, r, Rtf);
        Go(c, r);
        Key(Qt::Key_F2);
        return EditorOpen();
    }
    // Keys go to whatever holds the focus, so the same call opens the edit from the grid and then
    // types into the editor. The grid takes them when nothing is focused.
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(Focused() ? Focused() : g, Qt::Key(key), m); }
    // Waits for the focus rather than visibility, since Key sends to the focused widget and a key
    // sent too early would miss the editor.
    bool EditorOpen() { return QTest::qWaitFor([&] { return Focused() == g->GetInplaceRichEdit(); }, 5000); }
    // Looks only at visibility, because the focus may end up in the grid or, after Tab, in another
    // control.
    bool EditorClosed() { return QTest::qWaitFor([&] { return !g->GetInplaceRichEdit()->isVisible(); }, 5000); }
};

// A cell's stored text read back the way another grid would read it: through a converter of its own.
TRichDocument ReadBack(const QString& CellText)
{
    // A control of its own carries no text or format over from the grid's editor or converter, so
    // what it shows comes from the stored text alone.
    TRichEdit fresh;
    fresh.LoadFromRtf(CellText);
    return fresh.RichDocument();
}
} // namespace

TEST(RichEditCell, TypedTextKeepsTheFormatAtTheCaretAndEnterStoresIt)
{
    RichFixture f;
    ASSERT_TRUE(f.Open(1, 1, QString::fromLatin1(kBoldRed)));
    TVxRichEdit* editor = f.g->GetInplaceRichEdit();
    EXPECT_EQ(editor->PlainText(), QStringLiteral("Hello"));
    EXPECT_TRUE(editor->textCursor().hasSelection());   // Navigation.EditSelectAll
    // End drops the selection made on opening; without it the typing would replace "Hello". The
    // caret then follows the last bold red character, whose format the new text takes.
    f.Key(Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" world"));
    f.Key(Qt::Key_Return);
    ASSERT_TRUE(f.EditorClosed());

    const QString stored = f.g->Cells(1, 1);
    for (const QChar c : stored)
        ASSERT_LT(c.unicode(), 0x80);   // one byte a character, the writer's 7-bit RTF
    const TRichDocument back = ReadBack(stored);
    EXPECT_EQ(back.PlainText(), QStringLiteral("Hello world"));
    // A single run shows that " world" has exactly the format of "Hello"; any difference would
    // split the text into two runs.
    ASSERT_EQ(back.Runs.size(), 1u);
    EXPECT_TRUE(back.Runs[0].Format.Bold);
    EXPECT_EQ(back.Runs[0].Format.Color, RGB(255, 0, 0));
}

TEST(RichEditCell, EscapeLeavesTheCellAsItWas)
{
    RichFixture f;
    ASSERT_TRUE(f.Open(1, 1, QString::fromLatin1(kBoldRed)));
    QTest::keyClicks(f.Focused(), QStringLiteral("gone"));
    f.Key(Qt::Key_Escape);
    ASSERT_TRUE(f.EditorClosed());
    // Compared as raw RTF and not through ReadBack, so even a rewrite that reads the same would
    // fail.
    EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(kBoldRed));
    EXPECT_EQ(f.Focused(), f.g);
}

// Ctrl+V in the open editor inserts the clipboard's rich text at the caret with its formats, whether the clipboard
// holds it alone or beside plain text; without rich text the plain text goes in, in the caret's format.
TEST(RichEditCell, CtrlVPastesRichTextAtTheCaretWithItsFormats)
{
    const struct {
        const char* Name;
        const char* Rtf;     // none: plain text only
        const char* Plain;   // none: rich text only
    } clipboards[] = {
        {"rich text alone", kBoldRed, nullptr},
        {"rich beside plain text", kBoldRed, "Hello"},
        {"plain text alone", nullptr, "Hello"},
    };
    // Each clipboard gets a fresh grid and cell, so no paste starts from the result of the one
    // before.
    for (const auto& clip : clipboards) {
        SCOPED_TRACE(clip.Name);
        RichFixture f;
        // Both letters are italic, so a caret between them has a format that differs from the bold
        // red of the pasted text.
        ASSERT_TRUE(f.Open(1, 1, QStringLiteral(R"({\rtf1 {\i ac}})")));
        // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
        auto* data = new QMimeData;
        if (clip.Rtf)
            data->setData(QStringLiteral("text/rtf"), QByteArray(clip.Rtf));
        if (clip.Plain)
            data->setText(QString::fromLatin1(clip.Plain));
        QGuiApplication::clipboard()->setMimeData(data);
        // Home drops the selection and Right steps over "a", so the paste lands between the
        // letters: "a" + "Hello" + "c". The closing \par of the pasted RTF must not add a line
        // break.
        f.Key(Qt::Key_Home);
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_V, Qt::ControlModifier);
        f.Key(Qt::Key_Return);
        ASSERT_TRUE(f.EditorClosed());
        const TRichDocument back = ReadBack(f.g->Cells(1, 1));
        EXPECT_EQ(back.PlainText(), QStringLiteral("aHelloc"));
        // Rich text gives three runs: italic "a", bold red "Hello", italic "c". Plain text takes
        // the caret's italic and merges with its neighbours into one. The count is asserted
        // because runs 0 to 2 are indexed below.
        ASSERT_EQ(back.Runs.size(), clip.Rtf ? 3u : 1u);
        if (!clip.Rtf) {
            EXPECT_TRUE(back.Runs[0].Format.Italic);
            continue;
        }
        EXPECT_EQ(back.Runs[1].Text, QStringLiteral("Hello"));
        EXPECT_TRUE(back.Runs[1].Format.Bold);
        EXPECT_FALSE(back.Runs[1].Format.Italic);
        EXPECT_EQ(back.Runs[1].Format.Color, RGB(255, 0, 0));
        for (const int i : {0, 2}) {
            EXPECT_TRUE(back.Runs[i].Format.Italic);
            EXPECT_FALSE(back.Runs[i].Format.Bold);
        }
    }
}

TEST(RichEditCell, TabWithGoTabsGoesOnToTheNextCellsEditor)
{
    RichFixture f;
    f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
    f.g->SetCells(2, 1, QStringLiteral(R"({\rtf1 {\i next}})"));
    f.Go(1, 1);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.EditorOpen());
    QTest::keyClicks(f.Focused(), QStringLiteral("first"));
    f.Key(Qt::Key_Tab);
    // One control serves both cells, so its focus alone could already hold before the move; the
    // column has to be 2 as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Col() == 2 && f.Focused() == f.g->GetInplaceRichEdit(); }, 5000))
        << f.g->Col() << " " << (f.Focused() ? f.Focused()->metaObject()->className() : "none") << " "
        << f.g->GetInplaceRichEdit()->isVisible();
    EXPECT_EQ(ReadBack(f.g->Cells(1, 1)).PlainText(), QStringLiteral("first"));
    EXPECT_EQ(f.g->GetInplaceRichEdit()->PlainText(), QStringLiteral("next"));
    EXPECT_TRUE(f.g->GetInplaceRichEdit()->SelAttributes().Italic);
}

// Without goTabs, Tab and Shift+Tab leave the rich text for the control after or before the grid as they leave
// every editor, ending the edit first as the focus leaving ends it: the typed text written and validated as written,
// nothing typed nothing written. Ctrl+Tab types the tab.
TEST(RichEditCell, TabAndShiftTabEndTheEditAndMoveTheFocusOutOfTheGrid)
{
    // Four cases: each direction once with an untouched text and once with a typed one.
    for (const bool backward : {false, true})
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(testing::Message() << (backward ? "Shift+Tab" : "Tab") << (typed ? ", typed" : ""));
            RichFixture f;
            auto* layout = static_cast<QVBoxLayout*>(f.dialog.layout());
            auto* before = new QPushButton(QStringLiteral("before"), &f.dialog);
            auto* after = new QPushButton(QStringLiteral("after"), &f.dialog);
            layout->insertWidget(0, before);
            layout->addWidget(after);
            // The tab order is before, grid, after, so each direction has its own control to
            // arrive at.
            QWidget::setTabOrder(before, f.g);
            QWidget::setTabOrder(f.g, after);
            // Qt passes over hidden widgets when it moves the focus, so both buttons must be
            // visible before Tab is pressed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return before->isVisible() && after->isVisible(); }, 5000));
            QStringList asked;
            // Accepts each value and keeps it, to be compared later with the text that ended up in
            // the cell.
            f.g->OnCellValidate = [&](QObject*, int, int, QString& Value, bool& Valid) {
                asked << Value;
                Valid = true;
            };
            ASSERT_TRUE(f.Open(1, 1, QString::fromLatin1(kBoldRed)));
            if (typed) {
                f.Press(Qt::Key_End);
                f.Press("x");
            }
            // Qt delivers Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
            f.Press(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* to = backward ? before : after;
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Focused() == to; }, 5000))
                << (f.Focused() ? f.Focused()->metaObject()->className() : "none");
            EXPECT_TRUE(f.EditorClosed());
            EXPECT_FALSE(f.g->EditMode() || f.g->EditorMode());
            EXPECT_EQ(std::make_pair(f.g->Col(), f.g->Row()), std::make_pair(1, 1));
            if (typed) {
                EXPECT_EQ(ReadBack(f.g->Cells(1, 1)).PlainText(), QStringLiteral("Hellox"));
                for (const QString& value : asked) {
                    EXPECT_EQ(value, f.g->Cells(1, 1)) << "validated as written";
                }
            } else {
                // With nothing typed the RTF must be identical to the character; a write from the
                // editor could change its wording and still look the same.
                EXPECT_EQ(f.g->Cells(1, 1), QString::fromLatin1(kBoldRed));
            }
        }
    RichFixture f;
    ASSERT_TRUE(f.Open(1, 1, QString::fromLatin1(kBoldRed)));
    f.Press(Qt::Key_End);
    f.Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.g->GetInplaceRichEdit()->PlainText(), QStringLiteral("Hello\t"));
    EXPECT_EQ(f.Focused(), f.g->GetInplaceRichEdit());
}

TEST(RichEditCell, UpAndDownLeaveForTheGridUnlessCellsHoldLines)
{
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "word wrap" : "single line");
        RichFixture f;
        f.g->SetWordWrap(wrap);
        ASSERT_TRUE(f.Open(1, 1, QStringLiteral(R"({\rtf1 one\par two})")));
        // Ctrl+Home puts the caret in "one", so there is a line below it. With word wrap Down goes
        // to "two"; without it the same key leaves for row 2 of the grid.
        f.Key(Qt::Key_Home, Qt::ControlModifier);
        f.Key(Qt::Key_Down);
        if (wrap) {
            EXPECT_EQ(f.Focused(), f.g->GetInplaceRichEdit());
            EXPECT_EQ(f.g->GetInplaceRichEdit()->textCursor().block().text(), QStringLiteral("two"));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() == 2 && f.Focused() == f.g; }, 5000));
        }
    }
}

TEST(RichEditCell, SizeWhileTypingGrowsTheRowAsLinesAreTyped)
{
    RichFixture f;
    f.g->SizeWhileTyping().SetHeight(true);
    f.g->SetMultilinecells(true);
    std::vector<int> sized;
    f.g->OnEndRowSize = [&](QObject*, int ARow) { sized.push_back(ARow); };
    f.Go(1, 1);
    // The height is taken before the editor opens, so growth at any point of the edit counts.
    const int before = f.g->RowHeights(1);
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(f.EditorOpen());
    for (int i = 0; i < 3; ++i) {
        QTest::keyClicks(f.Focused(), QStringLiteral("line"));
        // Shift+Return breaks the line within the edit, where Return alone would end it. Three
        // rounds leave three lines of text and an empty fourth.
        f.Key(Qt::Key_Return, Qt::ShiftModifier);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->RowHeights(1) > before; }, 5000));
    // The editor has to grow along with the row, staying one pixel shorter than it.
    EXPECT_EQ(f.g->GetInplaceRichEdit()->height(), f.g->RowHeights(1) - 1);
    ASSERT_FALSE(sized.empty());
    // The event may come more than once while typing, so only the last report is checked, and it
    // must name the edited row.
    EXPECT_EQ(sized.back(), 1);
}

TEST(VxRichEdit, SubAndSuperscriptAreOffsetsOf40Twips)
{
    RichFixture f;
    TVxRichEdit* rich = f.g->GetRichEdit();
    rich->LoadFromRtf(QStringLiteral(R"({\rtf1 ab})"));
    QTextCursor c = rich->textCursor();
    // Moving the anchor to 1 and the position to 2 selects "b" alone. The cursor is a copy, so the
    // control's selection changes only at setTextCursor.
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    rich->setTextCursor(c);
    EXPECT_TRUE(rich->IsSelNormal());
    rich->SelSuperscript();
    EXPECT_TRUE(rich->IsSelSuperscript());
    EXPECT_FALSE(rich->IsSelNormal());
    EXPECT_FALSE(rich->IsSelSubscript());
    // Subscript replaces the superscript rather than adding to it; a sum of the two offsets would
    // bring "b" back to the line.
    rich->SelSubscript();
    EXPECT_TRUE(rich->IsSelSubscript());
    // Stored in the cell and read back: "a" normal, "b" 2 points below the line.
    f.g->RichToCell(3, 3, rich);
    const TRichDocument back = ReadBack(f.g->Cells(3, 3));
    ASSERT_EQ(back.Runs.size(), 2u);
    EXPECT_EQ(back.Runs[0].Format.Offset, 0);
    // 40 twips are 2 points, and the offset counts half points, hence 4; the minus sign means
    // below the line.
    EXPECT_EQ(back.Runs[1].Format.Offset, -4);
    // Now "a" alone is selected, to show that the offset stayed with "b".
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    rich->setTextCursor(c);
    EXPECT_TRUE(rich->IsSelNormal());
}

TEST(VxRichEdit, SelectionChangesReachTheGridUnlessLocked)
{
    RichFixture f;
    int reports = 0;
    QObject* sender = nullptr;
    f.g->OnRichEditSelectionChange = [&](QObject* s) { ++reports, sender = s; };
    TVxRichEdit* rich = f.g->GetInplaceRichEdit();
    rich->LoadFromRtf(QStringLiteral(R"({\rtf1 abc})"));
    // Loading may itself report a selection change, so the count starts again here.
    reports = 0;
    rich->Lock();
    rich->selectAll();
    EXPECT_EQ(reports, 0);
    rich->Unlock();
    // Everything is still selected from the locked step, so moving the caret to 1 is a real change
    // and must be reported.
    QTextCursor c = rich->textCursor();
    c.setPosition(1);
    rich->setTextCursor(c);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(sender, rich);
    EXPECT_NE(f.g->GetRichEdit(), rich);   // the converter is another control, hidden
    EXPECT_FALSE(f.g->GetRichEdit()->isVisible());
}

TEST(VxRichEdit, CellToRichAndBackMapOneCharacterToOneByte)
{
    RichFixture f;
    TVxRichEdit* rich = f.g->GetRichEdit();
    // Text is put in first, so that the empty cell is seen to clear it.
    rich->LoadFromRtf(QStringLiteral(R"({\rtf1 left over})"));
    f.g->CellToRich(0, 4, rich);   // an empty cell clears the control
    EXPECT_EQ(rich->PlainText(), QString());

    // A byte above 127 stands as the character of the same number; the writer gives only 7-bit bytes.
    f.g->SetCells(3, 4, QString::fromLatin1("{\\rtf1\\ansi caf\xe9 \\'80}"));
    // The raw byte E9 reads as "é", and the escape \'80 as "€", its place in the Windows ANSI code
    // page and not the character numbered 80 hex.
    f.g->CellToRich(3, 4, rich);
    EXPECT_EQ(rich->PlainText(), QStringLiteral("café €"));
    const QString written = f.g->RichToString(rich);
    EXPECT_TRUE(written.startsWith(QLatin1String("{\\rtf1")));
    // Both characters come back as escapes, though "é" went in as a raw byte, which keeps the
    // written text 7-bit.
    EXPECT_TRUE(written.contains(QLatin1String("caf\\'e9 \\'80")));
    EXPECT_EQ(f.g->RichCellPlainText(3, 4), QStringLiteral("café €"));
}
