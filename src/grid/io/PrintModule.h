#pragma once
// The print module's entry points (C linkage), loaded from the program's folder on the first print, preview or
// question about printers, so that starting the program does not load Qt's printing support.
#include "grid/io/Printers.h"

constexpr const char* Print_Module_Name = "vx_print";

using TPrintModuleAvailable = bool (*)();
constexpr const char* Print_Module_Available = "VxPrinterAvailable";
// Job on the default printer, at its high resolution.
using TPrintModulePrint = void (*)(const TPrintJob* Job);
constexpr const char* Print_Module_Print = "VxPrintOnPrinter";
// Names the document of Printer, which is a printer's device.
using TPrintModuleDocName = void (*)(QPagedPaintDevice* Printer, const QString* Name);
constexpr const char* Print_Module_DocName = "VxSetPrinterDocName";
// Qt's print preview over Job, shown modal; its result.
using TPrintModulePreview = int (*)(QWidget* Parent, const TPrintJob* Job);
constexpr const char* Print_Module_Preview = "VxPrintPreview";
