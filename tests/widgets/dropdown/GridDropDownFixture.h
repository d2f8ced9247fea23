#pragma once
// A grid whose columns 1 to 9 are edited with the nine drop-down kinds, shown in an active dialog; the same grid
// on the first of two pages.
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/GridOptionGroups.h"
#include "platform/ImageList.h"
#include "widgets/dropdown/GridDropDownEditors.h"
#include <QApplication>
#include <QImage>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

// The editor kind of each column from 1 on.
const TEditorType kColumnKinds[] = {
    TEditorType::edMemoDropDown,       TEditorType::edTrackbarDropDown,   TEditorType::edCalculatorDropDown,
    TEditorType::edTimePickerDropDown, TEditorType::edDetailDropDown,     TEditorType::edColorPickerDropDown,
    TEditorType::edImagePickerDropDown, TEditorType::edGridDropDown,       TEditorType::edVxGridDropDown};
constexpr int kCalcCol = 3, kTimeCol = 4, kDetailCol = 5, kColorCol = 6, kImageCol = 7, kListCol = 8, kGridCol = 9;

// Four 16-pixel images of different colours.
inline void AddFourImages(TCustomImageList& images)
{
    for (int i = 0; i < 4; ++i) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 60, 255, 255));
        images.Add(image);
    }
}

// Keys typing the text into Widget as a keyboard of the locale sends them: a character outside ASCII with its text
// alone.
inline void TypeText(QWidget* Widget, const QString& Text)
{
    for (const QChar c : Text)
        if (c.unicode() < 0x80)
            QTest::keyClick(Widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, Widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A shown grid whose columns 1 to 9 are edited with the drop-down kinds above, the editors registered as the
// program does at start-up, and a button after it to take the focus.
struct DropDownGrid {
    QDialog dialog;
    TVxStringGrid* g;
    QPushButton* after;
    DropDownGrid()
    {
        RegisterGridDropDownEditors();
        auto* layout = new QVBoxLayout(&dialog);
        g = new TVxStringGrid(&dialog);
        layout->addWidget(g);
        after = new QPushButton(QStringLiteral("after"), &dialog);
        layout->addWidget(after);
        g->SetColCount(10);
        g->SetRowCount(5);
        g->SetOptions(g->Options() | TGridOption::goEditing);
        g->OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
            if (ACol >= 1 && ACol <= int(std::size(kColumnKinds)))
                e = kColumnKinds[ACol - 1];
        };
        dialog.resize(800, 300);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        g->setFocus();
    }
    ~DropDownGrid() { RegisterDropDownEditorFactory(nullptr); }
    // Col edits by Kind over the list Apple, Banana, Cherry, its list opening with the editor (DirectComboDrop).
    void ListColumn(int Col, TEditorType Kind)
    {
        g->OnGetEditorType = [Col, Kind](QObject*, int ACol, int, TEditorType& e) {
            if (ACol == Col)
                e = Kind;
        };
        g->OnGetEditorProp = [this](QObject*, int, int, QObject*) {
            g->ClearComboString();
            for (const char* s : {"Apple", "Banana", "Cherry"})
                g->AddComboString(QString::fromLatin1(s));
        };
        g->MouseActions().SetDirectComboDrop(true);
    }
    // The detail picker and the two list kinds get the items Abcd, Axe and Banana when the grid asks for their
    // properties.
    void FillLists()
    {
        g->OnGetEditorProp = [this](QObject*, int ACol, int, QObject*) {
            const QStringList names{QStringLiteral("Abcd"), QStringLiteral("Axe"), QStringLiteral("Banana")};
            if (auto* detail = dynamic_cast<TGridDetailPickerDropDown*>(g->DropDownEditor(TEditorType::edDetailDropDown));
                detail && ACol == kDetailCol && detail->Items().Count() == 0)
                for (const QString& name : names)
                    detail->Items().Add()->SetCaption(name);
            if (auto* list = dynamic_cast<TGridGridDropDown*>(g->DropDownEditor(TEditorType::edGridDropDown));
                list && ACol == kListCol && list->Items().Count() == 0) {
                list->Columns().Add()->SetHeader(QStringLiteral("Name"));
                for (const QString& name : names)
                    list->Items().Add()->SetText({name});
            }
            if (auto* grid = dynamic_cast<TGridVxGridDropDown*>(g->DropDownEditor(TEditorType::edVxGridDropDown));
                grid && ACol == kGridCol && grid->Items().Count() == 0) {
                grid->Columns().Add()->SetHeader(QStringLiteral("Name"));
                for (const QString& name : names)
                    grid->Items().Add()->SetText({name});
            }
        };
    }
    void Go(int c, int r)
    {
        g->SetCol(c);
        g->SetRow(r);
        g->setFocus();
        // Under a window manager the focus comes with the window's activation: a key sent before it is lost.
        EXPECT_TRUE(QTest::qWaitFor([this] { return GridFocused(); }));
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    bool GridFocused() const { return Focused() == g || Focused() == g->viewport(); }
    // Opens the editor of cell (c, r) with F2 and returns it, nullptr when none took the focus.
    template <typename Editor>
    Editor* Open(int c, int r)
    {
        Go(c, r);
        Key(g->viewport(), Qt::Key_F2);
        return dynamic_cast<Editor*>(Focused());
    }
    void Wheel(QWidget* w, int steps)
    {
        QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120 * steps),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
    }
    void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, key, mods); }
    // A key where the keyboard sends it: to the open pop-up's focus, else to the focused widget.
    void Type(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : Focused();
        QTest::keyClick(target, key, mods);
    }
    // A key as the keyboard sends it: through the window system to the dialog's window, where Qt hands it to the
    // open pop-up's focus or the pop-up itself, else to the focused widget.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, mods);
    }
    void Press(const char* chars)
    {
        for (; *chars; ++chars)
            QTest::keyClick(dialog.windowHandle(), *chars);
    }
};

// The grid on the first of two pages, as in the program's table windows, with a button before it and after it.
struct PagedDropDownGrid : DropDownGrid {
    QPushButton* before = new QPushButton(QStringLiteral("before"), &dialog);
    QTabWidget* pages = new QTabWidget(&dialog);
    PagedDropDownGrid()
    {
        auto* layout = static_cast<QVBoxLayout*>(dialog.layout());
        std::unique_ptr<QLayoutItem>(layout->replaceWidget(g, pages));   // the grid's old place is ours to free
        pages->addTab(g, QStringLiteral("grid"));
        pages->addTab(new QWidget, QStringLiteral("other"));
        g->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return g->isVisible(); }));
        layout->insertWidget(0, before);
        QWidget::setTabOrder(before, g);
        QWidget::setTabOrder(g, after);
    }
    // A click through the dialog's window, as a mouse makes it: an open pop-up sees it first.
    void ClickOn(QWidget* w, QPoint At)
    {
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(&dialog, At));
    }
    void SwitchPageAwayAndBack()
    {
        ClickOn(pages->tabBar(), pages->tabBar()->tabRect(1).center());
        ClickOn(pages->tabBar(), pages->tabBar()->tabRect(0).center());
    }
};
