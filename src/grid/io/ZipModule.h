#pragma once
// The ZIP module's entry points (C linkage), loaded from the program's folder on the first archive read or
// written, so that starting the program does not load libzip and the libraries it brings.
#include "grid/io/ZipArchive.h"

constexpr const char* Zip_Module_Name = "vx_zip";

// The archive's directory over Archive, which must outlive it; null unless the archive opens whole and
// consistent, with no more than Max_Zip_Entries entries and no name twice (without case).
using TZipModuleOpen = TZipDirectory* (*)(const QByteArray* Archive);
constexpr const char* Zip_Module_Open = "VxZipOpen";
using TZipModuleClose = void (*)(TZipDirectory* Directory);
constexpr const char* Zip_Module_Close = "VxZipClose";
using TZipModuleContains = bool (*)(const TZipDirectory* Directory, const QString* Name);
constexpr const char* Zip_Module_Contains = "VxZipContains";
// TZipReader::Read on an open directory: true with the part in Bytes, ReadTotal counting it; false with Why.
using TZipModuleRead = bool (*)(TZipDirectory* Directory, const QString* Part, qint64* ReadTotal, QByteArray* Bytes,
                                QString* Why);
constexpr const char* Zip_Module_Read = "VxZipRead";
// Archive (ignored when New) changed by Entries into Result, as ReplaceZipEntries and NewZipArchive say.
using TZipModuleRewrite = bool (*)(const QByteArray* Archive, bool New, const TZipEntries* Entries,
                                   QByteArray* Result);
constexpr const char* Zip_Module_Rewrite = "VxZipRewrite";
