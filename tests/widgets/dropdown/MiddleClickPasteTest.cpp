// A middle-click paste of the X selection into the grid's time editors.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>

// A time in the X selection, pasted by a middle click anywhere in a time editor's field, is the editor's time at
// once and what Enter writes; a selection that is no time pastes nothing. The same for every editor of a time.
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
    const struct {
        const char* Name;
        int Col;
        TEditorType Own;
    } editors[] = {
        {"time drop-down", kTimeCol, TEditorType::edNormal},
        {"time spin", ChoiceGrid::kOwnCol, TEditorType::edTimeSpinEdit},
        {"time edit", ChoiceGrid::kOwnCol, TEditorType::edTimeEdit},
    };
    for (const auto& ed : editors)
        for (const auto& c : cases)
            for (const double at : {0.1, 0.5, 0.8}) {
                SCOPED_TRACE(testing::Message() << ed.Name << ": \"" << c.Selection << "\" over \"" << c.Cell
                                                << "\" at " << at);
                // An empty time edit shows the present time: only what is pasted is judged there.
                if (ed.Own == TEditorType::edTimeEdit && !*c.Cell)
                    continue;
                QGuiApplication::clipboard()->setText(Local(c.Selection), QClipboard::Selection);
                ChoiceGrid f;
                f.own = ed.Own;
                QWidget* editor = f.Open(ed.Col, Local(c.Cell));
                ASSERT_TRUE(editor);
                auto* line = qobject_cast<QLineEdit*>(editor);
                if (!line)
                    line = editor->findChild<QLineEdit*>();
                ASSERT_TRUE(line);
                const QString before = line->displayText();
                auto* drop = dynamic_cast<TVxCustomDropDown*>(editor);
                const int right = line->width() - (drop ? drop->Button()->width() : 0);
                // In the text, left of any button inside the field.
                const QPoint point(int(right * at), line->height() / 2);
                QTest::mouseClick(f.dialog.windowHandle(), Qt::MiddleButton, Qt::NoModifier,
                                  line->mapTo(&f.dialog, point));
                const bool time = QString::fromLatin1(c.Written) != QString::fromLatin1(c.Cell);
                EXPECT_EQ(line->displayText(), time ? Local(c.Written) : before);
                f.Press(Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
                EXPECT_EQ(f.g->Cells(ed.Col, kRow), Local(c.Written));
            }
}
