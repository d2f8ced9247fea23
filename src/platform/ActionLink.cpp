/*
 * SetAction copies the action's values to the control and remembers them. Each later change signal
 * runs Changed, which compares the control with the remembered values, passes on what still
 * matches and remembers the new ones. Execute goes the other way, from control to action.
 */
#include "platform/ActionLink.h"
#include "platform/CustomControl.h"
#include <QAction>

TControlActionLink::TControlActionLink(TCustomControl* Client, std::function<QString()> Caption,
                                       std::function<void(const QString&)> SetCaption)
    : FClient(Client), FCaption(std::move(Caption)), FSetCaption(std::move(SetCaption))
{
}

TControlActionLink::~TControlActionLink()
{
    // The connection's context is the control, not this link, so a later change would otherwise
    // call into a destroyed link.
    QObject::disconnect(FConnection);
}

void TControlActionLink::SetAction(QAction* Value)
{
    if (Value == FAction)
        return;
    QObject::disconnect(FConnection);
    FAction = Value;
    if (!Value)
        return;
    // The connection goes with the control or the action, whichever goes first.
    FConnection = QObject::connect(Value, &QAction::changed, FClient, [this] { Changed(); });
    FSetCaption(Value->text());
    FClient->SetEnabled(Value->isEnabled());
    FClient->SetHint(Value->toolTip());
    FClient->SetVisible(Value->isVisible());
    Remember();
}

void TControlActionLink::Remember()
{
    FText = FAction->text();
    FToolTip = FAction->toolTip();
    FEnabled = FAction->isEnabled();
    FVisible = FAction->isVisible();
    FChecked = FAction->isChecked();
}

void TControlActionLink::Changed()
{
    if (!FAction)
        return;
    QAction& a = *FAction;
    // With "Save" remembered and the action now "Store", a control showing "Save" takes "Store";
    // one showing "Keep" stays.
    if (FCaption() == FText)
        FSetCaption(a.text());
    if (FClient->Enabled() == FEnabled)
        FClient->SetEnabled(a.isEnabled());
    if (FClient->Hint() == FToolTip)
        FClient->SetHint(a.toolTip());
    if (FClient->Visible() == FVisible)
        FClient->SetVisible(a.isVisible());
    // Saved before Remember overwrites it, for the comparison below.
    const bool wasChecked = FChecked;
    Remember();
    if (wasChecked != a.isChecked() && OnCheckedChange)
        OnCheckedChange(wasChecked, a.isChecked());
}

bool TControlActionLink::Execute()
{
    if (!FAction || !FAction->isEnabled())
        return false;
    FAction->trigger();
    return true;
}
