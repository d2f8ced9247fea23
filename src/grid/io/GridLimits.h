#pragma once
// What a grid takes from a data file (CSV, native and fixed-width text, binary stream, XML, workbooks,
// databases): the grid's limits, and one memory budget that every load keeps within, so that no file runs a
// load out of time or memory and no limit refuses what a grid itself wrote.
#include "grid/foundation/DragDrop.h"
#include <QString>

// All a load may hold at once: the file's bytes, its text, what is cut from it and the cells it fills.
constexpr qint64 Grid_Load_Budget = qint64(2) << 30;
// The file takes an eighth: as bytes, and again as text of twice the size and as the records cut from that.
constexpr qint64 Max_Grid_File_Size = Grid_Load_Budget / 8;
// The parts of a workbook unpack to an eighth, and its shared strings take an eighth.
constexpr qint64 Max_Grid_Part_Bytes = Grid_Load_Budget / 8;
constexpr qint64 Max_Shared_Strings_Bytes = Grid_Load_Budget / 8;
// The cells read take half: their place in a row and their text's header, some 64 bytes, before their
// characters.
constexpr qint64 Max_Grid_Load_Cells = Grid_Load_Budget / 2 / 64;

// The limit a file passes: the grid's rows, its columns, or the memory a load may keep.
enum class TGridLimit { glRows, glCols, glBudget };
// The refusal of a file that holds more than a grid takes, naming the limit it passes (in GridFile.cpp).
QString HoldsMoreThanAGridTakes(const QString& FileName, TGridLimit Limit);

// What one load keeps (cells, tree nodes and their characters), counted against the cells' half of the budget.
// A file of empty cells or elements costs the load some 60 times its size: the count, not the file's size,
// is what keeps it within memory.
class TGridLoadBudget {
public:
    // A cell or a node with its allocations, before its characters.
    static constexpr qint64 Item_Bytes = 64;

    explicit TGridLoadBudget(const QString& FileName);
    // Counts Items more and their Characters; EVxGridError with HoldsMoreThanAGridTakes(glBudget) once past
    // the budget.
    void Keep(qint64 Items, qint64 Characters = 0);
    // Counts what a cell's object will take (a picture as its header states it), the same way.
    void KeepBytes(qint64 Bytes);

private:
    QString FFileName;
    qint64 FLeft;
};
// The bytes a load may keep: Grid_Load_Budget / 2 unless set, as tests do to reach it with a small file;
// 0 puts the built-in one back.
qint64 GridLoadBudgetBytes();
void SetGridLoadBudgetBytes(qint64 Bytes);
