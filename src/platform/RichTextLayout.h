#pragma once
// Rich text laid out without a widget: Qt's text document built from the runs, measured, and drawn into a
// rectangle of any painter (screen, image or printer) as a transparent control would. The rich edit binds its
// document to the runs through the same formats and measures through the same layout, so a cell and its editor
// agree.
#include "grid/model/RichText.h"
#include <QSize>
#include <memory>

class QColor;
class QFont;
class QPainter;
class QRect;
class QTextCharFormat;
class QTextDocument;

QTextCharFormat RichCharFormat(const TRichFormat& Format);
// DefaultPointSize: the size of a format that sets none.
TRichFormat RichFormatOf(const QTextCharFormat& Format, double DefaultPointSize);
// Emptied, then filled with the runs, each in its format.
void FillRichDocument(QTextDocument& Document, const TRichDocument& Rich);
// Base without antialiasing, as everything this program draws, so pixels can be tested.
QFont RichDefaultFont(const QFont& Base);

// Points become pixels at the canvas's fixed resolution (kPixelsPerInch), as a canvas font's size does, whatever
// the screen's.
class TRichTextLayout {
public:
    // DefaultFont: the font of runs that name none (the size is always the run's).
    TRichTextLayout(const TRichDocument& Rich, const QFont& DefaultFont);
    ~TRichTextLayout();

    // The size the text asks for: unwrapped, or wrapped at WrapWidth when that is above 0.
    QSize RequiredSize(int WrapWidth = -1) const;
    // Draws the text into Rect (the painter's logical pixels: a print canvas scales them onto the page) without a
    // background, wrapped at the rectangle's width with Wrap. A valid SelectionTextColor colours all text. Scale
    // sizes the text as the page's plain text is sized when a page scales its fonts (a grid fitted to the page).
    void DrawInto(QPainter& Painter, const QRect& Rect, bool Wrap, const QColor& SelectionTextColor,
                  double Scale = 1.0) const;
    // About the memory the layout holds: its document, its text and the lines laid out of it.
    qsizetype Bytes() const;
    // The layouts built in this process so far: what a cache of them saves is counted by it.
    static qint64 Made();

private:
    std::unique_ptr<QTextDocument> FDocument;
};
