/*
 * Shows a converter model's parameters as a stack of collapsible panels, fills them from the
 * project file and writes them back on OK. The constructor makes just the frame (title, panel
 * group, button bar); the first call that needs a panel or control goes through Panels(), which
 * builds the whole set at once. Edits come in through On_Change and On_Click, which set Is_Change
 * and lay the rows out again where the control decides what is shown. OK checks, writes and then
 * closes, while Cancel and the close box share one question about unsaved changes.
 */
#include "ui/UParGen.h"

#include "core/UComon.h"
#include "core/ProjectFile.h"
#include "core/ULanguage.h"
#include "platform/Dialogs.h"
#include "ui/CategoryPanelGroup.h"
#include "ui/ParGenCheck.h"
#include "ui/ParGenEdit.h"
#include "ui/ParGenFile.h"
#include "ui/ParGenPanels.h"
#include "ui/ParGenRows.h"
#include "ui/UFormParts.h"
#include "widgets/button/SbButton.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QScreen>
#include <QWheelEvent>
#include <stdexcept>
#include <string>
#include <vector>


namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 700;
constexpr int kTitleHeight = 69;
constexpr int kBarHeight = 40;
// The arguments run red, green, blue; the value noted beside them holds the same bytes as blue,
// green, red.
const QColor kFace(0xF8, 0xF7, 0xED);  // $00EDF7F8

// Changes to these controls change which rows their panel shows.
const char* const kLayoutLists[] = {"CB_BACnet_Master_Type", "CB_BACnet_Slave_Type", "CB_SNMP_Agent_SecurityLevel",
                                    "CB_WiFi_Type", "CB_WiFi_Secure_Type"};
// These names are looked up in On_Click and the lists above in On_Change: a name put in the wrong
// table would still set Is_Change but leave the layout stale.
const char* const kLayoutBoxes[] = {"CB_TLS_Server_Enable", "CB_SNMP_Agent_Version3", "CB_MQTT_WillFlag",
                                    "CB_TLS_Enable", "CB_WiFi_IP_Auto", "CB_WiFi_En_DHCP", "CB_TLS_En_Client_Auth",
                                    "CB_TLS_En_Server_Auth"};

// N is deduced from the table, so names can be added without keeping a count. The match is exact,
// including letter case.
template <std::size_t N>
bool Named(const QObject* sender, const char* const (&names)[N])
{
    for (const char* n : names)
        if (sender->objectName() == QLatin1String(n))
            return true;
    return false;
}

// Throws instead of returning null because the result is bound to the reference FModel in the
// constructor's initialiser list. The entry found must outlive the window.
const TParGenModel& Model_Of(int model)
{
    if (const TParGenModel* m = Find_ParGen_Model(model))
        return *m;
    throw std::invalid_argument("not a converter model: " + std::to_string(model));
}

void Paint_Face(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kFace);
    w->setPalette(p);
    // A child widget does not paint its palette's window colour unless this is on.
    w->setAutoFillBackground(true);
}

} // namespace

struct TFParGen::TPanels {
    std::vector<TCategoryPanel*> Panels;  // by TParPanelId
    // Runs parallel to Panels: entry i holds the rows of panel i, so both must be filled in the
    // same order.
    std::vector<TParPanelRows> Rows;
    QHash<const QObject*, QWidget*> DotNext;  // octet -> the next octet of its address chain
};

TFParGen::TFParGen(QWidget* parent, int Model)
    : TForm(parent), FModel(Model_Of(Model)), FControls(std::make_unique<TParControls>())
{
    setFont(QFont(QStringLiteral("Verdana")));
    Paint_Face(this);
    const TTitlePanel title = Make_Title_Panel(this, kWidth);
    P_Title = title.Panel;
    L_SW_Code = title.L_SW_Code;
    L_SW_Desc = title.L_SW_Desc;
    Paint_Face(P_Title);
    Set_Gray_Text(L_SW_Desc);
    CPG = new TCategoryPanelGroup(this);
    Paint_Face(CPG->widget());
    P_Button = Make_Button_Bar(this, kWidth, kHeight, kBarHeight);
    Paint_Face(P_Button);
    // The width never changes, so both stay at the right edge: Cancel last, OK left of it.
    Btn_OK = Make_Bar_Button(P_Button, kWidth - 2 * (110 + 8));
    // Each button takes a slot of 118 from the right: OK starts at 460 - 236 = 224, Cancel at 460
    // - 118 = 342.
    Btn_Cancel = Make_Bar_Button(P_Button, kWidth - (110 + 8));
    Btn_OK->OnClick = [this](QObject*) { Btn_OKClick(); };
    Btn_Cancel->OnClick = [this](QObject*) { Btn_CancelClick(); };
    Btn_Cancel->SetCancel(true);   // Escape
    // The wheel is the window's before it is any control's.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Has to come last: its resizing leads to FormResize, which uses P_Title, P_Button and CPG,
    // and the class gives these pointers no initial value.
    FormCreate();
}

// Defined here, where TPanels and TParControls are complete types, as their unique_ptr members
// need for deletion.
TFParGen::~TFParGen() = default;

void TFParGen::FormCreate()
{
    L_SW_Code->setText(SW_Code);
    resize(kWidth, kHeight);
    SetFitToScreen(true);
    FormResize();
    Set_Lang();
}

// The panels hold hundreds of controls that only this window's showing needs: they are made the first time
// the window shows or its controls are asked for, not with the program's other windows at start.
TFParGen::TPanels& TFParGen::Panels() const
{
    // The cast lets const callers such as Controls() and Panel() trigger the first build.
    if (!FPanels)
        const_cast<TFParGen*>(this)->Build_Panels();
    return *FPanels;
}

void TFParGen::Build_Panels()
{
    // Set before anything else: Order_TAB_Panels and Move_GroupBoxs below call Panels(), which
    // would start a second build if this were still null.
    FPanels = std::make_unique<TPanels>();
    const TParHandlers handlers{[this](QObject* s) { On_Change(s); }, [this](QObject* s) { On_Click(s); },
                                [this](QObject* s, QChar& k) { KeyPress(s, k); }};
    // Panels the model does not show are made too, so that a TParPanelId can index both vectors
    // directly.
    for (int id = 0; id < kParPanelCount; ++id) {
        const TParPanelDef& def = ParGen_Panel(static_cast<TParPanelId>(id));
        auto* panel = new TCategoryPanel(CPG);
        panel->setObjectName(QString::fromLatin1(def.Name));
        Paint_Face(panel->Surface());
        FPanels->Panels.push_back(panel);
        FPanels->Rows.push_back(Build_Panel_Rows(panel, def.Rows, def.RowCount, *FControls, handlers));
        const std::vector<QWidget*> chain = FPanels->Rows.back().Dot_Chain();
        // A chain a, b, c gives the pairs a to b and b to c. The last octet gets no entry, so
        // KeyPress finds null there and the focus stays.
        for (std::size_t i = 1; i < chain.size(); ++i)
            FPanels->DotNext.insert(chain[i - 1], chain[i]);
        // The constructor installed the filter before these controls existed; without it here the
        // wheel would go to the control under the mouse.
        for (QWidget* w : panel->findChildren<QWidget*>())
            w->installEventFilter(this);
        panel->installEventFilter(this);
        // Order_TAB_Panels shows the model's own panels again; the others stay hidden.
        panel->hide();
    }
    Order_TAB_Panels();
    Move_GroupBoxs();
    // Set_Lang skips the rows while no panels exist, so they get their first texts here.
    for (const TParPanelRows& rows : FPanels->Rows)
        Apply_Row_Texts(rows);
}

// Returns null for an unknown name. The first call builds the panels.
TCategoryPanel* TFParGen::Panel(const QString& Name) const
{
    for (TCategoryPanel* p : Panels().Panels)
        if (p->objectName() == Name)
            return p;
    return nullptr;
}

// The index is not checked: it must be the value of a TParPanelId.
const TParPanelRows& TFParGen::Rows_Of(int panel) const
{
    return Panels().Rows[static_cast<std::size_t>(panel)];
}

void TFParGen::Order_TAB_Panels()
{
    int top = 0;
    int number = 0;
    QWidget* previous = nullptr;
    // Remembers the last control across panels, so Tab leads from the end of one panel to the
    // start of the next. The first control is just recorded, having nothing before it.
    auto chain = [&previous](QWidget* w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (const TParPanelId id : FModel.Panels) {
        TCategoryPanel* panel = Panels().Panels[static_cast<std::size_t>(id)];
        panel->show();
        panel->SetTop(top);
        // The next panel starts where this one ends: one at 0 with a height of 120 puts the next
        // at 120.
        top = panel->Top() + panel->height();
        // The number counts shown panels, not ids: the model's third panel is "3. " whatever its
        // id.
        panel->SetCaption(QStringLiteral("%1. ").arg(++number) + Lang(ParGen_Panel(id).Title));
        for (QWidget* w : Rows_Of(static_cast<int>(id)).Tab_Chain())
            chain(w);
    }
    chain(Btn_OK);
    chain(Btn_Cancel);
}

void TFParGen::Move_GroupBoxs()
{
    for (const TParPanelId id : FModel.RePosition)
        RePosition_Object(id, Rows_Of(static_cast<int>(id)), Controls());
}

void TFParGen::Set_Lang()
{
    SetCaption(Lang(400));
    L_SW_Desc->setText(Lang(401));
    Btn_OK->SetCaption(Lang(402));
    Btn_Cancel->SetCaption(Lang(403));
    Btn_OK->setToolTip(Lang(404));
    Btn_Cancel->setToolTip(Lang(405));
    // Tests FPanels itself, not Panels(): the constructor gets here too, and would otherwise build
    // the panels at once.
    if (FPanels)
        for (const TParPanelRows& rows : FPanels->Rows)
            Apply_Row_Texts(rows);
}

void TFParGen::On_Change(QObject* Sender)
{
    // Every report counts as an edit, so FormShow clears the flag after it has filled the
    // controls.
    Is_Change = true;
    if (Named(Sender, kLayoutLists))
        Move_GroupBoxs();
}

void TFParGen::On_Click(QObject* Sender)
{
    Is_Change = true;
    if (Named(Sender, kLayoutBoxes))
        Move_GroupBoxs();
}

void TFParGen::KeyPress(QObject* Sender, QChar& Key)
{
    if (Key != QLatin1Char('.'))
        return;
    // Cleared before the search, so the dot is dropped even where no octet follows. Typing "10.0"
    // puts 10 in one octet and 0 in the next.
    Key = QChar();
    QWidget* next = Panels().DotNext.value(Sender);
    // A line edit focused with the Tab reason selects its text, so typing replaces the old octet.
    if (next && next->isVisible() && next->isEnabled())
        next->setFocus(Qt::TabFocusReason);
}

void TFParGen::FormMouseWheel(QObject*, Qt::KeyboardModifiers, int WheelDelta, const QPoint& MousePos, bool& Handled)
{
    // Position alone decides: over the group the wheel counts as handled even when the system asks
    // for no lines.
    Handled = CPG->rect().contains(CPG->mapFromGlobal(MousePos));
    if (!Handled)
        return;
    const int lines = QApplication::wheelScrollLines();
    if (lines < 1)
        return;
    // Only the sign of the delta counts. With 3 lines set, a delta of 120 scrolls by -3 (up) and
    // -120 by 3 (down).
    CPG->ScrollLines(WheelDelta > 0 ? -lines : lines);
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        bool handled = false;
        // A sideways wheel (or tilt) has no vertical turn: it must not scroll the group down.
        if (delta != 0)
            FormMouseWheel(watched, wheel->modifiers(), delta, wheel->globalPosition().toPoint(), handled);
        // Returning true keeps the event from the watched control, so a list under the mouse does
        // not change its value while the panels scroll.
        if (handled)
            return true;
    }
    return TForm::eventFilter(watched, event);
}

void TFParGen::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TFParGen::FormResize()
{
    // The width is put back first and the layout left to the resize event this causes, which calls
    // here again with the right width.
    if (width() != kWidth) {
        resize(kWidth, height());
        return;
    }
    P_Title->setGeometry(0, 0, kWidth, kTitleHeight);
    P_Button->setGeometry(0, height() - kBarHeight, kWidth, kBarHeight);
    // At the full height of 700 the group gets 700 - 69 - 40 = 591; a window lower than 109 would
    // give a negative height without the limit.
    CPG->setGeometry(0, kTitleHeight, kWidth, std::max(0, height() - kTitleHeight - kBarHeight));
}

void TFParGen::FormShow()
{
    // On the screen's centre, not over the main window.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - frameGeometry().center() + pos());
    Xml::TElement root;
    QString error;
    // A file that cannot be read or parsed is reported, and the defaults shown; OK writes a sound file.
    if (Load_Project_File(File_ParGen, root, &error) == TProjectFileLoad::Failed)
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    // Controls() builds the panels if this is their first use. Is_Change is cleared after the
    // filling, and the layout comes last because it depends on the values just read.
    Read_ParGen(&root, Controls());
    Is_Change = false;
    Move_GroupBoxs();
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    QString error;
    // A failed write leaves the window open with Is_Change as it was, so Cancel still asks.
    if (!Write_ParGen(Controls(), File_ParGen, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return;
    }
    Is_Change = false;
    SetModalResult(mrOk);
}

bool TFParGen::Controllo_Dati()
{
    const TParFault fault = First_ParGen_Fault(Controls());
    if (fault.Message.isEmpty())
        return true;
    MessageDlg(fault.Message, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    // The user mends the value the message names, not OK: its panel opens and scrolls into view.
    QWidget* field = Controls().Control(fault.Control);
    // Collapsed panels are opened first, since a hidden field can neither take the focus nor be
    // scrolled to; the second walk then does the scrolling.
    for (QWidget* w = field->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* panel = dynamic_cast<TCategoryPanel*>(w); panel && panel->Collapsed())
            panel->SetCollapsed(false);
    for (QWidget* w = field->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* group = dynamic_cast<TCategoryPanelGroup*>(w))
            group->ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
    // A character the file cannot hold is selected where it stands; any other refusal selects the whole text.
    const QString text = Controls().Text(fault.Control);
    const int at = static_cast<int>(fault.At);
    // A character outside the basic plane takes two QChars: one at index 4 fills 4 and 5, and both
    // must be selected or the character would be split.
    const bool pair = at >= 0 && at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    const int length = pair ? 2 : 1;
    if (QPlainTextEdit* memo = Controls().Memo(fault.Control)) {
        QTextCursor cursor(memo->document());
        if (at >= 0) {
            cursor.setPosition(at);
            // The first call sets the anchor, this one moves just the cursor: 4 and length 2
            // select positions 4 to 6.
            cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        } else {
            cursor.select(QTextCursor::Document);
        }
        memo->setTextCursor(cursor);
    } else if (at >= 0) {
        Controls().Edit(fault.Control)->setSelection(at, length);
    } else {
        Controls().Edit(fault.Control)->selectAll();
    }
    return false;
}

bool TFParGen::Confirm_Exit()
{
    // Without changes no question is shown. Any answer other than Yes keeps the window open.
    return !Is_Change || MessageDlg(Lang(441), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) == mrYes;
}

void TFParGen::Btn_CancelClick()
{
    if (!Confirm_Exit())
        return;
    Is_Change = false;  // the user chose to drop the changes
    SetModalResult(mrCancel);
}

bool TFParGen::FormCloseQuery()
{
    // The close box drops changes only after the same question as Cancel.
    return Confirm_Exit();
}
