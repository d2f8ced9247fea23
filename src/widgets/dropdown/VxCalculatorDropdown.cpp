/*
 * Runs a calculator whose display is the edit's own text. Pad clicks arrive in CalcButtonClick,
 * characters typed with the pop-up closed in CalcKeyPress, and those typed with it open pass
 * through CalcKeyPress first and CalcFormKeyPress second. These routes share one engine:
 * DoOperator and DoEqual run DoCalc, which joins the running result FPrevval and the shown number
 * by the pending operation FPrevop. FNewval marks a shown number that the next digit replaces, and
 * FDecim is the divisor for the next decimal digit from the pad.
 */
#include "widgets/dropdown/VxCalculatorDropdown.h"
#include "platform/LocaleFormats.h"
#include "grid/core/DropDownDraw.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/foundation/GridDraw.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/GradientButton.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <cmath>

namespace {
// Pending operations.
constexpr int opNone = -1, opAdd = 0, opMultiply = 1, opSubtract = 2, opDivide = 3;
// The text itself is the error state: the engine writes this string and later compares the text
// with it, so both must use the same constant.
const QString kError = QStringLiteral("Error");

constexpr QChar kBackspace = QChar(8), kReturn = QChar(13), kEscape = QChar(27);

// The platform's shortest float text, without grouping.
QString ShortestFloatText(double v)
{
    // Without grouping the pad's back key can cut one character and be sure it was not next to a
    // separator: 1234 becomes 123.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', QLocale::FloatingPointShortest);
}
} // namespace

TVxCalculatorDropdown::TVxCalculatorDropdown(QWidget* AOwner)
    : TVxCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>())
{
    SetDropDownWidth(230);
    DropDownHeader().SetVisible(false);
    DropDownFooter().SetVisible(false);
    SetEditType(TDropDownEditType::etFloat);
    SetPrecision(2);
}

TVxCalculatorDropdown::~TVxCalculatorDropdown() = default;

void TVxCalculatorDropdown::SetComponentStyle(TZarnStyle AStyle)
{
    TVxCustomDropDown::SetComponentStyle(AStyle);
    // The white pop-up is set after the default style, which the base applies after this constructor.
    if (!FStyled) {
        // Done at the first call alone; a later style change leaves the pop-up colour as the base
        // call left it.
        FStyled = true;
        SetDropDownColor(clWhite);
    }
    const TVxButtonAppearance& b = ButtonAppearance();
    // The pad takes over the colours of the edit's button, so a style change overwrites colours a
    // program gave the pad before. They reach the panel at the next opening, in DoBeforeDropDown.
    TButtonAppearance& k = *FCalcButtonAppearance;
    k.SetBorderColor(b.BorderColor());
    k.SetBorderColorHot(b.BorderColorHot());
    k.SetBorderColorDown(b.BorderColorDown());
    k.SetColor(b.Color());
    k.SetColorTo(b.ColorTo());
    k.SetColorDown(b.ColorDown());
    k.SetColorDownTo(b.ColorDownTo());
    k.SetColorHot(b.ColorHot());
    k.SetColorHotTo(b.ColorHotTo());
    const bool office2010 = AStyle == TZarnStyle::tsOffice2010Blue || AStyle == TZarnStyle::tsOffice2010Silver ||
                            AStyle == TZarnStyle::tsOffice2010Black;
    k.SetGlowColorHot(office2010 ? b.ColorHot() : b.ColorDownTo());
    k.SetGlowColorDown(office2010 ? b.ColorHot() : 0xD5C244);
}

void TVxCalculatorDropdown::SetShowThousandSeparator(bool value)
{
    if (value == FShowThousandSeparator)
        return;
    FShowThousandSeparator = value;
    SetEditType(value ? TDropDownEditType::etMoney : TDropDownEditType::etFloat);
    // Writing the number back makes the edit format it anew under the type just set; otherwise the
    // old text would stay until the next change.
    SetFloatValue(GetFloatValue());
}

long double TVxCalculatorDropdown::Value()
{
    // Reading the value can change the edit: an empty text is replaced by "0" first.
    if (Text().isEmpty())
        SetText(QStringLiteral("0"));
    long double v = 0;
    return ShownValue(v) ? v : 0;
}

void TVxCalculatorDropdown::SetValue(long double value)
{
    // Just the text changes. A pending operation stays, so a value set in the middle of a sum
    // becomes its right operand.
    SetText(FormatValue(QStringLiteral("%g"), double(value)));
}

bool TVxCalculatorDropdown::ShownValue(long double& Value) const
{
    // Value is written on success only, so a caller's variable keeps its content when the text
    // cannot be read.
    double v = 0;
    if (!ReadNumber(StripThousandSeparators(Text()), v))
        return false;
    Value = v;
    return true;
}

void TVxCalculatorDropdown::ZeroIfEmptyOrError()
{
    if (Text().isEmpty() || Text() == kError)
        SetText(QStringLiteral("0"));
}

bool TVxCalculatorDropdown::PopupShowing() const
{
    return DropDownForm() && DropDownForm()->isVisible();
}

// ---- the engine ----

bool TVxCalculatorDropdown::DoCalc()
{
    // An error or empty text left by an earlier key counts as 0, so work can go on without
    // pressing clear.
    ZeroIfEmptyOrError();
    long double x = 0;
    if (!ShownValue(x))
        return false;
    // The running result is the left operand and the shown number the right one. For 2 + 3 * 4 =,
    // the plus stores 2, the multiplication key first completes 2 + 3 and shows 5, and the equals
    // key gives 20. With nothing pending the shown number simply becomes the running result.
    switch (FPrevop) {
    case opAdd: FPrevval += x; break;
    case opMultiply: FPrevval *= x; break;
    case opSubtract: FPrevval -= x; break;
    case opDivide:
        // Division by zero counts as a completed step, so true is returned and the operator that
        // was pressed still becomes pending: after 5 / 0 + the text is the error, the running
        // result 0 and an addition waits.
        if (x == 0) {
            FPrevval = 0;
            SetText(kError);
            return true;
        }
        FPrevval /= x;
        break;
    default: FPrevval = x; break;
    }
    // An overflow is absorbed as 0, as any failure of the arithmetic.
    if (!std::isfinite(FPrevval))
        FPrevval = 0;
    // The edit may round what it shows, while FPrevval keeps the full precision for the next
    // operator.
    SetFloatValue(double(FPrevval));
    FNewval = true;
    return true;
}

bool TVxCalculatorDropdown::DoOperator(int Operation)
{
    // The earlier operation must run before the new one is stored, or the new operator would be
    // applied to the old operands. If the text is no number, the pending operation stays as it
    // was.
    if (!DoCalc())
        return false;
    FPrevop = Operation;
    return true;
}

bool TVxCalculatorDropdown::DoEqual()
{
    if (!DoCalc())
        return false;
    if (Text().isEmpty())
        SetText(QStringLiteral("0"));
    FPrevop = opNone;
    long double shown = 0;
    // After an equals key the calculation goes on from the number as shown, not from the unrounded
    // one. With two decimals 1 / 3 * 3 = gives 1.00, but 1 / 3 = * 3 = gives 0.99.
    if (Text() != kError && ShownValue(shown))
        FPrevval = shown;
    return true;
}

bool TVxCalculatorDropdown::DoPercent()
{
    ZeroIfEmptyOrError();
    long double shown = 0;
    if (!ShownValue(shown))
        return false;
    // The percentage is taken of the running result and replaces the shown number, while the
    // pending operation waits: 200 + 10 % shows 20, and the equals key then gives 220.
    SetText(FormatValue(QStringLiteral("%g"), double(FPrevval * shown / 100)));
    return true;
}

void TVxCalculatorDropdown::Clear()
{
    // The memory FMVal is left alone, so it survives a clear.
    SetText(QStringLiteral("0"));
    FPrevval = 0;
    FPrevop = opNone;
}

// ---- the pad ----

void TVxCalculatorDropdown::CalcButtonClick(int Index)
{
    // The panel pointer turns null when the panel is deleted, and a program can change the key
    // collection, so both are checked before the index is used.
    if (!FVxButtonPanel || Index < 0 || Index >= FVxButtonPanel->Buttons().Count())
        return;
    // Called before the text is read, so what an override changes there already counts for this
    // key.
    BeforeCalcKey();
    const int t = FVxButtonPanel->Buttons().Items(Index).Tag();
    // Ends the entry of decimals. Were FDecim left at 100 after 2.5 +, a following 34 would be
    // read as 3.04.
    if ((t >= 10 && t <= 14) || (t >= 16 && t <= 18))
        FDecim = 0;
    // A full field refuses digits, sign and decimal separator, which lengthen the text; operators
    // and functions still work. A maximum length of 0 sets no limit here.
    const bool full = maxLength() > 0 && text().size() >= maxLength();
    if ((t < 10 || t == 14 || t == 15) && full)
        return;
    bool done = true;
    if (t >= 0 && t <= 9) {
        double v = GetFloatValue();
        // A zero is replaced only while no decimals are being entered. After the decimal key the
        // zero must stay, so that 0, 0 and 5 add up to 0.05.
        if ((v == 0 && FDecim == 0) || FNewval) {
            SetText(QString::number(t));
            FNewval = false;
        } else {
            if (FDecim > 0) {
                // FDecim is 10 after the decimal key and grows tenfold with each digit: 1, decimal
                // key, 2, 5 gives 1 + 2/10 = 1.2, then 1.2 + 5/100 = 1.25.
                v += double(t) / FDecim;
                FDecim *= 10;
            } else {
                v = v * 10 + t;
            }
            SetFloatValue(v);
        }
    } else {
        switch (t) {
        case 10: done = DoOperator(opAdd); break;
        case 11: done = DoOperator(opSubtract); break;
        case 12: done = DoOperator(opMultiply); break;
        case 13: done = DoOperator(opDivide); break;
        case 14: {
            QString v = Text();
            if (v.contains(u'-'))
                v.remove(0, 1);
            else
                v.prepend(u'-');
            SetText(v);
            break;
        }
        case 15:
            if (!Text().contains(LocaleDecimalSeparator()))
                SetText(Text() + LocaleDecimalSeparator());
            // FDecim, not the separator in the text, decides where the next digit goes: 25.00
            // already has a separator, and a 5 after this key makes it 25.50.
            FDecim = 10;
            // After a result the decimal key begins a new number, so the next 5 gives 0.5 instead
            // of extending the result.
            if (FNewval)
                SetText(QStringLiteral("0"));
            FNewval = false;
            break;
        case 16:
        case 30:
        case 32: Clear(); break;
        case 17: done = DoEqual(); break;
        case 18: done = DoPercent(); break;
        case 31:
            // While an operation is pending the text is left alone. The shortest form drops
            // padding zeros, so one press turns 12.00 into 1 and not into 12.0.
            if (FPrevop == opNone)
                SetText(ShortestFloatText(GetFloatValue()).chopped(1));
            break;
        case 33: FMVal = 0; break;
        case 34: SetFloatValue(double(FMVal)); break;
        case 35:
        case 36: {
            long double v = 0;
            done = ShownValue(v);
            if (done)
                FMVal = t == 35 ? v : FMVal + v;
            break;
        }
        case 37: {
            // Works on the shown number alone and leaves the pending operation waiting: 9 + 16
            // sqrt = takes the root 4 and gives 13. A negative number shows the error text.
            const double v = GetFloatValue();
            if (v < 0)
                SetText(kError);
            else
                SetFloatValue(std::sqrt(v));
            break;
        }
        case 38: {
            const double v = GetFloatValue();
            // Zero has no reciprocal, so the error text is shown in place of an infinite value.
            if (v == 0)
                SetText(kError);
            else
                SetFloatValue(1 / v);
            break;
        }
        default: break;
        }
    }
    // A key that needed a number and found none leaves the edit unmarked.
    if (done)
        SetModifiedState(true);
}

// ---- the keyboard ----

void TVxCalculatorDropdown::CalcKeyPress(QChar& Key)
{
    // With the pop-up open, CalcFormKeyPress handles the operators after this method. Handling
    // them here as well would compute twice: the second plus in 2 + 3 + would give 5 and then 10.
    if (!PopupShowing()) {
        bool operatorKey = true;
        if (Key == kReturn || Key == u'=')
            DoEqual();
        else if (Key == u'%')
            DoPercent();
        else if (Key == u'*')
            DoOperator(opMultiply);
        else if (Key == u'+')
            DoOperator(opAdd);
        else if (Key == u'-')
            DoOperator(opSubtract);
        else if (Key == u'/')
            DoOperator(opDivide);
        else if (Key == u'C' || Key == u'c') {
            SetText(QStringLiteral("0"));
            FNewval = true;
            FPrevop = opNone;
        } else
            operatorKey = false;
        // The minus operator is not also a sign change of its result.
        if (operatorKey && Key == u'-') {
            Key = QChar();
            return;
        }
    }
    const QChar dec = LocaleDecimalSeparator();
    // Operators handled above, other than minus, end here too: the filter clears them, so they are
    // not typed into the number.
    if (!(Key.isDigit() || Key == dec || Key == kBackspace || Key == u'-')) {
        Key = QChar();
        return;
    }
    // Just behind the prefix and the single digit that the branches below put in.
    const int caret = int(Prefix().size()) + 1;
    // The digit replaces a lone 0 or a finished result, so no 05 arises. Key is cleared because
    // the digit is already in the text; the edit would insert it a second time.
    if ((Text() == QLatin1String("0") || FNewval) && Key.isDigit()) {
        SetText(QString(Key));
        setCursorPosition(caret);
        FNewval = false;
        Key = QChar();
    } else if (Text().size() == 1 && Key == kBackspace) {
        SetText(QStringLiteral("0"));
        setCursorPosition(caret);
        Key = QChar();
    } else if (Key == LocaleThousandSeparator()) {
        // Refused. The decimal separator typed where one shows ("1.00") goes on to the field, which moves past it:
        // refused here too, the digits after it went before it.
        Key = QChar();
    }
}

void TVxCalculatorDropdown::keyPressEvent(QKeyEvent* e)
{
    // Backspace goes by its key code, so it takes the same route whatever text the event carries.
    QChar ch = e->key() == Qt::Key_Backspace ? kBackspace : e->text().isEmpty() ? QChar() : e->text().at(0);
    const bool alt = e->modifiers().testFlag(Qt::AltModifier);
    // Clipboard shortcuts must branch off here: Ctrl+C carries a control character, which the
    // number filter would swallow.
    if (ch.isNull() || alt || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Copy) ||
        e->matches(QKeySequence::Cut) || !EditorEnabled()) {
        TVxCustomDropDown::keyPressEvent(e);
        // Delete may have emptied the field, and the display should hold a number.
        if (e->key() == Qt::Key_Delete && (Text().isEmpty() || Text() == kError))
            SetText(QStringLiteral("0"));
        return;
    }
    std::uint16_t key = VirtualKeyFromQt(e->key(), e->modifiers());
    if (key != 0 && !EditKeyDown(key, ShiftStateFromQt(e->modifiers())))
        return;
    // Noted now because CalcKeyPress clears the Esc character, as it does others that cannot
    // belong to a number.
    const bool escape = ch == kEscape;
    ch = TypedChar(ch, e->modifiers().testFlag(Qt::KeypadModifier));   // before the reckoning reads it
    CalcKeyPress(ch);
    if (!ch.isNull())
        EditKeyPress(ch, e->modifiers().testFlag(Qt::KeypadModifier));
    // Esc goes on to the parent, so a dialog still closes by it.
    if (escape && DefaultHandling())
        e->ignore();
}

void TVxCalculatorDropdown::DoFormKeyPress(QChar& Key)
{
    // A copy goes through the filter, which clears operators; CalcFormKeyPress still needs the
    // original character to act on them.
    QChar sent = Key;
    CalcKeyPress(sent);
    // Backspace was done by the key-down: the character does not delete a second time.
    if (!sent.isNull() && sent != kBackspace)
        EditKeyPress(sent, false);
    CalcFormKeyPress(Key);
}

void TVxCalculatorDropdown::CalcFormKeyPress(QChar Key)
{
    BeforeCalcKey();
    const QChar dec = LocaleDecimalSeparator();
    if (!Text().contains(dec))
        SetText(Text() + dec);
    if (Key.isDigit() && maxLength() > 0 && text().size() >= maxLength())
        return;
    const bool alt = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    if (Key == kReturn) {
        DoEqual();
        DoHideDropDown(false);
    } else if (Key == kEscape || (Key == u'&' && alt)) {
        DoHideDropDown(true);
    } else if (Key == u'%') {
        DoPercent();
    } else if (Key == u'*') {
        DoOperator(opMultiply);
    } else if (Key == u'+') {
        DoOperator(opAdd);
    } else if (Key == u'-') {
        DoOperator(opSubtract);
    } else if (Key == u'/') {
        DoOperator(opDivide);
    } else if (Key == u'=') {
        DoEqual();
    } else if (Key.isDigit()) {
        FNewval = false;
    } else if (Key == u'C' || Key == u'c') {
        SetText(QStringLiteral("0"));
        FPrevval = 0;
        FNewval = true;
        FPrevop = opNone;
    }
}

void TVxCalculatorDropdown::DoFormKeyDown(std::uint16_t& Key, TShiftState Shift)
{
    // Return closes the pop-up at its key-down; the result is worked out before.
    if (Key == VK_RETURN)
        DoEqual();
    TVxCustomDropDown::DoFormKeyDown(Key, Shift);
    if (Key == VK_TAB || Key == VK_F4) {
        DoHideDropDown(false);
    } else if (Key == VK_BACK) {
        QString v = Text();
        v.chop(1);
        SetText(v.isEmpty() || v == kError ? QStringLiteral("0") : v);
    }
}

// ---- the pop-up ----

void TVxCalculatorDropdown::CreateDropDownForm()
{
    TVxCustomDropDown::CreateDropDownForm();
    if (FVxButtonPanel)
        return;
    // The pop-up form is the parent and deletes the panel with itself; the pointer is then null
    // and the next call builds a new pad.
    FVxButtonPanel = new TCustomButtonPanel(DropDownForm());
    FVxButtonPanel->SetVxDropDown(this);
    SetControl(FVxButtonPanel);
    // Sized after it is placed on the still empty pop-up, whose size follows the pad's at the opening.
    FVxButtonPanel->SetHeight(150);
    FVxButtonPanel->InitButtons();
    FVxButtonPanel->show();
    FVxButtonPanel->OnButtonClick = [this](QObject*, int Index) { CalcButtonClick(Index); };
}

void TVxCalculatorDropdown::DoBeforeDropDown()
{
    TVxCustomDropDown::DoBeforeDropDown();
    DropDownForm()->SetCancelOnDeActivate(false);
    // Handed over at each opening, which is how appearance changes made in the meantime reach the
    // pad.
    FVxButtonPanel->SetButtonAppearance(*FCalcButtonAppearance);
    FVxButtonPanel->SetColor(DropDownColor());
    FVxButtonPanel->LayoutButtons();
    // The first digit after opening replaces the shown number, while an operator typed first still
    // uses it: with 5 shown and nothing pending, + 3 = gives 8.
    FNewval = true;
    FDecim = 0;
    FCalcClosed = false;
}

TCustomButtonPanel* TVxCalculatorDropdown::ButtonPanel()
{
    if (!FVxButtonPanel)
        CreateDropDownForm();
    return FVxButtonPanel;
}
