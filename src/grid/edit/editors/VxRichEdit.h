#pragma once
// The grid's rich-text control: the hidden converter between cells and rich edits, and the in-place editor of
// edRichEdit cells. Offsets are the toolkit's twips (20 to a point).
#include "platform/RichEdit.h"

class TVxStringGrid;

class TVxRichEdit : public TRichEdit {
public:
    // Inplace: the editor of edRichEdit cells, whose resize requests grow the edited row.
    TVxRichEdit(TVxStringGrid* AGrid, bool Inplace);

    void SelNormal() { SetSelOffset(0); }
    void SelSubscript() { SetSelOffset(-40); }
    void SelSuperscript() { SetSelOffset(40); }
    bool IsSelNormal() const { return SelOffset() == 0; }
    bool IsSelSubscript() const { return SelOffset() == -40; }
    bool IsSelSuperscript() const { return SelOffset() == 40; }

    // While locked the grid ignores the editor's selection changes.
    void Lock() { FLocked = true; }
    void Unlock() { FLocked = false; }
    bool Locked() const { return FLocked; }

    // The size the content last asked for.
    int ReqWidth() const { return FReqWidth; }
    int ReqHeight() const { return FReqHeight; }

    // Escape ended the edit: the cell keeps its text.
    bool Cancelled() const { return FCancelled; }
    void ResetCancelled() { FCancelled = false; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void SetSelOffset(int Twips);
    int SelOffset() const;
    void RequestResize(QSize Size);

    TVxStringGrid* FGrid;
    bool FInplace;
    bool FLocked = false;
    bool FCancelled = false;
    int FReqWidth = 0;
    int FReqHeight = 0;
};
