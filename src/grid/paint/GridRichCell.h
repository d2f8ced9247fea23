#pragma once
// Measuring a rich-text cell: its runs laid out without a widget.
#include "platform/Types.h"
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <list>
#include <memory>
#include <vector>

class QPainter;
class TRichTextLayout;

// Wrapped at WrapWidth when that is above 0; the height has 4 pixels of room as the cell's text has.
// DefaultFont: the font of runs that name none, the grid's.
TPoint RichTextSize(const QString& Rtf, const QFont& DefaultFont, int WrapWidth);

// Rich cells laid out once and kept between paints: a cell's text is read and laid out again only when the text or
// the grid's font changes. Found by their text in constant time; the cells painted last are kept, every one a
// screen shows, up to a bound on the texts kept.
class TRichCellLayouts {
public:
    TRichCellLayouts();
    ~TRichCellLayouts();
    const TRichTextLayout& For(const QString& Rtf, const QFont& DefaultFont);
    // A cell drawn on the screen into Area: the picture of its last paint is drawn again while its text, font,
    // size, wrapping and selection colour stay.
    void DrawOnScreen(QPainter& Painter, const QString& Rtf, const QFont& DefaultFont, const QRect& Area, bool Wrap,
                      const QColor& SelectionText);

private:
    struct TEntry {
        QString Rtf;
        QFont Font;
        std::unique_ptr<TRichTextLayout> Layout;
        QPixmap Picture;   // the last paint on the screen, as it was drawn then
        bool PictureWrap = false;
        QColor PictureSelection;
    };
    TEntry& Find(const QString& Rtf, const QFont& DefaultFont);
    qsizetype Weight(const TEntry& Entry) const;
    std::list<TEntry> FEntries;   // the one painted last first
    QHash<QString, std::list<TEntry>::iterator> FIndex;
    qsizetype FKept = 0;          // the texts and pictures kept, each with its layout's share
};
