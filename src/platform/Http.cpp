#include "platform/Http.h"
#include "platform/HttpModule.h"
#include "platform/Module.h"

#include <utility>

namespace {

THttpHook& Hook()
{
    static THttpHook hook;
    return hook;
}

} // namespace

THttpModuleGet LoadHttpModule(const QString& Path)
{
    return reinterpret_cast<THttpModuleGet>(LoadModuleEntry(Path, Http_Module_Get));
}

std::optional<QByteArray> HttpGet(const QUrl& url, const THttpHeaders& headers, int timeoutMs, qint64 maxBytes)
{
    if (Hook())
        return Hook()(url, headers);

    static const auto get = ModuleEntryOf<THttpModuleGet>(Http_Module_Name, Http_Module_Get);
    QByteArray body;
    if (!get || !get(&url, &headers, timeoutMs, maxBytes, &body))
        return std::nullopt;
    return body;
}

void SetHttpHook(THttpHook hook)
{
    Hook() = std::move(hook);
}
