#pragma once
// The ZIP module's entry points (C linkage), loaded from the program's folder on the first archive read or
// written, so that starting the program does not load libzip and the libraries it brings.
#include "grid/io/ZipArchive.h"

constexpr const char* Zip_Module_Name = "vx_zip";

// Why an archive that is no damaged one is still refused: the words are the program's, not the module's.
enum class TZipOpenRefusal { None, TooManyParts, PartTwice };

// The archive's directory over Archive, which must outlive it; null unless the archive opens whole and
// consistent, with no more than Max_Zip_Entries entries and no name twice (without case); Refusal then says
// which of those two it broke and Part names the part given twice, and a damaged archive leaves them as they were.
// Each entry is declared once for the module that defines it and the loader that takes its type, so that a
// change on one side is a compile error.
extern "C" Q_DECL_EXPORT TZipDirectory* VxZipOpen(const QByteArray* Archive, TZipOpenRefusal* Refusal,
                                                  QString* Part);
using TZipModuleOpen = decltype(&VxZipOpen);
constexpr const char* Zip_Module_Open = "VxZipOpen";
extern "C" Q_DECL_EXPORT void VxZipClose(TZipDirectory* Directory);
using TZipModuleClose = decltype(&VxZipClose);
constexpr const char* Zip_Module_Close = "VxZipClose";
extern "C" Q_DECL_EXPORT bool VxZipContains(const TZipDirectory* Directory, const QString* Name);
using TZipModuleContains = decltype(&VxZipContains);
constexpr const char* Zip_Module_Contains = "VxZipContains";
// The entries' names as the archive holds them, in its order.
extern "C" Q_DECL_EXPORT void VxZipNames(const TZipDirectory* Directory, QStringList* Names);
using TZipModuleNames = decltype(&VxZipNames);
constexpr const char* Zip_Module_Names = "VxZipNames";
// TZipReader::Read on an open directory: true with the part in Bytes, ReadTotal counting it; false with Why.
extern "C" Q_DECL_EXPORT bool VxZipRead(TZipDirectory* Directory, const QString* Part, qint64* ReadTotal,
                                        QByteArray* Bytes, QString* Why);
using TZipModuleRead = decltype(&VxZipRead);
constexpr const char* Zip_Module_Read = "VxZipRead";
// Archive (ignored when New) changed by Entries and Removed into Result, as ReplaceZipEntries and NewZipArchive say.
extern "C" Q_DECL_EXPORT bool VxZipRewrite(const QByteArray* Archive, bool New, const TZipEntries* Entries,
                                           const QStringList* Removed, QByteArray* Result);
using TZipModuleRewrite = decltype(&VxZipRewrite);
constexpr const char* Zip_Module_Rewrite = "VxZipRewrite";
