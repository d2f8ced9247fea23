// What the text editor tells the program while the user types in it: the change of its text, the clipboard's copy
// and cut, a double click, the caret and a formula being typed; and Enter as a line break.
#include "EditFixture.h"
#include "platform/EditMenu.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <vector>

namespace {

// A descendant that hears the editor's hooks.
class RecordingGrid : public TVxStringGrid {
public:
    using TVxStringGrid::TVxStringGrid;
    struct Caret {
        QString text;
        TPoint point;
        int pos;
    };
    std::vector<Caret> carets;
    std::vector<bool> formula;
    void EditorCaretChanged(const QString& Text, TPoint CaretPoint, int SelStart) override
    {
        carets.push_back({Text, CaretPoint, SelStart});
    }
    void EditorFormulaMode(bool IsFormula) override { formula.push_back(IsFormula); }
};

QLineEdit* TextEditor(const TVxStringGrid& g)
{
    return qobject_cast<QLineEdit*>(g.InplaceEditor());
}

} // namespace

// The program hears every change the user makes, with the cell and the text, and none while the editor is filled
// from the cell or emptied as it is left.
TEST(TextEditorEvents, EditChangeReportsTheUsersChangesOnly)
{
    EditFixture t;
    struct Change {
        int col, row;
        QString text;
    };
    std::vector<Change> changes;
    t.g->OnEditChange = [&](QObject* sender, int ACol, int ARow, const QString& Value) {
        EXPECT_EQ(sender, t.g);
        changes.push_back({ACol, ARow, Value});
    };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, "old"));
    EXPECT_TRUE(changes.empty()) << "opening the editor is no change of the user's";
    t.Press(Qt::Key_End);
    t.Press("ab");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].col, 1);
    EXPECT_EQ(changes[1].row, 1);
    EXPECT_EQ(changes[1].text, "oldab");
    t.Press(Qt::Key_Backspace);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].text, "olda");

    // Left for another control: the editor takes the cell's text back without a word.
    QLineEdit other(&t.dialog);
    other.show();
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    EXPECT_EQ(t.g->Cells(1, 1), "olda");
    EXPECT_EQ(changes.size(), 3u);
}

// OnClipboardCopy and OnClipboardCut decide for every key of the clipboard and for the editor's menu: refused,
// nothing reaches the clipboard and a cut leaves the text; allowed, the selection goes to the clipboard.
TEST(TextEditorEvents, ClipboardCopyAndCutAskTheProgram)
{
    struct Road {
        const char* name;
        bool cut;
        std::function<void(EditFixture&)> act;
    };
    const auto keys = [](Qt::Key key, Qt::KeyboardModifiers mods) {
        return [key, mods](EditFixture& t) { t.Press(key, mods); };
    };
    const auto menu = [](bool cut) {
        return [cut](EditFixture& t) {
            QLineEdit* edit = TextEditor(*t.g);
            QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit, &open);
            QMenu* shown = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return shown != nullptr;
            }, 5000));
            QAction* item = EditMenuAction(*shown, cut ? QKeySequence::Cut : QKeySequence::Copy,
                                           QLatin1String(cut ? "edit-cut" : "edit-copy"));
            ASSERT_TRUE(item);
            item->trigger();
            shown->close();
        };
    };
    const Road roads[] = {
        {"Ctrl+C", false, keys(Qt::Key_C, Qt::ControlModifier)},
        {"Ctrl+Insert", false, keys(Qt::Key_Insert, Qt::ControlModifier)},
        {"Ctrl+X", true, keys(Qt::Key_X, Qt::ControlModifier)},
        {"Shift+Delete", true, keys(Qt::Key_Delete, Qt::ShiftModifier)},
        {"menu Copy", false, menu(false)},
        {"menu Cut", true, menu(true)},
    };
    for (const Road& road : roads) {
        for (const bool allow : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (allow ? ", allowed" : ", refused"));
            EditFixture t;
            int asked = 0;
            const TVxStringGrid::TClipboardEvent answer = [&](QObject* sender, bool& Allow) {
                EXPECT_EQ(sender, static_cast<QObject*>(t.g->InplaceEditor()));
                ++asked;
                Allow = allow;
            };
            (road.cut ? t.g->OnClipboardCut : t.g->OnClipboardCopy) = answer;
            ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, "word"));
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            TextEditor(*t.g)->selectAll();
            road.act(t);
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), allow ? "word" : "before");
            EXPECT_EQ(TextEditor(*t.g)->text(), road.cut && allow ? "" : "word");
        }
    }
}

// A double click in the open editor is a double click on its cell for the program: row first.
TEST(TextEditorEvents, DoubleClickInTheEditorReportsTheCell)
{
    EditFixture t;
    t.g->SetCells(2, 3, QStringLiteral("x"));
    t.Go(2, 3);
    t.kinds[2] = TEditorType::edNormal;
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TextEditor(*t.g) && TextEditor(*t.g)->hasFocus(); }, 5000));
    std::vector<std::pair<int, int>> clicks;
    t.g->OnDblClickCell = [&](QObject*, int ARow, int ACol) { clicks.emplace_back(ARow, ACol); };
    QTest::mouseDClick(TextEditor(*t.g), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(3, 2));
}

// After each key a descendant learns where the caret stands and whether a formula is typed; leaving the editor
// reports no caret and no formula.
TEST(TextEditorEvents, TheCaretAndTheFormulaAreReportedAfterEachKey)
{
    BasicEditFixture<RecordingGrid> t;
    t.kinds[1] = TEditorType::edNormal;
    t.Go(1, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TextEditor(*t.g) && TextEditor(*t.g)->hasFocus(); }, 5000));
    t.g->carets.clear();
    t.g->formula.clear();
    t.Press("=a");
    ASSERT_EQ(t.g->carets.size(), 2u);
    EXPECT_EQ(t.g->carets[1].text, "=a");
    EXPECT_EQ(t.g->carets[1].pos, 2);
    EXPECT_GT(t.g->carets[1].point.X, t.g->carets[0].point.X) << "the second character stands right of the first";
    EXPECT_EQ(t.g->formula, (std::vector<bool>{true, true}));
    t.Press(Qt::Key_Home);
    EXPECT_EQ(t.g->carets.size(), 2u) << "a caret at 0 has no character before it";

    QLineEdit other(&t.dialog);
    other.show();
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    ASSERT_FALSE(t.g->carets.empty());
    EXPECT_EQ(t.g->carets.back().pos, -1);
    EXPECT_EQ(t.g->carets.back().point, (TPoint{-1, -1}));
    EXPECT_FALSE(t.g->formula.back());
}

// With LineFeedOnEnter, Enter in a text cell breaks the line and the edit goes on; a number cell still ends on it.
TEST(TextEditorEvents, LineFeedOnEnterBreaksTheLineInTextKinds)
{
    for (const TEditorType kind : {TEditorType::edNormal, TEditorType::edUpperCase, TEditorType::edNumeric}) {
        SCOPED_TRACE(int(kind));
        EditFixture t;
        t.g->SetMultilinecells(true);
        t.g->Navigation().SetLineFeedOnEnter(true);
        ASSERT_TRUE(t.OpenFirstCell(kind, ""));
        t.Press("1");
        t.Press(Qt::Key_Return);
        if (kind == TEditorType::edNumeric) {
            EXPECT_FALSE(t.g->EditMode()) << "Enter ended the edit";
            EXPECT_EQ(t.g->Cells(1, 1), "1");
            continue;
        }
        t.Press("2");
        ASSERT_TRUE(t.g->EditMode());
        EXPECT_EQ(TextEditor(*t.g)->text(), "1\n2");
        t.Press(Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Cells(1, 1) == "1\n2"; }, 5000));
    }
}

// The editor opens in its cell's colour, font colour and alignment, as the program gives them to the cell.
TEST(TextEditorLook, TheEditorTakesItsCellsColourFontAndAlignment)
{
    EditFixture t;
    t.g->OnGetCellColor = [](QObject*, int ARow, int ACol, TGridDrawState, TBrush* ABrush, TFont* AFont) {
        if (ACol == 1 && ARow == 1) {
            ABrush->SetColor(0x00FFFF);   // yellow
            AFont->SetColor(0xFF0000);    // blue
        }
    };
    t.g->OnGetAlignment = [](QObject*, int, int ACol, TAlignment& HAlign, TVAlignment&) {
        if (ACol == 1)
            HAlign = TAlignment::taRightJustify;
    };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, "12"));
    QLineEdit* edit = TextEditor(*t.g);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    t.Press(Qt::Key_Escape);
    t.Go(2, 1);
    t.Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TextEditor(*t.g)->hasFocus(); }, 5000));
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::yellow)) << "the next cell's own colour";
    EXPECT_TRUE(edit->alignment() & Qt::AlignLeft);
}

// A name typed into a mixed-case cell is re-cased as it is typed, and Ctrl+Z takes the typing back step by step
// to the empty field.
TEST(TextEditorLook, CtrlZTakesBackWhatWasTypedIntoAMixedCaseCell)
{
    EditFixture t;
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edMixedCase, ""));
    t.Press("ab cd");
    QLineEdit* edit = TextEditor(*t.g);
    ASSERT_EQ(edit->text(), "Ab Cd");
    t.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(edit->text(), "Ab Cd") << "the last typing is taken back";
    for (int i = 0; i < 10 && !edit->text().isEmpty(); ++i)
        t.Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
    t.Press("x");
    EXPECT_EQ(edit->text(), "X");
}

// The mixed-case editor re-cases the whole text after every key: the program hears one change per key, with the
// re-cased text, and the cell follows it. The program heard the key as typed, then an empty text, then the re-cased
// one, and the cell written through read "" between.
TEST(TextEditorEvents, TheMixedCaseEditorTellsEachKeyOnceWithTheRecasedText)
{
    EditFixture t;
    QStringList told;
    t.g->OnEditChange = [&](QObject*, int, int, const QString& Value) { told << Value; };
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edMixedCase, ""));
    QStringList shown;
    for (const char* key : {"a", "n", "n", " ", "o"}) {
        t.Press(key);
        shown << t.g->Cells(1, 1);
    }
    const QStringList recased = {"A", "An", "Ann", "Ann ", "Ann O"};
    EXPECT_EQ(told, recased);
    EXPECT_EQ(shown, recased) << "the cell follows the editor key by key";
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    EXPECT_EQ(t.g->Cells(1, 1), "Ann O");
}
