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
// the grid's font changes. Found by their text in constant time; every cell the last paint of the whole view drew
// is kept whatever its size, and the others (drawn since, or before it, or laid out for paper) up to a bound on the
// memory they hold, the one used longest ago going first.
class TRichCellLayouts {
public:
    // KeptBytes: what the cells off the screen may hold together.
    explicit TRichCellLayouts(qsizetype KeptBytes = qsizetype(64) << 20);
    ~TRichCellLayouts();
    // A paint of the screen begins and ends. What a paint of the whole view draws is the screen until the next
    // such paint; a paint of a part (a cell changed, the current cell moved) draws among the others, so that a
    // cell changing again and again between two paints of the view holds no more than the bound.
    void BeginPaint(bool WholeView);
    void EndPaint() { FWholeView = false; }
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
        bool OnScreen = false;   // in FScreen
    };
    TEntry& Find(const QString& Rtf, const QFont& DefaultFont, bool OnScreen);
    qsizetype Weight(const TEntry& Entry) const;
    void Reweighed(const TEntry& Entry, qsizetype Before);
    std::list<TEntry> FScreen;    // drawn by the last paint of the whole view
    std::list<TEntry> FEntries;   // the others, the one used last first
    QHash<QString, std::list<TEntry>::iterator> FIndex;
    qsizetype FKept = 0;          // bytes: the texts, layouts and pictures kept, the screen's among them
    qsizetype FScreenBytes = 0;   // the screen's share of FKept
    qsizetype FBound;
    bool FWholeView = false;
};
