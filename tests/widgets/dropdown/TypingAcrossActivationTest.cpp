// Typing into an editor goes on where it stood when the window loses the activation and gets it back.
#include "EditChoiceFixture.h"
#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

// Another window takes the activation, then the grid's window takes it back, as a user clicks away and back.
void AwayAndBack(ChoiceGrid& f)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    f.dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
}

// What the cell holds after the two digits typed into the kind's editor, with the activation away and back between
// them or not, and the texts of the boxes said. The cell holds a time, so that no editor shows the clock's date; the
// date and time editor, which reads no date in it, takes the clock's time of day.
QString TypedThrough(TEditorType Kind, bool Away, QStringList* Boxes, bool* Opened)
{
    ChoiceGrid f;
    MessageBoxRecorder boxes;
    f.own = Kind;
    QWidget* editor = f.Open(ChoiceGrid::kOwnCol, Local("08:15:00"));
    *Opened = editor && !qobject_cast<QAbstractButton*>(editor);
    if (!*Opened)
        return {};
    f.Press("1");
    if (Away)
        AwayAndBack(f);
    f.Press("2");
    f.Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty() || f.Ended(); }, 5000));
    if (!f.Ended())
        f.Press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
    *Boxes = boxes.texts();
    return f.g->Cells(ChoiceGrid::kOwnCol, kRow);
}

} // namespace

// Every kind that opens an editor: the second digit goes on from the first as it does without the round trip.
TEST(TypingAcrossActivation, TheNextKeyGoesOnFromWhatWasTyped)
{
    int kinds = 0;
    for (int k = 0; k <= int(TEditorType::edMaskEditBtn); ++k) {
        const auto kind = TEditorType(k);
        SCOPED_TRACE(testing::Message() << "kind " << k);
        QStringList plainBoxes, awayBoxes;
        bool opened = false;
        const QString plain = TypedThrough(kind, false, &plainBoxes, &opened);
        if (!opened)
            continue;
        ++kinds;
        const QString away = TypedThrough(kind, true, &awayBoxes, &opened);
        // The clock's time of day moves between the two: only the date typed tells.
        const auto typed = [kind](const QString& Text) {
            return kind == TEditorType::edDateTimeEdit ? Text.section(QLatin1Char(' '), 0, -2) : Text;
        };
        EXPECT_EQ(typed(away), typed(plain));
        EXPECT_EQ(awayBoxes, plainBoxes);
    }
    EXPECT_GE(kinds, 30);
}
