#include "platform/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QFunctionPointer LoadModuleEntry(const QString& Path, const char* Entry)
{
    // Unloading is left to the end of the run: QLibrary going does not unload it.
    QLibrary library(Path);
    return library.resolve(Entry);
}

QFunctionPointer ModuleEntry(const char* Module, const char* Entry)
{
    // A tool or fuzzer may have no application object to ask.
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    return LoadModuleEntry(QDir(folder).filePath(QLatin1String(Module)), Entry);
}
