// The grid's printing: the print job, the preview on a caller's painter and drawing onto any painter, all
// through the page engine in 0.1 mm.
#include "grid/core/GridSettings.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/io/PrintCanvas.h"
#include "grid/io/PrintPageEngine.h"
#include "grid/io/Printers.h"
#include "platform/Dialogs.h"
#include "platform/SaveFile.h"
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <climits>
#include <cmath>

namespace {
// ExportNotification(2, -1) ends every print and preview, also one left by an exception.
class TExportBracket {
public:
    // Keep the bracket as a named local for the whole job: a temporary would send the closing
    // notification at once.
    explicit TExportBracket(TVxStringGrid& Grid) : FGrid(Grid)
    {
        FGrid.ExportNotification(TGridExportState::esExportStart, -1);
    }
    ~TExportBracket()
    {
        // The preview flag is cleared before the closing notification, so a handler of that one no
        // longer sees a preview.
        FGrid.PrintState().IsPrintPreview = false;
        FGrid.ExportNotification(TGridExportState::esExportDone, -1);
    }
    // A copy would send the closing notification a second time.
    TExportBracket(const TExportBracket&) = delete;
    TExportBracket& operator=(const TExportBracket&) = delete;

private:
    TVxStringGrid& FGrid;
};

// A width and height in the device's pixels as a page in 0.1 mm.
TRect TenthMmPage(const QPaintDevice& Device, int Width, int Height)
{
    // An inch is 254 tenths of a millimetre, and each axis uses its own resolution. At 600 dpi a
    // width of 4960 pixels gives 2099.7, rounded to 2100, or 210 mm.
    return Rect(0, 0, int(std::lround(Width * 254.0 / Device.logicalDpiX())),
                int(std::lround(Height * 254.0 / Device.logicalDpiY())));
}

// The rectangle's right and bottom are inclusive, hence the -1.
TGridRect WholeGrid(const TVxStringGrid& Grid) { return {0, 0, Grid.ColCount() - 1, Grid.RowCount() - 1}; }

// With a printer set up the grid goes to it; without one (the usual case here) into a PDF file the user names.
void PrintToDefaultDevice(TVxStringGrid& Grid, const TGridRect& Gridrect, bool OnlySelected)
{
    const auto print = [&](QPagedPaintDevice& Printer) { Grid.PrintGridRect(Printer, Gridrect, OnlySelected); };
    if (PrintOnDefaultPrinter(print))
        return;
    TFileDialogRequest request;
    request.Save = true;
    request.Title = QStringLiteral("Print to PDF");
    request.Filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    request.DefaultExt = QStringLiteral("pdf");
    const QString job = Grid.PrintSettings().JobName();
    request.FileName = (job.isEmpty() ? QStringLiteral("Grid") : job) + QStringLiteral(".pdf");
    QString fileName;
    // Cancelling the prompt ends the call before PrintGridRect, so no export notification is sent.
    if (!PromptForSaveFile(request, fileName))
        return;
    // The writer draws into whatever device the save routine hands over. Its resolution is set
    // first because PrintGridRect derives page size and scaling from it.
    const auto writePdf = [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setResolution(600);
        Grid.PrintGridRect(writer, Gridrect, OnlySelected);
    };
    TSaveFailure failure;
    if (!SaveWrittenFileTold(fileName, writePdf, &failure))
        ShowMessage(Save_Failure_Text(failure));
}
} // namespace

// Created on first use, then the same object on later calls. It carries values between the steps
// of a job: the callers put the page size into PrevRect and PrintPages takes it from there.
TGridPrintState& TVxStringGrid::PrintState()
{
    if (!d->Shared.FPrintState)
        d->Shared.FPrintState = std::make_shared<TGridPrintState>();
    return *d->Shared.FPrintState;
}

int TVxStringGrid::MapFontHeight(int PointSize)
{
    // Points become 0.1 mm, 254/72 to the point, times the font scale. At scale 1, 10 points are
    // 35.28 and return -35; the minus sign marks a character height.
    return -int(std::lround(PointSize * 254.0 / 72.0 * PrintState().FontScaleFactor));
}

// Turns 0.1 mm back into points but neither removes the font scale nor drops the sign: 35 gives
// 10, and -35 gives -10.
int TVxStringGrid::MapFontSize(int Height) { return int(std::lround(Height * 72.0 / 254.0)); }

void TVxStringGrid::DoPrintGetPageNum(int PageNum, int PageColNum, QString& PageNumString)
{
    // The handler gets the text by reference and may replace it; without a handler it stays as the
    // caller made it.
    if (OnPrintGetPageNum)
        OnPrintGetPageNum(this, PageNum, PageColNum, PageNumString);
}

// PrevRect must be set before this call, as it supplies the page's width and height. In the two
// counting modes the callers use the result as the number of pages.
int TVxStringGrid::PrintPages(TPrintCanvas& Canvas, TPrintMode Mode, bool OnlySelected, int PageCount)
{
    const TRect& page = PrintState().PrevRect;
    TPrintPageEngine engine(*this, Canvas);
    return engine.Run(Mode, OnlySelected, PageCount, page.Right - page.Left, page.Bottom - page.Top);
}

void TVxStringGrid::Print() { PrintToDefaultDevice(*this, WholeGrid(*this), false); }

void TVxStringGrid::PrintRect(const TGridRect& Gridrect) { PrintToDefaultDevice(*this, Gridrect, false); }

// The selection's rectangle is the limit here, so OnlySelected stays false; the calls for selected
// rows and columns pass the whole grid with the flag set instead.
void TVxStringGrid::PrintSelection() { PrintToDefaultDevice(*this, Selection(), false); }

void TVxStringGrid::PrintSelectedRows() { PrintToDefaultDevice(*this, WholeGrid(*this), true); }

void TVxStringGrid::PrintSelectedCols() { PrintToDefaultDevice(*this, WholeGrid(*this), true); }

void TVxStringGrid::PrintGridRect(QPagedPaintDevice& Device, const TGridRect& Gridrect, bool OnlySelected)
{
    const TExportBracket bracket(*this);
    TGridPrintState& st = PrintState();
    st.PrintRect = Gridrect;
    const TPrintSettings& ps = PrintSettings();
    // The orientation comes before the device is measured, since turning the page swaps its width
    // and height.
    if (!ps.UseDefaultOrientation())
        Device.setPageOrientation(ps.Orientation() == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait);
    const double dpiX = Device.logicalDpiX();
    const double dpiY = Device.logicalDpiY();
    st.PrevRect = TenthMmPage(Device, Device.width(), Device.height());
    if (auto* writer = dynamic_cast<QPdfWriter*>(&Device))
        writer->setTitle(ps.JobName());
    else if (Device.devType() == QInternal::Printer)
        SetPrinterDocName(Device, ps.JobName());

    // The count measures on an image of the device's resolution, so a veto never starts a job.
    int count = INT_MAX;
    // FastPrint skips the counting pass, which leaves count at INT_MAX; OnPrintStart then receives
    // that as both the page count and the proposed last page.
    if (!st.FastPrint) {
        QImage measure(1, 1, QImage::Format_RGB32);
        // Converts dots per inch to dots per metre, an inch being 0.0254 m: 600 dpi becomes 23622.
        measure.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
        measure.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
        QPainter painter(&measure);
        TPainterPrintCanvas canvas(painter, nullptr, dpiX, dpiY);
        count = PrintPages(canvas, TPrintMode::pmPrintCount, OnlySelected, 0);
    }
    st.PageFrom = 1;
    st.PageTo = count;
    st.PageNum = count;
    if (OnPrintStart) {
        int from = 1;
        int to = count;
        OnPrintStart(this, count, from, to);
        // A handler vetoes the job with a page number below 1 or a reversed range. The painter has
        // not begun on the device yet, and the bracket still sends its closing notification.
        if (from <= 0 || to <= 0 || to < from)
            return;
        st.PageFrom = from;
        st.PageTo = to;
    }
    // PageNum follows the chosen range while count stays the full total: for pages 2 to 4 of 10,
    // PageNum is 4 and PrintPages still gets 10.
    st.PageNum = st.PageTo;
    QPainter painter;
    if (!painter.begin(&Device))
        throw EVxGridError("The print job cannot be started");
    TPainterPrintCanvas canvas(painter, &Device, dpiX, dpiY);
    // Uncounted pages have no total to print beside their numbers.
    PrintPages(canvas, TPrintMode::pmPrint, OnlySelected, st.FastPrint ? 0 : count);
}

namespace {
// Follows the steps of PrintGridRect on a painter the caller owns. Displayrect stands for the
// page, and its top left corner is the canvas's offset.
void PreviewGridRect(TVxStringGrid& Grid, QPainter* Canvas, const TRect& Displayrect, const TGridRect& Gridrect,
                     bool OnlySelected)
{
    const TExportBracket bracket(Grid);
    TGridPrintState& st = Grid.PrintState();
    st.PrintRect = Gridrect;
    const QPaintDevice& device = *Canvas->device();
    st.PrevRect = TenthMmPage(device, Displayrect.Width(), Displayrect.Height());
    TPainterPrintCanvas canvas(*Canvas, nullptr, device.logicalDpiX(), device.logicalDpiY(),
                               QPointF(Displayrect.Left, Displayrect.Top));
    // FastPrint takes the preview as a single page without measuring.
    const int count = st.FastPrint ? 1 : Grid.PrintPages(canvas, TPrintMode::pmPreviewCount, OnlySelected, 0);
    st.PageNum = count;
    // Set after the counting pass and before OnPrintStart, so the handler can tell a preview from
    // a print.
    st.IsPrintPreview = true;
    int from = 1;
    int to = count;
    if (Grid.OnPrintStart)
        Grid.OnPrintStart(&Grid, count, from, to);
    // In a preview the handler's range serves only as a veto; the page drawn is PreviewPage().
    if (from <= 0 || to <= 0 || to < from)
        return;
    st.PageFrom = Grid.PreviewPage();
    st.PageTo = Grid.PreviewPage();
    // The painter goes back to the caller, so its state is saved around the drawing.
    Canvas->save();
    Grid.PrintPages(canvas, TPrintMode::pmPreview, OnlySelected, count);
    Canvas->restore();
}
} // namespace

void TVxStringGrid::PrintPreview(QPainter* Canvas, const TRect& Displayrect)
{
    PreviewGridRect(*this, Canvas, Displayrect, WholeGrid(*this), false);
}

void TVxStringGrid::PrintPreviewRect(QPainter* Canvas, const TRect& Displayrect, const TGridRect& Gridrect)
{
    PreviewGridRect(*this, Canvas, Displayrect, Gridrect, false);
}

void TVxStringGrid::PrintPreviewSelection(QPainter* Canvas, const TRect& Displayrect)
{
    PreviewGridRect(*this, Canvas, Displayrect, Selection(), false);
}

void TVxStringGrid::PrintPreviewSelectedRows(QPainter* Canvas, const TRect& Displayrect)
{
    PreviewGridRect(*this, Canvas, Displayrect, WholeGrid(*this), true);
}

void TVxStringGrid::PrintPreviewSelectedCols(QPainter* Canvas, const TRect& Displayrect)
{
    PreviewGridRect(*this, Canvas, Displayrect, WholeGrid(*this), true);
}

void TVxStringGrid::PrintDraw(QPainter* Canvas, const TRect& DrawRect)
{
    PrintDrawRect(Canvas, DrawRect, WholeGrid(*this));
}

// Draws page 1 of 1 without a counting pass, OnPrintStart or an export bracket. It overwrites the
// same shared print state as a print or preview, so PrintRect, PrevRect and the page numbers must
// be set anew before each run.
void TVxStringGrid::PrintDrawRect(QPainter* Canvas, const TRect& DrawRect, const TGridRect& Gridrect)
{
    TGridPrintState& st = PrintState();
    st.PrintRect = Gridrect;
    const QPaintDevice& device = *Canvas->device();
    st.PrevRect = TenthMmPage(device, DrawRect.Width(), DrawRect.Height());
    st.PageFrom = st.PageTo = st.PageNum = 1;
    TPainterPrintCanvas canvas(*Canvas, nullptr, device.logicalDpiX(), device.logicalDpiY(),
                               QPointF(DrawRect.Left, DrawRect.Top));
    Canvas->save();
    PrintPages(canvas, TPrintMode::pmPrint, false, 1);
    Canvas->restore();
}
