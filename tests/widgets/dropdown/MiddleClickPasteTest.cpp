// A middle-click paste of the X selection into the grid's time editors.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>

// A time in the X selection, pasted by a middle click anywhere in the time drop-down's field, is the editor's time at
// once and what Enter writes; a selection that is no time pastes nothing.
TEST(MiddleClickPaste, ATimePastedIsTheTime)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no X selection to paste";
    const struct {
        const char* Cell;
        const char* Selection;
        const char* Written;
    } cases[] = {
        {"", "07:45:30", "07:45:30"},
        {"08:15:00", "07:45:30", "07:45:30"},
        {"", "7:45", "07:45:00"},
        {"08:15:00", " 23:59:59\n", "23:59:59"},
        {"08:15:00", "abc", "08:15:00"},
        {"08:15:00", "25:00:00", "08:15:00"},
        {"", "12", ""},
    };
    for (const auto& c : cases)
        for (const double at : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(testing::Message() << "\"" << c.Selection << "\" over \"" << c.Cell << "\" at " << at);
            QGuiApplication::clipboard()->setText(Local(c.Selection), QClipboard::Selection);
            ChoiceGrid f;
            QWidget* editor = f.Open(kTimeCol, Local(c.Cell));
            ASSERT_TRUE(editor);
            auto* line = qobject_cast<QLineEdit*>(editor);
            ASSERT_TRUE(line);
            const QString before = line->displayText();
            auto* drop = dynamic_cast<TVxCustomDropDown*>(editor);
            ASSERT_TRUE(drop);
            // In the text, left of the drop-down button.
            const QPoint point(int((line->width() - drop->Button()->width()) * at), line->height() / 2);
            QTest::mouseClick(f.dialog.windowHandle(), Qt::MiddleButton, Qt::NoModifier, line->mapTo(&f.dialog, point));
            const bool time = QString::fromLatin1(c.Written) != QString::fromLatin1(c.Cell);
            EXPECT_EQ(line->displayText(), time ? Local(c.Written) : before);
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            EXPECT_EQ(f.g->Cells(kTimeCol, kRow), Local(c.Written));
        }
}
