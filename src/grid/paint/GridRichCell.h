#pragma once
// Measuring a rich-text cell: the converter loaded with the cell's text asks for its size.
#include "platform/Types.h"

class QString;
class TVxRichEdit;

// Wrapped at WrapWidth when that is above 0; the height has 4 pixels of room as the cell's text has.
TPoint RichTextSize(TVxRichEdit& Converter, const QString& Rtf, int WrapWidth);
