#include "grid/core/VxStringGridPrivate.h"
#include <exception>
#include "grid/core/FloatingFooter.h"
#include "grid/core/GridFilterHost.h"
#include "grid/model/GridGrouping.h"
#include "grid/model/FindMatcher.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridNodes.h"
#include "grid/core/GridSettings.h"
#include "grid/core/GridSortHost.h"
#include "grid/model/HiddenIndexMap.h"
#include "grid/model/HiddenRows.h"
#include "grid/foundation/ControlList.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/GridWindows.h"
#include "grid/model/IntList.h"
#include "grid/foundation/PictureContainer.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/interaction/GridDragDrop.h"
#include "grid/io/GridLimits.h"
#include "grid/edit/editors/GridEditors.h"
#include "grid/interaction/FilterDropDown.h"
#include "grid/interaction/GridAuxWindows.h"
#include "grid/interaction/GridFormControls.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridGlyphs.h"
#include "grid/paint/GridLookHost.h"
#include "grid/paint/GridRichCell.h"
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

TVxStringGridPrivate::TVxStringGridPrivate(TVxStringGrid* AGrid) : q(AGrid), Edit(*AGrid) {}

TVxStringGridPrivate::~TVxStringGridPrivate() = default;

TVxStringGrid::TVxStringGrid(QWidget* AOwner)
    : TBaseGrid(AOwner), d(std::make_unique<TVxStringGridPrivate>(this))
{
    d->Shared.FDefaultAlignment = TAlignment::taLeftJustify;
    d->CreateOwnedObjects();
    CellStore().SetDerivedCells([this](int c, int r) { d->FooterCellWritten(c, r); },
                                [this](int c, int r) { d->FooterCellRead(c, r); });

    // The constructor's fixed counts are the ones given and requested until the program sets others: they come
    // back whenever a normal row or column shows again, and a filter's FixedRowAlways keeps the header fixed in a
    // grid made in code, which no end of loading records.
    d->Shared.FFixedRowsMin = d->Shared.FFixedRowsGiven = TBaseGrid::FixedRows();
    d->Shared.FFixedColsMin = d->Shared.FFixedColsGiven = TBaseGrid::FixedCols();
    SetRowCount(10);
    resize(400, 250);
    SetAutoSize(false);
    SetDefaultRowHeight(22);
    d->Shared.FFixedRowHeight = DefaultRowHeight();

    d->Shared.FAppearance.Zarn.To = ColorToRGB(clBtnFace);
    d->Settings.ScrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    if (!IsDesigning()) {
        d->Shared.FSearchFooter->OnChange = [this](QObject*) { SearchFooterChanged(); };
        SearchFooterChanged();
    }
    d->Interaction.FGridTimerID = startTimer(500);
}

void TVxStringGridPrivate::CreateOwnedObjects()
{
    Shared.FCellFont = std::make_unique<TFont>();
    Shared.FFocusHelper = std::make_unique<TFocusHelper>();
    Shared.FSearchFooter = std::make_unique<TSearchFooter>(q->IsDesigning());
    Shared.FPrintSettings = std::make_unique<TPrintSettings>(q);
    Shared.FHTMLSettings = std::make_unique<THTMLSettings>();
    Shared.FLookHost = MakeGridLookHost(*q);
    Shared.FControlLook = std::make_unique<TControlLook>(Shared.FLookHost.get());
    Shared.FNavigation = std::make_unique<TNavigation>();
    Shared.FNavigation->OnChange = [this](QObject*) { q->NavigationChanged(); };
    Shared.FColumnSize = std::make_unique<TColumnSize>(q);
    Shared.FBalloon = std::make_unique<TBalloonSettings>();
    Shared.FBalloon->OnEnableChange = [this](QObject*) {
        if (!Shared.FLoading)
            Shared.FBalloon->Enable() ? q->BalloonInit() : q->BalloonDone();
    };
    Shared.FCellNode = std::make_unique<TCellNode>(q);
    Shared.FBands = std::make_unique<TBands>();
    Shared.FBands->OnChange = [this](QObject*) { q->Invalidate(); };
    Shared.FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    Shared.FMouseActions = std::make_unique<TMouseActions>();
    Shared.FMouseActions->OnChange = [this](QObject*) { q->MouseActionsChanged(); };
    Shared.FMouseActions->OnIsDesigning = [this](QObject*, bool& designing) { designing = q->IsDesigning(); };
    Shared.FMouseActions->OnInvalidate = [this](QObject*) { q->Invalidate(); };
    Shared.FMouseActions->OnDisableEdit = [this](QObject*) { q->DisableEditing(); };
    Shared.FImageCache = std::make_unique<THTMLPictureCache>(GridLoadBudgetBytes());
    Shared.FFixedFont = std::make_unique<TFont>();
    Shared.FFixedFont->SetStyle(TFontStyle::fsBold);
    Shared.FActiveCellFont = std::make_unique<TFont>();
    Shared.FActiveCellFont->SetStyle(TFontStyle::fsBold);
    Shared.FSortIndexes = std::make_unique<TSortIndexList>();
    Shared.FMergedColumns = std::make_unique<TIntList>(0, 0);
    Shared.FMergedColumns->OnChange = [this](QObject*, int, int) { q->MergedColumnsChanged(); };
    Shared.FRowIndicator = std::make_unique<TBitmap>();
    Shared.FBackGround = std::make_unique<TBackGround>(Shared.FLookHost.get());
    Shared.FControlList = std::make_unique<TControlList>();
    Order.FSortHost = std::make_unique<TGridSortHost>(*q);
    Order.FSortSettings = std::make_unique<TSortSettings>(*Order.FSortHost);
    Order.FSortRowXRef = std::make_unique<TSortXRef>();
    Order.FFloatingFooter = std::make_unique<TFloatingFooter>(*q);
    Order.FColumnOrder = std::make_unique<TIntList>(0, 0);
    Order.FNodes = std::make_unique<TGridNodes>();
    Order.FGrouping = std::make_unique<TGrouping>();
    Order.FGrouping->OnChange = [this] { q->UpdateOwnDisplayText(); };
    Shared.FSyncGrid = std::make_unique<TSyncGrid>(q);
    Shared.FShowModified = std::make_unique<TShowModified>();
    Shared.FShowModified->OnChange = [this](QObject*) {
        for (int r = 0; r < q->RowCount(); ++r)
            q->InvalidateCell(0, r);
    };
    Shared.FProgressAppearance = std::make_unique<TGridProgressAppearance>();
    Shared.FProgressAppearance->OnChange = [this](QObject*) { q->Invalidate(); };
    Shared.FIgnoreColumns = std::make_unique<TIntList>(0, 0);
    Shared.FHiddenColumns = std::make_unique<THiddenIndexMap>(q->MaxHiddenColumns);
    Cells.FHiddenRows = std::make_unique<THiddenRowStore>();
    Find.FFindMatcher = std::make_unique<TFindMatcher>();
    Aux.FDragDropSettings = std::make_unique<TDragDropSettings>(q);
    Aux.FFilterDropDown = std::make_unique<TFilterDropDown>();
    Aux.FFilterDropDown->OnChange = [this](QObject*) { q->FilterDropDownChanged(); };
    Find.FFilterHost = std::make_unique<TGridFilterHost>(*q);
    Find.FRowFilter = std::make_unique<TRowFilter>(*Find.FFilterHost, q);
    Find.FRowFilter->Filter().OnColumnFilterRemoved = [this](int Col) { q->InvalidateCell(Col, 0); };
}

void TVxStringGridPrivate::ListEditorControls()
{
    if (Shared.FEditorControlsListed || q->IsDesigning())
        return;
    Shared.FEditorControlsListed = true;
    std::vector<QWidget*> listed{EditCheck(), EditBtn(), UnitEditBtn(), GridButton(),
                                 TransEdit(), TransCombo(), ControlEdit(), ControlCombo()};
    // Nothing reads the two bars: they stand in the list only because the toolkit made them.
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(Qt::Vertical, q);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        listed.push_back(bar);
    }
    // An editor made earlier on its own (the combo) keeps its place after them.
    Shared.FEditorControls.insert(Shared.FEditorControls.begin(), listed.begin(), listed.end());
}

// The helper windows are top-level windows: made when first needed, so that a grid costs none at start-up.
TArrowWindow* TVxStringGridPrivate::Arrow(int Index)
{
    static const TArrowDirection dirs[4] = {TArrowDirection::arrUp, TArrowDirection::arrDown,
                                            TArrowDirection::arrLeft, TArrowDirection::arrRight};
    if (!Shared.FArrows[Index] && !q->IsDesigning())
        Shared.FArrows[Index] = new TArrowWindow(q, dirs[Index]);
    return Shared.FArrows[Index];
}

namespace {
// The halo stands in screen coordinates: it follows its cell when the window carrying the grid moves, and when the
// editor moves or resizes with its cell (a column widened while editing); a scroll moves it with the rows.
class TFocusHaloFollower : public QObject {
public:
    explicit TFocusHaloFollower(TVxStringGrid& Grid) : QObject(&Grid), FGrid(Grid) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            FGrid.MoveFocusWindow();
        return false;
    }

private:
    TVxStringGrid& FGrid;
};
} // namespace

void TVxStringGrid::MoveFocusWindow()
{
    TGridFocusWindow* halo = d->Shared.FFocusWindow;
    if (!halo || !(halo->isVisible() || (d->Shared.FFocusHaloAway && EditMode())))
        return;
    // The halo is a window of its own over the screen: out of view it would frame another cell, or none.
    d->Shared.FFocusHaloAway = !d->CellInView(Col(), Row());
    if (d->Shared.FFocusHaloAway) {
        HideFocusHalo(*halo);
        return;
    }
    const TRect cell = d->ShownPartOfCell(Col(), Row());
    if (halo->isVisible() && halo->size() == QSize(cell.Width() + 9, cell.Height() + 9))
        PlaceFocusHalo(*halo, viewport(), cell);
    else
        ShowFocusHalo(*halo, viewport(), cell);
}

TGridFocusWindow* TVxStringGridPrivate::FocusWindow()
{
    if (!Shared.FFocusWindow && !q->IsDesigning()) {
        Shared.FFocusWindow = new TGridFocusWindow(q);
        Shared.FFocusFollower = new TFocusHaloFollower(*q);
        q->window()->installEventFilter(Shared.FFocusFollower);
    }
    return Shared.FFocusWindow;
}

TVxStringGrid::~TVxStringGrid()
{
    d->Shared.FDestroying = true;
    CellStore().SetDerivedCells(nullptr, nullptr);
    CellStore().Settle();   // a footer's text made late reads the grid's settings, gone with d
    SetEditLink(nullptr);   // the link lets go of the control the grid is about to delete
    if (d->Shared.FColumnSize->Save()) {
        // A destructor cannot report: widths that cannot be stored are given up.
        try {
            SaveColSizes();
        } catch (const std::exception&) {
        }
    }
    d->Settings.ClearTextOnly = false;
    d->Settings.SaveHiddenCells = false;
    // Hidden columns come back first so that their cells' objects are freed with the others.
    UnHideColumnsAll();
    FreeAllCellObjects();
    setCursor(d->Shared.FRememberedCursor);
}

void TVxStringGrid::SetBalloon(const TBalloonSettings& value)
{
    d->Shared.FBalloon->Assign(&value);
}

void TVxStringGrid::SetFocusHelper(const TFocusHelper& value)
{
    d->Shared.FFocusHelper->Assign(&value);
}

void TVxStringGrid::SetBackGround(const TBackGround& value)
{
    d->Shared.FBackGround->Assign(&value);
    Invalidate();
}

void TVxStringGrid::SetShowModified(const TShowModified& value)
{
    d->Shared.FShowModified->Assign(&value);
}

void TVxStringGrid::SetFixedFont(const TFont& value)
{
    *d->Shared.FFixedFont = value;
    Invalidate();
}

void TVxStringGrid::SetActiveCellFont(const TFont& value)
{
    *d->Shared.FActiveCellFont = value;
    Invalidate();
}

void TVxStringGrid::SetRowIndicator(const TBitmap& value)
{
    d->Shared.FRowIndicator->Assign(value);
    InvalidateCell(0, Row());
}

void TVxStringGrid::SetColumnHeaders(const QStringList& value)
{
    d->Shared.FColumnHeaders = value;
    if (FixedRows() > 0)
        ClearColumnHeaders();
    ColumnHeadersChanged();
    ShowColumnHeaders();
}

void TVxStringGrid::SetRowHeaders(const QStringList& value)
{
    d->Shared.FRowHeaders = value;
    ShowRowHeaders();
}
