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
// the grid's font changes. Found by their text in constant time; every cell the last paint of the screen drew is
// kept whatever its size, and the ones painted before it up to a bound on the memory kept.
class TRichCellLayouts {
public:
    TRichCellLayouts();
    ~TRichCellLayouts();
    // A paint of the screen begins: what it draws stays kept until the next one.
    void BeginPaint() { ++FPaint; }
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
        quint64 Paint = 0;   // the paint of the screen that drew it last; 0 for none
    };
    TEntry& Find(const QString& Rtf, const QFont& DefaultFont, bool OnScreen);
    qsizetype Weight(const TEntry& Entry) const;
    std::list<TEntry> FEntries;   // the one painted last first
    QHash<QString, std::list<TEntry>::iterator> FIndex;
    qsizetype FKept = 0;          // bytes: the texts, layouts and pictures kept
    quint64 FPaint = 1;
};
