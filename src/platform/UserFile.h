#pragma once
// Reading a file a user may have been handed: regular files only, and nothing past a size far above any
// real file of its kind, so a FIFO never blocks the reader and a huge file is refused before it is parsed.
#include <QByteArray>
#include <QString>

// Project, settings and language files.
constexpr qint64 Max_User_File_Size = 16 * 1024 * 1024;

// The whole file into `bytes`. False, with the reason in `error`, when it is missing or unreadable, is not
// a regular file, or is larger than `max_size`; `bytes` is then empty.
bool Read_User_File(const QString& path, QByteArray& bytes, QString* error = nullptr,
                    qint64 max_size = Max_User_File_Size);
// Why a writer must not save `bytes` that its reader, bounded by `max_size`, would refuse; empty when they fit.
// A limit never refuses what the program itself wrote: the writer asks this first and keeps the old file.
QString Unreadable_Size(const QByteArray& bytes, qint64 max_size = Max_User_File_Size);
