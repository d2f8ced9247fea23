#include "modules/WalIndexInMemory.h"
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <sqlite3.h>

namespace {

// One of the engine's own files, and the index regions this connection keeps for it, in the engine's memory.
struct THead {
    sqlite3_file Base;
    void** Regions;
    int Count;
};
struct TFile : THead {
    static constexpr std::size_t RealAt =
        (sizeof(THead) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + RealAt); }
};

TFile& Of(sqlite3_file* File)
{
    return *reinterpret_cast<TFile*>(File);
}

const sqlite3_io_methods& RealMethods(sqlite3_file* File)
{
    return *Of(File).Real()->pMethods;
}

sqlite3_vfs* gReal = nullptr;   // the engine's own

void FreeRegions(TFile& File)
{
    for (int i = 0; i < File.Count; ++i)
        sqlite3_free(File.Regions[i]);
    sqlite3_free(File.Regions);
    File.Regions = nullptr;
    File.Count = 0;
}

int Close(sqlite3_file* File)
{
    FreeRegions(Of(File));
    return RealMethods(File).xClose(Of(File).Real());
}

// One of the engine's own methods, called on the engine's own file.
template <typename T>
struct TForward;
template <typename R, typename... A>
struct TForward<R (*)(sqlite3_file*, A...)> {
    template <R (*sqlite3_io_methods::*Method)(sqlite3_file*, A...)>
    static R Call(sqlite3_file* File, A... Args)
    {
        return (RealMethods(File).*Method)(Of(File).Real(), Args...);
    }
};
template <auto Method>
constexpr auto Forwarded =
    TForward<std::remove_cvref_t<decltype(std::declval<sqlite3_io_methods>().*Method)>>::template Call<Method>;

// The index's regions, in this connection's memory: no other connection shares them, so every lock is granted.
int ShmMap(sqlite3_file* File, int Region, int Size, int Extend, void volatile** Out)
{
    TFile& file = Of(File);
    *Out = nullptr;
    if (Region >= file.Count) {
        if (!Extend)
            return SQLITE_OK;
        void** regions = static_cast<void**>(sqlite3_realloc64(file.Regions, sizeof(void*) * (Region + 1ULL)));
        if (!regions)
            return SQLITE_NOMEM;
        file.Regions = regions;
        for (; file.Count <= Region; ++file.Count) {
            regions[file.Count] = sqlite3_malloc64(sqlite3_uint64(Size));
            if (!regions[file.Count])
                return SQLITE_NOMEM;
            std::memset(regions[file.Count], 0, std::size_t(Size));
        }
    }
    *Out = file.Regions[Region];
    return SQLITE_OK;
}

int ShmLock(sqlite3_file*, int, int, int)
{
    return SQLITE_OK;
}

void ShmBarrier(sqlite3_file*)
{
    __atomic_thread_fence(__ATOMIC_SEQ_CST);
}

int ShmUnmap(sqlite3_file* File, int)
{
    FreeRegions(Of(File));
    return SQLITE_OK;
}

// Version 2: the engine maps no file into memory.
using M = sqlite3_io_methods;
const sqlite3_io_methods Methods = {2,
                                    Close,
                                    Forwarded<&M::xRead>,
                                    Forwarded<&M::xWrite>,
                                    Forwarded<&M::xTruncate>,
                                    Forwarded<&M::xSync>,
                                    Forwarded<&M::xFileSize>,
                                    Forwarded<&M::xLock>,
                                    Forwarded<&M::xUnlock>,
                                    Forwarded<&M::xCheckReservedLock>,
                                    Forwarded<&M::xFileControl>,
                                    Forwarded<&M::xSectorSize>,
                                    Forwarded<&M::xDeviceCharacteristics>,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    nullptr,
                                    nullptr};

// A journal or WAL beside the file is read where it stands, never made, changed or removed.
int BesideAsFound(int Flags)
{
    if (Flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL))
        Flags = (Flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE)) |
                SQLITE_OPEN_READONLY;
    return Flags;
}

int Open(sqlite3_vfs*, const char* Name, sqlite3_file* File, int Flags, int* OutFlags)
{
    TFile& file = Of(File);
    file.Base.pMethods = nullptr;
    file.Regions = nullptr;
    file.Count = 0;
    const int opened = gReal->xOpen(gReal, Name, file.Real(), BesideAsFound(Flags), OutFlags);
    if (file.Real()->pMethods)
        file.Base.pMethods = &Methods;
    return opened;
}

// Nothing beside the file is removed: the engine removes a WAL beside an empty database, say.
int Delete(sqlite3_vfs*, const char*, int)
{
    return SQLITE_OK;
}

// The engine's own index, shared with a writer, but a journal or WAL never made: one that a writer removed after
// it was looked for is not made again, empty, beside the user's file.
int OpenShared(sqlite3_vfs*, const char* Name, sqlite3_file* File, int Flags, int* OutFlags)
{
    if (Flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL))
        Flags &= ~(SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE);
    return gReal->xOpen(gReal, Name, File, Flags, OutFlags);
}

const char* Registered(sqlite3_vfs& Own, const char* Name, int OsFile, decltype(sqlite3_vfs::xOpen) Opener)
{
    gReal = sqlite3_vfs_find(nullptr);
    if (!gReal)
        return nullptr;
    Own = *gReal;
    Own.zName = Name;
    Own.szOsFile = OsFile + gReal->szOsFile;
    Own.pNext = nullptr;
    Own.xOpen = Opener;
    Own.xDelete = Delete;
    return sqlite3_vfs_register(&Own, 0) == SQLITE_OK ? Own.zName : nullptr;
}

} // namespace

const char* WalIndexInMemoryVfs()
{
    static sqlite3_vfs own;
    static const char* const name = Registered(own, "vx_wal_index_in_memory", int(TFile::RealAt), Open);
    return name;
}

const char* BesideAsFoundVfs()
{
    static sqlite3_vfs own;
    static const char* const name = Registered(own, "vx_beside_as_found", 0, OpenShared);
    return name;
}
