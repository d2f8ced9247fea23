/*
 * Finds where a table's rows end, turns cells into numbers, and tells the user what a load left
 * out or a save would overwrite. The editor's check and its XML writer both stop at Table_End, so
 * they cover the same rows.
 */
#include "tables/TableFile.h"

#include "core/ProjectFile.h"
#include "core/tables/TableSchema.h"
#include "core/UComon.h"
#include "core/ULanguage.h"
#include "platform/Dialogs.h"

#include <QDir>

int Table_End(const TTableRows& rows, int keyCell, bool asStored)
{
    int n = 0;
    while (n < static_cast<int>(rows.size())) {
        const QString key = rows[n].value(keyCell);
        // Keys "A", two blanks, "B" give 1 row, or 3 with asStored. A row too short to have the
        // key cell also ends the table.
        if ((asStored ? key : key.trimmed()).isEmpty())
            break;
        ++n;
    }
    return n;
}

int Cell_Int(const QString& text)
{
    // Text that gives no integer becomes -1, which Check_Positions refuses with its below-zero
    // test.
    return Read_Cell_Integer(text).value_or(-1);
}

qint64 Cell_Int64(const QString& text)
{
    return Read_Cell_Int64(text).value_or(-1);
}

QString Left_Out_Message(const QString& path, int leftOut, int tableRows)
{
    // One pass: a path or a typed cell may hold "%1" itself.
    return Lang(4092).arg(QDir::toNativeSeparators(path), QString::number(leftOut), QString::number(tableRows));
}

QString Table_Gap_Message(int row)
{
    return Lang(4090).arg(QString::number(row));
}

QString Key_Gap_Message(const QString& key, int row, const QString& held)
{
    return Lang(4091).arg(key, QString::number(row), held);
}

QString Partial_Overwrite_Question(const QString& path)
{
    return Lang(4093).arg(QDir::toNativeSeparators(path));
}

void Report_Table_Load(const QString& path, const TTableLoad& load, int tableRows)
{
    if (!load.Error.isEmpty())
        MessageDlg(load.Error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
    // Not an else: a load stopped by an error may also have left rows out.
    if (load.Left_Out > 0)
        MessageDlg(Left_Out_Message(path, load.Left_Out, tableRows), TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}

bool Save_Table_File(const QString& path, const QByteArray& content, bool partial)
{
    // Any answer but Yes returns before the file is touched.
    if (partial && MessageDlg(Partial_Overwrite_Question(path), TMsgDlgType::mtConfirmation,
                              {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
        return false;
    QString error;
    if (!Save_Project_File(Project_Dir, path, content, &error)) {
        MessageDlg(error, TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return false;
    }
    return true;
}
