#pragma once
// The print module's entry points (C linkage), loaded from the program's folder on the first print, preview or
// question about printers, so that starting the program does not load Qt's printing support.
#include "grid/io/Printers.h"

constexpr const char* Print_Module_Name = "vx_print";

// Each entry is declared once for the module that defines it and the loader that takes its type, so that a
// change on one side is a compile error.
extern "C" Q_DECL_EXPORT bool VxPrinterAvailable();
using TPrintModuleAvailable = decltype(&VxPrinterAvailable);
constexpr const char* Print_Module_Available = "VxPrinterAvailable";
// Job on the default printer, at its high resolution.
extern "C" Q_DECL_EXPORT void VxPrintOnPrinter(const TPrintJob* Job);
using TPrintModulePrint = decltype(&VxPrintOnPrinter);
constexpr const char* Print_Module_Print = "VxPrintOnPrinter";
// Names the document of Printer, which is a printer's device.
extern "C" Q_DECL_EXPORT void VxSetPrinterDocName(QPagedPaintDevice* Printer, const QString* Name);
using TPrintModuleDocName = decltype(&VxSetPrinterDocName);
constexpr const char* Print_Module_DocName = "VxSetPrinterDocName";
// Qt's print preview over Job, shown modal; its result.
extern "C" Q_DECL_EXPORT int VxPrintPreview(QWidget* Parent, const TPrintJob* Job);
using TPrintModulePreview = decltype(&VxPrintPreview);
constexpr const char* Print_Module_Preview = "VxPrintPreview";
