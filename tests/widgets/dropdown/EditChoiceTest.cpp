// An edit writes what the user chose or nothing, whatever else happened while it stood open: a pop-up opened and
// closed, a value retyped over the same one, the program writing the cell. Driven by keys and clicks through the
// dialog's window, as a user's reach it.
#include "EditChoiceFixture.h"
#include <gtest/gtest.h>

// Opening a pop-up by its arrow and closing it by Escape or the arrow again chooses nothing: the cell keeps its text
// byte for byte, as when the pop-up is opened and closed by keys. A pick in it is chosen, the value it showed too.
TEST(EditChoice, APopUpOpenedAndClosedChoosesNothing)
{
    const struct {
        int Col;
        TEditorType Own;
        const char* Cell;
    } cases[] = {
        {ChoiceGrid::kOwnCol, TEditorType::edDateEdit, "n/a"},
        {ChoiceGrid::kOwnCol, TEditorType::edDateEdit, ""},
        {kTimeCol, TEditorType::edNormal, "abc"},
        {kTimeCol, TEditorType::edNormal, ""},
        {2, TEditorType::edNormal, "abc"},
        {kCalcCol, TEditorType::edNormal, "abc"},
        {1, TEditorType::edNormal, "<b>x</b> y"},
    };
    for (const auto& c : cases)
        for (const bool byArrow : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << c.Col << " on \"" << c.Cell << "\", closed by "
                                            << (byArrow ? "the arrow" : "Escape"));
            ChoiceGrid f;
            f.own = c.Own;
            QWidget* editor = f.Open(c.Col, QString::fromLatin1(c.Cell));
            ASSERT_TRUE(editor);
            f.ClickArrow(editor);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
            if (byArrow)
                f.ClickArrow(editor);
            else
                f.Press(Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
            // A drop-down's Escape closes its pop-up and ends the edit with it, writing nothing.
            if (f.g->EditMode())
                f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            EXPECT_EQ(f.g->Cells(c.Col, kRow), QString::fromLatin1(c.Cell));
        }
    // Return in the open calendar picks the day it stands on, today's for a cell that holds no date.
    ChoiceGrid f;
    f.own = TEditorType::edDateEdit;
    QWidget* editor = f.Open(ChoiceGrid::kOwnCol, QStringLiteral("n/a"));
    ASSERT_TRUE(editor);
    f.ClickArrow(editor);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    f.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
    TDateTime written = 0;
    ASSERT_TRUE(ParseShortDate(f.g->Cells(ChoiceGrid::kOwnCol, kRow), written))
        << f.g->Cells(ChoiceGrid::kOwnCol, kRow).toStdString();
    EXPECT_EQ(DateOf(written), QDate::currentDate());
}

// A value typed over the same value the editor shows for a cell without one is typed: a 0 into a number's 0, today's
// day into the date shown for an empty cell.
TEST(EditChoice, AValueRetypedOverTheSameIsWritten)
{
    const LocaleScope german = CommaDecimals();   // the day comes first
    const QString today = QString::number(QDate::currentDate().day()).rightJustified(2, u'0');
    const struct {
        TEditorType Kind;
        const char* Cell;
    } cases[] = {
        {TEditorType::edSpinEdit, ""},
        {TEditorType::edSpinEdit, "abc"},
        {TEditorType::edDateEdit, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind) << " on \"" << c.Cell << '"');
        ChoiceGrid f;
        f.own = c.Kind;
        ASSERT_TRUE(f.Open(ChoiceGrid::kOwnCol, QString::fromLatin1(c.Cell)));
        const bool date = IsDateKind(c.Kind);
        for (const QChar ch : date ? today : QStringLiteral("0"))
            QTest::keyClick(f.dialog.windowHandle(), ch.toLatin1());
        f.Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
        const QString cell = f.g->Cells(ChoiceGrid::kOwnCol, kRow);
        if (date) {
            TDateTime written = 0;
            ASSERT_TRUE(ParseShortDate(cell, written)) << cell.toStdString();
            EXPECT_EQ(DateOf(written), QDate::currentDate());
        } else {
            EXPECT_EQ(cell, QStringLiteral("0"));
        }
    }
}

// Nothing typed, an end writes nothing: what the program wrote into the cell while the editor stood open stays.
TEST(EditChoice, AnUntouchedEndKeepsWhatTheProgramWroteMeanwhile)
{
    const struct {
        int Col;
        TEditorType Own;
        const char* Cell;
        const char* Program;
    } cases[] = {
        {ChoiceGrid::kOwnCol, TEditorType::edNormal, "old", "new"},
        {ChoiceGrid::kOwnCol, TEditorType::edSpinEdit, "3", "7"},
        {ChoiceGrid::kOwnCol, TEditorType::edComboEdit, "Apple", "Cherry"},
        {ChoiceGrid::kOwnCol, TEditorType::edDateSpinEdit, "", "n/a"},
        {ChoiceGrid::kOwnCol, TEditorType::edTimeSpinEdit, "10:15:30", "11:00:00"},
        {kTimeCol, TEditorType::edNormal, "10:15:30", "11:00:00"},
    };
    for (const auto& c : cases)
        for (const bool tab : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << c.Col << ", kind " << int(c.Own) << (tab ? ", Tab" : ", Enter"));
            ChoiceGrid f;
            f.own = c.Own;
            f.g->SetOptions(f.g->Options() | TGridOption::goTabs);
            ASSERT_TRUE(f.Open(c.Col, Local(c.Cell)));
            f.g->SetCells(c.Col, kRow, Local(c.Program));
            f.Press(tab ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Ended(); }, 5000));
            EXPECT_EQ(f.g->Cells(c.Col, kRow), Local(c.Program));
        }
}
