// One call of a function that the database module replaces, with arguments of any kind and bytes, asked beside the
// engine's own: any difference is a fault. Byte 0 picks the call, byte 1 the length limit (0: a million, else that
// many bytes and ten more); then each argument: a kind byte (NULL, integer, real, text, blob) and, for a number,
// eight bytes, for a text or blob a length byte and as many bytes.
#include "SqlFunctionOracle.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char* const Calls[] = {
    "SELECT instr(?1, ?2)", "SELECT replace(?1, ?2, ?3)", "SELECT like(?1, ?2)", "SELECT like(?1, ?2, ?3)",
    "SELECT ?2 GLOB ?1", "SELECT trim(?1, ?2)", "SELECT ltrim(?1, ?2)", "SELECT rtrim(?1, ?2)", "SELECT printf(?1)",
    "SELECT printf(?1, ?2)", "SELECT format(?1, ?2, ?3)", "SELECT json(?1)", "SELECT json_array(?1, ?2)",
    "SELECT json_array_length(?1, ?2)", "SELECT json_extract(?1, ?2)", "SELECT json_insert(?1, ?2, ?3)",
    "SELECT json_object(?1, ?2)", "SELECT json_patch(?1, ?2)", "SELECT json_quote(?1)", "SELECT json_remove(?1, ?2)",
    "SELECT json_replace(?1, ?2, ?3)", "SELECT json_set(?1, ?2, json(?3))", "SELECT json_type(?1, ?2)",
    "SELECT json_valid(?1)", "SELECT ?1 -> ?2", "SELECT ?1 ->> ?2",
    "SELECT json_object('k', json_extract(?1, ?2), 'q', ?3 -> '$')"};

// A repeated character of a hundred million is seconds of the engine's own work: past a million, not asked.
bool LongRepeat(const std::string& Sql, const std::vector<TSqlValue>& Args)
{
    if (Sql.find("printf(") == Sql.npos && Sql.find("format(") == Sql.npos)
        return false;
    for (const TSqlValue& v : Args) {
        if ((v.Type == SQLITE_INTEGER && std::llabs(std::max<std::int64_t>(v.Integer, -INT64_MAX)) > 1000000) ||
            (v.Type == SQLITE_FLOAT && !(std::abs(v.Real) <= 1000000)))
            return true;
        int digits = 0;
        for (const char c : v.Bytes)
            if ((digits = c >= '0' && c <= '9' ? digits + 1 : 0) > 6)
                return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string sql = Calls[data[0] % std::size(Calls)];
    const int limit = data[1] == 0 ? 1000000 : data[1] + 10;
    const auto count = std::size_t(std::count(sql.begin(), sql.end(), '?'));
    std::vector<TSqlValue> args;
    std::size_t at = 2;
    const auto take = [&](std::size_t n) {
        std::string bytes(reinterpret_cast<const char*>(data + at), std::min(n, size - at));
        at += bytes.size();
        return bytes;
    };
    while (args.size() < count) {
        const int kind = at < size ? data[at++] % 5 : 0;
        TSqlValue v;
        if (kind == 1 || kind == 2) {
            std::string bytes = take(8);
            bytes.resize(8);
            v = kind == 1 ? TSqlValue::Int(0) : TSqlValue::Float(0);
            std::memcpy(kind == 1 ? static_cast<void*>(&v.Integer) : static_cast<void*>(&v.Real), bytes.data(), 8);
        } else if (kind == 3 || kind == 4) {
            const std::size_t length = at < size ? data[at++] : 0;
            v = kind == 3 ? TSqlValue::Text(take(length)) : TSqlValue::Blob(take(length));
        }
        args.push_back(v);
    }
    if (LongRepeat(sql, args))
        return 0;
    // One oracle for each limit, made once.
    static std::unique_ptr<TSqlFunctionOracle> oracles[2];
    auto& oracle = oracles[limit == 1000000 ? 0 : 1];
    static int madeFor = -1;
    if (!oracle || (limit != 1000000 && madeFor != limit)) {
        oracle = std::make_unique<TSqlFunctionOracle>(limit);
        if (limit != 1000000)
            madeFor = limit;
    }
    const std::string difference = oracle->Differs(sql, args);
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        __builtin_trap();
    }
    return 0;
}
