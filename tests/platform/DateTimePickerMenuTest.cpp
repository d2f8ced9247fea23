// The stand-alone date-time picker's own right-click menu takes away as its keys do.
#include "PickerDialog.h"
#include "platform/EditMenu.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct MenuPicker : PickerDialog {
    explicit MenuPicker(TDateTimeKind Kind) : PickerDialog(Kind) {}
    // A right click on the field and a click on the menu's item; the menu runs a loop of its own, so the item is
    // clicked from inside it. False when the menu or its item did not show.
    bool PickFromMenu(QKeySequence::StandardKey Key, const char* Name)
    {
        bool picked = false, done = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || done)
                return;
            done = true;
            QAction* a = EditMenuAction(*menu, Key, QLatin1String(Name));
            // Delete shows no shortcut, and older versions give it no name.
            for (QAction* b : menu->actions())
                if (!a && Key == QKeySequence::Delete && b->text().remove(u'&') == QLatin1String("Delete"))
                    a = b;
            if (a && a->isEnabled()) {
                picked = true;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
            } else {
                menu->close();
            }
        });
        poll.start();
        QLineEdit* field = picker->Edit();
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, Qt::NoModifier,
                              field->mapTo(&dialog, QPoint(4, field->height() / 2)));
        });
        return QTest::qWaitFor([&] { return done && !QApplication::activePopupWidget(); }, 5000) && picked;
    }
};

} // namespace

// The menu's Cut and Delete on a selected field, or on the whole text, leave no field empty at once, as Ctrl+X and
// Delete do: the picker shows what it showed and holds the value it showed, before and after it is left.
TEST(DateTimePickerMenu, CutAndDeleteLeaveNoFieldEmpty)
{
    const struct {
        QKeySequence::StandardKey Key;
        const char* Name;
    } items[] = {{QKeySequence::Cut, "edit-cut"}, {QKeySequence::Delete, "edit-delete"}};
    for (const TDateTimeKind kind : {TDateTimeKind::dtkDate, TDateTimeKind::dtkTime})
        for (const auto& item : items) {
            MenuPicker f(kind);
            // Each field selected, then the whole text.
            for (int field = 0; field <= f.picker->sectionCount(); ++field) {
                SCOPED_TRACE(testing::Message() << (kind == TDateTimeKind::dtkDate ? "date" : "time") << ", "
                                                << item.Name << ", field " << field);
                f.picker->SetDateTimeValue(QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36)));
                const QDateTime before = f.picker->dateTime();
                const QString shown = f.picker->text();
                // A menu run in a loop of its own may leave no window active here, as the user comes back to it.
                if (!f.dialog.isActiveWindow()) {
                    f.dialog.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog));
                }
                f.picker->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(QTest::qWaitFor([&] { return f.picker->hasFocus(); }));
                if (field < f.picker->sectionCount())
                    f.picker->setSelectedSection(f.picker->sectionAt(field));
                else
                    f.picker->Edit()->selectAll();
                ASSERT_TRUE(f.PickFromMenu(item.Key, item.Name));
                EXPECT_TRUE(f.NoFieldEmpty()) << "the text shows \"" << f.picker->text().toStdString() << "\"";
                EXPECT_EQ(f.picker->text(), shown);
                EXPECT_EQ(f.picker->dateTime(), before);
                QTest::mouseClick(f.after, Qt::LeftButton);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !f.picker->hasFocus(); }));
                EXPECT_EQ(f.picker->text(), shown);
                EXPECT_EQ(f.picker->dateTime(), before);
            }
        }
}
