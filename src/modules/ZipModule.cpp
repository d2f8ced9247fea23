// The ZIP module: libzip, linked by this module alone, with its compression and crypto libraries.
#include "grid/io/ZipModule.h"
#include <QHash>
#include <zip.h>
#include <cstdlib>
#include <cstring>

struct TZipDirectory {
    TZipDirectory() = default;
    TZipDirectory(const TZipDirectory&) = delete;
    TZipDirectory& operator=(const TZipDirectory&) = delete;
    ~TZipDirectory()
    {
        if (Archive)
            zip_discard(Archive);
    }

    zip_t* Archive = nullptr;
    QHash<QString, zip_uint64_t> ByName;   // NameKey -> index in the archive
    QStringList Names;                      // as the archive holds them, by index
};

namespace {

QString EntryName(const QString& Name)
{
    return Name.startsWith(QLatin1Char('/')) ? Name.mid(1) : Name;
}

// Names compare without case, as the parts of an office file do, and a leading "/" is no part of a name.
QString NameKey(const QString& Name)
{
    return EntryName(Name).toCaseFolded();
}

// Bytes seen as a source libzip reads, which must outlive it.
zip_source_t* MemorySource(const QByteArray& Bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(Bytes.isEmpty() ? nullptr : Bytes.constData(), zip_uint64_t(Bytes.size()), 0, &error);
    zip_error_fini(&error);
    return source;
}

// A copy of Bytes as a source libzip writes a new archive into: on committing, the library frees the bytes
// it started from, so they must be its own.
zip_source_t* WritableSource(const QByteArray& Bytes)
{
    void* copy = Bytes.isEmpty() ? nullptr : std::malloc(size_t(Bytes.size()));
    if (!Bytes.isEmpty() && !copy)
        return nullptr;
    if (copy)
        std::memcpy(copy, Bytes.constData(), size_t(Bytes.size()));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(copy, zip_uint64_t(Bytes.size()), 1, &error);
    zip_error_fini(&error);
    if (!source)
        std::free(copy);
    return source;
}

// Why an archive is refused though libzip opens it, and the part it names.
struct TRefusal {
    TZipOpenRefusal Kind = TZipOpenRefusal::None;
    QString Part;
};

// The archive in Source (taken over), or nothing unless it is consistent, holds no more than Max_Zip_Entries
// entries and no name twice (without case); Refused then says which of those two it broke.
std::unique_ptr<TZipDirectory> OpenDirectory(zip_source_t* Source, int Flags, TRefusal& Refused)
{
    if (!Source)
        return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(Source, Flags | ZIP_CHECKCONS, &error);
    // A name given twice as it stands is libzip's refusal, which does not say the name: opened again without
    // the check, the archive's names are compared below as every other pair is, and the name is found.
    const bool twice = !archive && zip_error_code_zip(&error) == ZIP_ER_EXISTS;
    if (twice)
        archive = zip_open_from_source(Source, Flags, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(Source);
        return nullptr;
    }
    auto directory = std::make_unique<TZipDirectory>();
    directory->Archive = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > Max_Zip_Entries)
        Refused.Kind = TZipOpenRefusal::TooManyParts;
    if (count < 0 || count > Max_Zip_Entries)
        return nullptr;
    directory->ByName.reserve(qsizetype(count));
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char* name = zip_get_name(archive, i, ZIP_FL_ENC_GUESS);
        if (!name)
            return nullptr;
        const QString key = NameKey(QString::fromUtf8(name));
        if (directory->ByName.contains(key)) {
            Refused = {TZipOpenRefusal::PartTwice, QString::fromUtf8(name)};
            return nullptr;
        }
        directory->ByName.insert(key, i);
        directory->Names << QString::fromUtf8(name);
    }
    // Consistent but for the name libzip saw twice, and that name not found: refused all the same.
    return twice ? nullptr : std::move(directory);
}

// An empty file is no archive, though libzip takes it for one without entries.
std::unique_ptr<TZipDirectory> OpenArchive(const QByteArray& Bytes, int Flags, TRefusal& Refused)
{
    return Bytes.isEmpty() ? nullptr : OpenDirectory(MemorySource(Bytes), Flags, Refused);
}

// Everything a source holds, read from its start.
std::optional<QByteArray> SourceBytes(zip_source_t* Source)
{
    if (zip_source_open(Source) != 0)
        return std::nullopt;
    QByteArray bytes;
    char chunk[64 * 1024];
    zip_int64_t n = 0;
    while ((n = zip_source_read(Source, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(n));
    zip_source_close(Source);
    if (n < 0)
        return std::nullopt;
    return bytes;
}

// The entries named in Removed deleted, and each of Entries that Directory names (without case) replaced in
// place, keeping its stored name, the rest added at the end, deflated; every other entry is copied as it was,
// compressed bytes and all. The archive is written into Source, which it was opened on and of which this takes
// the caller's reference.
std::optional<QByteArray> WriteArchive(std::unique_ptr<TZipDirectory> Directory, zip_source_t* Source,
                                       const TZipEntries& Entries, const QStringList& Removed)
{
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> kept(Source, zip_source_free);
    if (!Directory)
        return std::nullopt;
    QHash<QString, qsizetype> given;
    for (qsizetype i = 0; i < Entries.size(); ++i) {
        const QString key = NameKey(Entries[i].first);
        if (given.contains(key))
            return std::nullopt;
        given.insert(key, i);
    }
    zip_t* archive = Directory->Archive;
    for (const QString& name : Removed) {
        const auto stored = Directory->ByName.constFind(NameKey(name));
        if (stored != Directory->ByName.constEnd() && zip_delete(archive, *stored) != 0)
            return std::nullopt;
    }
    for (const auto& [name, bytes] : Entries) {
        zip_source_t* data = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!data)
            return std::nullopt;
        const auto stored = Directory->ByName.constFind(NameKey(name));
        zip_int64_t index = -1;
        if (stored != Directory->ByName.constEnd())
            index = zip_file_replace(archive, *stored, data, 0) == 0 ? zip_int64_t(*stored) : -1;
        else
            index = zip_file_add(archive, EntryName(name).toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return std::nullopt;
        }
        // Nothing to pack is stored as it is.
        if (bytes.isEmpty() && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
            return std::nullopt;
    }
    if (zip_close(archive) != 0)
        return std::nullopt;
    Directory->Archive = nullptr;
    return SourceBytes(Source);
}

} // namespace

extern "C" Q_DECL_EXPORT TZipDirectory* VxZipOpen(const QByteArray* Archive, TZipOpenRefusal* Refusal, QString* Part)
{
    TRefusal refused;
    std::unique_ptr<TZipDirectory> directory = OpenArchive(*Archive, ZIP_RDONLY, refused);
    *Refusal = refused.Kind;
    *Part = refused.Part;
    return directory.release();
}

extern "C" Q_DECL_EXPORT void VxZipClose(TZipDirectory* Directory)
{
    const std::unique_ptr<TZipDirectory> closed(Directory);
}

extern "C" Q_DECL_EXPORT bool VxZipContains(const TZipDirectory* Directory, const QString* Name)
{
    return Directory->ByName.contains(NameKey(*Name));
}

extern "C" Q_DECL_EXPORT void VxZipNames(const TZipDirectory* Directory, QStringList* Names)
{
    *Names = Directory->Names;
}

extern "C" Q_DECL_EXPORT bool VxZipRead(TZipDirectory* Directory, const QString* Part, qint64* ReadTotal,
                                        QByteArray* Bytes, QString* Why)
{
    const QString& Name = *Part;
    const auto refuse = [Why](const QString& why) {
        *Why = why;
        return false;
    };
    const auto found = Directory->ByName.constFind(NameKey(Name));
    if (found == Directory->ByName.constEnd())
        return refuse(QStringLiteral("the part %1 is missing").arg(Name));
    zip_t* archive = Directory->Archive;
    const QString damaged = QStringLiteral("the part %1 is damaged").arg(Name);
    const QString encrypted = QStringLiteral("the part %1 is encrypted, which is not supported").arg(Name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, *found, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return refuse(damaged);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return refuse(encrypted);
    // The stated size bounds the unpacking too, so a header that understates it gets a damaged entry.
    if (stat.size > zip_uint64_t(Max_Zip_Entry_Size))
        return refuse(QStringLiteral("the part %1 unpacks to more than %2 MB").arg(Name).arg(Max_Zip_Entry_Size >> 20));
    if (stat.size > zip_uint64_t(Max_Zip_Read_Total - *ReadTotal))
        return refuse(QStringLiteral("the parts read up to %1 unpack to more than %2 MB together")
                          .arg(Name)
                          .arg(Max_Zip_Read_Total >> 20));
    zip_file_t* file = zip_fopen_index(archive, *found, 0);
    if (!file) {
        switch (zip_error_code_zip(zip_get_error(archive))) {
        case ZIP_ER_COMPNOTSUPP:
            return refuse(QStringLiteral("the part %1 is compressed in a way that is not supported").arg(Name));
        case ZIP_ER_ENCRNOTSUPP:
            return refuse(encrypted);
        default:
            return refuse(damaged);
        }
    }
    // Read to its end, where libzip checks the checksum, and never past the stated size.
    QByteArray& bytes = *Bytes;
    bytes.clear();
    char chunk[64 * 1024];
    zip_int64_t n = 0;
    while ((n = zip_fread(file, chunk, sizeof chunk)) > 0 && zip_uint64_t(bytes.size() + n) <= stat.size)
        bytes.append(chunk, qsizetype(n));
    zip_fclose(file);
    if (n != 0 || zip_uint64_t(bytes.size()) != stat.size)
        return refuse(damaged);
    *ReadTotal += bytes.size();
    return true;
}

namespace {

// The archive in Bytes (none for a new one) changed by Entries.
std::optional<QByteArray> Rewrite(const QByteArray& Bytes, int Flags, const TZipEntries& Entries,
                                  const QStringList& Removed)
{
    zip_source_t* source = WritableSource(Bytes);
    if (!source)
        return std::nullopt;
    // The source outlives the archive's closing, which writes into it.
    zip_source_keep(source);
    TRefusal refused;
    return WriteArchive(OpenDirectory(source, Flags, refused), source, Entries, Removed);
}

} // namespace

extern "C" Q_DECL_EXPORT bool VxZipRewrite(const QByteArray* Archive, bool New, const TZipEntries* Entries,
                                           const QStringList* Removed, QByteArray* Result)
{
    const auto written = Rewrite(*Archive, New ? ZIP_TRUNCATE : 0, *Entries, *Removed);
    if (written)
        *Result = *written;
    return written.has_value();
}
