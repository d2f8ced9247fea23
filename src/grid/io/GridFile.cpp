/*
 * Turns failures of the whole-file read and save routines into EVxGridError, and keeps the byte
 * budget a load is charged against. A TGridLoadBudget takes its allowance from GridLoadBudgetBytes
 * once, when constructed; Keep and KeepBytes draw it down until it falls below zero, and the load
 * then ends in an exception worded by HoldsMoreThanAGridTakes.
 */
#include "grid/io/GridFile.h"
#include "grid/core/VxGridError.h"
#include "grid/io/GridLimits.h"
#include "platform/SaveFile.h"
#include "platform/UserFile.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

void WriteGridFile(const QString& FileName, const QByteArray& Bytes)
{
    TSaveFailure failure;
    if (!SaveWholeFileTold(FileName, Bytes, &failure))
        throw EVxGridError(Save_Failure_Text(failure).toStdString());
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

QString HoldsMoreThanAGridTakes(const QString& FileName, TGridLimit Limit)
{
    // A stream or the clipboard has no name.
    const QString name = FileName.isEmpty() ? QCoreApplication::translate("TVxStringGrid", "The data")
                                            : QLatin1Char('"') + QFileInfo(FileName).fileName() + QLatin1Char('"');
    switch (Limit) {
    case TGridLimit::glRows:
        return QCoreApplication::translate("TVxStringGrid", "%1 holds more than a grid takes: more than %2 rows.")
            .arg(name)
            .arg(Max_Exchange_Rows);
    case TGridLimit::glCols:
        return QCoreApplication::translate("TVxStringGrid", "%1 holds more than a grid takes: more than %2 "
                                                            "columns.")
            .arg(name)
            .arg(Max_Exchange_Cols);
    // Leaves the switch for the return below it, which also answers a value outside the
    // enumeration.
    case TGridLimit::glBudget:
        break;
    }
    return QCoreApplication::translate("TVxStringGrid", "%1 holds more than a grid takes: its cells and their "
                                                        "text need more than the %2 bytes a load may keep.")
        .arg(name)
        .arg(GridLoadBudgetBytes());
}

namespace {
// Zero or less means no override: half of Grid_Load_Budget applies.
qint64 Load_Budget_Bytes = 0;
}

qint64 GridLoadBudgetBytes()
{
    return Load_Budget_Bytes > 0 ? Load_Budget_Bytes : Grid_Load_Budget / 2;
}

void SetGridLoadBudgetBytes(qint64 Bytes)
{
    // Reaches only the budgets constructed afterwards; one already running keeps the allowance it
    // started with.
    Load_Budget_Bytes = Bytes;
}

TGridLoadBudget::TGridLoadBudget(const QString& FileName) : FFileName(FileName), FLeft(GridLoadBudgetBytes()) {}

void TGridLoadBudget::Keep(qint64 Items, qint64 Characters)
{
    // A QChar is two bytes, so 10 characters cost 20 bytes on top of Item_Bytes for each item.
    KeepBytes(Items * Item_Bytes + Characters * qint64(sizeof(QChar)));
}

void TGridLoadBudget::KeepBytes(qint64 Bytes)
{
    // Charged before the test, so spending exactly the rest passes: with 100 left, 100 goes
    // through and 101 throws.
    FLeft -= Bytes;
    if (FLeft < 0)
        throw EVxGridError(HoldsMoreThanAGridTakes(FFileName, TGridLimit::glBudget).toStdString());
}
