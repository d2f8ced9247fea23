/*
 * Drives a TVxgSpinEdit with key events, direct calls and mouse input on its button pair, then
 * checks the text, value, caret and beeps that follow. Two tables carry the stepping and character
 * rules: for each row a fresh editor gets its kind, precision, text and caret, and then one key or
 * one character is tried on it. Both loops hold a locale scope from before the editor is made
 * until the row is checked, because the expected texts depend on it. The single tests cover what a
 * row can't express, such as focus changes, the clipboard, button repeats and geometry.
 */
#include "support/LocaleScope.h"
#include "grid/model/GridFilter.h"
#include "grid/edit/editors/BeepCounter.h"
#include "grid/edit/editors/vxgspin.h"
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The three differ in decimal sign, date order and clock. DayFirst appears only in date rows: it
// shares the slash with Point but puts the day before the month, so a caret at 0 steps the day in
// one and the month in the other.
enum class Loc { Comma, Point, DayFirst };

// The caller has to keep the result in a named variable. A temporary would be destroyed at the end
// of its own statement, before the editor is used.
LocaleScope Use(Loc l)
{
    switch (l) {
    case Loc::Comma: return CommaDecimals();                                     // de_DE: 1,5  31.01.2021  23:59:30
    case Loc::Point: return DotDecimals();                                       // en_US: 1.5  1/31/2021  11:59:30 PM
    default: return LocaleScope(QLocale::English, QLocale::UnitedKingdom);      // en_GB: 31/01/2021
    }
}

enum class Key { Up, Down, PageUp, PageDown };

// Text and expected are both written in the row's locale. A precision of 0 does not mean "no
// decimals": with it "1,5" still steps to "1,6".
struct StepCase {
    const char* name;
    Loc locale;
    TVxgSpinType type;
    int precision;
    const char* text;
    // Position before the key is sent; for dates and times it picks the part to step. In
    // "31/01/2021" 3 lies at the month and 8 inside the year.
    int caret;
    Key key;
    const char* expected;
};

// The rows run on the editor's default bounds, 0 to 100. Integers step by 1 with either kind of
// key; floats step by 0.1 with the arrows and by 1 with the page keys, so 99.95 + 1 = 100.95 is
// cut to 100. A month or year step keeps the day if it exists and otherwise takes the month's last
// one, while a day step carries on: 31/01 becomes 01/02. Times carry into the next part and wrap
// at midnight: one minute below 00:00:30 is 23:59:30.
const StepCase kSteps[] = {
    {"int up", Loc::Comma, TVxgSpinType::sptNormal, 0, "5", 0, Key::Up, "6"},
    {"int up stops at MaxValue", Loc::Comma, TVxgSpinType::sptNormal, 0, "100", 0, Key::Up, "100"},
    {"int down stops at MinValue", Loc::Comma, TVxgSpinType::sptNormal, 0, "0", 0, Key::Down, "0"},
    {"int page keys step by Increment", Loc::Point, TVxgSpinType::sptNormal, 0, "7", 0, Key::PageDown, "6"},
    {"int that is no number reads as MinValue", Loc::Point, TVxgSpinType::sptNormal, 0, "abc", 0, Key::Up, "1"},
    {"float comma up", Loc::Comma, TVxgSpinType::sptFloat, 0, "1,5", 0, Key::Up, "1,6"},
    {"float comma page", Loc::Comma, TVxgSpinType::sptFloat, 0, "1,5", 0, Key::PageDown, "0,5"},
    {"float point up", Loc::Point, TVxgSpinType::sptFloat, 0, "1.5", 0, Key::Up, "1.6"},
    {"float point text read as MinFloatValue in a comma locale", Loc::Comma, TVxgSpinType::sptFloat, 0, "1.5", 0, Key::Up, "0,1"},
    {"float precision", Loc::Comma, TVxgSpinType::sptFloat, 2, "1,25", 0, Key::Up, "1,35"},
    {"float above MaxFloatValue clamps", Loc::Point, TVxgSpinType::sptFloat, 0, "99.95", 0, Key::PageUp, "100"},
    {"date dmy month clamps day", Loc::DayFirst, TVxgSpinType::sptDate, 0, "31/01/2021", 3, Key::Up, "28/02/2021"},
    {"date dmy day", Loc::DayFirst, TVxgSpinType::sptDate, 0, "31/01/2021", 0, Key::Up, "01/02/2021"},
    {"date dmy year", Loc::DayFirst, TVxgSpinType::sptDate, 0, "15/06/2021", 8, Key::Down, "15/06/2020"},
    {"date dmy year from 29 February", Loc::DayFirst, TVxgSpinType::sptDate, 0, "29/02/2020", 8, Key::Up, "28/02/2021"},
    {"date dot year from 29 February down", Loc::Comma, TVxgSpinType::sptDate, 0, "29.02.2024", 7, Key::Down, "28.02.2023"},
    {"date dot month", Loc::Comma, TVxgSpinType::sptDate, 0, "31.03.2021", 4, Key::Down, "28.02.2021"},
    {"date mdy month first", Loc::Point, TVxgSpinType::sptDate, 0, "1/31/2021", 0, Key::Up, "2/28/2021"},
    {"date mdy day second", Loc::Point, TVxgSpinType::sptDate, 0, "1/31/2021", 2, Key::Up, "2/1/2021"},
    {"time seconds", Loc::Comma, TVxgSpinType::sptTime, 0, "23:59:30", 7, Key::Up, "23:59:31"},
    {"time hours down wraps", Loc::Comma, TVxgSpinType::sptTime, 0, "00:00:10", 0, Key::Down, "23:00:10"},
    {"time hours up wraps", Loc::Comma, TVxgSpinType::sptTime, 0, "23:30:00", 1, Key::Up, "00:30:00"},
    {"time minutes down wraps", Loc::Comma, TVxgSpinType::sptTime, 0, "00:00:30", 3, Key::PageDown, "23:59:30"},
    {"time point locale", Loc::Point, TVxgSpinType::sptTime, 0, "11:59:30 PM", 6, Key::Up, "11:59:31 PM"},
};

// PageDown is served by the default branch so that every path returns a value. A new Key
// enumerator needs its own case, or it would be sent as PageDown.
Qt::Key QtKeyOf(Key k)
{
    switch (k) {
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::PageUp: return Qt::Key_PageUp;
    default: return Qt::Key_PageDown;
    }
}

TEST(VxgSpinEdit, StepsEachKindByItsKeys)
{
    for (const StepCase& c : kSteps) {
        // Names the row in a failure message, since all rows fail on the same source line.
        SCOPED_TRACE(c.name);
        // Declared before the editor, so it is destroyed after it and the locale holds for the
        // editor's whole life.
        auto scope = Use(c.locale);
        TVxgSpinEdit spin;
        spin.SetSpinType(c.type);
        spin.SetPrecision(c.precision);
        spin.SetText(QString::fromUtf8(c.text));
        // The caret comes after the text because it counts in that text: position 8 does not exist
        // in the "0" a new editor shows.
        spin.SetSelStart(c.caret);
        QTest::keyClick(&spin, QtKeyOf(c.key));
        EXPECT_EQ(spin.Text(), QString::fromUtf8(c.expected));
        // The keys do not move the caret: repeated steps step the same part.
        if (c.type == TVxgSpinType::sptDate || c.type == TVxgSpinType::sptTime) {
            // This holds even when the text gets shorter: "1/31/2021" becomes "2/1/2021" and the
            // caret stays at 2.
            EXPECT_EQ(spin.SelStart(), c.caret);
        }
    }
}

// With MinValue equal to MaxValue neither setting a value nor stepping is clamped. If the range 0
// to 0 applied, -500 would turn into 0; instead it stays, and one step up gives -499.
TEST(VxgSpinEdit, EqualBoundsMeanNoRange)
{
    TVxgSpinEdit spin;
    spin.SetMinValue(0);
    spin.SetMaxValue(0);
    spin.SetValue(-500);
    EXPECT_EQ(spin.Text(), "-500");
    spin.StepUp(false);
    EXPECT_EQ(spin.Value(), -499);
}

// A refused step leaves the value alone, and exactly one beep reports it.
TEST(VxgSpinEdit, ReadOnlyStepBeepsAndKeepsTheText)
{
    BeepCounter beeps;
    TVxgSpinEdit spin;
    spin.SetText("5");
    spin.SetReadOnly(true);
    spin.StepUp(false);
    EXPECT_EQ(spin.Text(), "5");
    EXPECT_EQ(beeps.Count(), 1);
}

// Switching a new editor to the date kind replaces its zero with the current day. No locale is set
// here, so the date is compared as a value, and the text only has to differ from "0".
TEST(VxgSpinEdit, NewEditShowsZeroAndTodayAsDate)
{
    TVxgSpinEdit spin;
    EXPECT_EQ(spin.Text(), "0");
    spin.SetSpinType(TVxgSpinType::sptDate);
    EXPECT_EQ(DateOf(spin.DateValue()), QDate::currentDate());
    EXPECT_NE(spin.Text(), "0");
}

// Accepted is just the answer of AcceptChar for one character; the rows don't check any insertion.
struct CharCase {
    const char* name;
    Loc locale;
    TVxgSpinType type;
    int precision;
    const char* text;
    int selStart;
    // A selection counts as already removed when the character is judged. In "-5" a second minus
    // is refused at position 0, but accepted when the old minus is selected, because it would
    // replace it.
    int selLength;
    // Values below 32 are control characters. Ctrl with a letter gives the letter's place in the
    // alphabet, so C is 3, V is 22 and X is 24; 8 is backspace and 13 is carriage return.
    char16_t key;
    bool accepted;
};

// The kinds differ in the control characters they take: integers refuse Ctrl+C and Ctrl+X, while a
// float takes Ctrl+C and a time takes Ctrl+X. Precision limits only the digits after the
// separator. With precision 2 and "1,25", a 3 at the end would be a third decimal and is refused;
// at caret 1 it would give "13,25" and passes. Replacing the selected 5 would give "1.23", still
// two decimals, so that passes too. A time holds at most two separators, which is why "1:2:3"
// refuses another.
const CharCase kChars[] = {
    {"int digit", Loc::Comma, TVxgSpinType::sptNormal, 0, "12", 2, 0, u'7', true},
    {"int letter", Loc::Comma, TVxgSpinType::sptNormal, 0, "12", 2, 0, u'a', false},
    {"int decimal separator", Loc::Comma, TVxgSpinType::sptNormal, 0, "12", 2, 0, u',', false},
    {"int minus in the middle", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 1, 0, u'-', false},
    {"int minus at start", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 0, 0, u'-', true},
    {"int second minus", Loc::Point, TVxgSpinType::sptNormal, 0, "-5", 0, 0, u'-', false},
    {"int minus replacing the selected one", Loc::Point, TVxgSpinType::sptNormal, 0, "-5", 0, 1, u'-', true},
    {"int Ctrl+C", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 0, 0, 3, false},
    {"int Ctrl+V", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 0, 0, 22, true},
    {"int Ctrl+X", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 0, 0, 24, false},
    {"int Ctrl+Z", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 0, 0, 26, true},
    {"int Ctrl+Y", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 0, 0, 25, true},
    {"int backspace", Loc::Point, TVxgSpinType::sptNormal, 0, "12", 2, 0, 8, true},
    {"float comma separator", Loc::Comma, TVxgSpinType::sptFloat, 0, "1", 1, 0, u',', true},
    {"float point in comma locale is the thousands separator", Loc::Comma, TVxgSpinType::sptFloat, 0, "1", 1, 0, u'.', false},
    {"float point separator", Loc::Point, TVxgSpinType::sptFloat, 0, "1", 1, 0, u'.', true},
    {"float comma in point locale is the thousands separator", Loc::Point, TVxgSpinType::sptFloat, 0, "1", 1, 0, u',', false},
    {"float second separator", Loc::Comma, TVxgSpinType::sptFloat, 0, "1,5", 3, 0, u',', false},
    {"float separator replacing the selected one", Loc::Comma, TVxgSpinType::sptFloat, 0, "1,5", 1, 1, u',', true},
    {"float precision full", Loc::Comma, TVxgSpinType::sptFloat, 2, "1,25", 4, 0, u'3', false},
    {"float precision before separator", Loc::Comma, TVxgSpinType::sptFloat, 2, "1,25", 1, 0, u'3', true},
    {"float precision with selection", Loc::Point, TVxgSpinType::sptFloat, 2, "1.25", 3, 1, u'3', true},
    {"float Ctrl+C", Loc::Point, TVxgSpinType::sptFloat, 0, "12", 0, 0, 3, true},
    {"float time separator", Loc::Point, TVxgSpinType::sptFloat, 0, "12", 2, 0, u':', false},
    {"float carriage return", Loc::Point, TVxgSpinType::sptFloat, 0, "12", 2, 0, 13, false},
    {"date separator dot", Loc::Comma, TVxgSpinType::sptDate, 0, "1", 1, 0, u'.', true},
    {"date separator slash", Loc::Point, TVxgSpinType::sptDate, 0, "1", 1, 0, u'/', true},
    {"date time separator", Loc::Point, TVxgSpinType::sptDate, 0, "1", 1, 0, u':', false},
    {"date letter", Loc::Point, TVxgSpinType::sptDate, 0, "1", 1, 0, u'x', false},
    {"date Ctrl+V", Loc::Comma, TVxgSpinType::sptDate, 0, "1", 1, 0, 22, true},
    {"time separator", Loc::Comma, TVxgSpinType::sptTime, 0, "12", 2, 0, u':', true},
    {"time third separator", Loc::Comma, TVxgSpinType::sptTime, 0, "1:2:3", 5, 0, u':', false},
    {"time date separator slash", Loc::Point, TVxgSpinType::sptTime, 0, "1", 1, 0, u'/', false},
    {"time Ctrl+X", Loc::Point, TVxgSpinType::sptTime, 0, "1", 1, 0, 24, true},
};

TEST(VxgSpinEdit, AcceptsCharactersByKind)
{
    for (const CharCase& c : kChars) {
        SCOPED_TRACE(c.name);
        auto scope = Use(c.locale);
        TVxgSpinEdit spin;
        spin.SetSpinType(c.type);
        spin.SetPrecision(c.precision);
        spin.SetText(QString::fromUtf8(c.text));
        spin.setSelection(c.selStart, c.selLength);
        // Only rows without a selection place the caret, since doing so could take away the
        // selection that the other rows rely on.
        if (c.selLength == 0)
            spin.SetSelStart(c.selStart);
        EXPECT_EQ(spin.AcceptChar(QChar(c.key)), c.accepted);
    }
}

// A float editor would normally take the digit, so the refusal comes from the disabled editor.
// Backspace (8) is refused with it, as it would change the text, while Escape (27) still passes.
TEST(VxgSpinEdit, EditorDisabledRefusesAllButControlCharacters)
{
    TVxgSpinEdit spin;
    spin.SetSpinType(TVxgSpinType::sptFloat);
    spin.SetEditorEnabled(false);
    EXPECT_FALSE(spin.AcceptChar(QChar(u'5')));
    EXPECT_FALSE(spin.AcceptChar(QChar(char16_t(8))));
    EXPECT_TRUE(spin.AcceptChar(QChar(char16_t(27))));
}

TEST(VxgSpinEdit, RefusedTypingBeepsAndLeavesTheText)
{
    BeepCounter beeps;
    TVxgSpinEdit spin;
    spin.SetText("12");
    spin.SetSelStart(2);
    // The refused letter does not stop the next key: "a" beeps, then "3" goes in at the caret,
    // which gives "123" and a single beep.
    QTest::keyClicks(&spin, "a3");
    EXPECT_EQ(spin.Text(), "123");
    EXPECT_EQ(beeps.Count(), 1);
    // Ctrl+C arrives as character 3: refused in an integer spin edit, so nothing reaches the clipboard.
    QApplication::clipboard()->setText("before");
    // Gives the copy something to take. With nothing selected the clipboard would stay as it was
    // even if Ctrl+C were accepted.
    spin.SelectAll();
    QTest::keyClick(&spin, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(beeps.Count(), 2);
}

// A paste into a number spin goes in when the field then reads as its number; a text that is none beeps and changes
// nothing, by the key and the menu alike (the menu's Paste of "abc" wrote it, and the value read 0).
TEST(VxgSpinEdit, APasteGoesInOnlyAsANumberAndNeedsAnEnabledEditor)
{
    BeepCounter beeps;
    TVxgSpinEdit spin;
    spin.SetText("");
    QApplication::clipboard()->setText("abc");
    spin.WMPaste(QClipboard::Clipboard);
    EXPECT_EQ(spin.Text(), "");
    EXPECT_EQ(beeps.Count(), 1);
    spin.SetText("12");
    spin.SetSelStart(1);
    QApplication::clipboard()->setText("5");
    spin.WMPaste(QClipboard::Clipboard);
    // The 5 goes in at caret 1 of "12". The result lies above the default MaxValue of 100 and
    // still stands, so a paste checks for a number but not for the range.
    EXPECT_EQ(spin.Text(), "152");
    spin.SetSpinType(TVxgSpinType::sptFloat);
    spin.SetText("1");
    QApplication::clipboard()->setText("x");
    spin.WMPaste(QClipboard::Clipboard);
    EXPECT_EQ(spin.Text(), "1");
    // One beep for "abc" and one for "x"; the paste that went in between them made none.
    EXPECT_EQ(beeps.Count(), 2);
    // "5" would be a valid number over the selected "1", and the cut would empty the field, so the
    // unchanged text shows that both are refused by the disabled editor.
    spin.SetEditorEnabled(false);
    spin.SetText("1");
    spin.SelectAll();
    QApplication::clipboard()->setText("5");
    spin.WMPaste(QClipboard::Clipboard);
    spin.WMCut();
    EXPECT_EQ(spin.Text(), "1");
}

// The point alone is refused in this locale, as the character table shows. With the option on, the
// keypad's point is entered as the locale's comma instead, which turns "1" into "1,".
TEST(VxgSpinEdit, KeypadPointBecomesTheDecimalSeparator)
{
    auto scope = CommaDecimals();
    TVxgSpinEdit spin;
    spin.SetSpinType(TVxgSpinType::sptFloat);
    spin.SetExcelStyleDecimalSeparator(true);
    spin.SetText("1");
    spin.SetSelStart(1);
    QTest::keyClick(&spin, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(spin.Text(), "1,");
}

TEST(VxgSpinEdit, LeavingBringsTheValueIntoRange)
{
    QWidget window;
    auto* spin = new TVxgSpinEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    // Focus only moves between the two fields while their window is active, so the test stops here
    // if it never becomes so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setFocus();
    // Setting the text does not clamp it; 150 is cut to the default MaxValue of 100 only when the
    // focus leaves.
    spin->SetText("150");
    other->setFocus();
    EXPECT_EQ(spin->Text(), "100");

    // Text that is no number reads as MinValue, which lies in the range: it stays.
    spin->setFocus();
    spin->SetText("abc");
    other->setFocus();
    EXPECT_EQ(spin->Text(), "abc");
}

// Holding a button: the first repeat 400 ms after the press, then every 100 ms, and one more step on release.
TEST(VxgSpinEdit, HeldButtonRepeatsThroughItsTimer)
{
    TVxgSpinEdit spin;
    spin.resize(80, 24);
    TVxTimerSpeedButton* up = spin.Button()->UpButton();
    // The timer is made by the first press, so a button that was never held has none.
    ASSERT_EQ(up->RepeatTimer(), nullptr);
    const QPoint inside(up->width() / 2, up->height() / 2);
    QTest::mousePress(up, Qt::LeftButton, {}, inside);
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->isActive());
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    // The press alone does not step; it only starts the timer.
    EXPECT_EQ(spin.Text(), "0");
    // Called directly instead of waiting for the timer. An expiry while the button is held steps
    // once and shortens the interval from 400 to 100.
    up->TimerExpired();
    EXPECT_EQ(spin.Text(), "1");
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    up->TimerExpired();
    EXPECT_EQ(spin.Text(), "2");
    QTest::mouseRelease(up, Qt::LeftButton, {}, inside);
    EXPECT_EQ(spin.Text(), "3");
    EXPECT_FALSE(up->RepeatTimer()->isActive());
}

TEST(VxgSpinEdit, ReleaseOutsideTheButtonDoesNotStep)
{
    TVxgSpinEdit spin;
    spin.resize(80, 24);
    TVxTimerSpeedButton* down = spin.Button()->DownButton();
    spin.SetText("5");
    QTest::mousePress(down, Qt::LeftButton, {}, QPoint(2, 2));
    // This point lies below the 24-pixel-high editor, so it is outside the button wherever that
    // sits.
    QTest::mouseMove(down, QPoint(40, 40));
    // Dragged off the button: an expiring timer does not click either.
    down->TimerExpired();
    QTest::mouseRelease(down, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(spin.Text(), "5");
    // The abandoned press leaves nothing behind: a full click inside the button steps exactly
    // once, from 5 to 4.
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(spin.Text(), "4");
}

TEST(VxgSpinEdit, ButtonPairLayout)
{
    TVxgSpinButton pair;
    pair.resize(15, 20);
    pair.show();
    EXPECT_EQ(pair.UpButton()->geometry(), QRect(0, 0, 15, 10));
    // The buttons share pixel row 9: the upper one covers rows 0 to 9 and the lower one rows 9 to
    // 19, which fills the height of 20.
    EXPECT_EQ(pair.DownButton()->geometry(), QRect(0, 9, 15, 11));
    pair.SetDirection(TSpinDirection::spHorizontal);
    // Turning the pair sideways widens it from 15 to 20. Down then sits on the left and Up on the
    // right, with column 10 free between them.
    EXPECT_EQ(pair.width(), 20);
    EXPECT_EQ(pair.DownButton()->geometry(), QRect(0, 0, 10, 20));
    EXPECT_EQ(pair.UpButton()->geometry(), QRect(11, 0, 10, 20));
    EXPECT_EQ(pair.UpButton()->ButtonDirection(), TButtonDirection::bdRight);
}

TEST(VxgSpinEdit, HeightIsRaisedToTheMinimum)
{
    TVxgSpinEdit spin;
    // Qt holds back the resize event of a hidden widget until it is shown, and the height is read
    // right after the resize.
    spin.show();
    spin.resize(80, 5);
    EXPECT_EQ(spin.height(), spin.MinimumHeight());
}

} // namespace

namespace {

TEST(VxgSpinEdit, ReturnIsTabMovesOnToTheNextControl)
{
    QWidget window;
    auto* spin = new TVxgSpinEdit(&window);
    // Made after the spin edit and therefore next in Qt's default tab order, which follows
    // creation.
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    spin->SetReturnIsTab(true);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Return);
    // Polls for up to five seconds while events are processed, so a focus change that arrives
    // through the event loop counts too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return next->hasFocus(); }, 5000));
}

// An arrow key both clicks its button and makes it the focused one, and Space then clicks
// whichever button is focused. That gives 5, 4 by Down, 3 by Space and 4 by Up.
TEST(VxgSpinEdit, ButtonPairKeysClickTheButtons)
{
    TVxgSpinEdit spin;
    spin.SetText("5");
    TVxgSpinButton* pair = spin.Button();
    pair->SetTabStop(true);
    QTest::keyClick(pair, Qt::Key_Down);
    EXPECT_EQ(spin.Text(), "4");
    EXPECT_EQ(pair->FocusedButton(), pair->DownButton());
    QTest::keyClick(pair, Qt::Key_Space);
    EXPECT_EQ(spin.Text(), "3");
    QTest::keyClick(pair, Qt::Key_Up);
    EXPECT_EQ(spin.Text(), "4");
    EXPECT_EQ(pair->FocusedButton(), pair->UpButton());
}

} // namespace
