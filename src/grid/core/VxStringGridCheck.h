#pragma once
// A test hook: one check of every record the grid keeps beside its cells (rows and columns hidden and parked,
// merged ranges, nodes and group marks, fixed counts, sort column, undo entries, cell controls). The first
// disagreement found is named; an empty text means the records hold together.
#include <QString>

class TVxStringGrid;

QString CheckConsistency(const TVxStringGrid& Grid);

// The rows the grid's moves and swaps read to judge and place them, and the outline rows read again since, all
// told: a step should read the rows it reaches, not the grid.
long long RowsRead(const TVxStringGrid& Grid);
// Of those, the rows read to judge and place them alone.
long long RowsJudged(const TVxStringGrid& Grid);

// The searches of the hidden rows' index map, all told: a walk over the rows should pay a few, not one a row.
long long HiddenRowSearches(const TVxStringGrid& Grid);

// The rows the floating footer's calculations read, all told: a change of a cell should read the rows it reaches.
long long FooterRowsRead(const TVxStringGrid& Grid);
