#pragma once
// The one way the grid's file methods put a file on disk.
#include <QByteArray>
#include <QString>

// Writes the whole file through the save routine, or nothing; a failure raises EVxGridError with the message
// a user is shown, naming the file.
void WriteGridFile(const QString& FileName, const QByteArray& Bytes);
// The same for the exports whose failure is the toolkit's "Cannot Create file <name>", followed by the reason.
void CreateGridFile(const QString& FileName, const QByteArray& Bytes);
// The whole file a user handed the grid, up to Max_Grid_File_Size; EVxGridError with the toolkit's file-open
// text when it cannot be read.
QByteArray ReadGridFile(const QString& FileName);
