// Every editor kind the grid opens, driven through what its widget tree shows while it stands open: each clickable
// part (child controls and the arrows its style draws), each clickable part of the pop-up a part opens, each item of
// its own right-click menu, and each key of the keypad, under each decimal separator the locales use and the options
// that change input. Kinds, parts, items, keys and separators are read at run time; a part the driver cannot click
// fails the table. One rule reads values: an editor that shows what it showed on opening, with nothing picked, leaves
// the cell as it was; otherwise the cell holds what typing the shown text over the editor's field writes, the
// editor's own road to the same value.
#include "EditChoiceFixture.h"
#include "platform/KeyCodes.h"
#include "widgets/dropdown/VxDropDown.h"
#include "grid/edit/editors/vxgspin.h"
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMenu>
#include <QTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr const char* kCell = "abc";   // no value of any kind: only a choice may replace it
constexpr const char* kPasted = "7";

// The options that change input; each road sets all three.
struct TOptions {
    bool Excel = false;        // ExcelStyleDecimalSeparator
    bool AllowEmpty = false;   // AllowEmptyValue of the spin, AllowNumericNullValue of the drop-downs
    QChar Decimal = u'.';      // the locale's decimal separator
    QString Key() const { return QStringLiteral("%1%2%3").arg(int(Excel)).arg(int(AllowEmpty)).arg(Decimal); }
};

// One locale for each decimal separator the locales with these digits write, the present one first.
std::vector<QLocale> DecimalLocales()
{
    std::vector<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::set<QString> seen{locales.front().decimalPoint()};
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (l.zeroDigit() == QLatin1String("0") && l.decimalPoint().size() == 1 && seen.insert(l.decimalPoint()).second)
            locales.push_back(l);
    return locales;
}
QLocale LocaleOf(QChar Decimal)
{
    for (const QLocale& l : DecimalLocales())
        if (l.decimalPoint() == QString(Decimal))
            return l;
    return QLocale::c();
}

// The keypad's keys that type a character: those the key map gives a code of their own on the keypad.
std::vector<Qt::Key> KeypadKeys()
{
    std::vector<Qt::Key> keys;
    for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
        if (VirtualKeyFromQt(k, Qt::KeypadModifier) != VirtualKeyFromQt(k, Qt::NoModifier))
            keys.push_back(Qt::Key(k));
    return keys;
}

bool IsTextField(const QWidget* W)
{
    return qobject_cast<const QLineEdit*>(W) || qobject_cast<const QTextEdit*>(W) ||
           qobject_cast<const QPlainTextEdit*>(W) || (W->parentWidget() && qobject_cast<const QTextEdit*>(W->parentWidget())) ||
           (W->parentWidget() && qobject_cast<const QPlainTextEdit*>(W->parentWidget()));
}

// A point a press may reach on a widget: a control's centre or one of the arrows its style draws.
struct TPart {
    QPointer<QWidget> Widget;
    QPoint At;
    QString Name;
};

// The arrows a complex control draws in place of child widgets.
void StyleArrows(QWidget* W, std::vector<TPart>& Parts)
{
    const char* const cls = W->metaObject()->className();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(W)) {
        QStyleOptionSpinBox o;
        o.initFrom(spin);
        o.subControls = QStyle::SC_All;
        o.buttonSymbols = spin->buttonSymbols();
        o.frame = spin->hasFrame();
        if (spin->buttonSymbols() != QAbstractSpinBox::NoButtons)
            for (const auto& [sc, name] : {std::pair{QStyle::SC_SpinBoxUp, "up"}, std::pair{QStyle::SC_SpinBoxDown, "down"}}) {
                const QRect r = W->style()->subControlRect(QStyle::CC_SpinBox, &o, sc, W);
                if (r.isValid())
                    Parts.push_back({W, r.center(), QString::fromLatin1(cls) + u' ' + QLatin1String(name)});
            }
        if (auto* date = qobject_cast<QDateTimeEdit*>(W); date && date->calendarPopup())
            Parts.push_back({W, ChoiceGrid::ArrowOf(W), QString::fromLatin1(cls) + QStringLiteral(" arrow")});
    } else if (qobject_cast<QComboBox*>(W)) {
        Parts.push_back({W, ChoiceGrid::ArrowOf(W), QString::fromLatin1(cls) + QStringLiteral(" arrow")});
    }
}

// What a press can reach in Root's window below Root: shown, enabled controls that are no text field (a press there
// only places the caret) and no frame around others, and the arrows complex controls draw. Unknown names a shown
// control the driver has no way to press.
std::vector<TPart> PartsOf(QWidget* Root, QStringList* Unknown)
{
    std::vector<TPart> parts;
    QList<QWidget*> all = Root->findChildren<QWidget*>();
    all.prepend(Root);
    for (QWidget* w : all) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != Root->window() || IsTextField(w))
            continue;
        StyleArrows(w, parts);
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) || w->inherits("TCustomControl")) {
            if (!w->inherits("QScrollBar"))
                parts.push_back({w, w->rect().center(), cls});
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // An item: the current one, else the first.
            QModelIndex i = view->currentIndex();
            if (!i.isValid() && view->model() && view->model()->rowCount() > 0)
                i = view->model()->index(0, 0);
            if (i.isValid())
                parts.push_back({view->viewport(), view->visualRect(i).center(), cls + QStringLiteral(" item")});
        } else if (Unknown && w != Root && w->children().isEmpty() && w->focusPolicy() != Qt::NoFocus &&
                   !w->inherits("QAbstractSpinBox") && !w->inherits("QComboBox") && !w->inherits("QCalendarWidget")) {
            *Unknown << cls;   // takes the focus, yet is none of the controls above
        }
    }
    return parts;
}

// What the editor shows as its value: its field's text, a list's item, a slider's position.
QString Shown(QWidget* Editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(Editor))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(Editor))
        return line->text();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(Editor))
        return spin->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(Editor))
        return lines->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(Editor))
        return rich->toPlainText();
    if (auto* line = Editor->findChild<QLineEdit*>())
        return line->text();
    if (auto* slider = Editor->findChild<QAbstractSlider*>())
        return QString::number(slider->value());
    return {};
}

// The field the keyboard and a right click reach.
QWidget* FieldOf(QWidget* Editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(Editor); combo && combo->lineEdit())
        return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(Editor) || qobject_cast<QAbstractSpinBox*>(Editor))
        return Editor;
    if (auto* line = Editor->findChild<QLineEdit*>())
        return line;
    return Editor;
}

// The menu's items a user can pick, in the menu's order.
std::vector<int> MenuItems(const QMenu& Menu)
{
    std::vector<int> items;
    const QList<QAction*> actions = Menu.actions();
    for (int i = 0; i < actions.size(); ++i)
        if (!actions[i]->isSeparator() && actions[i]->isEnabled() && actions[i]->isVisible() && !actions[i]->menu())
            items.push_back(i);
    return items;
}

QString ItemName(const QAction& A) { return A.text().split(u'\t').front().remove(u'&'); }

enum class TAxis { Part, PopupPart, Menu, TypedMenu, Keypad };
const char* const kAxisNames[] = {"part", "pop-up part", "menu item", "menu item after a key", "keypad key"};

struct TRoad {
    TEditorType Kind;
    TAxis Axis;
    int Index;      // of the parts, the menu's actions or the keypad's keys
    int Sub = -1;   // of the pop-up's parts
    QString Name;
    TOptions Options;
    QString Editor = {};   // the editor's class: kinds that share one share its parts
};

struct PartsGrid : ChoiceGrid {
    explicit PartsGrid(TEditorType Kind, const TOptions& O)
    {
        own = Kind;
        g->SetExcelStyleDecimalSeparator(O.Excel);
        const auto props = g->OnGetEditorProp;
        g->OnGetEditorProp = [props, O](QObject* Sender, int ACol, int ARow, QObject* Editor) {
            props(Sender, ACol, ARow, Editor);
            if (auto* spin = dynamic_cast<TVxgSpinEdit*>(Editor))
                spin->SetAllowEmptyValue(O.AllowEmpty);
            if (auto* drop = dynamic_cast<TVxCustomDropDown*>(Editor))
                drop->SetAllowNumericNullValue(O.AllowEmpty);
        };
    }
    QWidget* OpenOn(const QString& Cell) { return Open(kOwnCol, Cell); }
    // A right click on the editor's field, and Act on the menu it shows; false when none showed. Some menus run a
    // loop of their own until they close, so the click is made from the event loop and Act from inside the menu's.
    bool RightClick(QWidget* Editor, const std::function<void(QMenu&)>& Act)
    {
        QPointer<QWidget> field = FieldOf(Editor);
        bool acted = false;
        QTimer poll;
        poll.setInterval(10);
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu && !acted) {
                Act(*menu);
                acted = true;
                ticks = 0;
            } else if (menu && ++ticks > 100) {
                // Still open a second after its item was picked: the item did nothing, and the menu's own loop
                // would wait for ever.
                ADD_FAILURE() << "the menu stayed open";
                menu->close();
            }
        });
        poll.start();
        QTimer::singleShot(0, &dialog, [this, field] {
            if (field)
                QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, Qt::NoModifier,
                                  field->mapTo(&dialog, QPoint(4, std::min(field->height() / 2, 8))));
        });
        return QTest::qWaitFor([&] { return acted; }, 3000);
    }
    // A press on a part. A part that opens a menu of its own (the calendar's month) may run the menu's loop until
    // it closes: the press is made from the event loop, and such a menu is closed by Escape from inside its loop,
    // as a user looks into it and picks nothing.
    void ClickPart(const TPart& P)
    {
        QWidget* const before = QApplication::activePopupWidget();
        bool pressed = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu && menu != before)
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        poll.start();
        QPointer<QWidget> w = P.Widget;
        QTimer::singleShot(0, &dialog, [&, w] {
            if (w && w->window() == &dialog)
                ClickOn(w, P.At);
            else if (w)
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, P.At);
            pressed = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed; }, 5000));
    }
    QString Cell() const { return g->Cells(kOwnCol, kRow); }
    // Ends the edit by Enter once no pop-up is open. A menu run in a loop of its own may leave no window active
    // here: the dialog is activated again first, as the user comes back to it.
    bool Finish()
    {
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000))
            return false;
        if (!dialog.isActiveWindow()) {
            dialog.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialog))
                return false;
        }
        if (g->EditMode() || g->EditorMode())
            Press(Qt::Key_Return);
        return QTest::qWaitFor([&] { return !g->EditMode() && !g->EditorMode(); }, 5000);
    }
};

// The editor's own road to Text: its field emptied and Text typed over it, then Enter; what the cell then holds.
// Memoised: many roads end on the same text.
QString TypedOver(TEditorType Kind, const TOptions& O, const QString& Text)
{
    static std::map<QString, QString> known;
    const QString key = QString::number(int(Kind)) + O.Key() + QChar(0x1f) + Text;
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    PartsGrid f(Kind, O);
    QWidget* editor = f.OpenOn(QString::fromLatin1(kCell));
    EXPECT_TRUE(editor);
    if (!editor)
        return {};
    // The whole field selected as every field takes it, then emptied.
    f.Press(Qt::Key_Home);
    f.Press(Qt::Key_End, Qt::ShiftModifier);
    f.Press(Qt::Key_Delete);
    for (const QChar ch : Text)
        QTest::keyClick(f.dialog.windowHandle(), ch.toLatin1());
    EXPECT_TRUE(f.Finish()) << "typed over";
    return known[key] = f.Cell();
}

// The cell after the road's typed key alone: the edit opened on the cell, kPasted typed, then Enter. A menu item
// that leaves a text field as the key left it writes this. Memoised per kind and options.
QString TypedAlone(TEditorType Kind, const TOptions& O)
{
    static std::map<QString, QString> known;
    const QString key = QString::number(int(Kind)) + O.Key();
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    PartsGrid f(Kind, O);
    EXPECT_TRUE(f.OpenOn(QString::fromLatin1(kCell)));
    f.Press(kPasted);
    EXPECT_TRUE(f.Finish()) << "typed alone";
    return known[key] = f.Cell();
}

// What an editor shows its value in: a text field, a date-time field, or no text at all (a colour, a picture).
enum class TField { Line, DateTime, None };
TField FieldOf(QWidget* Editor, QWidget** Field)
{
    *Field = FieldOf(Editor);
    if (qobject_cast<QDateTimeEdit*>(*Field))
        return TField::DateTime;
    if (qobject_cast<QLineEdit*>(*Field) || qobject_cast<QAbstractSpinBox*>(*Field) ||
        qobject_cast<QPlainTextEdit*>(*Field) || qobject_cast<QTextEdit*>(*Field) || qobject_cast<QComboBox*>(*Field))
        return TField::Line;
    return TField::None;
}

// The rule, from values. Nothing chosen (the editor shows what it showed on opening, nothing picked): the cell as it
// was. A text field: what typing the shown text over the field writes. A date-time field: the date shown when it is
// whole, else nothing. No text: a pick writes something other than the cell's text. Empty: no text to compare.
std::optional<QString> Expected(const TRoad& R, TField Field, const QString& Opened, const QString& Typed,
                                const QString& Shown, bool Picked)
{
    const QString old = QString::fromLatin1(kCell);
    // A key that retyped what a date-time field showed (the hour the clock shows, today's day) chose it all the
    // same; the menu item after it left the field so. Whether the field took the key, the key alone tells.
    const bool retyped = R.Axis == TAxis::TypedMenu && Field == TField::DateTime && Shown == Typed &&
                         Typed == Opened && TypedAlone(R.Kind, R.Options) != old;
    if (!Picked && !retyped && (Field == TField::None || Shown == Opened))
        return old;
    // A pick the field does not show (a colour, a picture behind an empty field) is seen only in the cell.
    if (Picked && Shown == Opened)
        return std::nullopt;
    switch (Field) {
    case TField::None:
        return std::nullopt;
    case TField::DateTime: {
        // A field left empty takes back what it showed on opening, as the picker's end fills it.
        static const QRegularExpression separator(QStringLiteral("[/:.\\-]"));
        const QStringList was = Opened.split(separator);
        const QStringList now = Shown.split(separator);
        if (was.size() != now.size())
            return old;
        QString filled;
        for (qsizetype i = 0, at = 0; i < now.size(); ++i) {
            filled += now[i].isEmpty() ? was[i] : now[i];
            at += now[i].size();
            if (at < Shown.size())
                filled += Shown[at++];
        }
        return filled == Opened && !Picked && !retyped ? old : filled;
    }
    case TField::Line:
        if (R.Axis == TAxis::TypedMenu && Shown == Typed)
            return TypedAlone(R.Kind, R.Options);
        break;
    }
    return TypedOver(R.Kind, R.Options, Shown);
}

// The character a key on the keypad types: its decimal key the locale's separator while the option is on. The
// grid's own editors turn the keypad's "." alone; the drop-down controls turn its "," too, as keypads of comma
// locales send it.
QChar KeypadChar(Qt::Key Key, const TOptions& O, bool DropDown)
{
    const QChar ch(Key);
    return O.Excel && (ch == u'.' || (DropDown && ch == u',')) ? O.Decimal : ch;
}

// Every kind the grid opens an editor for, with the parts, pop-up parts and menu items its editor shows.
struct TFound {
    std::vector<TRoad> Roads;
    std::vector<TEditorType> Kinds;   // that opened an editor
    std::vector<TEditorType> Buttons; // that opened a button
    QStringList Unknown;              // kind: control no road can press
};
TFound Discover()
{
    TFound found;
    const TOptions plain;
    for (int k = 0; k <= int(TEditorType::edMaskEditBtn); ++k) {
        const auto kind = TEditorType(k);
        // The date-and-time editor's time part shows seconds that the cell's short format does not hold, so what it
        // shows is not what its end writes; its roads are taken by the picker suites.
        if (kind == TEditorType::edDateTimeEdit)
            continue;
        PartsGrid f(kind, plain);
        f.g->SetCells(ChoiceGrid::kOwnCol, kRow, QString::fromLatin1(kCell));
        f.Go(ChoiceGrid::kOwnCol, kRow);
        f.Press(Qt::Key_F2);
        if (!QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused() && f.Editor(); }, 1000))
            continue;   // check boxes, buttons, no editor
        QWidget* editor = f.Editor();
        // A button cell holds no value to choose: pressing it is its whole use.
        if (qobject_cast<QAbstractButton*>(editor)) {
            found.Buttons.push_back(kind);
            continue;
        }
        found.Kinds.push_back(kind);
        const QString editorClass = QString::fromLatin1(editor->metaObject()->className());
        const std::size_t firstRoad = found.Roads.size();
        QStringList unknown;
        const std::vector<TPart> parts = PartsOf(editor, &unknown);
        for (const QString& u : unknown)
            found.Unknown << QStringLiteral("%1: %2").arg(k).arg(u);
        for (int i = 0; i < int(parts.size()); ++i) {
            found.Roads.push_back({kind, TAxis::Part, i, -1, parts[std::size_t(i)].Name, plain});
            // The pop-up it opens, its parts one by one.
            PartsGrid p(kind, plain);
            QWidget* e = p.OpenOn(QString::fromLatin1(kCell));
            const std::vector<TPart> again = e ? PartsOf(e, nullptr) : std::vector<TPart>{};
            if (i >= int(again.size()))
                continue;
            p.ClickPart(again[std::size_t(i)]);
            if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 300))
                continue;
            QWidget* popup = QApplication::activePopupWidget();
            if (qobject_cast<QMenu*>(popup))
                continue;
            QStringList popupUnknown;
            const std::vector<TPart> inner = PartsOf(popup, &popupUnknown);
            for (const QString& u : popupUnknown)
                found.Unknown << QStringLiteral("%1 pop-up: %2").arg(k).arg(u);
            for (int j = 0; j < int(inner.size()); ++j)
                found.Roads.push_back({kind, TAxis::PopupPart, i, j, parts[std::size_t(i)].Name + QStringLiteral(" > ") + inner[std::size_t(j)].Name, plain});
            p.Press(Qt::Key_Escape);
        }
        // The menu as it shows on opening, and after a key the field took.
        f.RightClick(editor, [&](QMenu& menu) {
            for (const int i : MenuItems(menu))
                found.Roads.push_back({kind, TAxis::Menu, i, -1, ItemName(*menu.actions()[i]), plain});
            menu.close();
        });
        PartsGrid t(kind, plain);
        if (QWidget* typed = t.OpenOn(QString::fromLatin1(kCell))) {
            t.Press(kPasted);
            t.RightClick(typed, [&](QMenu& menu) {
                for (const int i : MenuItems(menu))
                    found.Roads.push_back({kind, TAxis::TypedMenu, i, -1, ItemName(*menu.actions()[i]), plain});
                menu.close();
            });
        }
        const std::vector<Qt::Key> keypad = KeypadKeys();
        for (int i = 0; i < int(keypad.size()); ++i)
            found.Roads.push_back({kind, TAxis::Keypad, i, -1, QString(QChar(keypad[std::size_t(i)])), plain});
        for (std::size_t r = firstRoad; r < found.Roads.size(); ++r)
            found.Roads[r].Editor = editorClass;
    }
    return found;
}

// Each road under every combination of the options. The covering part: each part, pop-up part and menu item of each
// editor class once, each menu item once more with an empty value allowed, each keypad key once, and the decimal key
// of each editor class with ExcelStyleDecimalSeparator under every separator.
std::vector<TRoad> WithOptions(const std::vector<TRoad>& Plain, bool All)
{
    std::vector<QChar> decimals;
    for (const QLocale& l : DecimalLocales())
        decimals.push_back(l.decimalPoint().front());
    std::vector<TRoad> roads;
    std::map<QString, int> met;   // the covering part's count of roads by what they cover
    const auto add = [&](const TRoad& r, const TOptions& o) {
        TRoad x = r;
        x.Options = o;
        roads.push_back(x);
    };
    for (const TRoad& r : Plain) {
        const QString axis = QString::number(int(r.Axis)) + u' ';
        if (All) {
            for (const QChar decimal : decimals)
                for (const bool excel : {false, true})
                    for (const bool empty : {false, true})
                        add(r, {excel, empty, decimal});
            continue;
        }
        switch (r.Axis) {
        case TAxis::Part:
        case TAxis::PopupPart:
            if (met[r.Editor + axis + r.Name]++ == 0)
                add(r, {});
            break;
        case TAxis::Menu:
        case TAxis::TypedMenu:
            if (const int n = met[axis + r.Name]++; n < 2)
                add(r, {false, n == 1, decimals.front()});
            break;
        case TAxis::Keypad:
            if (r.Name == QLatin1String(".")) {
                if (met[r.Editor + axis + r.Name]++ == 0)
                    for (const QChar decimal : decimals)
                        add(r, {true, false, decimal});
            } else if (met[axis + r.Name]++ == 0) {
                add(r, {});
            }
            break;
        }
    }
    return roads;
}

std::string Trace(const TRoad& R)
{
    return testing::PrintToString(int(R.Kind)) + " " + kAxisNames[int(R.Axis)] + " " +
           std::to_string(R.Index) + (R.Sub >= 0 ? "." + std::to_string(R.Sub) : std::string()) + " (" +
           R.Name.toStdString() + "), decimal " + QString(R.Options.Decimal).toStdString() +
           (R.Options.Excel ? ", ExcelStyleDecimalSeparator" : "") + (R.Options.AllowEmpty ? ", empty allowed" : "");
}

// One road driven. Again is set when it is to be driven again: an empty time shows the clock, and a keypad
// road's two editors opened on other seconds (unless Last).
void DriveOnce(const TRoad& R, bool Last, bool& Again)
{
    SCOPED_TRACE(Trace(R));
    const LocaleScope locale(LocaleOf(R.Options.Decimal).language(), LocaleOf(R.Options.Decimal).territory());
    QGuiApplication::clipboard()->setText(QString::fromLatin1(kPasted));
    PartsGrid f(R.Kind, R.Options);
    const bool keypad = R.Axis == TAxis::Keypad;
    QWidget* editor = f.OpenOn(keypad ? QString() : QString::fromLatin1(kCell));
    ASSERT_TRUE(editor);
    const QString opened = Shown(editor);
    QWidget* fieldWidget = nullptr;
    const TField field = FieldOf(editor, &fieldWidget);
    bool picked = false;
    QString typed = opened;
    switch (R.Axis) {
    case TAxis::Part:
    case TAxis::PopupPart: {
        const std::vector<TPart> parts = PartsOf(editor, nullptr);
        ASSERT_LT(R.Index, int(parts.size())) << "the editor shows the part it showed";
        const TPart part = parts[std::size_t(R.Index)];
        f.ClickPart(part);
        const bool popup = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 300);
        if (R.Axis == TAxis::PopupPart) {
            ASSERT_TRUE(popup);
            const std::vector<TPart> inner = PartsOf(QApplication::activePopupWidget(), nullptr);
            ASSERT_LT(R.Sub, int(inner.size()));
            f.ClickPart(inner[std::size_t(R.Sub)]);
            // A press that closes the pop-up it reached picked what it shows.
            picked = QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 1000);
        }
        // A pop-up still open is closed by Escape, which closes it alone.
        if (QApplication::activePopupWidget())
            f.Type(Qt::Key_Escape);
        break;
    }
    case TAxis::Menu:
    case TAxis::TypedMenu: {
        if (R.Axis == TAxis::TypedMenu)
            f.Press(kPasted);
        typed = Shown(editor);
        const bool shown = f.RightClick(editor, [&](QMenu& menu) {
            EXPECT_TRUE(f.g->EditMode()) << "the edit goes on under its menu";
            QAction* item = menu.actions().value(R.Index);
            if (!item || ItemName(*item) != R.Name) {
                ADD_FAILURE() << "the menu shows the item it showed";
                menu.close();
                return;
            }
            if (!item->isEnabled()) {
                menu.close();   // no pick: the item cannot be had now
                return;
            }
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
        });
        ASSERT_TRUE(shown) << "the menu showed";
        break;
    }
    case TAxis::Keypad: {
        const Qt::Key key = KeypadKeys()[std::size_t(R.Index)];
        f.Press("1");
        QTest::keyClick(f.dialog.windowHandle(), key, Qt::KeypadModifier, char(key));
        f.Press("5");
        break;
    }
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
    const QString shown = Shown(editor);
    ASSERT_TRUE(f.Finish()) << "edit mode " << f.g->EditMode() << ", pop-up "
                            << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->metaObject()->className() : "none")
                            << ", focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    if (keypad) {
        // The same characters from the main keyboard.
        const Qt::Key key = KeypadKeys()[std::size_t(R.Index)];
        const bool dropDown = dynamic_cast<TVxCustomDropDown*>(editor) != nullptr;
        PartsGrid m(R.Kind, R.Options);
        QWidget* main = m.OpenOn(QString());
        ASSERT_TRUE(main);
        if (Shown(main) != opened && !Last) {
            Again = true;
            return;
        }
        m.Press("1");
        QTest::keyClick(m.dialog.windowHandle(), KeypadChar(key, R.Options, dropDown).toLatin1());
        m.Press("5");
        ASSERT_TRUE(m.Finish());
        EXPECT_EQ(f.Cell(), m.Cell()) << "keypad and main keys differ";
        return;
    }
    if (const std::optional<QString> want = Expected(R, field, opened, typed, shown, picked))
        EXPECT_EQ(f.Cell(), *want) << "shown " << opened.toStdString() << " then " << shown.toStdString();
    else
        EXPECT_NE(f.Cell(), QString::fromLatin1(kCell)) << "a pick wrote nothing";
}

void Drive(const TRoad& R)
{
    bool again = true;
    for (int attempt = 0; again && attempt < 3; ++attempt) {
        again = false;
        DriveOnce(R, attempt == 2, again);
    }
}

} // namespace

// VX_PARTS_ROADS=all drives every road under every option; CI drives one road per kind and part, every menu item,
// and the decimal key under the options.
TEST(EditorPartsRoads, EveryPartMenuItemAndKeypadKeyOfEveryEditorFollowsOneRule)
{
    const TFound found = Discover();
    EXPECT_TRUE(found.Unknown.isEmpty()) << "parts no road presses: " << found.Unknown.join(u", ").toStdString();
    EXPECT_GE(found.Kinds.size(), 30u) << "kinds that open an editor";
    const char* which = std::getenv("VX_PARTS_ROADS");
    const std::vector<TRoad> roads = WithOptions(found.Roads, which && !std::strcmp(which, "all"));
    const bool progress = std::getenv("VX_PARTS_ROADS_PROGRESS") != nullptr;
    // VX_PARTS_ROADS_ONLY drives only the roads whose trace starts with it, to follow one road again.
    const char* only = std::getenv("VX_PARTS_ROADS_ONLY");
    for (std::size_t i = 0; i < roads.size(); ++i) {
        if (only && Trace(roads[i]).rfind(only, 0) != 0)
            continue;
        if (progress)
            std::fprintf(stderr, "road %zu of %zu: %s\n", i + 1, roads.size(), Trace(roads[i]).c_str());
        Drive(roads[i]);
    }
    RecordProperty("kinds", int(found.Kinds.size()));
    RecordProperty("roads", int(roads.size()));
    RecordProperty("of", int(WithOptions(found.Roads, true).size()));
}
