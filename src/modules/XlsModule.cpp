// The binary-workbook module: FreeXL, linked by this module alone.
#include "grid/io/XlsModule.h"
#include <QtGlobal>

extern "C" Q_DECL_EXPORT const TFreeXL* VxFreeXL()
{
    // The initialiser matches TFreeXL's members by position, so the order here must follow its
    // declaration. Being static, the table outlives the call that returns its address.
    static const TFreeXL calls{freexl_open,
                               freexl_get_info,
                               freexl_get_worksheet_name,
                               freexl_select_active_worksheet,
                               freexl_worksheet_dimensions,
                               freexl_get_cell_value,
                               freexl_close};
    return &calls;
}
