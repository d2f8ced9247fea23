/*
 * Forwards printing to entries looked up by name in the print module; each function keeps its
 * entry in a local static, so the lookup runs once, on first use, and a null result stays for the
 * rest of the process.
 */
#include "grid/io/Printers.h"
#include "grid/core/VxStringGrid.h"
#include "grid/io/PrintModule.h"
#include "platform/Dialogs.h"
#include "platform/Module.h"
#include <QDialog>
#include <exception>

namespace {

template <typename TEntry>
TEntry Print(const char* Entry)
{
    return ModuleEntryOf<TEntry>(Print_Module_Name, Entry);
}

} // namespace

bool PrinterAvailable()
{
    static const auto available = Print<TPrintModuleAvailable>(Print_Module_Available);
    // Only the entry is cached; the module is asked again on every call.
    return available && available();
}

bool PrintOnDefaultPrinter(const TPrintJob& Job)
{
    static const auto print = Print<TPrintModulePrint>(Print_Module_Print);
    if (!print || !PrinterAvailable())
        return false;
    // True afterwards means the job was handed over and the call returned; no result is read from
    // the module.
    print(&Job);
    return true;
}

void SetPrinterDocName(QPagedPaintDevice& Printer, const QString& Name)
{
    static const auto docName = Print<TPrintModuleDocName>(Print_Module_DocName);
    if (docName)
        docName(&Printer, &Name);
}

int ExecGridPrintPreview(TVxStringGrid& Grid, const TGridRect& Gridrect, bool OnlySelected, QWidget* Parent)
{
    static const auto preview = Print<TPrintModulePreview>(Print_Module_Preview);
    if (!preview)
        return QDialog::Rejected;
    const TPrintJob pages = [&](QPagedPaintDevice& Printer) {
        // Called from the event loop: a failure is told, not thrown through it.
        try {
            Grid.PrintGridRect(Printer, Gridrect, OnlySelected);
        } catch (const std::exception& e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
    };
    // The job captures this function's parameters by reference and is passed by address, so it is
    // valid only until this call returns; the preview has to stay modal.
    return preview(Parent, &pages);
}
