#pragma once
// A print surface that keeps what was drawn, page by page, and measures text by a fixed rule (every
// character half as wide as the font is high), so page layouts come out as exact numbers.
#include "grid/core/VxStringGrid.h"
#include "grid/io/PrintCanvas.h"
#include "grid/io/PrintPageEngine.h"
#include <QImage>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <vector>

struct RecordedText {
    int Page;
    TRect Box;
    QString Text;
    unsigned Format;
};

struct RecordedTurnedText {
    int Page;
    TPoint Origin;
    QString Text;
    int Angle;
};

struct RecordedPaint {
    int Page;
    TRect Box;
    double UnitsPerPixel;
    QImage Image;
};

struct RecordedLine {
    int Page;
    TPoint From;
    TPoint To;
    int Width;
};

class RecordingPrintCanvas : public TPrintCanvas {
public:
    QSize TextExtent(const TFont& Font, const QString& Text) override
    {
        const int h = std::abs(Font.Height());
        return {int(Text.size()) * h / 2, h};
    }
    int WrappedTextHeight(const TFont& Font, const QString& Text, int Width) override
    {
        const int w = TextExtent(Font, Text).width();
        const int lines = Width > 0 ? std::max(1, (w + Width - 1) / Width) : 1;
        return lines * std::abs(Font.Height());
    }
    void FillRect(const TRect&, TColor) override {}
    void Line(TPoint From, TPoint To, const TPen& Pen) override { Lines.push_back({Page, From, To, Pen.Width()}); }
    void DrawText(const TRect& R, const QString& Text, const TFont&, unsigned Format) override
    {
        Texts.push_back({Page, R, Text, Format});
    }
    void DrawRotatedText(TPoint Origin, const TRect&, const QString& Text, const TFont&, int Angle) override
    {
        Turned.push_back({Page, Origin, Text, Angle});
    }
    void NewPage() override { ++Page; }
    // What the screen's routines draw is kept as an image per call.
    void PaintPixels(const TRect& R, double UnitsPerPixel, const TPixelPaint& Paint) override
    {
        const TRect p = Rect(0, 0, int(std::lround((R.Right - R.Left) / UnitsPerPixel)),
                             int(std::lround((R.Top - R.Bottom) / UnitsPerPixel)));
        QImage image(std::max(1, p.Right), std::max(1, p.Bottom), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            TCanvas canvas(&image);
            Paint(canvas, p);
        }
        Painted.push_back({Page, R, UnitsPerPixel, image});
    }
    double DeviceUnitsPerPixel() const override { return 1.0; }
    int LandscapeRotation() const override { return Landscape; }

    // The texts of one output page (from 0), in drawing order.
    QStringList TextsOn(int page) const
    {
        QStringList out;
        for (const RecordedText& t : Texts)
            if (t.Page == page)
                out << t.Text;
        return out;
    }
    const RecordedText* Find(const QString& text) const
    {
        for (const RecordedText& t : Texts)
            if (t.Text == text)
                return &t;
        return nullptr;
    }

    int Page = 0;
    int Landscape = 90;
    std::vector<RecordedText> Texts;
    std::vector<RecordedLine> Lines;
    std::vector<RecordedTurnedText> Turned;
    std::vector<RecordedPaint> Painted;
};

// Lays the whole grid out in preview on pages of width x height (0.1 mm), every page drawn into `canvas`.
inline void PreviewWholeGrid(TVxStringGrid& g, RecordingPrintCanvas& canvas, bool onlySelected, int width, int height)
{
    TGridPrintState& st = g.PrintState();
    st.PrintRect = {0, 0, g.ColCount() - 1, g.RowCount() - 1};
    st.PageFrom = 1;
    st.PageTo = 1000;
    TPrintPageEngine(g, canvas).Run(TPrintMode::pmPreview, onlySelected, 0, width, height);
}
