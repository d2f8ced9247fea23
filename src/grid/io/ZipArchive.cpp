/*
 * Hands archive reading and rewriting to entry points looked up by name in the ZIP module, and
 * turns their outcomes into optionals and reason texts. The reader's constructor obtains a
 * directory, which the other methods pass back to the module and the destructor closes; without
 * one they answer false, no names or nothing. Both writing functions share one helper.
 */
#include "grid/io/ZipArchive.h"
#include "grid/io/ZipModule.h"
#include "platform/Module.h"
#include "platform/ReasonText.h"

namespace {

// Callers keep the result in a function-local static, so a null from a failed first lookup stays
// for the rest of the run.
template <typename TEntry>
TEntry Zip(const char* Entry)
{
    return ModuleEntryOf<TEntry>(Zip_Module_Name, Entry);
}

std::optional<QByteArray> Rewrite(const QByteArray& Archive, bool New, const TZipEntries& Entries,
                                  const QStringList& Removed)
{
    static const auto rewrite = Zip<TZipModuleRewrite>(Zip_Module_Rewrite);
    QByteArray result;
    if (!rewrite || !rewrite(&Archive, New, &Entries, &Removed, &result))
        return std::nullopt;
    return result;
}

} // namespace

TZipReader::TZipReader(const QByteArray& Archive) : FArchive(Archive)
{
    // An empty file is no archive, though libzip takes it for one without entries.
    static const auto open = Zip<TZipModuleOpen>(Zip_Module_Open);
    TZipOpenRefusal refusal = TZipOpenRefusal::None;
    QString part;
    if (!FArchive.isEmpty() && open)
        FDirectory = open(&FArchive, &refusal, &part);
    // An empty or damaged archive, or a missing module, leaves the refusal at None and FWhy empty.
    if (refusal == TZipOpenRefusal::TooManyParts)
        FWhy = Reason_Text(TReasonText::ZipTooManyParts).arg(Max_Zip_Entries);
    else if (refusal == TZipOpenRefusal::PartTwice)
        FWhy = Reason_Text(TReasonText::ZipPartTwice).arg(part);
}

TZipReader::~TZipReader()
{
    // Only an open module gives a directory.
    static const auto close = Zip<TZipModuleClose>(Zip_Module_Close);
    if (FDirectory)
        close(FDirectory);
}

bool TZipReader::Contains(const QString& Name) const
{
    static const auto contains = Zip<TZipModuleContains>(Zip_Module_Contains);
    return FDirectory && contains(FDirectory, &Name);
}

QStringList TZipReader::Names() const
{
    static const auto names = Zip<TZipModuleNames>(Zip_Module_Names);
    QStringList result;
    if (FDirectory)
        names(FDirectory, &result);
    return result;
}

std::optional<QByteArray> TZipReader::Read(const QString& Name)
{
    static const auto read = Zip<TZipModuleRead>(Zip_Module_Read);
    if (!FDirectory) {
        // This replaces the constructor's reason, so a caller wanting that one asks Why before
        // reading.
        FWhy = QStringLiteral("the part %1 is missing").arg(Name);
        return std::nullopt;
    }
    QByteArray bytes;
    // FReadTotal carries over from call to call, which bounds all reads of this reader together.
    if (!read(FDirectory, &Name, &FReadTotal, &bytes, &FWhy))
        return std::nullopt;
    // Drops the reason an earlier failed read left.
    FWhy.clear();
    return bytes;
}

std::optional<QByteArray> NewZipArchive(const TZipEntries& Entries)
{
    return Rewrite(QByteArray(), true, Entries, {});
}

std::optional<QByteArray> ReplaceZipEntries(const QByteArray& Archive, const TZipEntries& Entries,
                                            const QStringList& Removed)
{
    // Otherwise libzip could take the empty bytes for an archive without entries.
    if (Archive.isEmpty())
        return std::nullopt;
    return Rewrite(Archive, false, Entries, Removed);
}
