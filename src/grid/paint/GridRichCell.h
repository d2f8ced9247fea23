#pragma once
// Measuring a rich-text cell: its runs laid out without a widget.
#include "platform/Types.h"

class QFont;
class QString;

// Wrapped at WrapWidth when that is above 0; the height has 4 pixels of room as the cell's text has.
// DefaultFont: the font of runs that name none, the grid's.
TPoint RichTextSize(const QString& Rtf, const QFont& DefaultFont, int WrapWidth);
