/*
 * Implements the settings groups' Assign methods and the setters that do more than store a value.
 * Each Assign tests the source with dynamic_cast, so null or an object of an unrelated class
 * leaves the group as it was. Where a setter here notifies, it stores first, so a handler that
 * reads the group back finds the new value. An unset handler is skipped.
 */
#include "grid/foundation/GridOptionGroups.h"
#include "platform/Grids.h"

TSearchFooter::TSearchFooter(bool InitDesign)
{
    if (!InitDesign)
        return;
    // Written straight into F, as no handler can be attached during construction. Without
    // InitDesign the texts stay empty.
    F.FindNextCaption = QStringLiteral("Find &next");
    F.FindPrevCaption = QStringLiteral("Find &previous");
    F.MatchCaseCaption = QStringLiteral("Match case");
    F.HintClose = QStringLiteral("Close");
    F.HintFindPrev = QStringLiteral("Find previous occurrence");
    F.HintHighlight = QStringLiteral("Highlight occurrences");
    F.HintFindNext = QStringLiteral("Find next occurrence");
    F.HighLightCaption = QStringLiteral("Highlight");
}

void TSearchFooter::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TSearchFooter::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TSearchFooter*>(Source))
        F = other->F;
}

void TNavigation::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TNavigation*>(Source))
        F = other->F;
}

void TNavigation::SetAdvanceInsert(bool value)
{
    if (F.AdvanceInsert == value)
        return;
    F.AdvanceInsert = value;
    if (OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection value)
{
    if (F.AdvanceDirection == value)
        return;
    F.AdvanceDirection = value;
    if (OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceAuto(bool value)
{
    if (F.AdvanceAuto == value)
        return;
    F.AdvanceAuto = value;
    // One-way: switching AdvanceAuto off leaves AdvanceOnEnter as it stands.
    if (value)
        F.AdvanceOnEnter = true;
}

void TMouseActions::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TMouseActions*>(Source))
        F = other->F;
}

bool TMouseActions::IsDesigning()
{
    // With no handler the answer is false, so the disjunct setters then clear nothing.
    bool designing = false;
    if (OnIsDesigning)
        OnIsDesigning(this, designing);
    return designing;
}

void TMouseActions::SetDisjunctRowSelect(bool value)
{
    F.DisjunctRowSelect = value;
    // Outside design time several selections may be on together.
    if (value && IsDesigning())
        F.DisjunctColSelect = F.DisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctColSelect(bool value)
{
    F.DisjunctColSelect = value;
    if (value && IsDesigning())
        F.DisjunctRowSelect = F.DisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctCellSelect(bool value)
{
    F.DisjunctCellSelect = value;
    if (value && IsDesigning())
        F.DisjunctRowSelect = F.DisjunctColSelect = false;
}

void TMouseActions::SetHotmailRowSelect(bool value)
{
    FHotmailRowSelect = value;
    // Turning the option off again leaves both flags on.
    if (value)
        F.DisjunctRowSelect = F.CheckAllCheck = true;
    Fire(OnInvalidate);
}

void TMouseActions::SetEditOnDblClickOnly(bool value)
{
    FEditOnDblClickOnly = value;
    if (value)
        Fire(OnDisableEdit);
}

void TMouseActions::SetWheelAction(TWheelAction value)
{
    if (F.WheelAction == value)
        return;
    F.WheelAction = value;
    Fire(OnChange);
}

void TSyncGrid::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TSyncGrid*>(Source)) {
        // Copying F overwrites the partner, and SetGrid may then refuse the new one, so the old
        // one is put back first. If B is linked to A and A assigns from B, A keeps its earlier
        // partner instead of pointing at itself.
        const QPointer<TStringGrid> grid = F.Grid;
        F = other->F;
        F.Grid = grid;
        SetGrid(other->F.Grid);
    }
}

TStringGrid* TSyncGrid::Grid() const
{
    return F.Grid;
}

void TSyncGrid::SetGrid(TStringGrid* value)
{
    // Null ends the link of a group that has an owner.
    if (value != FOwner)
        F.Grid = value;
}

void TBands::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TBands*>(Source))
        F = other->F;
}

void TBands::SetActive(bool value)
{
    if (F.Active == value)
        return;
    F.Active = value;
    if (OnChange)
        OnChange(this);
}

void TFocusHelper::Assign(const QObject* Source)
{
    if (const auto* other = dynamic_cast<const TFocusHelper*>(Source))
        F = other->F;
}
