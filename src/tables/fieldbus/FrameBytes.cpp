/*
 * Adds up the data bytes of a frame table row by row against a limit, and holds the capture rules
 * and cell tests that the J1939 and NMEA tables share. A table's head function vets a row and
 * returns either a rule text or the bytes the row adds; Check_Byte_Total stops at the first
 * refusal and places it on that row. Fieldbus_Editor fills in the settings common to these tables
 * and leaves the row checks to its caller.
 */
#include "tables/fieldbus/FrameBytes.h"

#include "core/ULanguage.h"

TCheck_Fault Check_Byte_Total(const TTableEditor& editor, const TTableRows& rows, int limit, int totalText,
                              const std::function<TRowBytes(const QStringList& cells)>& head,
                              const std::function<QString(const QStringList& cells)>& tail)
{
    int total = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString prefix = Lang(editor.Row_Error) + QString::number(r + 1);
        // The window shows the row the message names before it.
        const TTable_Place place{0, static_cast<int>(r) + 1, -1};
        const TRowBytes row = head(rows[r]);
        if (!row.Rule.isEmpty())
            return {prefix + row.Rule, place};
        // The row is added before the test, so the row that crosses the limit is the one named:
        // with a limit of 512 and rows of 300, 200 and 20 bytes, the third is refused at 520.
        total += row.Bytes;
        if (total > limit)
            return {Lang(totalText) + QString::number(limit), place};
        const QString rule = tail ? tail(rows[r]) : QString();
        if (!rule.isEmpty())
            return {prefix + rule, place};
    }
    return {};
}

TRowBytes Packet_Capture(const QString& start, const QString& count, int max, int startText)
{
    const int s = Cell_Int(start);
    if (s < 0 || s > max)
        return {Lang(startText)};
    const int n = Cell_Int(count);
    // Start counts from 0 here, so the sum is the position just past the last byte: 1780 + 5 fits
    // a maximum of 1785, 1780 + 6 does not.
    if (n < 0 || s + n > max)
        return {Lang(startText + 1)};
    return {{}, n};
}

TRowBytes Frame_Capture(const QString& start, const QString& count, int firstText)
{
    const bool noStart = start.trimmed().isEmpty();
    const bool noCount = count.trimmed().isEmpty();
    if (noStart && noCount)
        return {{}, 8};
    if (noStart || noCount)
        return {Lang(firstText)};
    const int s = Cell_Int(start);
    if (s < 1 || s > 8)
        return {Lang(firstText + 1)};
    const int n = Cell_Int(count);
    if (n < 1 || n > 8)
        return {Lang(firstText + 2)};
    if (s + n > 8)
        return {Lang(firstText + 3)};
    return {{}, n};
}

bool Cell_On(const QString& cell)
{
    return cell == QLatin1String("Y");
}

bool Cell_In(const QString& cell, int low, int high)
{
    const int v = Cell_Int(cell);
    return v >= low && v <= high;
}

TTableEditor Fieldbus_Editor(int width, int caption, int rowError, int deleteQuestion, const QString* file,
                             const TTableSchema* schema, TTableEditorGrid grid)
{
    TTableEditor e;
    e.Width = width;
    e.Height = 337;
    e.Caption = caption;
    // The hints are consecutive texts: caption 3200 gives 3208 to 3213.
    for (int i = 0; i < 6; ++i)
        e.Button_Hints[static_cast<std::size_t>(i)] = caption + 8 + i;
    e.Row_Error = rowError;
    e.Delete_Question = deleteQuestion;
    e.File = file;
    e.Schema = schema;
    e.Grids = {std::move(grid)};
    return e;
}
