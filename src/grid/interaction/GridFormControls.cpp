/*
 * Runs the editors that open inside the grid, and translates toolkit edit masks into Qt input
 * masks. Header cells are edited through EditFixedCell, which fills a line edit or a combo;
 * StopEdit later validates the text and stores it. Controls embedded in a cell's HTML are located
 * by ActivateHTMLControl, opened by ShowHTMLControlEditor and written back by EndHTMLControlEdit.
 * The state of the open control lives in the FCtrl fields of d->Aux, so one such control is open
 * at a time and must be ended before another starts. The editor widgets are reused, so each
 * opening has to reset what the last one left.
 */
#include "grid/interaction/GridFormControls.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/foundation/MiniHtml.h"
#include "grid/foundation/MiniHtmlRender.h"
#include "grid/paint/ControlLook.h"
#include <QAbstractItemView>
#include <QKeyEvent>

QChar ToolkitMaskBlank(const QString& Mask)
{
    // A toolkit mask has up to three fields parted by semicolons, and the third gives the blank.
    // "00;0;*" yields an asterisk, while "00" has no third field and falls back to the underscore.
    const QString blank = Mask.section(QLatin1Char(';'), 2, 2);
    return blank.isEmpty() ? QLatin1Char('_') : blank.at(0);
}

bool ToolkitMaskKeepsLiterals(const QString& Mask)
{
    // Only an explicit 0 in the second field drops the literals; a mask without that field keeps
    // them.
    return Mask.section(QLatin1Char(';'), 1, 1) != QLatin1String("0");
}

bool ToolkitMaskFilled(const QString& Mask, const QString& Text)
{
    if (Mask.isEmpty())
        return true;
    // Read back as an editor under the mask loads it: its literals where they stand or left out, its blanks kept.
    QLineEdit probe;
    // The mask must be in place before the text, since the line edit fits the text to it and then
    // judges whether the required positions are filled. An empty mask demands nothing and has
    // already returned true.
    probe.setInputMask(ToolkitMaskToInputMask(Mask));
    probe.setText(Text);
    return probe.hasAcceptableInput();
}

QString ToolkitMaskToInputMask(const QString& Mask)
{
    if (Mask.isEmpty())
        return {};
    // Only the first field is translated, one character at a time. "!99/99/00;1;_" loses its
    // exclamation mark, swaps nines and zeros, keeps the slashes and ends as "00/00/99;_".
    const QString pattern = Mask.section(QLatin1Char(';'), 0, 0);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        switch (ch.unicode()) {
        case '\\':   // a literal, in both spellings
            // The backslash and the character after it are copied as a pair. Without the extra
            // step of i, the zero in "\0" would be taken for a required digit and turned into a
            // nine.
            out += ch;
            if (i + 1 < pattern.size())
                out += pattern[++i];
            break;
        case '0': out += u'9'; break;   // required digit
        case '9': out += u'0'; break;   // optional digit
        case 'L': out += u'A'; break;   // required letter
        case 'l': out += u'a'; break;
        case 'A': out += u'N'; break;   // required letter or digit
        case 'a': out += u'n'; break;
        case 'C': out += u'X'; break;   // required character
        case 'c': out += u'x'; break;
        case '!': break;                // blanks leading or trailing: no counterpart
        case '<':                       // "<>" together: the case as typed
            if (i + 1 < pattern.size() && pattern[i + 1] == u'>') {
                // Qt ends case conversion with an exclamation mark, so "<LL<>" becomes "<AA!". The
                // second character of the pair is skipped, or it would switch Qt to upper case.
                out += u'!';
                ++i;
            } else {
                out += ch;
            }
            break;
        case 'N': case 'n': case 'X': case 'x': case 'H': case 'h': case 'B': case 'b': case 'D': case 'd':
            // For example, "No 00" becomes "\No 99", so the N stays a letter on display instead of
            // an input position.
            out += u'\\';   // meaningful to Qt, plain to the toolkit
            out += ch;
            break;
        default: out += ch;
        }
    }
    // Qt's mask has only one field after the pattern, the blank, so the toolkit's second field is
    // left out.
    return out + QLatin1Char(';') + ToolkitMaskBlank(Mask);
}

// ---- Header editors ----

namespace {

// The grid's validation, then the text into the cell; false keeps the editor open.
bool StopHeaderEdit(TVxStringGrid* Grid, QWidget* Editor, int Col, int Row, QString Text)
{
    // An editor with no cell set has nowhere to put its text, so it just closes and counts as
    // stopped.
    if (!Grid || Col < 0 || Row < 0) {
        Editor->hide();
        return true;
    }
    bool valid = true;
    if (Grid->OnCellValidate)
        Grid->OnCellValidate(Grid, Col, Row, Text, valid);
    if (!valid) {
        Editor->setFocus();
        return false;
    }
    if (Grid->OnEditingDone)
        Grid->OnEditingDone(Grid);
    // Text is the same variable the validation handler was given, and it is stored only after
    // OnEditingDone has run. A handler reading the cell there still finds the old content.
    Grid->SetCells(Col, Row, Text);
    Editor->hide();
    return true;
}

bool IsEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

TGridTransEdit::TGridTransEdit(TVxStringGrid* AOwner) : QLineEdit(AOwner), FGrid(AOwner)
{
    setFrame(false);
    hide();
}

bool TGridTransEdit::StopEdit()
{
    return StopHeaderEdit(FGrid, this, FCol, FRow, text());
}

void TGridTransEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A hidden editor has already finished, so a focus loss arriving afterwards must not validate
    // and store the text a second time.
    if (isVisible())
        StopEdit();
}

void TGridTransEdit::keyPressEvent(QKeyEvent* e)
{
    if (IsEnter(e)) {
        e->accept();   // typed into a header, Enter inserts nothing and leaves nothing
        return;
    }
    QLineEdit::keyPressEvent(e);
}

TGridTransCombo::TGridTransCombo(TVxStringGrid* AOwner) : QComboBox(AOwner), FGrid(AOwner)
{
    hide();
}

bool TGridTransCombo::StopEdit()
{
    return StopHeaderEdit(FGrid, this, FCol, FRow, currentText());
}

void TGridTransCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // The list taking the focus is still this editor.
    if (isVisible() && !view()->isVisible())
        StopEdit();
}

void TGridTransCombo::keyPressEvent(QKeyEvent* e)
{
    if (IsEnter(e)) {
        // Accepting the key keeps it from travelling on to the parent grid.
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

// ---- Inline control editors ----

namespace {

// Enter and Tab end the edit and give the grid the focus; Tab with AdvanceAuto moves on to the next cell.
bool ControlKey(TVxStringGrid* Grid, QKeyEvent* e)
{
    // Returns false for all other keys, which the callers then pass to their base class.
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (!IsEnter(e) && !tab)
        return false;
    e->accept();
    // Ending the edit before moving the focus matters: the editing flag is cleared by then, so the
    // focus loss that follows finds nothing left to end.
    Grid->EndHTMLControlEdit();
    Grid->setFocus();
    if (tab && Grid->Navigation().AdvanceAuto())
        Grid->AdvanceEditCell(Grid->Col(), Grid->Row(), false, false, e->key() == Qt::Key_Tab, false, false);
    else if (tab)
        Grid->ActivateHTMLControl(Grid->Col(), Grid->Row(), Grid->EditedControlID());
    return true;
}

} // namespace

TControlEdit::TControlEdit(TVxStringGrid* AOwner) : TCustomMaskEdit(AOwner), FGrid(AOwner)
{
    hide();
}

void TControlEdit::keyPressEvent(QKeyEvent* e)
{
    if (!ControlKey(FGrid, e))
        TCustomMaskEdit::keyPressEvent(e);
}

void TControlEdit::focusOutEvent(QFocusEvent* e)
{
    TCustomMaskEdit::focusOutEvent(e);
    FGrid->EndHTMLControlEdit();
}

TControlCombo::TControlCombo(TVxStringGrid* AOwner) : QComboBox(AOwner), FGrid(AOwner)
{
    hide();
    // The activated signal comes from a choice by the user, not from filling the list in code, so
    // opening the combo does not report a selection.
    connect(this, &QComboBox::activated, this, [this] { FGrid->ControlComboSelect(); });
}

void TControlCombo::keyPressEvent(QKeyEvent* e)
{
    if (!ControlKey(FGrid, e))
        QComboBox::keyPressEvent(e);
}

void TControlCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // Opening the drop-down takes the focus away from the combo; ending the edit then would close
    // it before anything could be picked.
    if (!view()->isVisible())
        FGrid->EndHTMLControlEdit();
}

// ---- The grid's side ----

void TVxStringGrid::ShowHTMLControlEditor(const QString& S, const QString& CtrlType, int ARow, int RealCol, int ACol,
                                          const TRect& CtrlRect, const QString& CtrlValue, const QString& CtrlID)
{
    // EDIT, PASSWORD and MASK share one line edit and COMBO has its own widget. Any other type, an
    // empty one included, returns before the open control is ended, so that one stays as it is.
    const bool edit = CtrlType == QLatin1String("EDIT") || CtrlType == QLatin1String("PASSWORD") ||
                      CtrlType == QLatin1String("MASK");
    if (!edit && CtrlType != QLatin1String("COMBO"))
        return;
    // Another control still open writes its value back first.
    EndHTMLControlEdit();
    // These fields are what EndHTMLControlEdit reads later, so they may be overwritten only after
    // the previous control has been ended. The column stored is the real one, not the shown one.
    d->Aux.FCtrlXY = TPoint{RealCol, ARow};
    d->Aux.FCtrlID = CtrlID;
    d->Aux.FCtrlType = CtrlType;
    d->Aux.FCtrlEditing = true;
    const int maxLen = GetHtmlControlMaxLen(S, CtrlID);
    // The control is a child of the grid; CtrlRect is in the viewport's coordinates.
    const QPoint o = viewport()->pos();
    if (edit) {
        TControlEdit* e = d->ControlEdit();
        e->setEchoMode(CtrlType == QLatin1String("PASSWORD") ? QLineEdit::Password : QLineEdit::Normal);
        const QString mask = CtrlType == QLatin1String("MASK") ? GetHtmlControlProp(S, CtrlID) : QString();
        // Set even when the type is not MASK: the empty string removes a mask left by an earlier
        // control. It comes before SetText so that the value is loaded under the right mask.
        e->setInputMask(ToolkitMaskToInputMask(mask));
        e->SetText(CtrlValue);
        e->SetBorderStyle(TBorderStyle::bsNone);
        e->SetMaxLength(maxLen);
        // With the viewport at 2,2 and a control rectangle at left 20, top 5 and width 80, the
        // editor is placed at 23,15 and measures 76 by 14.
        e->setGeometry(o.x() + CtrlRect.Left + 1, o.y() + CtrlRect.Top + 8, CtrlRect.Width() - 4, 14);
        e->show();
        e->raise();
        e->setFocus();
        e->selectAll();   // typing replaces the value, as it fills a mask from its start
        return;
    }
    TControlCombo* c = d->ControlCombo();
    c->clear();
    QStringList values;
    bool editable = true;
    int dropCount = 8;
    // The handler may fill the list and change the editable flag and the drop count. Without one
    // the combo is editable, empty and shows up to eight items.
    if (OnControlComboList)
        OnControlComboList(this, ARow, ACol, CtrlID, CtrlType, CtrlValue, values, editable, dropCount);
    c->setEditable(editable);
    c->addItems(values);
    // A value missing from the list gives index -1, so nothing is selected; an editable combo
    // still shows it through setEditText.
    c->setCurrentIndex(int(values.indexOf(CtrlValue)));
    if (editable)
        c->setEditText(CtrlValue);
    c->setMaxVisibleItems(std::max(1, dropCount));
    if (editable && maxLen > 0)
        c->lineEdit()->setMaxLength(maxLen);
    const int itemHeight = c->fontMetrics().height() + 2;
    c->setGeometry(o.x() + CtrlRect.Left - 1, o.y() + CtrlRect.Top + 4, CtrlRect.Width(), itemHeight * (dropCount + 2));
    c->show();
    c->raise();
    c->setFocus();
    c->showPopup();
}

void TVxStringGrid::EndHTMLControlEdit()
{
    if (!d->Aux.FCtrlEditing)
        return;
    // Cleared first, because storing the cell or hiding the editor can take the focus away and
    // call this method again; the second call then returns at once.
    d->Aux.FCtrlEditing = false;
    const bool combo = d->Aux.FCtrlType == QLatin1String("COMBO");
    const QString value = combo ? d->ControlCombo()->currentText() : d->ControlEdit()->Text();
    // The cell is read afresh rather than kept from the opening, so only this control's value is
    // replaced in whatever the text holds now.
    QString s = Cells(d->Aux.FCtrlXY.X, d->Aux.FCtrlXY.Y);
    // An ID gone from the text meanwhile leaves the text alone; the event still tells.
    if (SetHtmlControlValue(s, d->Aux.FCtrlID, value))
        SetCells(d->Aux.FCtrlXY.X, d->Aux.FCtrlXY.Y, s);
    if (combo)
        d->ControlCombo()->hide();
    else
        d->ControlEdit()->hide();
    // By now the cell is stored and the editor hidden. The row goes before the column here, the
    // reverse of the order in SetCells.
    if (OnControlEditDone)
        OnControlEditDone(this, d->Aux.FCtrlXY.Y, d->Aux.FCtrlXY.X, d->Aux.FCtrlID, d->Aux.FCtrlType, value);
    d->Aux.FCtrlType.clear();
}

void TVxStringGrid::ActivateHTMLControl(int ACol, int ARow, const QString& ID)
{
    const int real = RealOf(TShownCol(ACol)).Value();
    const QString s = GetCellEx(real, ARow);
    // An empty result means there is no further control to edit, and the focus goes back to the
    // grid.
    const QString next = NextHtmlEditControl(s, ID);
    if (next.isEmpty()) {
        setFocus();
        return;
    }
    // Where the control is drawn is known only by rendering the text as the cell paints it.
    TRect r = CellRect(ACol, ARow);
    // The rectangle has to start where the cell's text does, past the offset and any check box, or
    // the control's place would come out shifted.
    r.Left += d->Shared.FXYOffset.X + 1;
    if (HasCheckBox(real, ARow))
        r.Left += d->Shared.FControlLook->CheckSize();
    r.Top += d->Shared.FXYOffset.Y + 1;
    TMiniHtmlParams params = MiniHtmlParams(r);
    params.CheckHotSpot = true;
    params.ControlID = next;
    TMiniHtmlResult found;
    TCanvas& canvas = *Canvas();
    canvas.Font() = Font();
    RenderMiniHtml(canvas, s, params, found);
    ShowHTMLControlEditor(s, found.ControlType, ARow, real, ACol, found.ControlRect, found.ControlValue, next);
}

void TVxStringGrid::ControlComboSelect()
{
    // Only reports the choice; the cell's text changes later, when EndHTMLControlEdit runs.
    if (OnControlComboSelect)
        OnControlComboSelect(this, d->Aux.FCtrlXY.Y, d->Aux.FCtrlXY.X, d->ControlCombo()->currentIndex(),
                             d->Aux.FCtrlID, d->ControlCombo()->currentText());
}

void TVxStringGrid::EditFixedCell(int ACol, int ARow)
{
    // Only the editors made already can be open.
    if (d->Aux.FEditTrans && d->Aux.FEditTrans->isVisible() && !d->Aux.FEditTrans->StopEdit())
        return;
    if (d->Aux.FComboTrans && d->Aux.FComboTrans->isVisible() && !d->Aux.FComboTrans->StopEdit())
        return;
    bool canEdit = true;
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, canEdit);
    if (!canEdit)
        return;
    d->Aux.FFixedColEdit = ACol;
    d->Aux.FFixedRowEdit = ARow;
    // Column 0 takes the editor kind set for fixed columns, also in the corner cell; other columns
    // take the one for fixed rows. What kind and values hold after DoFixedEdit decides the editor
    // that opens.
    TGridFixedCellEditor kind =
        ACol == 0 ? d->Shared.FMouseActions->FixedColsEditor() : d->Shared.FMouseActions->FixedRowsEditor();
    QStringList values = d->Shared.FMouseActions->FixedComboValues();
    DoFixedEdit(ACol, ARow, kind, values);
    // The editors are children of the grid: the cell's viewport rectangle moves by the viewport's place.
    TRect r = CalcCellRect(ACol, ARow);
    const QPoint o = viewport()->pos();
    // Shrinks the cell by one pixel on each side. With the viewport at x 1, a cell from 10 to 60
    // becomes 12 to 60.
    r = TRect{o.x() + r.Left + 1, o.y() + r.Top + 1, o.x() + r.Right - 1, o.y() + r.Bottom - 1};
    const int real = RealOf(TShownCol(ACol)).Value();
    const QString text = Cells(real, ARow);
    auto relay = [this, ACol, ARow](const QString& value) {
        if (OnEditChange)
            OnEditChange(this, ACol, ARow, value);
    };
    // The editors are reused, so without this each edit would add another relay, and old ones
    // would report cells edited before. The new relay is connected only after the editor is
    // filled, which matters for the combo, whose currentTextChanged also fires on changes made in
    // code.
    if (d->Aux.FEditTrans)
        QObject::disconnect(d->Aux.FEditTrans, &QLineEdit::textEdited, nullptr, nullptr);
    if (d->Aux.FComboTrans)
        QObject::disconnect(d->Aux.FComboTrans, &QComboBox::currentTextChanged, nullptr, nullptr);
    if (kind == TGridFixedCellEditor::fceEdit) {
        d->TransEdit()->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        d->TransEdit()->setText(text);
        d->TransEdit()->SetCell(real, ARow);
        QObject::connect(d->TransEdit(), &QLineEdit::textEdited, d->TransEdit(), relay);
        d->TransEdit()->show();
        d->TransEdit()->setFocus();
        return;
    }
    d->TransCombo()->clear();
    // Any kind other than fceEdit ends up here, and only fceComboEdit allows free typing.
    d->TransCombo()->setEditable(kind == TGridFixedCellEditor::fceComboEdit);
    d->TransCombo()->addItems(values);
    d->TransCombo()->setCurrentIndex(int(values.indexOf(text)));
    if (d->TransCombo()->isEditable())
        d->TransCombo()->setEditText(text);
    d->TransCombo()->setGeometry(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height());
    d->TransCombo()->SetCell(real, ARow);
    QObject::connect(d->TransCombo(), &QComboBox::currentTextChanged, d->TransCombo(), relay);
    d->TransCombo()->show();
    d->TransCombo()->setFocus();
}

// To ask whether an editor is open, test the Aux pointer for null first, as EditFixedCell does,
// instead of calling one of these accessors.
TGridTransEdit* TVxStringGridPrivate::TransEdit()
{
    return ChildOnFirstUse(Aux.FEditTrans);
}

TGridTransCombo* TVxStringGridPrivate::TransCombo()
{
    return ChildOnFirstUse(Aux.FComboTrans);
}

TControlEdit* TVxStringGridPrivate::ControlEdit()
{
    return ChildOnFirstUse(Aux.FControlEdit);
}

TControlCombo* TVxStringGridPrivate::ControlCombo()
{
    return ChildOnFirstUse(Aux.FControlCombo);
}
