#pragma once
// The system's printers, through the print module: whether one is set up, a job on the default one, and the
// print preview window of a grid (Qt's print preview over the grid's print job, so what it shows is what the
// printer or the PDF gets). Without the module there is no printer and no preview.
#include "platform/Grids.h"
#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;
class TVxStringGrid;

using TPrintJob = std::function<void(QPagedPaintDevice& Device)>;

bool PrinterAvailable();
// False, with nothing printed, when no printer is set up.
bool PrintOnDefaultPrinter(const TPrintJob& Job);
// The document name a printer's device (devType() QInternal::Printer) gives the system's print queue.
void SetPrinterDocName(QPagedPaintDevice& Printer, const QString& Name);
// The preview of the cells of Gridrect, with OnlySelected only the selected rows or columns among them,
// shown modal; its result (QDialog::Rejected when it cannot be shown).
int ExecGridPrintPreview(TVxStringGrid& Grid, const TGridRect& Gridrect, bool OnlySelected, QWidget* Parent = nullptr);
