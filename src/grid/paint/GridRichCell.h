#pragma once
// Measuring a rich-text cell: its runs laid out without a widget.
#include "platform/Types.h"
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class TRichTextLayout;

// Wrapped at WrapWidth when that is above 0; the height has 4 pixels of room as the cell's text has.
// DefaultFont: the font of runs that name none, the grid's.
TPoint RichTextSize(const QString& Rtf, const QFont& DefaultFont, int WrapWidth);

// Rich cells laid out once and kept between paints: a cell's text is read and laid out again only when the text or
// the grid's font changes. The cells painted last are kept, as many as a screen shows.
class TRichCellLayouts {
public:
    TRichCellLayouts();
    ~TRichCellLayouts();
    const TRichTextLayout& For(const QString& Rtf, const QFont& DefaultFont);

private:
    struct TEntry {
        QString Rtf;
        QFont Font;
        std::unique_ptr<TRichTextLayout> Layout;
    };
    std::vector<TEntry> FEntries;   // the one painted last first
    qsizetype FCharacters = 0;      // of the texts kept
};
