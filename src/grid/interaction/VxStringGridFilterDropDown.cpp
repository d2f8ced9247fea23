// The header's filter drop-down: the list of a column's values that opens under its filter button.
#include "grid/model/RowFilter.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/interaction/FilterDropDown.h"
#include <QSignalBlocker>
#include <QStyle>

// Opens the list of a column's filter values over the viewport and reports the choice to the grid.
// A plain and a check list are set up on first use and kept in Aux, and FilterDropDownRelease
// fills and places whichever the settings ask for. Find.FFilterCol holds the real column the list
// was opened for; a cancel sets it back to -1.
TDropList* TVxStringGridPrivate::DropList()
{
    return ChildOnFirstUse(Aux.FDropList, [this](TDropList& list) {
        list.OnSelect = [this](QObject*, int ItemIndex) { q->FilterSelected(ItemIndex); };
        list.OnCancel = [this](QObject*) { Find.FFilterCol = -1; };
    });
}

TDropCheckList* TVxStringGridPrivate::DropCheckList()
{
    return ChildOnFirstUse(Aux.FDropCheckList, [this](TDropCheckList& list) {
        list.OnSelect = [this](QObject*, int) { q->FilterChecked(Aux.FDropCheckList->CheckedItems()); };
        list.OnCancel = [this](QObject*) { Find.FFilterCol = -1; };
    });
}

namespace {

QString ShownEntry(const QString& Entry)
{
    // Only the part before the first equals sign is shown: "A=B=C" gives "A", and an entry without
    // one is shown whole.
    const qsizetype eq = Entry.indexOf(QLatin1Char('='));
    return eq < 0 ? Entry : Entry.left(eq);
}

} // namespace

bool TVxStringGridPrivate::FilterDropDownRelease(int X, int Y)
{
    const TGridCoord hit = q->MouseCoord(X, Y);
    const int rc = hit.X >= 0 ? RealOf(TShownCol(hit.X)).Value() : -1;
    const TRect cell = hit.X >= 0 && hit.Y >= 0 ? q->CellRect(hit.X, hit.Y) : TRect{};
    // With cell.Right at 100, X from 84 to 96 hits the button. A release on the column already
    // held in FFilterCol does not count, so it cannot open the list again.
    const bool onButton = hit.Y == Settings.FilterDropDownRow && hit.X >= 0 && rc != Find.FFilterCol &&
                          X >= cell.Right - 16 && X < cell.Right - 3 && Y < cell.Top + 19;
    if (!onButton || !q->BuildColumnFilterList(rc)) {
        if (Aux.FDropList)
            Aux.FDropList->hide();
        Find.FFilterCol = -1;
        return false;
    }
    Find.FFilterCol = rc;
    const bool check = Settings.FilterDropDownCheck;
    TDropListBase* list = check ? static_cast<TDropListBase*>(DropCheckList()) : DropList();
    const QSignalBlocker quiet(list);   // filling is not choosing
    list->clear();
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, ToQColor(Aux.FFilterDropDown->Color()));
    list->setPalette(pal);
    list->setFont(Aux.FFilterDropDown->Font().toQFont());
    int widest = 0;
    for (const QString& entry : Shared.FFilterList) {
        const QString shown = ShownEntry(entry);
        auto* item = new QListWidgetItem(shown, list);
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(shown));
        if (!check)
            continue;
        // A value with a space is compared in quotes, so New York is checked only if this column's
        // filter holds the condition "New York" with the quotes.
        const QString quoted = shown.contains(QLatin1Char(' ')) ? QLatin1Char('"') + shown + QLatin1Char('"') : shown;
        bool checked = false;
        const TFilter& filter = Find.FRowFilter->Filter();
        for (int i = 0; i < filter.Count() && !checked; ++i)
            checked = filter.Items(i)->Column == rc && filter.Items(i)->Condition == quoted;
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    if (!check)
        list->setCurrentRow(0);
    int w = Aux.FFilterDropDown->Width(), h = Aux.FFilterDropDown->Height();
    if (Aux.FFilterDropDown->AutoSize()) {
        const int edge = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        h = list->count() * list->sizeHintForRow(0) + 2 * edge;
        w = widest + 8 + 2 * edge;
    }
    int left = cell.Right - 16;
    if (Aux.FFilterDropDown->ColumnWidth()) {
        left = cell.Left;
        w = cell.Width();
    }
    // A list that would pass the viewport's right edge is aligned to the cell's right side
    // instead: cell.Right 266 and width 120 give left 146, and never less than 0.
    if (left + w > q->viewport()->width())
        left = std::max(0, q->CalcCellRect(hit.X, 0).Right - w);
    // Qt hides a widget when its parent is set, so show has to come after this.
    list->setParent(q->viewport());
    list->setGeometry(left, cell.Top + 16, w, h);
    list->show();
    list->raise();
    list->setFocus();
    return true;
}
