#pragma once
// The program's modules: libraries in the program's folder that carry what start-up should not load (the
// network stack, printing, databases, archives, old workbooks, JPEG), each loaded on its first use.
#include <QString>
#include <QtGlobal>

// The entry point Entry of the library at Path, or null when it cannot be loaded or has no such entry. The
// library stays loaded for the rest of the run.
QFunctionPointer LoadModuleEntry(const QString& Path, const char* Entry);

// The entry point Entry of the module Module in the program's folder, as LoadModuleEntry gives it.
QFunctionPointer ModuleEntry(const char* Module, const char* Entry);

// ModuleEntry as the entry's own function type.
template <typename TEntry>
TEntry ModuleEntryOf(const char* Module, const char* Entry)
{
    return reinterpret_cast<TEntry>(ModuleEntry(Module, Entry));
}
