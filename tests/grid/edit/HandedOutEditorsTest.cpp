// What the grid hands a program and the program frees first by its own road: the editors its getters return, the
// date editor's calendar replaced through the picker's public setCalendarWidget, the selection listener and the
// change notifiers it registered. The user's keys then read no freed memory (the sanitizer build says so).
#include "EditFixture.h"
#include "grid/core/VxStringGridTypes.h"
#include "grid/edit/editors/GridEditors.h"
#include <QCalendarWidget>
#include <QPointer>
#include <functional>
#include <memory>

// An editor the program deleted is made again by its getter, and F2 on a cell of its kind opens that one.
TEST(HandedOutEditors, AnEditorTheProgramDeletedIsMadeAgainAndF2OpensIt)
{
    struct Case {
        TEditorType kind;
        std::function<QWidget*(TVxStringGrid&)> editor;
    };
    const Case cases[] = {
        {TEditorType::edComboEdit, [](TVxStringGrid& g) -> QWidget* { return g.EditCombo(); }},
        {TEditorType::edSpinEdit, [](TVxStringGrid& g) -> QWidget* { return g.SpinEdit(); }},
        {TEditorType::edDateEdit, [](TVxStringGrid& g) -> QWidget* { return g.DatePicker(); }},
        {TEditorType::edDateTimeEdit, [](TVxStringGrid& g) -> QWidget* { return g.DateAndTimePicker(); }},
        {TEditorType::edEditBtn, [](TVxStringGrid& g) -> QWidget* { return g.EditBtn(); }},
        {TEditorType::edUnitEditBtn, [](TVxStringGrid& g) -> QWidget* { return g.UnitEditBtn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EditFixture t;
        QPointer<QWidget> handed = c.editor(*t.g);
        ASSERT_TRUE(handed);
        delete handed.data();
        ASSERT_TRUE(t.OpenFirstCell(c.kind, QString()));
        QWidget* again = c.editor(*t.g);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(t.g->EditCtrl(), again);
        EXPECT_TRUE(again->isVisible());
        t.Press(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    }
}

// The check box editor deleted is made again for the next list of the editor controls, which lists no freed one.
TEST(HandedOutEditors, TheEditorControlsListNoneTheProgramDeleted)
{
    EditFixture t;
    const std::vector<QWidget*> before = t.g->EditorControls();
    QPointer<QWidget> check = t.g->EditCheck();
    delete check.data();
    const std::vector<QWidget*> after = t.g->EditorControls();
    EXPECT_EQ(after.size(), before.size() - 1);
    for (QWidget* w : after)
        EXPECT_NE(w, nullptr);
    EXPECT_NE(t.g->EditCheck(), nullptr);
}

// A calendar of the program's own given to the grid's date editor deletes the editor's calendar; Alt+Down on the
// open editor drops the program's calendar down, and Escape closes it.
TEST(HandedOutEditors, ACalendarTheProgramGaveTheDateEditorDropsDown)
{
    EditFixture t;
    auto* own = new QCalendarWidget;
    QPointer<QCalendarWidget> before = t.g->DatePicker()->Calendar();
    t.g->DatePicker()->setCalendarWidget(own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 5000)) << "Qt deletes the calendar before";
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edDateEdit, QString()));
    t.Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return own->isVisible(); }, 5000));
    EXPECT_TRUE(t.g->DatePicker()->DroppedDown());
    QTest::keyClick(own, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !own->isVisible(); }, 5000));
}

namespace {
struct CountingListener : ITVxStringGridSelect {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    void SelectionChanged(int, int) override { ++*calls; }
};
struct CountingNotifier : TGridChangeNotifier {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    void CellsChanged(const TRect&) override { ++*calls; }
};
}  // namespace

// The program drops its own reference to the listener it registered: the grid's keeps it, and the Down key still
// reaches it. A notifier the program frees is no longer told when the user's edit changes a cell; one it keeps is.
TEST(HandedOutEditors, AListenerOrNotifierTheProgramFreesIsReadNoMore)
{
    EditFixture t;
    auto listener = std::make_shared<CountingListener>();
    const std::shared_ptr<int> selections = listener->calls;
    t.g->RegisterSelListener(listener);
    listener.reset();
    t.Go(1, 1);
    t.Press(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.g->Row() == 2; }, 5000));
    EXPECT_GE(*selections, 1);

    auto freed = std::make_shared<CountingNotifier>();
    auto kept = std::make_shared<CountingNotifier>();
    const std::shared_ptr<int> freedCalls = freed->calls;
    t.g->RegisterNotifier(freed);
    t.g->RegisterNotifier(kept);
    freed.reset();
    ASSERT_TRUE(t.OpenFirstCell(TEditorType::edNormal, QString()));
    t.Press("x");
    t.Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.g->EditMode(); }, 5000));
    EXPECT_EQ(t.g->Cells(1, 1), "x");
    EXPECT_EQ(*kept->calls, 1);
    EXPECT_EQ(*freedCalls, 0);
}
