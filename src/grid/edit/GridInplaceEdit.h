#pragma once
// The grid's text editor: the toolkit's in-place editor with a character filter per editor kind, and
// validation on Enter, Tab, the vertical keys and loss of focus.
#include "grid/foundation/GridTypes.h"
#include "platform/GridEdit.h"
#include <functional>

class QTextLayout;

class TVxStringGrid;

class TVxInplaceEdit : public TInplaceEdit {
    Q_OBJECT
public:
    explicit TVxInplaceEdit(TVxStringGrid* AGrid);

    // Whether the kind lets the character through; Text, caret and selection as they stand before it.
    // A character the kind changes (upper or lower case) comes back changed. edValidChars takes ValidChars, or
    // ValidCharSet while ValidChars is empty.
    static bool FilterChar(TEditorType Kind, QChar& Key, const QString& Text, int Caret, const QString& Selected,
                           const QString& ValidChars, bool Ctrl, const TCharSet& ValidCharSet = TCharSet());
    // The text editor's kind whose filter an edit-button kind types through (edNumericEditBtn: edNumeric).
    static TEditorType TextKindOf(TEditorType Kind);
    // Whether Edit takes Key typed where its caret or selection stands, by the kind's filter.
    static bool TakesTyped(TEditorType Kind, QChar& Key, const QLineEdit& Edit, const QString& ValidChars, bool Ctrl,
                           const TCharSet& ValidCharSet = TCharSet());
    // The text the kind makes of Text, a paste or a drop in place (re-cased, say); false: the kind refuses it.
    static bool TakesText(TEditorType Kind, QString& Text, const QString& ValidChars, const TCharSet& ValidCharSet);
    // Piece in place of Edit's selection, or at its caret, when the whole fits Limit (0: none) and the kind takes
    // it; false leaves the text as it was. Every road a piece of text comes in by: paste, middle click, drop.
    static bool PlacePiece(QLineEdit& Edit, const QString& Piece, TEditorType Kind, int Limit, const QString& ValidChars,
                           const TCharSet& ValidCharSet);
    // The clipboard's text as Grid's events let it into Editor at the current cell: OnClipboardPaste, then
    // OnClipboardBeforePasteCell, which may change it; false when there is no text or an event refuses it.
    static bool OfferPaste(TVxStringGrid* Grid, QObject* Editor, QClipboard::Mode Mode, QString& Value);
    // Edit's typed text, at its end and nothing selected, completed from the grid's LookupItems by the first item
    // it starts; the completed tail is selected, so that typing on replaces it.
    static void CompleteFromLookup(QLineEdit& Edit, TVxStringGrid& Grid);
    // Ends the edit as the focus leaving for another control does: the text is validated once and the editor goes.
    void EndAsLeft();
    void Deselect() override;   // a mask's first place stays selected, by Navigation.ImproveMaskSel
    // The text, or under a mask its places: its literals as the mask's second field says, its blanks as its third.
    QString CellText() const override;

protected:
    void UpdateContents() override;
    void ApplyMask(const QString& Mask) override;
    void DropText(const QString& Text) override;
    bool KeepsLineBreaks() const override;
    bool TakesPastedLines() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    void Paste(QClipboard::Mode Mode) override;
    void CopyOut(bool Cut) override;   // as OnClipboardCopy or OnClipboardCut allow
    void Change() override;            // OnEditChange, for the user's changes
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // A cell of several lines is shown and pointed at on its lines, wrapped as the grid wraps it.
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

public:
    int PositionAt(const QPoint& At) override;

private:
    void SizeRow(const std::function<void(int Row)>& Size);
    void SizeRowForNewLine();   // Ctrl or Shift with Enter while the row grows as the user types
    void SizeToTypedText();     // after each key but the sideways ones, by SizeWhileTyping
    void TakePiece(const QString& Value);   // a paste or a drop, as the length limit and the kind take it
    bool ValidateOrRestore();   // false: the value was refused and the editor shows the grid's value again
    void HandleKey(QKeyEvent* e);
    void AdvanceWhenFull();   // after a typed character, by Navigation.AdvanceAuto
    bool SelectMaskStart();   // false when the mask's first place is not to be selected
    bool BreaksLineOnEnter() const;   // Navigation.LineFeedOnEnter, for the kinds whose text may hold a break
    void ReportCaret();       // after a key: the caret and whether a formula is being typed
    void TakeCellLook();      // the cell's colour, font and alignment
    void ShowPasswordAs(QChar Shown);   // the grid's PasswordChar for every character; null: the text itself
    bool StepsLine(bool Up);  // the caret a line up or down in a cell of several lines; false on its edge line
    bool ShowsLines() const;  // the text is laid out on lines of its own, not the line edit's single line
    void LayOut(QTextLayout& Layout) const;
    QPointF LinesOrigin(const QTextLayout& Layout) const;   // where the lines start, the caret's line in view
    int FDragAnchor = -1;     // a selection being dragged over the lines starts here
    QObject* FPasswordStyle = nullptr;   // owned by the editor, made for the first password cell
    TVxStringGrid* FGrid;
    bool FWorkmode = true;    // completion is allowed after the current key; Backspace and Delete forbid it
    bool FGotFocus = false;   // the end of the edit is still to be reported
    int FColE = 0;            // the display cell the editor was loaded for
    int FRowE = 0;
};
