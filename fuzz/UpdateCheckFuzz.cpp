// The update check's answer from anywhere: the body the version address sends, through the HTTP hook in
// place of the network. The check says yes only to a version that reads as a number above the program's own.
#include "ui/USoftOptions.h"
#include "platform/Http.h"
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {
QByteArray Answer;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
    SetHttpHook([](const QUrl&, const THttpHeaders&) { return std::optional<QByteArray>(Answer); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Answer = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool newer = TFSoftOptions::Check_Version();
    const int theirs = TFSoftOptions::Conv_Version(QString::fromUtf8(Answer).trimmed());
    if (newer && theirs < 0)
        __builtin_trap();
    return 0;
}
