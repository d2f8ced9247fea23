#pragma once
// The grid's own cursors: for wheel panning a cursor for each direction the view moves in and the marker left
// where the middle button went down; for the select modes the arrows and crosses a press in the headers means.
#include <QCursor>
#include <QImage>

enum class TIntelliPan;

// 32 x 32 cursor pictures with their hot spot in the middle. Dx and Dy are -1, 0 or 1 (Dy 1: down); 0, 0 is the
// resting cursor with all four directions.
constexpr int kPanCursorSize = 32;
QImage PanCursorImage(int Dx, int Dy);

// 32 x 32, drawn with its top-left at the start point; the colour of pixel (0, 0) stands for transparent.
constexpr int kPanMarkerSize = 32;
QImage PanMarkerImage(TIntelliPan Mode);

// 32 x 32: a down arrow (a press selects the column), a right arrow (the row), a solid cross (everything, or the
// selection resizer) and the outlined cross of cell-selector mode. The arrows' hot spot is their tip, the
// crosses' their middle.
enum class TSelectCursor { scColumn, scRow, scCross, scOutlinedCross };
constexpr int kSelectCursorSize = 32;
QImage SelectCursorImage(TSelectCursor Kind);
QCursor SelectCursor(TSelectCursor Kind);
