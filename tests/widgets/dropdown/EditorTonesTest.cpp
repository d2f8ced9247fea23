// A grid's colour tones reach each drop-down editor the user opens, whether it was made before the tones were
// given or only at its first opening after them.
#include "GridDropDownFixture.h"
#include "grid/foundation/VxStyleIF.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/VxDropDown.h"

// Opens the editor of every column on a fresh grid, in two rounds: in the first, all editors have
// been opened and closed once before SetColorTones, in the second none has. After the tones are
// given, each editor's button must carry the background, hover and selected brush colours, and its
// border the background's border colour. An editor is closed again before the next is opened.
TEST(DropDownEditorTones, EveryKindTakesTheGridsTonesHoweverLateItIsMade)
{
    // All twelve values differ, so a colour taken from the wrong group or the wrong field fails
    // its comparison.
    TColorTones t;
    t.Background = {0xFAFAFA, 0xA0A0A0, 0x101010};
    t.Foreground = {0x646464, 0x555555, 0xFEFEFE};
    t.Selected = {0x0000C0, 0x000080, 0xFFFFFF};
    t.Hover = {0xD0D0D0, 0xB0B0B0, 0x202020};
    for (const bool madeBefore : {true, false}) {
        SCOPED_TRACE(madeBefore ? "editors made before the tones" : "editors made after the tones");
        DropDownGrid grid;
        const auto open = [&](int Col) {
            grid.Go(Col, 1);
            grid.Key(grid.g->viewport(), Qt::Key_F2);
            // Columns count from 1 and kColumnKinds from 0, so column 3 takes kColumnKinds[2].
            TDropDownCellEditor* editor = grid.g->DropDownEditor(kColumnKinds[Col - 1]);
            return editor ? dynamic_cast<TVxCustomDropDown*>(editor->Widget()) : nullptr;
        };
        const auto close = [&] {
            grid.Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid.GridFocused(); }));
        };
        if (madeBefore)
            for (int c = 1; c <= int(std::size(kColumnKinds)); ++c) {
                ASSERT_TRUE(open(c)) << c;
                close();
            }
        grid.g->SetColorTones(t);
        for (int c = 1; c <= int(std::size(kColumnKinds)); ++c) {
            SCOPED_TRACE(c);
            TVxCustomDropDown* editor = open(c);
            ASSERT_TRUE(editor);
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }));
            ASSERT_TRUE(editor->Button());
            EXPECT_EQ(editor->Button()->ButtonColor, t.Background.BrushColor);
            EXPECT_EQ(editor->Button()->ButtonColorHot, t.Hover.BrushColor);
            EXPECT_EQ(editor->Button()->ButtonColorDown, t.Selected.BrushColor);
            EXPECT_EQ(editor->BorderColor(), t.Background.BorderColor);
            close();
        }
    }
}
