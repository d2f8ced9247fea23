#pragma once
// The BACnet server object table: the objects BACnet reads from the internal data area and those BACnet
// clients write into it, one table each, kept in BACnet_Slave_SetAccess.xml.
#include "tables/TableWindow.h"

// The two tables as the frame shows them: a hidden Swap column, 2000 rows at most.
const TTableEditor& BACnet_Slave_Editor();

class TFBACnetSlaveSetAccess : public TTableWindow {
public:
    explicit TFBACnetSlaveSetAccess(QWidget* parent = nullptr);
    ~TFBACnetSlaveSetAccess() override;

    // The table rows of each grid: 1000 with 32-character object names, else 2000.
    int Table_Rows_Count() const;

    bool Desc_Lenght = false;

    QWidget* TS_BACnet_in_Read = nullptr;
    QWidget* TS_BACnet_in_Write = nullptr;
    TVxColumnGrid* VCG_BACnet_in_Read = nullptr;
    TVxColumnGrid* VCG_BACnet_in_Write = nullptr;

protected:
    void On_Build() override;
    // Both tables' rows together are bounded as well.
    QString Tables_Error(const std::vector<TTableRows>& tables, TTable_Place* place) const override;
    // Reads the object-name limit, which sets the tables' rows.
    void On_Show() override;
    // A type chosen in the write table gives its row the type's length once the edit ends with it in the cell
    // (Enter, a click on an item, leaving the cell); a type only shown in the list, or an edit cancelled,
    // changes no other cell.
    void Combo_Change(TVxColumnGrid& Grid, int ACol, int ARow, int AItemIndex, const QString& ASelection) override;
    // The Eng. Unit column opens the unit picker on data rows; then the header's auto-size.
    void Dbl_Click_Cell(TVxColumnGrid& Grid, int ARow, int ACol) override;

private:
    int Type_Edit_Row = -1;   // the write row whose type is being edited
    QString Type_Before;      // its type as the edit began
};

extern TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess;
