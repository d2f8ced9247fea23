// The print module: Qt's printing support, linked by this module alone.
#include "grid/io/PrintModule.h"
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

// Offers Qt's printers through exported C functions, with the caller's job doing the drawing on
// the QPrinter it is handed.
extern "C" Q_DECL_EXPORT bool VxPrinterAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

extern "C" Q_DECL_EXPORT void VxPrintOnPrinter(const TPrintJob* Job)
{
    QPrinter printer(QPrinter::HighResolution);
    (*Job)(printer);
}

extern "C" Q_DECL_EXPORT void VxSetPrinterDocName(QPagedPaintDevice* Printer, const QString* Name)
{
    // Another kind of paged device, or null, fails the cast and is left alone.
    if (auto* printer = dynamic_cast<QPrinter*>(Printer))
        printer->setDocName(*Name);
}

extern "C" Q_DECL_EXPORT int VxPrintPreview(QWidget* Parent, const TPrintJob* Job)
{
    QPrintPreviewDialog preview(Parent);
    // The preview can ask for its pages more than once, so the job must be repeatable.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [Job](QPrinter* printer) { (*Job)(*printer); });
    return preview.exec();
}
