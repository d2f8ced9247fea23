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

// Past half its length limit the engine grows a text a character at a time, copying it whole each time: a %c
// repeated up to a limit of a million is minutes of the engine's own work. A format whose %c repeats past a hundred
// thousand times, as the engine reads the format and its arguments, is not asked.
bool LongRepeat(const std::string& Sql, const std::vector<TSqlValue>& Args)
{
    if ((Sql.find("printf(") == Sql.npos && Sql.find("format(") == Sql.npos) || Args.empty())
        return false;
    static sqlite3* const scratch = [] {
        sqlite3* engine = nullptr;
        sqlite3_open_v2(":memory:", &engine, SQLITE_OPEN_READWRITE, nullptr);
        return engine;
    }();
    // The arguments as the engine hands them to the function: the values of a row.
    std::string select = "SELECT ?1";
    for (std::size_t i = 2; i <= Args.size(); ++i)
        select += ", ?" + std::to_string(i);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(scratch, select.c_str(), -1, &statement, nullptr);
    for (std::size_t i = 0; i < Args.size(); ++i)
        TSqlFunctionOracle::Bind(statement, int(i) + 1, Args[i]);
    bool longRepeat = false;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<sqlite3_value*> values;
        for (int i = 0; i < int(Args.size()); ++i)
            values.push_back(sqlite3_column_value(statement, i));
        const auto* format = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        longRepeat = format && LongestRepeat(format, int(values.size()), values.data()) > 100000;
    }
    sqlite3_finalize(statement);
    return longRepeat;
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
