#pragma once
// The ZIP container of .xlsx and .docx files, on libzip in the ZIP module. Reads are bounded, so an archive that
// unpacks to far more than it holds (a zip bomb) is refused instead of filling the memory.
#include "grid/io/GridLimits.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct TZipDirectory;

constexpr qint64 Max_Zip_Entries = 10000;
// What the parts may unpack to, one and all together: their share of the grid's load budget.
constexpr qint64 Max_Zip_Entry_Size = Max_Grid_Part_Bytes;
constexpr qint64 Max_Zip_Read_Total = Max_Grid_Part_Bytes;

// Entries by name, in the order they are written.
using TZipEntries = QList<QPair<QString, QByteArray>>;

class TZipReader {
public:
    explicit TZipReader(const QByteArray& Archive);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    // False when the bytes are no whole, consistent archive or hold more than Max_Zip_Entries entries, or when
    // the ZIP module is missing. Why then names a part given twice or the entries past the limit.
    bool IsOpen() const { return FDirectory != nullptr; }
    // Names compare without case, as the parts of an office file do. Nothing when the entry is missing,
    // damaged, encrypted or larger than Max_Zip_Entry_Size, or when this reader has unpacked
    // Max_Zip_Read_Total already; Why then says which, naming the entry.
    std::optional<QByteArray> Read(const QString& Name);
    const QString& Why() const { return FWhy; }
    bool Contains(const QString& Name) const;
    // Every entry's name as the archive holds it, in its order; none when the archive is not open.
    QStringList Names() const;

private:
    QByteArray FArchive;               // the directory reads it in place
    TZipDirectory* FDirectory = nullptr;   // the module's, closed by it
    qint64 FReadTotal = 0;
    QString FWhy;
};

// A new archive holding Entries, deflated (with the 64-bit extension where sizes need it). Nothing when two
// entries have the same name or the ZIP module is missing.
std::optional<QByteArray> NewZipArchive(const TZipEntries& Entries);
// Archive with Entries replaced or added and the entries named in Removed left out (without case); every other
// entry is copied as it was, compressed bytes and all.
std::optional<QByteArray> ReplaceZipEntries(const QByteArray& Archive, const TZipEntries& Entries,
                                            const QStringList& Removed = {});
