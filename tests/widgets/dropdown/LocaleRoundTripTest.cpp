// Every date, time and number editor in every locale Qt has: a cell holding what the program writes for a value opens
// in the editor as that value, and what the editor's Enter writes opens in it again as the same value.
#include "GridDropDownFixture.h"
#include "grid/edit/editors/vxgspin.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/model/GridFilter.h"
#include "platform/DateTimePicker.h"
#include "platform/DecimalSeparator.h"
#include "support/QStringPrinter.h"
#include "widgets/dropdown/GridDropDownEditors.h"
#include "widgets/dropdown/VxCalculatorDropdown.h"
#include "widgets/dropdown/VxTimePickerDropDown.h"
#include "widgets/dropdown/VxTrackBarDropDown.h"
#include <QLineEdit>
#include <gtest/gtest.h>
#include <cmath>

namespace {

const TEditorType kKinds[] = {TEditorType::edTimeSpinEdit,  TEditorType::edTimeEdit,     TEditorType::edTimePickerDropDown,
                              TEditorType::edDateSpinEdit,  TEditorType::edDateEdit,     TEditorType::edDateEditUpDown,
                              TEditorType::edDateTimeEdit,  TEditorType::edFloatSpinEdit, TEditorType::edCalculatorDropDown,
                              TEditorType::edTrackbarDropDown, TEditorType::edSpinEdit};

struct TCase {
    int Col;         // from 1, of kKinds
    QString Cell;    // what the program writes for the value
    double Want;     // the value as the editor holds it
};

// The cells the program writes in the present locale, for each editor kind. An evening (a 12-hour clock shows its
// PM word) on a day past 12 (day and month cannot be taken for each other), and a morning with single digits; a
// number in the grid's own form and in the locale's, with its group separators and without, negative too (Qt reads
// no negative number of its own where the locale's minus holds a direction mark); a whole number as the grid writes
// it.
std::vector<TCase> Cases()
{
    std::vector<TCase> cases;
    for (const QDateTime& at : {QDateTime(QDate(2026, 12, 31), QTime(21, 30, 15), Qt::UTC),
                                QDateTime(QDate(2027, 2, 3), QTime(9, 5, 7), Qt::UTC)}) {
        const TDateTime v = ToDateTime(at), day = std::floor(v), time = v - day;
        for (int c = 1; c <= 3; ++c)
            cases.push_back({c, FormatTimeOfDay(time, true), time});
        for (int c = 4; c <= 6; ++c)
            cases.push_back({c, FormatShortDate(day), day});
        cases.push_back({7, FormatShortDateTime(v), QLocale().timeFormat(QLocale::ShortFormat).contains(u's') ? v : v - at.time().second() / 86400.0});
    }
    QLocale ungrouped;
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    for (const int c : {8, 9})
        for (const double v : {12.5, 87.25, -1234.5}) {
            cases.push_back({c, TVxStringGrid::FormatFloat(QStringLiteral("%.2f"), v), v});
            cases.push_back({c, QLocale().toString(v, 'f', 2), v});
            if (std::fabs(v) >= 1000)
                cases.push_back({c, ungrouped.toString(v, 'f', 2), v});
        }
    for (const int v : {7, -3})
        cases.push_back({10, QString::number(v), double(v)});
    cases.push_back({11, QString::number(-1234), -1234});
    return cases;
}

// What the open editor holds, as the toolkit counts it: the date's day, the time's part of a day, the number.
// The date-time editor is a date picker with a time picker inside it.
double Shown(TVxStringGrid& g, TEditorType Kind)
{
    QWidget* editor = g.EditCtrl();
    if (Kind == TEditorType::edDateTimeEdit)   // the grid keeps it apart from the other editors
        for (auto* p : g.findChildren<TDateTimePicker*>())
            if (p->isVisible() && p->findChild<TDateTimePicker*>())
                editor = p;
    const auto time = [](const QTime& t) { return t.msecsSinceStartOfDay() / 86400000.0; };
    const auto day = [](const QDate& d) { return ToDateTime(QDateTime(d, QTime(0, 0), Qt::UTC)); };
    auto* spin = dynamic_cast<TVxgSpinEdit*>(editor);
    auto* picker = dynamic_cast<TDateTimePicker*>(editor);
    switch (Kind) {
    case TEditorType::edTimeSpinEdit: return spin->TimeValue();
    case TEditorType::edDateSpinEdit: return std::floor(spin->DateValue());
    case TEditorType::edFloatSpinEdit: return spin->FloatValue();
    case TEditorType::edSpinEdit: return spin->Value();
    case TEditorType::edCalculatorDropDown: return double(dynamic_cast<TVxCalculatorDropdown&>(*editor).Value());
    case TEditorType::edTrackbarDropDown: return dynamic_cast<TVxTrackBarDropDown&>(*editor).Position();
    case TEditorType::edTimeEdit: return time(picker->time());
    case TEditorType::edDateEdit:
    case TEditorType::edDateEditUpDown: return day(picker->date());
    case TEditorType::edDateTimeEdit: return day(picker->date()) + time(picker->findChild<TDateTimePicker*>()->time());
    default: return dynamic_cast<TVxTimePickerDropDown&>(*editor).Time();
    }
}

// A step each way, as the editor takes it: the spin's buttons, the pickers' arrow keys, the time drop-down's first
// digit typed over itself, the calculator's "+0", the track bar's last digit typed again. The value is the one loaded,
// and the edit's end writes it.
void StepAndBack(DropDownGrid& f, TEditorType Kind)
{
    QWidget* editor = f.g->EditCtrl();
    if (auto* spin = dynamic_cast<TVxgSpinEdit*>(editor)) {
        auto* buttons = spin->findChild<TVxgSpinButton*>();
        // Up first: a month stepped down from the 31st would keep the 30th.
        for (QWidget* b : {static_cast<QWidget*>(buttons->UpButton()), static_cast<QWidget*>(buttons->DownButton())})
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    } else if (Kind == TEditorType::edCalculatorDropDown) {
        f.Press("+0");
    } else if (Kind == TEditorType::edTrackbarDropDown) {
        auto* field = dynamic_cast<QLineEdit*>(editor);
        const QString last = field->text().right(1);
        f.Press(Qt::Key_End);
        f.Press(Qt::Key_Backspace);
        TypeText(field, last);
    } else if (Kind == TEditorType::edTimePickerDropDown) {
        auto* field = dynamic_cast<QLineEdit*>(editor);
        f.Press(Qt::Key_Home);
        TypeText(field, field->text().left(1));
    } else {
        // A field at its least (the morning of a day-period field) does not step down: it is stepped back.
        const double loaded = Shown(*f.g, Kind);
        f.Press(Qt::Key_Down);
        f.Press(Qt::Key_Up);
        if (Shown(*f.g, Kind) != loaded)
            f.Press(Qt::Key_Down);
    }
}

} // namespace

// The locales in slices, each a case of its own, so that none runs long.
constexpr int kSlices = 8;

class LocaleRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(LocaleRoundTrip, EveryDateTimeAndNumberEditorReadsWhatItWrites)
{
    const struct Restore {
        QLocale saved;
        ~Restore() { QLocale::setDefault(saved); }
    } restore;
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (qsizetype i = GetParam(); i < all.size(); i += kSlices) {
        const QLocale& locale = all[i];
        // Qt 6.4's own date-time edit reads past its buffer on Ewe's day-period words as it is made.
        if (locale.language() == QLocale::Ewe)
            continue;
        QLocale::setDefault(locale);
        DropDownGrid f;
        f.g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol >= 1 && ACol <= int(std::size(kKinds)))
                e = kKinds[ACol - 1];
        };
        f.g->SetColCount(int(std::size(kKinds)) + 1);
        // Ranges that hold every number of the cases.
        f.g->OnGetEditorProp = [&f](QObject*, int, int, QObject*) {
            if (auto* spin = f.g->findChild<TVxgSpinEdit*>()) {
                spin->SetMinFloatValue(-1e6);
                spin->SetMaxFloatValue(1e6);
                spin->SetMinValue(-1000000);
                spin->SetMaxValue(1000000);
            }
            if (auto* bar = dynamic_cast<TVxTrackBarDropDown*>(f.g->DropDownEditor(TEditorType::edTrackbarDropDown)))
                bar->SetMin(-5);
        };
        for (const TCase& c : Cases()) {
            const TEditorType kind = kKinds[c.Col - 1];
            SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ", kind " << int(kind) << ", cell \""
                                            << c.Cell.toStdString() << "\"");
            f.g->SetCells(c.Col, 1, c.Cell);
            // Opened on the program's text; a step each way, so that Enter writes the editor's own text;
            // opened on that.
            for (const bool written : {false, true}) {
                f.Go(c.Col, 1);
                f.Press(Qt::Key_F2);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() && !f.GridFocused(); }, 5000));
                EXPECT_NEAR(Shown(*f.g, kind), c.Want, 1e-7)
                    << (written ? "the editor's own \"" + f.g->Cells(c.Col, 1).toStdString() + "\"" : "opened");
                if (!written)
                    StepAndBack(f, kind);
                f.Press(written ? Qt::Key_Escape : Qt::Key_Return);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && f.GridFocused(); }, 5000));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, LocaleRoundTrip, ::testing::Range(0, kSlices));
