// The grid's time drop-down, one editor for every cell of its kind, opened on one cell after another.
#include "EditChoiceFixture.h"
#include "support/MessageBoxRecorder.h"
#include <gtest/gtest.h>

// The time drop-down opened on a cell takes that cell's time alone: on an empty cell after another row's edit, a
// refused hour is said and nothing is written, and the clock shows no other row's time.
TEST(TimeEditorOwnTime, TheTimeEditorHoldsNoOtherRowsTime)
{
    for (const char* refused : {"25", "99", "73"})
        for (const bool tab : {false, true}) {
            SCOPED_TRACE(testing::Message() << refused << (tab ? ", Tab" : ", Enter"));
            ChoiceGrid f;
            MessageBoxRecorder boxes;
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
            ASSERT_TRUE(f.Open(kTimeCol, QString()));
            f.Press("081500");
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            ASSERT_EQ(f.g->Cells(kTimeCol, kRow), Local("08:15:00"));
            f.g->SetCells(kTimeCol, kRow + 1, QString());
            f.Go(kTimeCol, kRow + 1);
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
            f.Press(refused);
            f.Press(tab ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); }, 5000));
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Invalid argument to time encode")});
            if (f.g->EditMode())
                f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(kTimeCol, kRow + 1), QString());
            EXPECT_EQ(f.g->Cells(kTimeCol, kRow), Local("08:15:00"));
        }
    // F2 and the arrow on the empty row: the clock stands at no other row's time, and closing it writes nothing.
    ChoiceGrid f;
    ASSERT_TRUE(f.Open(kTimeCol, Local("08:15:00")));
    f.Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
    QWidget* editor = f.Open(kTimeCol, QString());
    ASSERT_TRUE(editor);
    auto* time = dynamic_cast<TVxTimePickerDropDown*>(editor);
    ASSERT_TRUE(time);
    f.ClickArrow(editor);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    EXPECT_EQ(time->Time(), 0.0);
    f.ClickArrow(editor);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
    EXPECT_EQ(f.g->Cells(kTimeCol, kRow), QString());
}
