#pragma once
// Measuring a rich-text cell: its runs laid out without a widget.
#include "platform/Types.h"
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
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
// the grid's font changes. Found by their text in constant time; every cell in view is kept whatever its size,
// whichever paint drew it, and the others (out of view, drawn over with another text, or laid out for paper) up to
// a bound on the memory they hold, the one used longest ago going first.
class TRichCellLayouts {
public:
    // Where the view stands: while it stays, a cell drawn is in view until it is drawn with another text; a paint
    // of the whole view, or a paint after the view moved or changed its size, starts the cells in view afresh.
    struct TView {
        int LeftCol = -1, TopRow = -1, Width = 0, Height = 0;
        bool operator==(const TView&) const = default;
    };
    // KeptBytes: what the cells out of view may hold together.
    explicit TRichCellLayouts(qsizetype KeptBytes = qsizetype(64) << 20);
    ~TRichCellLayouts();
    // A paint of the screen begins and ends.
    void BeginPaint(bool WholeView, const TView& View);
    void EndPaint();
    const TRichTextLayout& For(const QString& Rtf, const QFont& DefaultFont);
    // Cell drawn on the screen into Area: the picture of its last paint is drawn again while its text, font, size,
    // wrapping and selection colour stay.
    void DrawOnScreen(QPainter& Painter, const QString& Rtf, const QFont& DefaultFont, const QRect& Area, bool Wrap,
                      const QColor& SelectionText, QPoint Cell);

private:
    struct TEntry {
        QString Rtf;
        QFont Font;
        std::unique_ptr<TRichTextLayout> Layout;
        QPixmap Picture;   // the last paint on the screen, as it was drawn then
        bool PictureWrap = false;
        QColor PictureSelection;
        int InView = 0;   // the cells in view (and leaving) that show it; in FScreen while above 0
    };
    using TEntries = std::list<TEntry>;
    TEntries::iterator Find(const QString& Rtf, const QFont& DefaultFont);
    void Show(QPoint Cell, TEntries::iterator Entry);
    void Leave(TEntries::iterator Entry);
    void Trim(const TEntry* Keep);
    qsizetype Weight(const TEntry& Entry) const;
    void Reweighed(const TEntry& Entry, qsizetype Before);
    TEntries FScreen;    // shown by a cell in view
    TEntries FEntries;   // the others, the one used last first
    QHash<QString, TEntries::iterator> FIndex;
    QHash<QPoint, TEntries::iterator> FInView;   // by cell
    QHash<QPoint, TEntries::iterator> FLeaving;  // in view before the paint that starts them afresh ends
    qsizetype FKept = 0;          // bytes: the texts, layouts and pictures kept, the screen's among them
    qsizetype FScreenBytes = 0;   // the screen's share of FKept
    qsizetype FBound;
    TView FView;
    bool FPainting = false;
};
