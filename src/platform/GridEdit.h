#pragma once
// The toolkit grid's in-place editor: a line edit over the current cell that writes through to the grid
// and hands the grid its navigation keys.
#include <QClipboard>
#include <QLineEdit>

class TCustomGrid;
struct TRect;

// The first line of a pasted text, its tabs as blanks: a block of cells never lands in one cell.
QString One_Line(const QString& text);

class TInplaceEdit : public QLineEdit {
    Q_OBJECT
    friend class TCustomGrid;

public:
    explicit TInplaceEdit(TCustomGrid* grid);

    TCustomGrid* Grid() const { return FGrid; }
    // Kept for descendants that interpret it; the plain editor accepts any text.
    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& value) { FEditMask = value; }
    virtual void Deselect();   // the caret after what was entered, nothing selected
    // What the editor writes into its cell, on every road that writes it: its text, or what its mask makes of it.
    virtual QString CellText() const { return text(); }
    // The text position under a point of the editor, as it lays its text out.
    virtual int PositionAt(const QPoint& at) { return cursorPositionAt(at); }

protected:
    virtual void BoundsChanged() {}              // after the grid placed the editor over its cell
    virtual void Change() {}                     // after every change of the text, also by code
    virtual void UpdateContents();               // loads length limit, mask and text of the current cell
    // The cell's mask laid on the editor before its text is loaded, so the text is read under its own mask.
    virtual void ApplyMask(const QString& Mask) { (void)Mask; }
    virtual bool KeepsLineBreaks() const { return false; }   // the cell may hold more than one line
    // A paste or drop of several lines lands whole, though the cell shows one line.
    virtual bool TakesPastedLines() const { return KeepsLineBreaks(); }

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Every way text is pasted or dropped in: a single-line cell takes one line of it.
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    // Ctrl+V, the menu's paste and the middle button all come here; a descendant may filter what lands.
    virtual void Paste(QClipboard::Mode mode);
    // A text dropped from elsewhere, at the caret where it fell; a descendant takes it as it takes a paste.
    virtual void DropText(const QString& text);
    // Ctrl+C, Ctrl+X, their other keys and the menu's Copy and Cut all come here.
    virtual void CopyOut(bool Cut);
    // What a pasted text becomes in this cell: one line of it, or all of it but a single line's own break.
    QString Pasted(const QString& text) const;

private:
    void UpdateLoc(const TRect& loc);
    bool ForwardsKey(const QKeyEvent* e) const;

    TCustomGrid* FGrid;
    QString FEditMask;
};
