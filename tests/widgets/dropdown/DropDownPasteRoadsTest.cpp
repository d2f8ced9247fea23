// Every road a paste takes into the grid's drop-down editors: the keys, the field's own menu, the middle click, a drop.
#include "EditChoiceFixture.h"
#include "platform/EditMenu.h"
#include "support/DropRunner.h"
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

enum class TRoad { CtrlV, ShiftInsert, Menu, Middle, Drop };
const char* const kRoadNames[] = {"Ctrl+V", "Shift+Insert", "menu Paste", "middle click", "a drop"};

// What Enter writes after Text was pasted by Road into the drop-down of Col opened by F2 on Cell. The menu may run
// a loop of its own until it closes: the right click is made from the event loop, the item picked inside the
// menu's loop.
QString WrittenAfterPaste(int Col, const QString& Cell, TRoad Road, const QString& Text)
{
    ChoiceGrid f;
    f.FillLists();
    QWidget* editor = f.Open(Col, Cell);
    EXPECT_TRUE(editor);
    if (!editor)
        return {};
    const QPoint at = editor->mapTo(&f.dialog, QPoint(4, editor->height() / 2));
    if (Road == TRoad::CtrlV || Road == TRoad::ShiftInsert) {
        QGuiApplication::clipboard()->setText(Text);
        f.Press(Road == TRoad::CtrlV ? Qt::Key_V : Qt::Key_Insert,
                Road == TRoad::CtrlV ? Qt::ControlModifier : Qt::ShiftModifier);
    } else if (Road == TRoad::Drop) {
        QMimeData data;
        data.setText(Text);
        DeliverDrop(editor, QPoint(4, editor->height() / 2), &data, Qt::CopyAction);
    } else if (Road == TRoad::Middle) {
        QGuiApplication::clipboard()->setText(Text, QClipboard::Selection);
        QTest::mouseClick(f.dialog.windowHandle(), Qt::MiddleButton, Qt::NoModifier, at);
    } else {
        QGuiApplication::clipboard()->setText(Text);
        bool picked = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || picked)
                return;
            picked = true;
            QAction* paste = EditMenuAction(*menu, QKeySequence::Paste, QLatin1String("edit-paste"));
            if (!paste || !paste->isEnabled()) {
                ADD_FAILURE() << "the menu has no Paste to pick";
                menu->close();
                return;
            }
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
        });
        poll.start();
        QTimer::singleShot(0, &f.dialog, [&] {
            QTest::mouseClick(f.dialog.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return picked && !QApplication::activePopupWidget(); }, 5000));
        if (!f.dialog.isActiveWindow()) {
            f.dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
        }
    }
    f.Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
    return f.g->Cells(Col, kRow);
}

}  // namespace

// The field's own menu pastes as Ctrl+V does, by the edit type's rule, in every drop-down kind: its Paste took any
// text into the field, and the calculator then wrote 0.00 over the cell for a text that is no number. Shift+Insert, a
// middle click's X selection and a text dropped go by the same rule: a drop took any text, and the calculator wrote
// "Axe0".
TEST(DropDownPasteRoads, TheMenuAndTheMiddleClickPasteAsTheKeysDo)
{
    const QChar dec = DecimalSeparatorChar();
    const QString pasted[] = {QStringLiteral("#?q"), QString(300, u'x'), QStringLiteral("1") + dec + u'5',
                              QStringLiteral("1") + (dec == u'.' ? u',' : u'.') + u'5', QStringLiteral("Axe")};
    const QString cell = QStringLiteral("abc");
    for (int col = 1; col <= int(std::size(kColumnKinds)); ++col)
        for (const QString& text : pasted) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kColumnKinds[col - 1]) << ", \""
                                            << text.left(12).toStdString() << "\"");
            const QString keys = WrittenAfterPaste(col, cell, TRoad::CtrlV, text);
            EXPECT_EQ(WrittenAfterPaste(col, cell, TRoad::ShiftInsert, text), keys) << "Shift+Insert";
            EXPECT_EQ(WrittenAfterPaste(col, cell, TRoad::Menu, text), keys) << "menu Paste";
            // At the caret or where it is dropped, past what the field shows: a text the keys refuse is no number
            // there either.
            if (keys == cell) {
                if (QGuiApplication::clipboard()->supportsSelection()) {
                    EXPECT_EQ(WrittenAfterPaste(col, cell, TRoad::Middle, text), cell) << "middle click";
                }
                EXPECT_EQ(WrittenAfterPaste(col, cell, TRoad::Drop, text), cell) << "a drop";
            }
        }
}

// A number pasted past the track bar's range is refused by every road, as a digit typed past it is: the bar's limit
// it stood for was written in its place.
TEST(DropDownPasteRoads, ANumberPastTheTrackBarsRangeIsRefused)
{
    constexpr int kBarCol = 2;
    for (const TRoad road : {TRoad::CtrlV, TRoad::ShiftInsert, TRoad::Menu, TRoad::Drop}) {
        SCOPED_TRACE(kRoadNames[int(road)]);
        EXPECT_EQ(WrittenAfterPaste(kBarCol, QStringLiteral("3"), road, QStringLiteral("1234")), QStringLiteral("3"));
        // A drop goes in before what the field shows.
        const bool drop = road == TRoad::Drop;
        EXPECT_EQ(WrittenAfterPaste(kBarCol, QString::fromLatin1(drop ? "0" : "3"), road, QStringLiteral("1")),
                  QString::fromLatin1(drop ? "10" : "1"));
    }
}
