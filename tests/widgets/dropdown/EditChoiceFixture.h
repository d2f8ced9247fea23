#pragma once
// The drop-down tests' dialog with a column more, edited with a kind of the grid's own; the choice tests open an
// editor on one cell by F2 and read what its end wrote.
#include "GridDropDownFixture.h"
#include "grid/edit/editors/LocaleDateTime.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridText.h"
#include "platform/GridEdit.h"
#include "widgets/dropdown/DropDownButton.h"
#include "support/LocaleScope.h"
#include "support/MessageBoxRecorder.h"
#include "support/QStringPrinter.h"
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

constexpr int kRow = 1;

// The dialog of the drop-down tests, its column 10 edited with a kind of the grid's own.
struct ChoiceGrid : PagedDropDownGrid {
    static constexpr int kOwnCol = 10;
    TEditorType own = TEditorType::edNormal;
    ChoiceGrid()
    {
        g->SetColCount(11);
        const auto kinds = g->OnGetEditorType;
        g->OnGetEditorType = [this, kinds](QObject* Sender, int ACol, int ARow, TEditorType& e) {
            kinds(Sender, ACol, ARow, e);
            if (ACol == kOwnCol)
                e = own;
        };
        g->OnGetEditorProp = [this](QObject*, int ACol, int, QObject*) {
            if (ACol != kOwnCol)
                return;
            g->ClearComboString();
            for (const char* s : {"Apple", "Banana", "Cherry"})
                g->AddComboString(QString::fromLatin1(s));
        };
    }
    // The cell of the column, its editor opened by F2: the editor once it has the focus.
    QWidget* Open(int Col, const QString& Cell)
    {
        g->SetCells(Col, kRow, Cell);
        Go(Col, kRow);
        Press(Qt::Key_F2);
        if (!QTest::qWaitFor([&] { return g->EditMode() && !GridFocused() && Editor(); }, 5000))
            return nullptr;
        return Editor();
    }
    QWidget* Editor() const
    {
        if (g->EditCtrl() && g->EditCtrl()->isVisible())
            return g->EditCtrl();
        return g->InplaceEditor() && g->InplaceEditor()->isVisible() ? g->InplaceEditor() : nullptr;
    }
    bool Ended() const { return !g->EditMode() && !g->EditorMode() && GridFocused(); }
    // The point of the editor's drop-down arrow: a drop-down's button, a date's combo arrow.
    static QPoint ArrowOf(QWidget* Editor)
    {
        if (auto* drop = dynamic_cast<TVxCustomDropDown*>(Editor)) {
            QWidget* button = drop->Button();
            return button->mapTo(Editor, button->rect().center());
        }
        QStyleOptionComboBox button;
        button.initFrom(Editor);
        button.editable = true;
        button.subControls = QStyle::SC_All;
        return Editor->style()
            ->subControlRect(QStyle::CC_ComboBox, &button, QStyle::SC_ComboBoxArrow, Editor)
            .center();
    }
    void ClickArrow(QWidget* Editor) { ClickOn(Editor, ArrowOf(Editor)); }
};

inline QString Local(const char* Text)
{
    return QString::fromLatin1(Text).replace(u':', TimeSeparatorChar());
}

inline bool IsDateKind(TEditorType Kind)
{
    return Kind == TEditorType::edDateEdit;
}

