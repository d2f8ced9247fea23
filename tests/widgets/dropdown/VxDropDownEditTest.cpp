/*
 * Drives a shown drop-down edit through setters, key presses, clipboard and mouse, then checks its
 * value, caret, label, colours and painted pixels. Two pairs of calls must be kept apart: Text()
 * is the value alone while text() includes prefix and suffix, and SetText formats for the edit
 * type while setText puts the characters in as they are. Tests that depend on separators choose a
 * locale before they build the window, and the tables for formatting, keys and pastes run under
 * both locales. Windows are built anew for each test or table row, but the clipboard is shared, so
 * a test fills it just before use.
 */
#include "DropDownFixture.h"
#include "grid/core/DropDownDraw.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "platform/EditMenu.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/DropDownButton.h"
#include "widgets/dropdown/GradientButton.h"
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QGuiApplication>
#include <gtest/gtest.h>

using ET = TDropDownEditType;

// No style is set here, so the values are what a newly built edit carries by itself. They tie the
// defaults to the Luna preset: changing either the preset's colours or the starting style shows up
// in this test.
TEST(VxCustomDropDown, NewDropDownDefaultsAndLunaStyle)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    EXPECT_EQ(d.width(), 200);
    EXPECT_EQ(d.GetComponentStyle(), TZarnStyle::tsOffice2007Luna);
    EXPECT_EQ(d.DropDownColor(), 0xF3E5DAu);
    EXPECT_EQ(d.DropDownColorTo(), 0xF0DED0u);
    EXPECT_EQ(d.DropDownBorderColor(), clNone);
    EXPECT_EQ(d.SelectionColorStyle(), TSelectionColorStyle::scOffice2007);
    EXPECT_EQ(d.SelectionColor(), 0xD7FFFDu);
    EXPECT_EQ(d.Button()->ButtonWidth(), 17);
    EXPECT_EQ(d.DropDownHeader().Color(), 0xFFEFE3u);
    EXPECT_EQ(d.DropDownFooter().Font().Color(), 0x723708u);
    EXPECT_EQ(d.ButtonAppearance().ColorTo(), 0xFFDDC4u);
    EXPECT_EQ(d.ButtonAppearance().ColorChecked(), 0x76AFF1u);
    EXPECT_EQ(d.Text(), QString());
}

// The styles are applied in a row to one edit on purpose, because a colour that a style leaves
// alone can be seen only against what was there before it.
TEST(VxCustomDropDown, StylesSetTheirColoursCustomKeepsThem)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.SetDropDownBorderColor(0x123456);
    d.SetComponentStyle(TZarnStyle::tsOffice2003Blue);
    EXPECT_EQ(d.DropDownBorderColor(), 0x123456u);   // kept
    EXPECT_EQ(d.DropDownColorTo(), clNone);
    EXPECT_EQ(d.DropDownHeader().BorderColor(), 0x000000u);
    EXPECT_EQ(d.DropDownFooter().BorderColor(), 0x962D00u);
    EXPECT_EQ(d.ButtonAppearance().BorderColorHot(), 0x99CEDBu);
    // Unlike the style before it, this one does set the drop-down border, so the 0x123456 that
    // survived until now is replaced by 0x979797.
    d.SetComponentStyle(TZarnStyle::tsWindowsVista);
    EXPECT_EQ(d.DropDownBorderColor(), 0x979797u);
    EXPECT_EQ(d.DropDownFooter().Color(), 0xFFFAF0u);   // the footer's gradient runs the other way
    EXPECT_EQ(d.DropDownFooter().ColorTo(), 0xFFFDF9u);
    EXPECT_EQ(d.DropDownHeader().Color(), 0xFFFDF9u);
    d.SetComponentStyle(TZarnStyle::tsOffice2010Black);
    EXPECT_EQ(d.ButtonAppearance().BorderColor(), 0xD7D7D6u);
    EXPECT_EQ(d.ButtonAppearance().ColorHotTo(), clNone);
    // Choosing tsCustom changes the stored style but writes no colour: the button border still
    // reads the 0xD7D7D6 that the style before it set. The selection colours follow the same rule
    // below, where scCustom keeps the 0xFCDBC1 of scWindows7.
    d.SetComponentStyle(TZarnStyle::tsCustom);
    EXPECT_EQ(d.GetComponentStyle(), TZarnStyle::tsCustom);
    EXPECT_EQ(d.ButtonAppearance().BorderColor(), 0xD7D7D6u);
    d.SetSelectionColorStyle(TSelectionColorStyle::scWindows7);
    EXPECT_EQ(d.SelectionColorTo(), 0xFCDBC1u);
    d.SetSelectionColorStyle(TSelectionColorStyle::scCustom);
    EXPECT_EQ(d.SelectionColorTo(), 0xFCDBC1u);
}

// One raw value goes to SetText under both locales without being translated, so a separator
// changes its role. "1234,5" reads as 12345 where "," groups thousands and as 1234.5 where it
// marks the decimals.
struct FormatCase {
    ET type;
    int precision;
    const char* value;
    const char* dot;     // shown with "." decimals and "," thousands
    const char* comma;   // shown with "," decimals and "." thousands
};

TEST(VxCustomDropDown, SetTextFormatsPerTypeInBothLocales)
{
    // An empty value becomes "0" for the number types but stays empty for a string. A grouping
    // separator is dropped wherever it stands, so "1234.5" turns into 12345 under comma decimals.
    // Money groups its digits where float does not, and a text such as "Error" passes through
    // money unformatted. Hex digits come out in upper case.
    const FormatCase cases[] = {
        {ET::etNumeric, 0, "", "0", "0"},
        {ET::etHex, 0, "", "0", "0"},
        {ET::etString, 0, "", "", ""},
        {ET::etFloat, 2, "1234.5", "1234.50", "12345,00"},   // "." is a thousand separator there
        {ET::etFloat, 2, "1234,5", "12345.00", "1234,50"},
        {ET::etMoney, 2, "1234.5", "1,234.50", "12.345,00"},
        {ET::etMoney, 2, "1234,5", "12,345.00", "1.234,50"},
        {ET::etMoney, 2, "Error", "Error", "Error"},
        {ET::etHex, 0, "ff", "FF", "FF"},
    };
    for (bool commaLocale : {false, true}) {
        const auto locale = commaLocale ? CommaDecimals() : DotDecimals();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.value << (commaLocale ? " comma" : " dot"));
            DropDownWindow<TVxCustomDropDown> w;
            w.edit->SetEditType(c.type);
            w.edit->SetPrecision(c.precision);
            // The value is set last because the text it produces depends on the type and precision
            // in force: "1234.5" gets its second decimal only with a precision of 2.
            w.edit->SetText(QString::fromLatin1(c.value));
            EXPECT_EQ(w.edit->Text(), QString::fromLatin1(commaLocale ? c.comma : c.dot));
        }
    }
}

TEST(VxCustomDropDown, PrefixAndSuffixStayOutOfTheValue)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.SetPrefix(QStringLiteral("$ "));
    d.SetSuffix(QStringLiteral(" kg"));
    d.SetText(QStringLiteral("12"));
    // The shown text counts seven characters: the prefix fills 0 to 2, the value 2 to 4 and the
    // suffix 4 to 7. The caret positions below are in this text, so Home must stop at 2 and End at
    // 4, and the arrow keys may not cross either bound.
    EXPECT_EQ(d.text(), QStringLiteral("$ 12 kg"));
    EXPECT_EQ(d.Text(), QStringLiteral("12"));
    TypeKey(&d, Qt::Key_End);
    EXPECT_EQ(d.cursorPosition(), 4);
    TypeKey(&d, Qt::Key_Home);
    EXPECT_EQ(d.cursorPosition(), 2);
    TypeKey(&d, Qt::Key_Left);
    EXPECT_EQ(d.cursorPosition(), 2);
    d.setCursorPosition(4);
    TypeKey(&d, Qt::Key_Right);
    EXPECT_EQ(d.cursorPosition(), 4);
    // A click into the suffix puts the caret at the value's end.
    const int x = d.width() - d.DropDownButtonWidth() - 4;
    // The point lies four pixels left of the button, to the right of the value. An ordinary line
    // edit would let the caret go as far as 7, the end of the shown text.
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(x, d.height() / 2));
    EXPECT_EQ(d.cursorPosition(), 4);
    TypeKey(&d, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    TypeKey(&d, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // The value has only two digits, so this third Backspace finds the caret at position 2, right
    // behind the prefix, and must delete nothing.
    TypeKey(&d, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(d.text(), QStringLiteral("$  kg"));   // the prefix survives
}

struct KeyCase {
    ET type;
    int precision;
    bool isSigned;
    const char* value;
    int caret;        // in the value; -1: the whole value selected
    const char* typed;
    const char* result;
};

// "#" is typed as the locale's decimal separator, "~" as its thousand separator; the same in the results.
QString Localised(const char* text)
{
    // Under comma decimals "1~234#5" becomes "1.234,5". Plain "." and "," in a case are left as
    // they are, which lets the range cases type the same "," in both locales.
    QString s = QString::fromLatin1(text);
    s.replace(u'#', LocaleDecimalSeparator());
    s.replace(u'~', LocaleThousandSeparator());
    return s;
}

// Each row types its characters one by one, and a refused character is skipped without stopping
// the rest. In the range row ",1--,5" the leading comma, the second minus and the comma behind the
// minus are dropped, which leaves "1-5". A minus in a signed number switches the sign wherever the
// caret stands, so "12" becomes "-12" and "-12" becomes "12". Money regroups while typing: "1234"
// and a "5" give "12~345". Hex keeps typed letters in their own case, though SetText raises them.
const KeyCase kKeyCases[] = {
    {ET::etNumeric, 0, false, "12", 2, "3a", "123"},
    {ET::etNumeric, 0, true, "12", 2, "-", "-12"},
    {ET::etNumeric, 0, true, "-12", 3, "-", "12"},
    {ET::etNumeric, 0, false, "12", 2, "-", "12"},
    {ET::etNumeric, 0, true, "12", -1, "-", "-"},
    {ET::etFloat, 0, false, "3", 1, "#5", "35"},          // no decimals: separators dropped
    {ET::etFloat, 2, false, "3#14", 3, "5", "3#15"},      // a full fraction is overwritten
    {ET::etFloat, 2, false, "3#14", 4, "5", "3#14"},      // and nothing goes behind it
    {ET::etFloat, 2, false, "3#1", 3, "#", "3#1"},        // one decimal separator
    {ET::etFloat, 2, false, "", 0, "#", "0#"},
    {ET::etFloat, 2, false, "1~234", 5, "#5", "1~234#5"},
    {ET::etFloat, 2, false, "1~23", 4, "~", "1~23"},      // separators three digits apart
    {ET::etFloat, 2, true, "3#1", 1, "-", "-3#1"},
    {ET::etFloat, 2, false, "1", 1, "x", "1"},
    {ET::etMoney, 2, false, "1234", 4, "5", "12~345"},
    {ET::etMoney, 2, false, "12", 2, "#", "12#"},
    {ET::etUppercase, 0, false, "AB", 2, "c", "ABC"},
    {ET::etLowerCase, 0, false, "", 0, "AB", "ab"},
    {ET::etMixedCase, 0, false, "", 0, "john smith", "John Smith"},
    {ET::etRange, 0, false, "", 0, "1-5,7;9", "1-5,7;9"},
    {ET::etRange, 0, false, "", 0, ",1--,5", "1-5"},
    {ET::etHex, 0, false, "", 0, "1fG", "1f"},
    {ET::etAlphaNumeric, 0, false, "", 0, "a1-b", "a1b"},
    {ET::etString, 0, false, "", 0, "a-1 b", "a-1 b"},
};

TEST(VxCustomDropDown, KeyFilterPerTypeInBothLocales)
{
    for (bool commaLocale : {false, true}) {
        const auto locale = commaLocale ? CommaDecimals() : DotDecimals();
        for (const auto& c : kKeyCases) {
            SCOPED_TRACE(testing::Message() << int(c.type) << " '" << c.value << "' + '" << c.typed << "'"
                                            << (commaLocale ? " comma" : " dot"));
            DropDownWindow<TVxCustomDropDown> w;
            TVxCustomDropDown& d = *w.edit;
            d.SetEditType(c.type);
            d.SetPrecision(c.precision);
            d.SetSigned(c.isSigned);
            // setText is used because SetText would format the value first. The money case needs a
            // bare "1234" without separator or decimals to show that the typed key does the
            // grouping.
            d.setText(Localised(c.value));
            // With the whole value selected, a typed "-" replaces "12" and leaves "-" alone. With
            // just a caret in it, the same key would give "-12".
            if (c.caret < 0)
                d.SelectAll();
            else
                d.setCursorPosition(c.caret);
            TypeChars(&d, Localised(c.typed));
            EXPECT_EQ(d.Text(), Localised(c.result));
        }
    }
}

// The edit first filters against its own character list, where "xaby" leaves "xy", and is then
// closed to typing while that value stands in it.
TEST(VxCustomDropDown, ValidCharsAndPickOnlyEdits)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.SetEditType(ET::etValidChars);
    d.SetValidChars(QStringLiteral("xy"));
    TypeChars(&d, QStringLiteral("xaby"));
    EXPECT_EQ(d.Text(), QStringLiteral("xy"));
    // The caret still stands behind "xy" from the typing, so in an open editor the Backspace below
    // would remove the "y" and the typed "x" would be added.
    d.SetEditorEnabled(false);
    TypeChars(&d, QStringLiteral("x"));
    TypeKey(&d, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    TypeKey(&d, Qt::Key_Delete);
    EXPECT_EQ(d.Text(), QStringLiteral("xy"));
}

struct PasteCase {
    ET type;
    int precision;
    const char* value;
    const char* clip;
    const char* result;
};

// A paste is taken or refused as a whole, unlike typing, which filters character by character:
// pasting "2a" behind "1" leaves "1", not "12".
TEST(VxCustomDropDown, PastePerTypeInBothLocales)
{
    // The clip goes in behind the value and the result is the whole value afterwards. An accepted
    // float is formatted again, so "1" and "2#5" make "12#50" at precision 2, while at precision 0
    // the decimals make the paste fail. The case-changing types accept the clip and convert it, so
    // "bc" arrives as "BC".
    const PasteCase cases[] = {
        {ET::etNumeric, 0, "1", "2a", "1"},
        {ET::etNumeric, 0, "1", "23", "123"},
        {ET::etNumeric, 0, "1", "-2", "1"},   // unsigned
        {ET::etHex, 0, "1", "2", "1"},        // hex edits take no pastes
        {ET::etRange, 0, "", "1-2", ""},
        {ET::etFloat, 2, "1", "2#5", "12#50"},
        {ET::etFloat, 0, "1", "2#5", "1"},
        {ET::etUppercase, 0, "A", "bc", "ABC"},
        {ET::etMixedCase, 0, "", "ann lee", "Ann Lee"},
        {ET::etAlphaNumeric, 0, "a", "b c", "a"},
        {ET::etString, 0, "a", "b c", "ab c"},
    };
    for (bool commaLocale : {false, true}) {
        const auto locale = commaLocale ? CommaDecimals() : DotDecimals();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.clip << (commaLocale ? " comma" : " dot"));
            DropDownWindow<TVxCustomDropDown> w;
            TVxCustomDropDown& d = *w.edit;
            d.SetEditType(c.type);
            d.SetPrecision(c.precision);
            d.setText(Localised(c.value));
            d.setCursorPosition(int(d.text().size()));
            QGuiApplication::clipboard()->setText(Localised(c.clip));
            TypeKey(&d, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(d.Text(), Localised(c.result));
        }
    }
}

// The event is offered the text as it would stand after the paste, not the clipboard's content:
// "X" pasted between "a" and "b" is offered as "aXb". Setting allow to false must leave the old
// value in place.
TEST(VxCustomDropDown, PasteEventMayForbid)
{
    DropDownWindow<TVxCustomDropDown> w;
    QString offered;
    w.edit->OnClipboardPaste = [&](QObject*, const QString& value, bool& allow) {
        offered = value;
        allow = false;
    };
    w.edit->setText(QStringLiteral("ab"));
    w.edit->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    TypeKey(w.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(offered, QStringLiteral("aXb"));
    EXPECT_EQ(w.edit->Text(), QStringLiteral("ab"));
}

// The field's own menu cuts and copies as Ctrl+X and Ctrl+C do: through the clipboard events, which may refuse.
TEST(VxCustomDropDown, TheMenusCutAndCopyAskTheClipboardEventsAsTheKeysDo)
{
    enum class TRoad { Keys, Menu };
    struct TOutcome {
        // Offered stays empty if the clipboard event is never raised, so comparing it also shows a
        // road that goes round the event.
        QString Text, Clipboard, Offered;
        bool operator==(const TOutcome&) const = default;
    };
    // Makes one cut or copy on a fresh edit by the given road, with a handler that records the
    // offered text and answers with Allow, and returns what the edit and the clipboard hold
    // afterwards.
    const auto run = [](bool Cut, bool Allow, TRoad Road) {
        DropDownWindow<TVxCustomDropDown> w;
        TOutcome o;
        const auto ask = [&o, Allow](QObject*, const QString& value, bool& allow) {
            o.Offered = value;
            allow = Allow;
        };
        (Cut ? w.edit->OnClipboardCut : w.edit->OnClipboardCopy) = ask;
        w.edit->setText(QStringLiteral("abc"));
        w.edit->selectAll();
        // A known text is put on the clipboard first, so that a refused cut or copy can be told
        // from one that was carried out: "before" must still be there.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        if (Road == TRoad::Keys) {
            TypeKey(w.edit, Cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        } else {
            // The click goes to the window rather than to the edit, since Qt makes the context
            // menu event from a right click while it delivers window input. A click sent straight
            // to the widget would bring mouse events only. The position is therefore mapped to the
            // window's coordinates.
            QTest::mouseClick(w.window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                              w.edit->mapTo(&w.window, QPoint(4, w.edit->height() / 2)));
            EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 5000));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* item = menu ? EditMenuAction(*menu, Cut ? QKeySequence::Cut : QKeySequence::Copy,
                                                  QLatin1String(Cut ? "edit-cut" : "edit-copy"))
                                 : nullptr;
            // A fatal ASSERT cannot be used in a lambda that returns a value, so the test goes on
            // after a failure here and the branches below check the item and the menu for null
            // themselves.
            EXPECT_TRUE(item && item->isEnabled()) << "the menu offers the item";
            if (item && item->isEnabled())
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
            else if (menu)
                menu->close();
            // The next run must not start while a popup is open, as an open popup takes the mouse
            // input meant for the new window.
            EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
        }
        o.Text = w.edit->Text();
        o.Clipboard = QGuiApplication::clipboard()->text();
        return o;
    };
    for (const bool cut : {true, false})
        for (const bool allow : {true, false}) {
            SCOPED_TRACE(testing::Message() << (cut ? "Cut" : "Copy") << (allow ? ", allowed" : ", refused"));
            // The keys are held to fixed expectations, and their outcome then becomes the measure
            // for the menu. The event must offer "abc" even when it is refused; only the clipboard
            // tells the two answers apart.
            const TOutcome keys = run(cut, allow, TRoad::Keys);
            EXPECT_EQ(keys.Offered, QStringLiteral("abc"));
            EXPECT_EQ(keys.Clipboard, allow ? QStringLiteral("abc") : QStringLiteral("before"));
            const TOutcome menu = run(cut, allow, TRoad::Menu);
            EXPECT_EQ(menu.Text, keys.Text);
            EXPECT_EQ(menu.Clipboard, keys.Clipboard);
            EXPECT_EQ(menu.Offered, keys.Offered);
        }
}

TEST(VxCustomDropDown, LeavingRewritesFloatsAndEmptyNumbers)
{
    const auto locale = DotDecimals();
    DropDownWindow<TVxCustomDropDown> w;
    // The second field exists to take the focus. Being a local with a parent, it has to be
    // declared after the window, so that it is destroyed first and the window does not try to
    // delete it.
    QLineEdit other(&w.window);
    other.move(20, 100);
    other.show();
    TVxCustomDropDown& d = *w.edit;
    d.SetEditType(ET::etFloat);
    d.SetPrecision(2);
    d.setText(QStringLiteral("3.1"));
    other.setFocus();
    EXPECT_EQ(d.Text(), QStringLiteral("3.10"));
    // The edit needs the focus back before the second half, or giving it to the other field would
    // not count as leaving the edit.
    d.setFocus();
    d.SetEditType(ET::etNumeric);
    d.setText(QString());
    other.setFocus();
    EXPECT_EQ(d.Text(), QStringLiteral("0"));
}

TEST(LabelOrigin, EveryPosition)
{
    // An edit at (100, 50), 200 x 21; a label 40 x 13 with margin 4.
    const QRect edit(100, 50, 200, 21);
    // The edit spans x 100 to 300 and y 50 to 71. Left of it the label starts at 100 - 40 - 4 =
    // 56, right of it at 304, above it at 50 - 13 - 4 = 33 and below it at 75. Centring gives 50 +
    // (21 - 13) / 2 = 54 downwards and 100 + (200 - 40) / 2 = 180 across. The positions ending in
    // Left after a left side take off the margin alone, giving 96.
    const struct {
        TLabelPosition position;
        TPoint at;
    } cases[] = {
        {TLabelPosition::lpLeftTop, {56, 50}},       {TLabelPosition::lpLeftCenter, {56, 54}},
        {TLabelPosition::lpLeftBottom, {56, 58}},    {TLabelPosition::lpTopLeft, {100, 33}},
        {TLabelPosition::lpBottomLeft, {100, 75}},   {TLabelPosition::lpLeftTopLeft, {96, 50}},
        {TLabelPosition::lpLeftCenterLeft, {96, 54}}, {TLabelPosition::lpLeftBottomLeft, {96, 58}},
        {TLabelPosition::lpTopCenter, {180, 33}},    {TLabelPosition::lpBottomCenter, {180, 75}},
        {TLabelPosition::lpRightTop, {304, 50}},     {TLabelPosition::lpRightCenter, {304, 54}},
        {TLabelPosition::lpRighBottom, {304, 58}},   {TLabelPosition::lpTopRight, {260, 33}},
        {TLabelPosition::lpBottomRight, {260, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        EXPECT_EQ(LabelOrigin(c.position, edit, 40, QSize(40, 13), 4), c.at);
    }
}

// The label is a child of the edit's parent, not of the edit, so it can lie outside the edit's
// bounds. It therefore has to be moved and disabled along with the edit explicitly, which the
// steps below check one after the other.
TEST(VxCustomDropDown, AttachedLabelFollowsTheEdit)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.move(150, 60);
    d.SetLabelPosition(TLabelPosition::lpTopLeft);
    d.SetLabelCaption(QStringLiteral("&Name"));
    ASSERT_NE(d.Label(), nullptr);
    EXPECT_EQ(d.Label()->parentWidget(), &w.window);
    // The label's height depends on the font, so the expected place is worked out from the real
    // height, with a gap of 4 above the edit.
    EXPECT_EQ(d.Label()->pos(), QPoint(150, 60 - d.Label()->height() - 4));
    d.move(150, 100);
    EXPECT_EQ(d.Label()->y(), 100 - d.Label()->height() - 4);
    d.setEnabled(false);
    EXPECT_FALSE(d.Label()->isEnabled());
    d.SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(d.Label()->isEnabled());
    int clicks = 0;
    // Only a click that names the edit as its sender is counted; one reported with the label as
    // sender would leave the count at 0.
    d.OnLabelClick = [&](QObject* sender) { clicks += sender == &d; };
    QTest::mouseClick(d.Label(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(VxCustomDropDown, CustomBorderAndFocusedPickOnlyText)
{
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.SetBorderColor(clRed);
    // The pixel at x 0 lies on the left edge and the one at y 0 on the top edge, so both a
    // vertical and a horizontal side of the border are checked.
    QImage shot = d.grab().toImage();
    EXPECT_EQ(FromQColor(shot.pixelColor(0, 10)), clRed);
    EXPECT_EQ(FromQColor(shot.pixelColor(100, 0)), clRed);
    d.SetBorderColor(clNone);
    d.SetEditorEnabled(false);
    d.SetText(QStringLiteral("x"));
    d.setFocus();
    // The highlight is expected of a focused edit only, so without the focus the pixel checks
    // below would say nothing.
    ASSERT_TRUE(d.hasFocus());
    shot = d.grab().toImage();
    // At x 100 the pixel lies well to the right of the single "x", so it reads the field's
    // background and not the text.
    EXPECT_EQ(FromQColor(shot.pixelColor(100, 10)), ColorToRGB(clHighlight));
    EXPECT_EQ(FromQColor(shot.pixelColor(2, 10)), clBlack);
}

TEST(VxCustomDropDown, AssignCopiesFromAnotherDropDownOnly)
{
    DropDownWindow<TVxCustomDropDown> a, b;
    a.edit->SetEditType(ET::etFloat);
    a.edit->SetPrecision(3);
    a.edit->SetPrefix(QStringLiteral("$"));
    a.edit->SetDropDownColor(clRed);
    a.edit->DropDownFooter().SetCaption(QStringLiteral("foot"));
    b.edit->Assign(a.edit);
    EXPECT_EQ(b.edit->EditType(), ET::etFloat);
    EXPECT_EQ(b.edit->Precision(), 3);
    EXPECT_EQ(b.edit->Prefix(), QStringLiteral("$"));
    EXPECT_EQ(b.edit->DropDownColor(), clRed);
    EXPECT_EQ(b.edit->DropDownFooter().Caption(), QStringLiteral("foot"));
    QObject other;
    // A source that is not a drop-down is ignored: the red copied before must remain, neither
    // cleared nor set back to a default.
    b.edit->Assign(&other);
    EXPECT_EQ(b.edit->DropDownColor(), clRed);
    EXPECT_EQ(b.edit->Version(), QStringLiteral("1.2.1.4"));
}

TEST(VxCustomDropDown, LengthLimitKeypadSeparatorAndReturnAsTab)
{
    // Comma decimals are needed here because the keypad's "." then differs from the decimal
    // separator, so the effect of the Excel-style switch becomes visible: without it the key adds
    // nothing to "12", with it the value becomes "12,".
    const auto locale = CommaDecimals();
    DropDownWindow<TVxCustomDropDown> w;
    TVxCustomDropDown& d = *w.edit;
    d.SetEditType(ET::etFloat);
    d.SetPrecision(2);
    d.SetLengthLimit(2);
    d.setText(QStringLiteral("12"));
    d.setCursorPosition(2);
    TypeChars(&d, QStringLiteral("3"));
    EXPECT_EQ(d.Text(), QStringLiteral("12"));   // two integer digits already
    // The keypad's "." types the locale's decimal separator where asked to.
    TypeKey(&d, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(d.Text(), QStringLiteral("12"));
    d.SetExcelStyleDecimalSeparator(true);
    TypeKey(&d, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    TypeChars(&d, QStringLiteral("5"));
    EXPECT_EQ(d.Text(), QStringLiteral("12,5"));   // behind the separator the limit does not count

    // Qt's tab order follows the order of creation, so this field comes after the edit. It has to
    // be shown, since hidden widgets are skipped when the focus moves on.
    QLineEdit next(&w.window);
    next.show();
    d.SetReturnIsTab(true);
    d.setFocus();
    TypeKey(&d, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(next.hasFocus());
}

// Tabbing into the edit selects its value while AutoSelect is on; off, nothing is selected and a number with
// decimals takes the caret before its separator, so that typing changes the whole part.
TEST(VxCustomDropDown, AutoSelectDecidesWhatEnteringSelects)
{
    const auto locale = DotDecimals();
    // The expected caret is the index of the decimal separator: 2 in "12.50" and 5 in "1,234.50",
    // where the grouping comma counts as a character too.
    const struct {
        ET type;
        bool autoSelect;
        const char* text;
        const char* selected;
        int caret;   // -1: not checked
    } cases[] = {
        {ET::etString, true, "abc", "abc", -1},
        {ET::etFloat, true, "12.50", "12.50", -1},
        {ET::etString, false, "abc", "", -1},
        {ET::etFloat, false, "12.50", "", 2},
        {ET::etMoney, false, "1,234.50", "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.autoSelect ? ", AutoSelect" : ", no AutoSelect"));
        DropDownWindow<TVxCustomDropDown> w;
        TVxCustomDropDown& d = *w.edit;
        QLineEdit before(&w.window);
        before.move(20, 100);
        before.show();
        // The edit was created first, so the order is set explicitly to make one Tab lead from the
        // helper field into it.
        QWidget::setTabOrder(&before, &d);
        d.SetEditType(c.type);
        d.SetPrecision(c.type == ET::etString ? 0 : 2);
        d.SetAutoSelect(c.autoSelect);
        d.setText(QString::fromLatin1(c.text));
        before.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return before.hasFocus(); }, 5000));
        // A real Tab through the window gives the edit the focus with the reason of tabbing. A
        // call to setFocus would carry another reason and would not test entering by keyboard.
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.hasFocus(); }, 5000));
        EXPECT_EQ(d.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(d.selectedText(), QString::fromLatin1(c.selected));
        if (c.caret >= 0) {
            EXPECT_EQ(d.cursorPosition(), c.caret);
        }
    }
}
