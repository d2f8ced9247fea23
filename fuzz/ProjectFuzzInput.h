#pragma once
// A fuzz input as the files of an open project: the parts between Fuzz_File_Separator lines are, in order,
// ParGen.xml, BACnet_Slave_SetAccess.xml, IEC61850_Variables.xml and TLS_Known_Cert.xml.
// A file without its part (fewer separators) is not there at all, as in a new project.
#include "core/UComon.h"
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Once, before the first input: an open project in a temporary folder.
inline void Open_Fuzz_Project()
{
    static QTemporaryDir folder;
    Project_Name = QStringLiteral("Fuzz");
    Project_Dir = folder.path();
    Set_Project_File_Paths(folder.path());
}

// Once, before the first input, for a target of the grids: the widgets application on the offscreen platform
// and the path of a file in a scratch folder that lasts as long as the target.
inline QString Start_Grid_Fuzzing(int* argc, char*** argv, const QString& file)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir folder;
    return folder.filePath(file);
}

// A plain write, not the program's whole-or-nothing one: its sync to disk would slow every run.
inline void Write_Fuzz_File(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Between the files of one input: a line no file a user is handed needs, where 0x00 bytes stand in every
// UTF-16 or UTF-32 file, so a part may hold any bytes.
inline constexpr char Fuzz_File_Separator[] = "\n=== next file ===\n";

// The parts of the input into `files` in order; a file without its part is removed.
inline void Write_Fuzz_Files(const QList<const QString*>& files, const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const QByteArrayView separator(Fuzz_File_Separator);
    qsizetype from = 0;
    for (const QString* file : files) {
        if (from > input.size()) {
            QFile::remove(*file);
            continue;
        }
        qsizetype end = input.indexOf(separator, from);
        if (end < 0)
            end = input.size();
        Write_Fuzz_File(*file, input.sliced(from, end - from).toByteArray());
        from = end + separator.size();
    }
}

inline void Write_Fuzz_Project(const std::uint8_t* data, std::size_t size)
{
    Write_Fuzz_Files({&File_ParGen, &File_BACnet_Slave_SetAccess, &File_IEC61850_Variables, &File_TLS_Known_Cert},
                     data, size);
}
