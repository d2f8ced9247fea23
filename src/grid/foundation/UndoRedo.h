#pragma once
// Undo and redo of cell text changes for a linked base grid: one linear list of changes and sequence
// markers, and the level of entries currently applied.
#include "grid/foundation/GridTypes.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

struct TUndoRedoItem {
    int Row = -1;               // the real row, hidden rows counted; -1 in a sequence marker or when the row is gone
    int Col = -1;               // the column as the grid stores it
    QString Value;              // text after the change
    QString OrigValue;          // text before it
    bool SequenceStart = false;
    bool SequenceStop = false;
};

using TUndoRedoCollection = std::vector<TUndoRedoItem>;   // oldest first

class ZIveDoziVadeZizi : public QObject {
    Q_OBJECT

public:
    explicit ZIveDoziVadeZizi(QObject* AOwner = nullptr);

    // ARow is a display row; the entry keeps the real row, so that a hide, filter or sort later on does not
    // turn it to another record. OldValue is what the cell stored before: the entry writes it back as it is.
    virtual void RegisterChange(int ACol, int ARow, const QString& OldValue, const QString& NewValue);
    virtual void StartSequence();
    virtual void StopSequence();
    void Undo();
    void Redo();
    bool CanUndo() const { return FLevel > 0; }
    bool CanRedo() const { return FLevel < int(FItems.size()); }
    void Reset();

    int Level() const { return FLevel; }
    int MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(int value) { FMaxLevel = value; }   // 0: no limit
    const TUndoRedoCollection& Items() const { return FItems; }
    TBaseGrid* Grid() const;
    void SetGrid(TBaseGrid* value);                       // clears itself when the grid goes
    // The grid moved, inserted or removed real rows: each entry follows its row; NewRow answers -1 for a row gone.
    // Carried: the real columns whose cells moved (none given: all); the entries of the others stay.
    void RowsRenumbered(const std::function<int(int)>& NewRow, const std::function<bool(int)>& Carried = {});
    // Stored columns inserted or removed: NewCol gives each entry's column its new index, -1 when it is gone.
    void ColsRenumbered(const std::function<int(int)>& NewCol);
    // A column taken out for a while (the grouped column): its entries wait, following their rows, and write their
    // column again once it is back at Col.
    void ColParked(int Col);
    void ColBack(int Col);

    ZIveDoziVadeZiziEvent OnUndo;
    ZIveDoziVadeZiziEvent OnRedo;

private:
    void AddMarker(bool start);
    int Apply(const TUndoRedoItem& item, bool undo);   // the display row written, -1 for none

    TUndoRedoCollection FItems;
    QPointer<TBaseGrid> FGrid;
    int FLevel = 0;
    int FMaxLevel = 0;
};
