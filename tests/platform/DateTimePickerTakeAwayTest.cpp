// A date or time field of the stand-alone picker is never left empty, whatever takes away: Backspace, Delete, Ctrl+X,
// Shift+Delete on the selected field, the whole text selected by Ctrl+A or the mouse, Backspace again, a refused
// letter after it, a digit typed and taken away, with and without the check box. One rule: every field shows a
// value after the keys and after leaving the picker; keys that only took away leave its text and value as they were.
#include "PickerDialog.h"
#include "support/TakeAwayKeys.h"
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(DateTimePickerTakeAway, NoFieldIsLeftEmptyAndLeavingKeepsWhatTheTextShows)
{
    int roads = 0;
    for (const TDateTimeKind kind : {TDateTimeKind::dtkDate, TDateTimeKind::dtkTime})
        for (const bool checkBox : {false, true}) {
            PickerDialog f(kind, checkBox);
            for (int field = 0; field < f.picker->sectionCount(); ++field)
                for (int way = 0; way < kTakeAwayCount; ++way) {
                    SCOPED_TRACE(testing::Message() << (kind == TDateTimeKind::dtkDate ? "date" : "time") << ", field "
                                                    << field << ", " << kTakeAwayNames[way]
                                                    << (checkBox ? ", with its check box" : ""));
                    ++roads;
                    f.picker->SetDateTimeValue(QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36)));
                    const QDateTime before = f.picker->dateTime();
                    const QString shown = f.picker->text();
                    f.picker->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return f.picker->hasFocus(); }));
                    f.picker->setCurrentSectionIndex(field);
                    f.picker->setSelectedSection(f.picker->sectionAt(field));
                    TakeAway(*f.picker->Edit(), TTakeAway(way));
                    EXPECT_TRUE(f.NoFieldEmpty()) << "the text shows \"" << f.picker->text().toStdString() << "\"";
                    const QString left = f.picker->text();
                    if (TTakeAway(way) != TTakeAway::DigitBackspace) {
                        EXPECT_EQ(left, shown) << "a key that only takes away left the text as it was";
                    }
                    QTest::mouseClick(f.after, Qt::LeftButton);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.picker->hasFocus(); }));
                    EXPECT_TRUE(f.NoFieldEmpty()) << "left, the text shows \"" << f.picker->text().toStdString() << "\"";
                    // A digit begins a field that leaving completes (one second) or takes back (the year 1).
                    if (TTakeAway(way) != TTakeAway::DigitBackspace) {
                        EXPECT_EQ(f.picker->text(), left) << "leaving keeps what the text showed";
                        EXPECT_EQ(f.picker->dateTime(), before);
                    }
                }
        }
    RecordProperty("roads", roads);
}
