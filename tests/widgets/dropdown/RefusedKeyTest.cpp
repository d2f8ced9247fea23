// A key that types nothing leaves the cell as it was: on a cell that holds no value of the editor's kind, a letter
// the number, date, time or list does not take, or Backspace and Delete taking away the 0 or the date the editor shows
// in its place, then whatever ends the edit. The key was counted as typing, and the cell got the value the editor
// showed: today's date, the time, 0 or 0.00. Where the editor shows the cell's own text, what the keys left of it is
// the cell's.
#include "GridDropDownFixture.h"
#include "support/QStringPrinter.h"
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const TEditorType kRefusingKinds[] = {
    TEditorType::edComboList,      TEditorType::edSpinEdit,           TEditorType::edFloatSpinEdit,
    TEditorType::edTimeSpinEdit,   TEditorType::edDateSpinEdit,       TEditorType::edDateEdit,
    TEditorType::edDateEditUpDown, TEditorType::edTimeEdit,           TEditorType::edDateTimeEdit,
    TEditorType::edTimePickerDropDown, TEditorType::edTrackbarDropDown, TEditorType::edColorPickerDropDown,
    TEditorType::edImagePickerDropDown, TEditorType::edCalculatorDropDown};

enum class TEnd { Enter, Tab, ShiftTab, ClickCell, ClickOutside };
const char* const kEndNames[] = {"Enter", "Tab", "Shift+Tab", "a click on another cell", "a click outside"};

enum class TTyped { Letter, Backspace, Delete, BackspaceThenDelete };
const char* const kTypedNames[] = {"a refused letter", "Backspace", "Delete", "Backspace then Delete"};

constexpr int kCol = 1, kRow = 1, kRows = 4;

// What the open editor's field shows.
QString FieldText(TVxStringGrid& g)
{
    QWidget* w = g.EditCtrl() ? g.EditCtrl() : QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    auto* line = qobject_cast<QLineEdit*>(w);
    if (!line && w)
        line = w->findChild<QLineEdit*>();
    return line ? line->text() : QString();
}

} // namespace

TEST(RefusedKey, AKeyThatTypesNothingLeavesTheCellAsItWas)
{
    int roads = 0;
    for (const bool direct : {false, true})
        for (const TEditorType kind : kRefusingKinds)
            for (const char* cell : {"abc", ""})
                for (int typed = 0; typed < int(std::size(kTypedNames)); ++typed)
                    for (int end = 0; end < int(std::size(kEndNames)); ++end) {
                        SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " on \"" << cell << "\", "
                                                        << kTypedNames[typed] << ", " << kEndNames[end]
                                                        << (direct ? ", DirectComboDrop" : ""));
                        ++roads;
                        DropDownGrid f;
                        auto* before = new QPushButton(QStringLiteral("before"), &f.dialog);
                        static_cast<QVBoxLayout*>(f.dialog.layout())->insertWidget(0, before);
                        QWidget::setTabOrder(before, f.g);
                        QWidget::setTabOrder(f.g, f.after);
                        f.g->SetRowCount(kRows);
                        f.g->MouseActions().SetDirectComboDrop(direct);
                        f.g->OnGetEditorType = [kind](QObject*, int ACol, int, TEditorType& e) {
                            if (ACol == kCol)
                                e = kind;
                        };
                        f.g->OnGetEditorProp = [&f](QObject*, int, int, QObject*) {
                            f.g->ClearComboString();
                            for (const char* s : {"Apple", "Banana"})
                                f.g->AddComboString(QString::fromLatin1(s));
                        };
                        for (int r = 1; r < kRows; ++r)
                            f.g->SetCells(kCol, r, QString::fromLatin1(cell));
                        f.Go(kCol, kRow);
                        f.Press(Qt::Key_F2);
                        ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() || f.g->EditorMode(); }, 5000));
                        const QString shown = FieldText(*f.g);
                        switch (TTyped(typed)) {
                        case TTyped::Letter: f.Press("q"); break;
                        case TTyped::Backspace: f.Press(Qt::Key_Backspace); break;
                        case TTyped::Delete: f.Press(Qt::Key_Delete); break;
                        case TTyped::BackspaceThenDelete:
                            f.Press(Qt::Key_Backspace);
                            f.Press(Qt::Key_Delete);
                            break;
                        }
                        const QString expected = shown == QString::fromLatin1(cell) ? FieldText(*f.g)
                                                                                    : QString::fromLatin1(cell);
                        const bool popup = QApplication::activePopupWidget() != nullptr;
                        switch (TEnd(end)) {
                        case TEnd::Enter: f.Press(Qt::Key_Return); break;
                        case TEnd::Tab: f.Press(Qt::Key_Tab); break;
                        case TEnd::ShiftTab: f.Press(Qt::Key_Backtab, Qt::ShiftModifier); break;
                        case TEnd::ClickCell:
                        case TEnd::ClickOutside: {
                            QWidget* on = TEnd(end) == TEnd::ClickCell ? f.g->viewport() : static_cast<QWidget*>(f.after);
                            const QPoint at = TEnd(end) == TEnd::ClickCell ? f.g->CellRect(8, kRow).toQRect().center()
                                                                            : f.after->rect().center();
                            QTest::mouseClick(f.dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, on->mapTo(&f.dialog, at));
                            break;
                        }
                        }
                        // An open pop-up takes Enter or a click outside it for itself and closes; the next Enter ends the
                        // edit. (The cell clicked lies beside the edited one, clear of the pop-up below it.)
                        if (popup && TEnd(end) != TEnd::Tab && TEnd(end) != TEnd::ShiftTab) {
                            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
                            if (f.g->EditMode() || f.g->EditorMode())
                                f.Press(Qt::Key_Return);
                        }
                        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
                        for (int r = 1; r < kRows; ++r)
                            EXPECT_EQ(f.g->Cells(kCol, r), r == kRow ? expected : QString::fromLatin1(cell)) << "row " << r;
                    }
    RecordProperty("roads", roads);
}
