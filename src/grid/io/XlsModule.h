#pragma once
// The binary-workbook module: FreeXL's calls, taken from a module loaded from the program's folder on the
// first .xls file read, so that starting the program does not load FreeXL.
#include <QtGlobal>
#include <freexl.h>

constexpr const char* Xls_Module_Name = "vx_xls";
constexpr const char* Xls_Module_FreeXL = "VxFreeXL";

struct TFreeXL {
    decltype(&freexl_open) open;
    decltype(&freexl_get_info) get_info;
    decltype(&freexl_get_worksheet_name) get_worksheet_name;
    decltype(&freexl_select_active_worksheet) select_active_worksheet;
    decltype(&freexl_worksheet_dimensions) worksheet_dimensions;
    decltype(&freexl_get_cell_value) get_cell_value;
    decltype(&freexl_close) close;
};

// The module's one entry point (C linkage): FreeXL's calls, for the rest of the run. Declared once for the
// module that defines it and the loader that takes its type, so that a change on one side is a compile error.
extern "C" Q_DECL_EXPORT const TFreeXL* VxFreeXL();
using TXlsModuleFreeXL = decltype(&VxFreeXL);
