// Every road that shows, collects, prints, searches or offers a cell's text, walked over a password cell: each
// gives the mask or nothing. Only the program's own read and the grid's own files hold the text.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/VxGridButton.h"
#include "grid/interaction/FilterDropDown.h"
#include "grid/interaction/SearchPanel.h"
#include "platform/GridEdit.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Puts one known text into a grid cell and compares what each way out of the grid carries with a
// mask of the same length. PasswordGrid builds the grid, with or without the password handlers, so
// a password cell can be set beside a plain one. After the picture comparison a single grid passes
// through the remaining blocks in order, so a block that changes a cell's value puts it back for
// the ones that follow.
const QString kSecret = QStringLiteral("Secret9pw");
// One mask character for each character of the text: nine here. It is built from the constant
// above, so it must stay below it.
const QString kMask(kSecret.size(), u'#');
constexpr int kPwCol = 2, kPwRow = 3;

// Column 2 holds passwords, edited with the password editor; the others are text.
struct PasswordGrid : TVxStringGrid {
    // With Password false neither handler is set, and the same cell holds Text as plain text. Two
    // grids then differ only in how that cell is treated.
    explicit PasswordGrid(bool Password = true, const QString& Text = kSecret)
    {
        SetColCount(4);
        SetRowCount(6);
        resize(500, 300);
        // Must be the character kMask is built from, or each comparison with the mask fails.
        SetPasswordChar(u'#');
        SetOptions(Options() | TGridOption::goEditing);
        Navigation().SetAllowClipboardShortCuts(true);
        SetCells(kPwCol, kPwRow, Text);
        if (Password) {
            // The column is the third argument here but the second in the editor handler below.
            // Mixing them up would mark row 2 instead of column 2.
            OnIsPasswordCell = [](QObject*, int, int ACol, bool& IsPassword) { IsPassword = ACol == kPwCol; };
            OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
                if (ACol == kPwCol)
                    e = TEditorType::edPassword;
            };
        }
        show();
        activateWindow();
        // Keyboard focus needs an active window. EXPECT is used because a constructor cannot hold
        // an ASSERT, which returns from the function.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    using TVxStringGrid::DropList;
    using TVxStringGrid::SearchPanel;
    void Go(int c, int r)
    {
        SetCol(c);
        SetRow(r);
        setFocus();
    }
    // Grabs only the cell's rectangle, so nothing elsewhere in the grid can affect the comparison.
    QImage CellPicture()
    {
        return viewport()->grab(CellRect(kPwCol, kPwRow).toQRect()).toImage();
    }
    QImage Preview()
    {
        // A new QImage holds undefined pixels, so it is filled first; otherwise two equal previews
        // could compare as different.
        QImage image(400, 560, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PrintPreview(&painter, Rect(0, 0, 400, 560));
        return image;
    }
};

// A file that cannot be opened reads as an empty string. A check that text is absent would pass on
// it, so the export block also requires the mask to be present.
QString FileText(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}   // namespace

TEST(PasswordRoads, EachRoadOverAPasswordCellGivesTheMaskOrNothing)
{
    // Painted and printed: as a plain cell holding the mask, unlike one holding the text.
    {
        SCOPED_TRACE("paint, print preview");
        // Three grids: the marked cell, a plain cell holding the mask, and a plain cell holding
        // the text. The unequal checks show that the pictures do depend on the text, so the equal
        // ones mean something.
        PasswordGrid password, maskText(false, kMask), plain(false);
        EXPECT_EQ(password.CellPicture(), maskText.CellPicture());
        EXPECT_NE(password.CellPicture(), plain.CellPicture());
        EXPECT_EQ(password.Preview(), maskText.Preview());
        EXPECT_NE(password.Preview(), plain.Preview());
    }
    PasswordGrid g;
    {
        SCOPED_TRACE("hint");
        g.SetHintShowCells(true);
        const TRect r = g.CellRect(kPwCol, kPwRow);
        const QPoint at(r.Left + 3, r.Top + 3);
        // The tooltip event is sent directly, so the test need not wait for the hover delay.
        QHelpEvent help(QEvent::ToolTip, at, g.viewport()->mapToGlobal(at));
        QApplication::sendEvent(g.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), kMask);
        QToolTip::hideText();
        g.SetHintShowCells(false);
    }
    {
        SCOPED_TRACE("search strip: typing a word of the password finds nothing, highlighting marks nothing");
        g.SearchFooter().SetVisible(true);
        g.SearchFooter().SetShowHighLight(true);
        // Starts away from the password's row 3, so a match that moved the selection would show as
        // a changed row.
        g.Go(0, 1);
        TSearchPanel& p = *g.SearchPanel();
        QTest::keyClicks(p.Edit(), "Secret");
        EXPECT_EQ(g.SearchCell(), (TPoint{-1, -1}));
        EXPECT_EQ(g.Row(), 1);
        QTest::keyClick(p.Edit(), Qt::Key_Return);
        EXPECT_EQ(g.Row(), 1);
        QTest::mouseClick(p.HiliteButton(), Qt::LeftButton);
        // A highlight mark written into the cell's stored text would make this read differ.
        EXPECT_EQ(g.Cells(kPwCol, kPwRow), kSecret);
        QTest::mouseClick(p.HiliteButton(), Qt::LeftButton);
        g.SearchFooter().SetVisible(false);
    }
    {
        SCOPED_TRACE("filter list: a password column offers no value");
        g.SetFilterDropDownAuto(true);
        // Both values in the column end in "pw", so the one filter below catches either of them.
        g.SetCells(kPwCol, 1, QStringLiteral("Other7pw"));
        const TRect header = g.CellRect(kPwCol, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(header.Right - 8, header.Top + 5));
        QStringList offered;
        // A list that did not open counts as offering nothing.
        if (g.DropList()->isVisible())
            for (int i = 0; i < g.DropList()->count(); ++i)
                offered << g.DropList()->item(i)->text();
        EXPECT_TRUE(offered.filter(QStringLiteral("pw")).isEmpty()) << offered.join(u',').toStdString();
        g.DropList()->hide();
        g.SetCells(kPwCol, 1, QString());
        g.SetFilterDropDownAuto(false);
    }
    {
        SCOPED_TRACE("clipboard copy and cut, drag out");
        g.Go(kPwCol, kPwRow);
        QTest::keyClick(g.viewport(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kMask);
        EXPECT_EQ(g.SelectedText(), kMask);   // what a drag of the cell carries
        QTest::keyClick(g.viewport(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), kMask);
        // The next block copies this cell again, so it must hold the password whatever the cut did
        // to it.
        g.SetCells(kPwCol, kPwRow, kSecret);
    }
    {
        SCOPED_TRACE("clipboard copy with the grid's own cell format, which a drag carries too: no format holds it");
        g.Navigation().SetAllowFmtClipboard(true);
        g.Go(kPwCol, kPwRow);
        QTest::keyClick(g.viewport(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data);
        // More than one format shows that something besides plain text was put on the clipboard,
        // so the loop has more to search.
        EXPECT_GT(data->formats().size(), 1);
        // The same text as raw 16-bit units, 9 characters giving 18 bytes, because a binary format
        // may hold it that way rather than as UTF-8.
        const QByteArray utf16(reinterpret_cast<const char*>(kSecret.utf16()), kSecret.size() * 2);
        for (const QString& format : data->formats()) {
            const QByteArray bytes = data->data(format);
            EXPECT_FALSE(bytes.contains(kSecret.toUtf8()) || bytes.contains(utf16)) << format.toStdString();
        }
        g.Navigation().SetAllowFmtClipboard(false);
    }
    {
        SCOPED_TRACE("exports; the grid's own files keep the text");
        // The directory and its files, some with the password in them, are removed when the block
        // ends.
        QTemporaryDir dir;
        g.SaveToHTML(dir.filePath(QStringLiteral("g.html")));
        g.SaveToASCII(dir.filePath(QStringLiteral("g.txt")));
        for (const char* name : {"g.html", "g.txt"}) {
            SCOPED_TRACE(name);
            const QString text = FileText(dir.filePath(QString::fromLatin1(name)));
            EXPECT_FALSE(text.contains(kSecret));
            EXPECT_TRUE(text.contains(kMask));
        }
        g.SaveToFile(dir.filePath(QStringLiteral("g.grd")));
        g.SaveToCSV(dir.filePath(QStringLiteral("g.csv")));
        EXPECT_TRUE(FileText(dir.filePath(QStringLiteral("g.grd"))).contains(kSecret));
        EXPECT_TRUE(FileText(dir.filePath(QStringLiteral("g.csv"))).contains(kSecret));
    }
    {
        SCOPED_TRACE("lookup history and completion: a password typed is offered to no other cell");
        g.SetLookup(true);
        g.SetLookupHistory(true);
        // The edit is ended in two ways, by Enter and by a click on another cell, and neither may
        // add the text to the history.
        for (const bool byEnter : {true, false}) {
            g.Go(kPwCol, 4);
            QTest::keyClicks(g.viewport(), "Secret9pw");
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.GetNormalEdit() && g.GetNormalEdit()->isVisible(); }));
            if (byEnter) {
                QTest::keyClick(g.GetNormalEdit(), Qt::Key_Return);
            } else {
                const QPoint other = g.CellRect(1, 1).toQRect().center();
                QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, other);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !g.EditMode(); }));
            EXPECT_EQ(g.Cells(kPwCol, 4), kSecret) << "the program's own read holds it";
            EXPECT_FALSE(g.LookupItems().contains(kSecret));
            g.Go(1, 5);
            // "Se" begins the password, so a completion drawn from it would lengthen the editor's
            // text beyond these two letters.
            QTest::keyClicks(g.viewport(), "Se");
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.GetNormalEdit() && g.GetNormalEdit()->isVisible(); }));
            EXPECT_EQ(g.GetNormalEdit()->text(), QStringLiteral("Se"));
            // Escape drops the typed letters and closes the editor, so the next pass starts
            // outside edit mode.
            QTest::keyClick(g.GetNormalEdit(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !g.EditMode(); }));
        }
    }
    // After all the blocks the cell still holds its real text: masking changed what was given out,
    // not what is stored.
    EXPECT_EQ(g.Cells(kPwCol, kPwRow), kSecret);
}
