// The small roads of the spin, mixed-case, date and time editors a user takes by keys and the mouse: a click into a
// field, a period word typed, Ctrl+Z, a drop, a middle-click paste and the menu's Paste.
#include "GridDropDownFixture.h"
#include "support/LocaleScope.h"
#include "support/QStringPrinter.h"
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr int kCol = 1, kRow = 1;

// A grid whose column 1 is edited with `kind`, its cell holding `cell`.
void Use(DropDownGrid& f, TEditorType kind, const QString& cell)
{
    f.g->OnGetEditorType = [kind](QObject*, int ACol, int, TEditorType& e) {
        if (ACol == kCol)
            e = kind;
    };
    f.g->SetColWidths(kCol, 300);
    f.g->SetCells(kCol, kRow, cell);
}

// The point of character `at` of the line edit, in the dialog.
QPoint CharAt(DropDownGrid& f, QLineEdit* line, int at)
{
    const int old = line->cursorPosition();
    line->setCursorPosition(at);
    const QPoint p = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(1, 0);
    line->setCursorPosition(old);
    return line->mapTo(&f.dialog, p);
}

} // namespace

// A click into a field of a time editor left the caret in it, nothing selected: the digits typed then were refused
// where the field was full. The date fields select the field clicked, and so do the time fields now.
TEST(EditorFieldRoads, AClickIntoATimeFieldSelectsIt)
{
    for (const TEditorType kind : {TEditorType::edTimeEdit, TEditorType::edDateTimeEdit, TEditorType::edDateEdit}) {
        SCOPED_TRACE(int(kind));
        DropDownGrid f;
        Use(f, kind, QString());
        f.Go(kCol, kRow);
        f.Press(Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() || f.g->EditorMode(); }, 5000));
        // The time part of the date-time editor is a picker of its own.
        const QDateTimeEdit::Section wanted =
            kind == TEditorType::edDateEdit ? QDateTimeEdit::DaySection : QDateTimeEdit::HourSection;
        QDateTimeEdit* picker = nullptr;
        for (QDateTimeEdit* p : f.dialog.findChildren<QDateTimeEdit*>())
            if (p->isVisible() && p->displayedSections().testFlag(wanted))
                picker = p;
        ASSERT_NE(picker, nullptr);
        QLineEdit* line = picker->findChild<QLineEdit*>();
        const QString before = line->text();
        // The second field's middle (the minute's in a time).
        const int sep = int(before.indexOf(QRegularExpression(QStringLiteral("[^\\d]"))));
        ASSERT_GT(sep, 0) << before.toStdString();
        QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, CharAt(f, line, sep + 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->hasFocus(); })) << QApplication::focusWidget()->metaObject()->className();
        ASSERT_TRUE(QTest::qWaitFor([&] { return line->hasSelectedText(); })) << before.toStdString();
        EXPECT_EQ(line->selectedText(), picker->sectionText(picker->currentSection()));
        if (kind == TEditorType::edDateEdit)
            continue;
        f.Press("12");
        EXPECT_EQ(picker->sectionText(QDateTimeEdit::MinuteSection), QStringLiteral("12")) << line->text().toStdString();
    }
}

// The locale's word for the afternoon typed into the period field of a 12-hour time: the field took only the
// English letters "a" and "p", and in Korean, Chinese or Arabic the time stayed in the morning.
TEST(EditorFieldRoads, TheLocalesAfternoonWordTypedSetsTheAfternoon)
{
    const std::pair<QLocale::Language, QLocale::Territory> locales[] = {
        {QLocale::English, QLocale::UnitedStates}, {QLocale::Korean, QLocale::SouthKorea},
        {QLocale::Chinese, QLocale::Taiwan},       {QLocale::Arabic, QLocale::Egypt},
        {QLocale::Hindi, QLocale::India},          {QLocale::Spanish, QLocale::Mexico}};
    for (const auto& [language, territory] : locales)
        for (const TEditorType kind : {TEditorType::edTimeEdit, TEditorType::edDateTimeEdit}) {
            const LocaleScope scope(language, territory);
            SCOPED_TRACE(QLocale().name().toStdString() + " kind " + std::to_string(int(kind)));
            DropDownGrid f;
            Use(f, kind, QString());
            f.Go(kCol, kRow);
            f.Press(Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() || f.g->EditorMode(); }, 5000));
            QDateTimeEdit* picker = nullptr;
            for (QDateTimeEdit* p : f.dialog.findChildren<QDateTimeEdit*>())
                if (p->isVisible() && p->displayedSections().testFlag(QDateTimeEdit::HourSection))
                    picker = p;
            ASSERT_NE(picker, nullptr);
            if (!picker->displayedSections().testFlag(QDateTimeEdit::AmPmSection))
                continue;   // a 24-hour time here
            picker->setTime(QTime(9, 30, 15));
            QLineEdit* line = picker->findChild<QLineEdit*>();
            const qsizetype at = line->text().indexOf(QLocale().amText(), 0, Qt::CaseInsensitive);
            ASSERT_GE(at, 0) << line->text().toStdString();
            QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, CharAt(f, line, int(at) + 1));
            ASSERT_TRUE(QTest::qWaitFor([&] { return picker->currentSection() == QDateTimeEdit::AmPmSection; }));
            TypeText(QApplication::focusWidget(), QLocale().pmText());
            EXPECT_EQ(picker->time(), QTime(21, 30, 15)) << line->text().toStdString();
        }
}

// The number kinds of the text editor took digits of other scripts ("3٤", "3４", "3४"), which the program's number
// columns refuse and read as no number: only 0 to 9 go in.
TEST(EditorFieldRoads, TheNumberKindsTakeTheDigitsZeroToNineAlone)
{
    for (const TEditorType kind : {TEditorType::edNumeric, TEditorType::edPositiveNumeric, TEditorType::edFloat,
                                   TEditorType::edPositiveFloat})
        for (const QString& other : {QStringLiteral("\u0664"), QStringLiteral("\uFF14"), QStringLiteral("\u096A"),
                                    QStringLiteral("\u09EA")}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", U+" << std::hex << int(other.front().unicode()));
            DropDownGrid f;
            Use(f, kind, QString());
            f.Go(kCol, kRow);
            f.Press("3");
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditorMode() && !f.GridFocused(); }));
            TypeText(f.Focused(), other);
            f.Press("5");
            f.Press(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditorMode(); }, 5000));
            EXPECT_EQ(f.g->Cells(kCol, kRow), QStringLiteral("35"));
        }
}
