#pragma once
// One call of a function that the database module replaces, asked on two connections: one with the replacements,
// one with the engine's own. What differs is a fault, except where the module means to differ: a printf text past
// the length limit is refused as too long, where the engine gives NULL as it does for an empty text (a third
// connection, with room, tells which); a call past the module's bounds on work is refused. Shared by the suite and
// the fuzz target.
#include "modules/BoundedSqlFunctions.h"
#include <QDeadlineTimer>
#include <cstdint>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

struct TSqlValue {
    int Type = SQLITE_NULL;
    std::int64_t Integer = 0;
    double Real = 0;
    std::string Bytes;   // text or blob

    static TSqlValue Null() { return {}; }
    static TSqlValue Int(std::int64_t v) { return {SQLITE_INTEGER, v, 0, {}}; }
    static TSqlValue Float(double v) { return {SQLITE_FLOAT, 0, v, {}}; }
    static TSqlValue Text(std::string v) { return {SQLITE_TEXT, 0, 0, std::move(v)}; }
    static TSqlValue Blob(std::string v) { return {SQLITE_BLOB, 0, 0, std::move(v)}; }
};

inline std::string Shown(const TSqlValue& Value)
{
    std::string hex;
    for (const unsigned char c : Value.Bytes) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    switch (Value.Type) {
    case SQLITE_NULL: return "NULL";
    case SQLITE_INTEGER: return std::to_string(Value.Integer);
    case SQLITE_FLOAT: return std::to_string(Value.Real) + "r";
    case SQLITE_TEXT: return "text x'" + hex + "'";
    default: return "blob x'" + hex + "'";
    }
}

class TSqlFunctionOracle {
public:
    // Both connections keep values to LengthLimit bytes.
    explicit TSqlFunctionOracle(int LengthLimit = 1000000)
    {
        for (sqlite3** engine : {&FOurs, &FEngines, &FRoomy}) {
            sqlite3_open_v2(":memory:", engine, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_limit(*engine, SQLITE_LIMIT_LENGTH, engine == &FRoomy ? 2 * LengthLimit : LengthLimit);
        }
        FReady = AddBoundedFunctions(FOurs, &FDeadline);
    }
    ~TSqlFunctionOracle()
    {
        for (auto* statements : {&FOursMade, &FEnginesMade, &FRoomyMade})
            for (const auto& made : *statements)
                sqlite3_finalize(made.second);
        sqlite3_close(FOurs);
        sqlite3_close(FEngines);
        sqlite3_close(FRoomy);
    }
    TSqlFunctionOracle(const TSqlFunctionOracle&) = delete;
    TSqlFunctionOracle& operator=(const TSqlFunctionOracle&) = delete;

    bool Ready() const { return FReady; }

    // Value as the engine's parameter At of Statement.
    static void Bind(sqlite3_stmt* Statement, int At, const TSqlValue& Value)
    {
        switch (Value.Type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(Statement, At, Value.Integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(Statement, At, Value.Real); break;
        case SQLITE_TEXT:
            sqlite3_bind_text64(Statement, At, Value.Bytes.data(), Value.Bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case SQLITE_BLOB: sqlite3_bind_blob64(Statement, At, Value.Bytes.data(), Value.Bytes.size(), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_null(Statement, At);
        }
    }

    // Empty when both answer the same to Sql with Args bound to ?1, ?2, ...; else what each answered.
    std::string Differs(const std::string& Sql, const std::vector<TSqlValue>& Args)
    {
        // Past a bound the engine's own may run for good.
        const std::string ours = Ask(FOurs, FOursMade, Sql, Args);
        if (Bounded(ours))
            return {};
        std::string engines = Ask(FEngines, FEnginesMade, Sql, Args);
        if (ours == engines)
            return {};
        // The engine's NULL for a printf past the limit is the module's refusal: with an "x" before the format,
        // and room, the engine writes more than the "x" (a NULL for nothing written gives the "x" alone).
        if (TooLong(ours) && engines == "NULL" && Printf(Sql) && !Args.empty() && Args[0].Type != SQLITE_NULL) {
            std::vector<TSqlValue> prefixed = Args;
            prefixed[0] = TSqlValue::Text("x" + Text(FRoomy, Args[0]));
            const std::string roomy = Ask(FRoomy, FRoomyMade, Sql, prefixed);
            if (roomy != Shown(TSqlValue::Text("x")))
                return {};
            engines += " (with room: " + roomy + ")";
        }
        std::string said = Sql + " (";
        for (const TSqlValue& v : Args)
            said += Shown(v) + (&v == &Args.back() ? "" : ", ");
        return said + "): ours " + ours + ", the engine's " + engines;
    }

private:
    static bool TooLong(const std::string& Answer) { return Answer.rfind("error 18:", 0) == 0; }

    static bool Printf(const std::string& Sql) { return Sql.find("printf(") != Sql.npos || Sql.find("format(") != Sql.npos; }
    // The module's own refusals of work past its bounds.
    static bool Bounded(const std::string& Answer) { return Answer.find(": The query was stopped:") != Answer.npos; }

    // A value as the engine makes it a text.
    static std::string Text(sqlite3* Engine, const TSqlValue& Value)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(Engine, "SELECT CAST(?1 AS TEXT)", -1, &statement, nullptr);
        Bind(statement, 1, Value);
        sqlite3_step(statement);
        std::string text = Bytes(statement);
        sqlite3_finalize(statement);
        return text;
    }

    // Its code too: under a limit shorter than the engine's message for a long value, the message is empty.
    static std::string Error(sqlite3* Engine)
    {
        return "error " + std::to_string(sqlite3_errcode(Engine)) + ": " + sqlite3_errmsg(Engine);
    }

    static std::string Bytes(sqlite3_stmt* Statement)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(Statement, 0));
        return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(Statement, 0))) : std::string();
    }


    static std::string Ask(sqlite3* Engine, std::map<std::string, sqlite3_stmt*>& Made, const std::string& Sql,
                           const std::vector<TSqlValue>& Args)
    {
        sqlite3_stmt*& statement = Made[Sql];
        if (!statement && sqlite3_prepare_v2(Engine, Sql.c_str(), int(Sql.size()), &statement, nullptr) != SQLITE_OK)
            return Error(Engine);
        for (int i = 0; i < int(Args.size()); ++i)
            Bind(statement, i + 1, Args[std::size_t(i)]);
        std::string answer;
        if (sqlite3_step(statement) != SQLITE_ROW) {
            answer = Error(Engine);
        } else {
            TSqlValue value;
            value.Type = sqlite3_column_type(statement, 0);
            value.Integer = sqlite3_column_int64(statement, 0);
            value.Real = sqlite3_column_double(statement, 0);
            if (value.Type == SQLITE_TEXT || value.Type == SQLITE_BLOB)
                value.Bytes = Bytes(statement);
            answer = Shown(value);
            if (value.Type == SQLITE_FLOAT) {   // every bit of it
                std::uint64_t bits = 0;
                std::memcpy(&bits, &value.Real, sizeof bits);
                answer += "/" + std::to_string(bits);
            }
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return answer;
    }

    QDeadlineTimer FDeadline{QDeadlineTimer::Forever};
    sqlite3* FOurs = nullptr;
    sqlite3* FEngines = nullptr;
    sqlite3* FRoomy = nullptr;
    bool FReady = false;
    std::map<std::string, sqlite3_stmt*> FOursMade, FEnginesMade, FRoomyMade;
};
