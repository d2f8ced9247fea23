// The presses a user makes beside a cell's open pop-up that the plain left click on another cell does not cover: a
// right click, a double click, a press on the editor the pop-up belongs to, a press while the typed value is
// refused. Each closes the pop-up once, loses nothing typed and leaves no press waiting.
#include "GridDropDownFixture.h"
#include "support/QStringPrinter.h"
#include <QLineEdit>
#include <QComboBox>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

constexpr int kKindCol = 1, kTextCol = 2, kEditRow = 3, kOtherRow = 1;

struct TPopupKind {
    const char* Name;
    TEditorType Kind;
    bool Types;   // takes "kiwi" typed while its pop-up is open into its field
};
const TPopupKind kPopupKinds[] = {
    {"combo edit", TEditorType::edComboEdit, true},     {"combo list", TEditorType::edComboList, false},
    {"time", TEditorType::edTimePickerDropDown, false}, {"calculator", TEditorType::edCalculatorDropDown, false},
    {"colour", TEditorType::edColorPickerDropDown, false}, {"memo", TEditorType::edMemoDropDown, false},
    {"detail", TEditorType::edDetailDropDown, true},    {"multi-column", TEditorType::edGridDropDown, true},
    {"grid list", TEditorType::edVxGridDropDown, true},
};

struct PopupGrid : DropDownGrid {
    explicit PopupGrid(TEditorType Kind)
    {
        g->SetColCount(3);
        ListColumn(kKindCol, Kind);
        g->SetCells(kKindCol, kEditRow, QStringLiteral("Zed"));
    }
    bool PopupOpen() const { return QApplication::activePopupWidget() != nullptr; }
    bool OpenWithPopup()
    {
        Go(kKindCol, kEditRow);
        Press(Qt::Key_F2);
        return QTest::qWaitFor([this] { return PopupOpen(); }, 5000);
    }
    QPoint CellCentre(int c, int r) const
    {
        return g->viewport()->mapTo(&dialog, g->CellRect(c, r).toQRect().center());
    }
    QLineEdit* Field() const
    {
        QWidget* editor = g->EditCtrl();
        if (!editor)
            return nullptr;
        auto* field = qobject_cast<QLineEdit*>(editor);
        return field ? field : editor->findChild<QLineEdit*>();
    }
};

}   // namespace

// A right click on another cell closes the pop-up and ends the edit as a left click there does, leaving the edited
// cell as it was; a left click afterwards moves as usual, no press held back.
TEST(PopupPressNeighbours, ARightClickElsewhereClosesThePopupAndEndsTheEdit)
{
    for (const TPopupKind& k : kPopupKinds) {
        SCOPED_TRACE(k.Name);
        PopupGrid f(k.Kind);
        ASSERT_TRUE(f.OpenWithPopup());
        QTest::mouseClick(f.dialog.windowHandle(), Qt::RightButton, Qt::NoModifier, f.CellCentre(kTextCol, kOtherRow));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.PopupOpen(); }, 5000));
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), "Zed");
        QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, f.CellCentre(kTextCol, kOtherRow + 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() == kOtherRow + 1 && f.g->Col() == kTextCol; }, 5000))
            << "col " << f.g->Col() << " row " << f.g->Row() << " popup " << f.PopupOpen();
        EXPECT_FALSE(f.PopupOpen());
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), "Zed");
    }
}

// A double click on a text cell elsewhere ends the pop-up's edit with what was typed and edits the text cell, as it
// does with the pop-up closed.
TEST(PopupPressNeighbours, ADoubleClickElsewhereEndsTheEditAndEditsThatCell)
{
    for (const TPopupKind& k : kPopupKinds) {
        SCOPED_TRACE(k.Name);
        PopupGrid f(k.Kind);
        f.g->SetCells(kTextCol, kOtherRow, QStringLiteral("text"));
        ASSERT_TRUE(f.OpenWithPopup());
        QString shown = QStringLiteral("Zed");
        if (k.Types) {
            f.Press("kiwi");
            ASSERT_TRUE(f.Field());
            shown = f.Field()->text();
        }
        QTest::mouseDClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, f.CellCentre(kTextCol, kOtherRow));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->Row() == kOtherRow && f.g->Col() == kTextCol; }, 5000))
            << "col " << f.g->Col() << " row " << f.g->Row() << " popup " << f.PopupOpen();
        EXPECT_FALSE(f.PopupOpen());
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), shown);
        EXPECT_EQ(f.g->Cells(kTextCol, kOtherRow), "text");
    }
}

// A press on the pop-up's own field closes the pop-up and keeps the edit open on what was typed.
TEST(PopupPressNeighbours, APressOnItsOwnFieldOnlyClosesThePopup)
{
    for (const TPopupKind& k : kPopupKinds) {
        if (!k.Types)
            continue;
        SCOPED_TRACE(k.Name);
        PopupGrid f(k.Kind);
        ASSERT_TRUE(f.OpenWithPopup());
        f.Press("kiwi");
        QLineEdit* field = f.Field();
        ASSERT_TRUE(field);
        const QString shown = field->text();
        QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, field->mapTo(&f.dialog, QPoint(4, field->height() / 2)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.PopupOpen(); }, 5000));
        EXPECT_TRUE(f.g->EditMode());
        EXPECT_EQ(f.Field(), field);
        EXPECT_EQ(field->text(), shown);
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), shown);
    }
}

// A press on another cell while the typed value is refused: one validation, the edit stays open in its own cell
// (reopened as a text cell's is, its list with it under DirectComboDrop), the pressed cell does not become current
// and the cell keeps its text; Escape then ends the edit.
TEST(PopupPressNeighbours, APressElsewhereWithTheTypedValueRefusedKeepsTheEdit)
{
    for (const TPopupKind& k : kPopupKinds) {
        if (!k.Types)
            continue;
        SCOPED_TRACE(k.Name);
        PopupGrid f(k.Kind);
        int asked = 0;
        f.g->OnCellValidate = [&](QObject*, int, int, QString&, bool& Valid) {
            ++asked;
            Valid = false;
        };
        ASSERT_TRUE(f.OpenWithPopup());
        f.Press("kiwi");
        QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, f.CellCentre(kTextCol, kOtherRow));
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked > 0 && f.g->EditMode() && f.Field(); }, 5000));
        EXPECT_EQ(asked, 1) << "one press, one validation";
        EXPECT_EQ(std::make_pair(f.g->Col(), f.g->Row()), std::make_pair(kKindCol, kEditRow));
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), "Zed");
        for (int i = 0; i < 2 && f.g->EditMode() && f.PopupOpen(); ++i)
            f.Press(Qt::Key_Escape);
        if (f.g->EditMode())
            f.Press(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.PopupOpen(); }, 5000));
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), "Zed");
        EXPECT_EQ(asked, 1);
    }
}

// A press on a button of another window of the program, beside the grid's: the pop-up closes, the button hears the
// press once, and the cell keeps what it held.
TEST(PopupPressNeighbours, APressOnAnotherWindowsButtonClosesThePopupAndReachesIt)
{
    for (const TPopupKind& k : kPopupKinds) {
        SCOPED_TRACE(k.Name);
        PopupGrid f(k.Kind);
        QWidget other;
        auto* button = new QPushButton(QStringLiteral("other"), &other);
        button->setGeometry(10, 10, 120, 40);
        // In the screen's corner farthest from the dialog, away from every pop-up.
        const QRect screen = f.dialog.screen()->availableGeometry();
        const QPoint centre = f.dialog.frameGeometry().center();
        other.setGeometry(centre.x() < screen.center().x() ? screen.right() - 170 : screen.left() + 10,
                          centre.y() < screen.center().y() ? screen.bottom() - 90 : screen.top() + 10, 160, 80);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        f.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
        int clicked = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
        // A window manager places the window after it shows, and may place it under the dialog on a small screen.
        const auto buttonUnderPointer = [&] {
            return QApplication::widgetAt(button->mapToGlobal(button->rect().center())) == button;
        };
        if (!QTest::qWaitFor(buttonUnderPointer, 5000))
            GTEST_SKIP() << "the other window does not lie apart on this screen";
        ASSERT_TRUE(f.OpenWithPopup());
        if (!buttonUnderPointer())
            GTEST_SKIP() << "the pop-up or the dialog covers the other window";
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.PopupOpen(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked == 1; }, 5000)) << "the other window's button heard nothing";
        EXPECT_EQ(clicked, 1);
        EXPECT_EQ(f.g->Cells(kKindCol, kEditRow), "Zed");
    }
}
