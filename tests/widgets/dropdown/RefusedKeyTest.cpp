// A key the editor refuses types nothing: on a cell that holds no value of the editor's kind, a letter the number,
// date, time or list does not take, then whatever ends the edit, leaves the cell's text as it was. The letter was
// counted as typing, and the cell got the value the editor showed in its place: today's date, the time, 0 or 0.00.
#include "GridDropDownFixture.h"
#include "support/QStringPrinter.h"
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

constexpr int kCol = 1, kRow = 1, kRows = 4;

} // namespace

TEST(RefusedKey, ALetterTheEditorRefusesLeavesTheCellAsItWas)
{
    int roads = 0;
    for (const bool direct : {false, true})
        for (const TEditorType kind : kRefusingKinds)
            for (const char* cell : {"abc", ""})
                for (int end = 0; end < int(std::size(kEndNames)); ++end) {
                    SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " on \"" << cell << "\", " << kEndNames[end]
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
                    f.Press("q");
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
                        EXPECT_EQ(f.g->Cells(kCol, r), QString::fromLatin1(cell)) << "row " << r;
                }
    RecordProperty("roads", roads);
}
