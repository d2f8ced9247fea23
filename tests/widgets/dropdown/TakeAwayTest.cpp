// Every way of taking away (support/TakeAwayKeys.h), on every cell: one holding a value of the editor's kind, a text
// that is none, or nothing, with the field allowed to be empty or not, then every end. One rule: the same field
// state gives the same cell whatever ends the edit; a field that shows what it showed at the start, or Escape,
// leaves the cell as it was; an emptied field that may be empty empties it; the validation handler is asked about
// the very value written; no other cell changes.
#include "GridDropDownFixture.h"
#include "grid/edit/editors/vxgspin.h"
#include "grid/model/GridText.h"
#include "support/QStringPrinter.h"
#include "support/TakeAwayKeys.h"
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <string>

namespace {

// A kind, the cell holding its own value, and the ends it keeps for itself ('u' Up, 'd' Down, 'p' the page keys).
struct TKind {
    TEditorType Kind;
    const char* Value;
    const char* Keeps;
};
const TKind kKinds[] = {
    {TEditorType::edSpinEdit, "5", "udp"},
    {TEditorType::edFloatSpinEdit, "1.5", "udp"},
    {TEditorType::edTimeSpinEdit, "10:15:30", "udp"},
    {TEditorType::edDateSpinEdit, "15 Jun 2023", "udp"},
    {TEditorType::edDateEdit, "15 Jun 2023", "ud"},
    {TEditorType::edDateEditUpDown, "15 Jun 2023", "ud"},
    {TEditorType::edTimeEdit, "10:15:30", "ud"},
    {TEditorType::edDateTimeEdit, "15 Jun 2023 14:25:36", "udp"},
    {TEditorType::edTimePickerDropDown, "10:15:30", ""},
    {TEditorType::edTrackbarDropDown, "3", ""},
    {TEditorType::edCalculatorDropDown, "12", ""},
};

enum class TEnd { Enter, Tab, ShiftTab, Up, Down, PageUp, PageDown, ClickCell, ClickOutside, PageHidden, Escape };
const char* const kEndNames[] = {"Enter",           "Tab",     "Shift+Tab", "Up", "Down", "Page Up", "Page Down",
                                 "a click on another cell", "a click outside", "its page switched away and back",
                                 "Escape"};
const char kEndKeep[] = {0, 0, 0, 'u', 'd', 'p', 'p', 0, 0, 0, 0};
static_assert(std::size(kEndNames) == std::size(kEndKeep));

constexpr int kCol = 1, kRow = 2, kRows = 6;

QString Local(const char* Text)
{
    return QString::fromLatin1(Text).replace(u':', TimeSeparatorChar());
}

// The paged dialog, the edited column's kind and options set, its validation handler recording.
struct TakeAwayDialog : PagedDropDownGrid {
    std::vector<QString> asked;   // what the validation handler was asked about
    // MayBeEmpty: the spin's AllowEmptyValue, the drop-down's AllowNumericNullValue.
    TakeAwayDialog(const TKind& k, bool GoTabs, bool MayBeEmpty)
    {
        g->SetRowCount(kRows);
        if (GoTabs)
            g->SetOptions(g->Options() | TGridOption::goTabs);
        g->OnGetEditorType = [kind = k.Kind](QObject*, int ACol, int, TEditorType& e) {
            if (ACol == kCol)
                e = kind;
        };
        g->OnGetEditorProp = [this, k, MayBeEmpty](QObject*, int, int, QObject*) {
            for (TVxgSpinEdit* spin : g->findChildren<TVxgSpinEdit*>())
                spin->SetAllowEmptyValue(MayBeEmpty);
            if (auto* number = dynamic_cast<TVxCustomDropDown*>(g->DropDownEditor(k.Kind)))
                number->SetAllowNumericNullValue(MayBeEmpty);
        };
        g->OnCellValidate = [this](QObject*, int, int, QString& value, bool&) { asked.push_back(value); };
    }
    void Fill(const QString& Cell)
    {
        for (int r = 1; r < kRows; ++r)
            g->SetCells(kCol, r, Cell);
        asked.clear();
    }
    QLineEdit* Field() const
    {
        QWidget* w = g->EditCtrl() ? g->EditCtrl() : QApplication::focusWidget();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->lineEdit();
        auto* line = qobject_cast<QLineEdit*>(w);
        return line || !w ? line : w->findChild<QLineEdit*>();
    }
    // What the open editor's fields show, all of them (the date-time editor has two).
    QString FieldText() const
    {
        QStringList texts;
        for (const QLineEdit* line : g->findChildren<QLineEdit*>())
            if (line->isVisible())
                texts << line->text();
        return texts.join(u'|');
    }
    void End(TEnd e)
    {
        switch (e) {
        case TEnd::Enter: Press(Qt::Key_Return); break;
        case TEnd::Tab: Press(Qt::Key_Tab); break;
        case TEnd::ShiftTab: Press(Qt::Key_Backtab, Qt::ShiftModifier); break;
        case TEnd::Up: Press(Qt::Key_Up); break;
        case TEnd::Down: Press(Qt::Key_Down); break;
        case TEnd::PageUp: Press(Qt::Key_PageUp); break;
        case TEnd::PageDown: Press(Qt::Key_PageDown); break;
        case TEnd::ClickCell: ClickOn(g->viewport(), g->CellRect(kCol + 3, kRow).toQRect().center()); break;
        case TEnd::ClickOutside: ClickOn(after, after->rect().center()); break;
        case TEnd::Escape: Press(Qt::Key_Escape); break;
        case TEnd::PageHidden: SwitchPageAwayAndBack(); break;
        }
    }
};

} // namespace

TEST(TakenAway, EveryEndWritesWhatTheFieldShows)
{
    int roads = 0;
    for (const TKind& k : kKinds)
        for (const bool mayBeEmpty : {false, true})
            for (const bool goTabs : {false, true}) {
                TakeAwayDialog f(k, goTabs, mayBeEmpty);
                for (const char* cell : {k.Value, "abc", ""}) {
                    std::map<QString, std::pair<QString, std::string>> byField;   // field state: cell, road
                    for (int way = 0; way < kTakeAwayCount; ++way)
                        for (int end = 0; end < int(std::size(kEndNames)); ++end) {
                            // goTabs changes the Tab roads only.
                            if ((kEndKeep[end] && std::strchr(k.Keeps, kEndKeep[end])) ||
                                (goTabs && TEnd(end) != TEnd::Tab && TEnd(end) != TEnd::ShiftTab))
                                continue;
                            SCOPED_TRACE(testing::Message()
                                         << "kind " << int(k.Kind) << " on \"" << cell << "\", " << kTakeAwayNames[way] << ", "
                                         << kEndNames[end] << (goTabs ? ", goTabs" : "")
                                         << (mayBeEmpty ? ", may be empty" : ""));
                            ++roads;
                            const QString old = Local(cell);
                            f.Fill(old);
                            f.Go(kCol, kRow);
                            f.Press(Qt::Key_F2);
                            ASSERT_TRUE(QTest::qWaitFor([&] { return f.g->EditMode() || f.g->EditorMode(); }, 5000));
                            const QString shown = f.FieldText();
                            ASSERT_TRUE(f.Field());
                            TakeAway(*f.Field(), TTakeAway(way));
                            const QString field = f.FieldText();
                            f.End(TEnd(end));
                            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g->EditMode() && !f.g->EditorMode(); }, 5000));
                            const QString written = f.g->Cells(kCol, kRow);
                            if (field == shown || TEnd(end) == TEnd::Escape) {
                                EXPECT_EQ(written, old) << "the field shows what it showed, or the edit was cancelled";
                            } else if (mayBeEmpty && field.isEmpty()) {
                                EXPECT_EQ(written, QString()) << "an emptied field that may be empty";
                            } else {
                                const auto [it, first] = byField.try_emplace(
                                    field, written, std::string(kTakeAwayNames[way]) + ", " + kEndNames[end]);
                                if (!first) {
                                    EXPECT_EQ(written, it->second.first) << "as " << it->second.second << " wrote";
                                }
                            }
                            if (written != old || !f.asked.empty()) {
                                EXPECT_EQ(f.asked.empty() ? QStringLiteral("(not asked)") : f.asked.back(), written)
                                    << "the handler was asked about what was written";
                            }
                            for (int r = 1; r < kRows; ++r) {
                                if (r != kRow) {
                                    EXPECT_EQ(f.g->Cells(kCol, r), old) << "row " << r;
                                }
                            }
                        }
                }
            }
    RecordProperty("roads", roads);
}
