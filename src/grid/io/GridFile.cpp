#include "grid/io/GridFile.h"
#include "grid/core/VxGridError.h"
#include "grid/io/GridLimits.h"
#include "platform/SaveFile.h"
#include "platform/UserFile.h"
#include <QCoreApplication>
#include <QFileInfo>

void WriteGridFile(const QString& FileName, const QByteArray& Bytes)
{
    QString message;
    if (!SaveWholeFileTold(FileName, Bytes, &message))
        throw EVxGridError(message.toStdString());
}

void CreateGridFile(const QString& FileName, const QByteArray& Bytes)
{
    QString reason;
    if (!SaveWholeFile(FileName, Bytes, &reason))
        throw EVxGridError(("Cannot Create file " + FileName + ": " + reason).toStdString());
}

QByteArray ReadGridFile(const QString& FileName)
{
    QByteArray bytes;
    QString error;
    if (!Read_User_File(FileName, bytes, &error, Max_Grid_File_Size))
        throw EVxGridError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, error).toStdString());
    return bytes;
}

QString HoldsMoreThanAGridTakes(const QString& FileName)
{
    return QCoreApplication::translate("TVxStringGrid", "\"%1\" holds more than a grid takes: %2 rows, %3 columns "
                                                        "and %4 cells at most.")
        .arg(QFileInfo(FileName).fileName())
        .arg(Max_Exchange_Rows)
        .arg(Max_Exchange_Cols)
        .arg(GridLoadBudgetBytes() / TGridLoadBudget::Item_Bytes);
}

namespace {
qint64 Load_Budget_Bytes = 0;
}

qint64 GridLoadBudgetBytes()
{
    return Load_Budget_Bytes > 0 ? Load_Budget_Bytes : Grid_Load_Budget / 2;
}

void SetGridLoadBudgetBytes(qint64 Bytes)
{
    Load_Budget_Bytes = Bytes;
}

TGridLoadBudget::TGridLoadBudget(const QString& FileName) : FFileName(FileName), FLeft(GridLoadBudgetBytes()) {}

void TGridLoadBudget::Keep(qint64 Items, qint64 Characters)
{
    FLeft -= Items * Item_Bytes + Characters * qint64(sizeof(QChar));
    if (FLeft < 0)
        throw EVxGridError(HoldsMoreThanAGridTakes(FFileName).toStdString());
}
