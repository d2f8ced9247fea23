#pragma once
// What the table window tests share: a project folder with the window's file paths pointed into it, the
// window shown modally while a test acts on it, and the files read back.
#include "core/UComon.h"
#include "grid/core/VxStringGrid.h"
#include "platform/Form.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"

#include "grid/core/VxStringGrid.h"
#include "grid/edit/editors/GridEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

inline QByteArray File_Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Shows `window` as its step does and runs `act` while it is open; a window still open afterwards is
// cancelled.
inline TModalResult Show_While(TForm& window, const std::function<void()>& act)
{
    OnNextModal([&](QWidget*) {
        act();
        if (window.isVisible())
            window.SetModalResult(mrCancel);
    });
    return window.ShowModal();
}

struct TableProject {
    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    QString dir;

    TableProject()
    {
        Row_Clipboard = std::make_unique<QStringList>();
        dir = folder.makeProject("P");
        Project_Dir = dir;
        Set_Project_File_Paths(dir);
    }
    QString Put(const char* name, const QByteArray& content) const
    {
        return folder.writeFile(QStringLiteral("PROJECTS/P/") + QLatin1String(name), content);
    }
};

// Scrolls the grid as the user does, by its scroll bar, until the column (Horizontal) or the row is in view (a
// window fitted to a small screen shows only some of its columns).
inline void Scroll_Into_View(TVxStringGrid& grid, Qt::Orientation along, int index)
{
    const bool across = along == Qt::Horizontal;
    QScrollBar* bar = across ? grid.horizontalScrollBar() : grid.verticalScrollBar();
    const int fixed = across ? grid.FixedCols() : grid.FixedRows();
    for (int i = 0; i < 200 && index >= fixed && bar->isVisible(); ++i) {
        const int first = across ? grid.LeftCol() : grid.TopRow();
        const bool before = index < first;
        if (!before && index < first + (across ? grid.VisibleColCount() : grid.VisibleRowCount()))
            return;
        const int end = before ? 3 : (across ? bar->width() : bar->height()) - 3;
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          across ? QPoint(end, bar->height() / 2) : QPoint(bar->width() / 2, end));
    }
}

inline void Scroll_To_Column(TVxStringGrid& grid, int ACol) { Scroll_Into_View(grid, Qt::Horizontal, ACol); }
inline void Scroll_To_Row(TVxStringGrid& grid, int ARow) { Scroll_Into_View(grid, Qt::Vertical, ARow); }

// Types the text as a keyboard sends it: an ASCII character with its key, one of the rest of Latin-1 with the key
// Qt names for it (a letter's capital), any other as the text of a key the layout does not name (as a keyboard of
// another language sends it), one code point each.
inline void Key_Text(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            QTest::keyClick(widget, char(c), {}, 0);
        } else {
            const bool small = c >= 0xE0 && c <= 0xFE && c != 0xF7;
            const auto key = c < 0x100 ? Qt::Key(small ? c - 0x20 : c) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, widget, key, text.mid(i, n), {});
        }
        i += n - 1;
    }
}

// The grid's window is on screen and laid out, so a cell's rectangle is where a click on it lands: a window shown
// late on a loaded machine may still move its grid after the first turn of its loop.
inline void Settle(TVxStringGrid& grid)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(grid.window())) << "the grid's window is not on screen";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A click at the point `at` picks in the cell's rectangle, the cell scrolled into view first.
template <class At> void Press_Cell(TVxStringGrid& grid, int ACol, int ARow, At at)
{
    Settle(grid);
    Scroll_To_Row(grid, ARow);
    Scroll_To_Column(grid, ACol);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at(grid.CellRect(ACol, ARow)));
}

// What follows a click types into the current cell: a click that missed names the cell it was meant for.
inline void Expect_Current(const TVxStringGrid& grid, int ACol, int ARow)
{
    ASSERT_TRUE(grid.Col() == ACol && grid.Row() == ARow)
        << "the click on cell (" << ACol << ", " << ARow << ") left the current cell at (" << grid.Col() << ", "
        << grid.Row() << ")";
}

// Clicks the cell and types the text into the editor it opens, closing it with Enter.
inline void Type_Cell(TVxStringGrid& grid, int ACol, int ARow, const QString& text)
{
    Press_Cell(grid, ACol, ARow, [](const TRect& r) { return QPoint(r.Left + 5, r.Top + 5); });
    ASSERT_NO_FATAL_FAILURE(Expect_Current(grid, ACol, ARow));
    // A character past Latin-1 has no key that opens the editor: F2 does, and the whole text replaces what it
    // shows.
    const qsizetype first = text[0].unicode() < 0x100 ? 1 : 0;
    if (first == 1)
        Key_Text(&grid, text.left(1));
    else
        QTest::keyClick(&grid, Qt::Key_F2);
    // Whichever editor the column has is the one edit showing on the grid now.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid.findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    if (first == 0)
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    Key_Text(editor, text.mid(first));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(grid.Cells(grid.RealColIndex(ACol), ARow), text);
}

// A click in the middle of a cell.
inline void Click_Cell(TVxStringGrid& grid, int ACol, int ARow)
{
    Press_Cell(grid, ACol, ARow, [](const TRect& r) {
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    });
}

// A double click near the top left of a cell, and the loop turn after it.
inline void Double_Click(TVxStringGrid& grid, int ACol, int ARow)
{
    Settle(grid);
    Scroll_To_Column(grid, ACol);
    const TRect r = grid.CellRect(ACol, ARow);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
    // What the double click posted runs, as it would once the loop turns after a user's.
    QCoreApplication::sendPostedEvents();
}

// The tip a tool-tip event over the middle of the cell shows; empty when none shows. A shown tip fades out
// late, so ask a cell without a hint before one with.
inline QString Hint_At(TVxStringGrid& grid, int ACol, int ARow)
{
    const TRect r = grid.CellRect(ACol, ARow);
    const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QHelpEvent help(QEvent::ToolTip, p, grid.viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The current cell's combo editor, opened with F2.
inline TGridCombo* Open_Combo(TVxStringGrid& grid)
{
    QTest::keyClick(&grid, Qt::Key_F2);
    return grid.EditCombo()->isVisible() ? grid.EditCombo() : nullptr;
}

// The current cell's combo editor with its list dropped down by Alt+Down.
inline TGridCombo* Drop_List(TVxStringGrid& grid)
{
    TGridCombo* combo = Open_Combo(grid);
    if (combo)
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    return combo && combo->view()->isVisible() ? combo : nullptr;
}

// A click on the arrow of a combo editor.
inline void Press_Arrow(QComboBox* combo)
{
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
}

// A click on an item of the combo's open list. A list opened by a press ignores a release that follows
// within the double-click time, so the click waits that out as a user's would; a window system that showed the
// list late may still count it as too soon, and the user clicks again. False when the list stayed open.
inline bool Click_List_Item(QComboBox* combo, int index)
{
    QAbstractItemView* list = combo->view();
    const QModelIndex item = list->model()->index(index, combo->modelColumn());
    list->scrollTo(item);
    for (int click = 0; click < 3 && list->isVisible(); ++click) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // On the part of the item the list shows: a list kept narrow by the screen's edge shows only its left.
        const QRect shown = list->visualRect(item).intersected(list->viewport()->rect());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, shown.center());
        if (QTest::qWaitFor([list] { return !list->isVisible(); }, 1000))
            break;
    }
    // The choice is taken once the list has closed, which a busy machine may take a moment to do.
    const bool closed = QTest::qWaitFor([list] { return !list->isVisible(); }, 5000);
    QCoreApplication::sendPostedEvents();   // the closing posts the taking of the choice
    return closed;
}

// Clicks the cell, opens its list with Alt+Down and clicks the item.
inline void Choose_Cell(TVxStringGrid& grid, int ACol, int ARow, const QString& item)
{
    Click_Cell(grid, ACol, ARow);
    ASSERT_NO_FATAL_FAILURE(Expect_Current(grid, ACol, ARow));
    TGridCombo* combo = Drop_List(grid);
    ASSERT_NE(combo, nullptr);
    Click_List_Item(combo, combo->findText(item));
    ASSERT_EQ(grid.Cells(grid.RealColIndex(ACol), ARow), item);
}

// Picks the item of a list cell that the key starts, as a user picks from the keyboard.
inline void Pick_Cell(TVxStringGrid& grid, int ACol, int ARow, char key)
{
    Click_Cell(grid, ACol, ARow);
    ASSERT_NO_FATAL_FAILURE(Expect_Current(grid, ACol, ARow));
    ASSERT_NE(Open_Combo(grid), nullptr);
    // A key within the keyboard's search interval of the last one would search on from it.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(grid.EditCombo(), key);
    QTest::keyClick(grid.EditCombo(), Qt::Key_Return);
}

// A test's name made of a caption's letters and digits.
inline std::string Caption_Test_Name(const char* caption)
{
    std::string name;
    for (const char* c = caption; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// The focus is the grid or an editor on it.
inline bool Focus_In(const TVxStringGrid& grid)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &grid || grid.isAncestorOf(focus));
}

// The window is the active one, as the window manager makes a window just shown. A window manager may pass over
// an activation asked before the window was placed: it is asked again until given.
inline void Activate(QWidget& window)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!window.isActiveWindow())
                window.activateWindow();
            return window.isActiveWindow();
        },
        5000));
}
