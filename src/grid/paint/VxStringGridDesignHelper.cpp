// The design-time helper: a small panel over the grid's bottom-right corner that switches editing, the column
// numbers and the look with one click.
#include "grid/core/VxStringGridPrivate.h"
#include "grid/paint/GridPaintPass.h"
#include <QMenu>

// Draws the panel for Paint after the cells, so that it lies over them. The canvas font is put
// back at the end because later drawing shares that canvas. FDesignChoice is handed over as
// CMDesignHitTest last left it.
void TVxStringGrid::PaintDesignHelper()
{
    if (!IsDesigning() || !ShowDesignHelper())
        return;
    TCanvas& c = *Canvas();
    const TFont font = c.Font();
    const QRect client = viewport()->rect();
    ::PaintDesignHelper(c, client.width(), client.height(),
                        {Look(), GetVersionString(), Options().testFlag(TGridOption::goEditing),
                         d->Shared.FDesignColNumbers, d->Shared.FDesignChoice});
    c.SetFont(font);
}

int TVxStringGrid::DesignHelperHitTest(int X, int Y)
{
    // A scratch canvas, so that a hit can be tested outside a paint and the grid's own canvas
    // keeps its state.
    TCanvas measure;
    const QRect client = viewport()->rect();
    return ::DesignHelperHitTest(measure, client.width(), client.height(), X, Y, Look());
}

void TVxStringGrid::CMDesignHitTest(int X, int Y)
{
    if (!IsDesigning() || !ShowDesignHelper())
        return;
    const int choice = DesignHelperHitTest(X, Y);
    // Repaints only when the choice changes, and only the bottom-right 150 by 70 pixels: in a
    // viewport of 800 by 600 that starts at 650, 530. The update is merely queued, so the paint
    // sees the choice stored below.
    if (choice != d->Shared.FDesignChoice) {
        const QRect client = viewport()->rect();
        viewport()->update(client.width() - 150, client.height() - 70, 150, 70);
    }
    d->Shared.FDesignChoice = choice;
}

void TVxStringGrid::PopupQuickConfigMenu(int X, int Y)
{
    if (!ShowDesignHelper())
        return;
    switch (DesignHelperHitTest(X, Y)) {
    case 1:
        SetOptions(Options() ^ TGridOption::goEditing);
        Invalidate();
        break;
    case 2:
        d->Shared.FDesignColNumbers = !d->Shared.FDesignColNumbers;
        Invalidate();
        break;
    case 3: {
        // Each entry's number is its look's ordinal + 1; the list keeps the order users know it by.
        static const std::pair<const char*, int> kLooks[] = {
            {"Standard", 1}, {"Soft", 2},        {"Classic", 3},       {"Zarn", 4},      {"ListView", 6},
            {"Office 2007", 9}, {"Windows XP", 5}, {"Windows Vista", 7}, {"Windows 7", 8},
        };
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const auto& look : kLooks) {
            const int command = look.second;   // clang 14 cannot capture a structured binding
            QAction* item = menu->addAction(QString::fromLatin1(look.first));
            item->setCheckable(true);
            // The ordinal is the command less one: "Windows XP" carries 5, so it is checked while
            // the look's ordinal is 4, and choosing it sets that look.
            item->setChecked(int(Look()) == command - 1);
            connect(item, &QAction::triggered, this, [this, command] { SetLook(TGridLook(command - 1)); });
        }
        // popup returns at once, so the menu must outlive this call; it lives on the heap and is
        // deleted when it closes.
        menu->popup(viewport()->mapToGlobal(QPoint(X, Y)));
        break;
    }
    case 4:
        SetShowDesignHelper(false);
        break;
    default:
        break;
    }
}
