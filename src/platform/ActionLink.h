#pragma once
// A control's link to a program's QAction, as the toolkit links its actions: linking hands the control the
// action's text, enabled state, tool tip and visibility; later changes of the action reach each of them only
// while the control still shows what the action had, so a value the program set on the control itself stays.
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class TCustomControl;

class TControlActionLink {
public:
    // Caption and SetCaption reach the control's caption, which is no widget property.
    TControlActionLink(TCustomControl* Client, std::function<QString()> Caption,
                       std::function<void(const QString&)> SetCaption);
    ~TControlActionLink();
    TControlActionLink(const TControlActionLink&) = delete;
    TControlActionLink& operator=(const TControlActionLink&) = delete;

    QAction* Action() const { return FAction; }
    // nullptr unlinks; the control keeps what it took.
    void SetAction(QAction* Value);
    // Triggers the linked action (a checkable one toggles); false when none is linked or it is disabled.
    bool Execute();

    // A change of the action's checked state: what it was and what it is; the client decides what follows.
    std::function<void(bool WasChecked, bool Checked)> OnCheckedChange;

private:
    void Changed();
    void Remember();

    TCustomControl* FClient;
    std::function<QString()> FCaption;
    std::function<void(const QString&)> FSetCaption;
    QPointer<QAction> FAction;
    QMetaObject::Connection FConnection;
    // The action's values when last seen, to tell which of the control's still follow it.
    QString FText;
    QString FToolTip;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
};
