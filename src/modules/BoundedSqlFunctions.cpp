#include "modules/BoundedSqlFunctions.h"
#include <QList>
#include <QString>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>
#include <sqlite3.h>

namespace {

// The most steps one match of a pattern with wildcards may take: each wildcard may try the rest of the pattern at
// every place of the text. About a second.
constexpr qint64 Max_Match_Steps = qint64(1) << 28;
// How many parts a replace finds between looks at the deadline.
constexpr int Parts_Between_Looks = 1 << 12;

struct TBytes {
    const char* Data = "";
    int Size = 0;
};

const QDeadlineTimer& DeadlineOf(sqlite3_context* Context)
{
    return *static_cast<const QDeadlineTimer*>(sqlite3_user_data(Context));
}

// True when the call may run; else the call ends with the engine's own interruption.
bool InTime(sqlite3_context* Context)
{
    if (!DeadlineOf(Context).hasExpired())
        return true;
    sqlite3_result_error_code(Context, SQLITE_INTERRUPT);
    return false;
}

// False for NULL (the call's result stays NULL), and when the engine could not make the text, past its memory or
// the deadline: that is then the call's error.
bool Read(sqlite3_context* Context, sqlite3_value* Value, bool Blob, TBytes& Out)
{
    if (sqlite3_value_type(Value) == SQLITE_NULL)
        return false;
    const void* data = Blob ? sqlite3_value_blob(Value) : sqlite3_value_text(Value);
    Out.Size = sqlite3_value_bytes(Value);
    if (!data && (!Blob || Out.Size > 0)) {
        sqlite3_result_error_nomem(Context);
        return false;
    }
    Out.Data = data ? static_cast<const char*>(data) : "";
    return true;
}

const char* Find(const TBytes& Text, int From, const TBytes& Part)
{
    return static_cast<const char*>(memmem(Text.Data + From, size_t(Text.Size - From), Part.Data, size_t(Part.Size)));
}

qint64 Utf8Characters(const char* Text, qint64 Bytes)
{
    qint64 count = 0;
    for (qint64 i = 0; i < Bytes; ++i)
        count += (static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80;
    return count;
}

// instr(X, Y): where Y first stands in X, from 1; in bytes when both are blobs, else in characters; 0 when absent.
void Instr(sqlite3_context* Context, int, sqlite3_value** Args)
{
    const bool blobs = sqlite3_value_type(Args[0]) == SQLITE_BLOB && sqlite3_value_type(Args[1]) == SQLITE_BLOB;
    TBytes text, part;
    if (!InTime(Context) || !Read(Context, Args[0], blobs, text) || !Read(Context, Args[1], blobs, part))
        return;
    const char* found = part.Size == 0 ? text.Data : Find(text, 0, part);
    if (!found) {
        sqlite3_result_int(Context, 0);
        return;
    }
    const qint64 at = found - text.Data;
    sqlite3_result_int64(Context, 1 + (blobs ? at : Utf8Characters(text.Data, at)));
}

// replace(X, Y, Z): every Y in X made Z; X as it is when Y is empty.
void Replace(sqlite3_context* Context, int, sqlite3_value** Args)
{
    TBytes text, part, with;
    if (!InTime(Context) || !Read(Context, Args[0], false, text) || !Read(Context, Args[1], false, part))
        return;
    if (part.Size == 0) {
        sqlite3_result_value(Context, Args[0]);
        return;
    }
    if (!Read(Context, Args[2], false, with))
        return;
    // Grown under the engine's length limit, from the engine's memory.
    sqlite3_str* made = sqlite3_str_new(sqlite3_context_db_handle(Context));
    for (int at = 0, found = 0;; ++found) {
        if (found % Parts_Between_Looks == 0 && DeadlineOf(Context).hasExpired()) {
            sqlite3_free(sqlite3_str_finish(made));
            sqlite3_result_error_code(Context, SQLITE_INTERRUPT);
            return;
        }
        const char* next = Find(text, at, part);
        const int end = next ? int(next - text.Data) : text.Size;
        sqlite3_str_append(made, text.Data + at, end - at);
        if (!next || sqlite3_str_errcode(made) != SQLITE_OK)
            break;
        sqlite3_str_append(made, with.Data, with.Size);
        at = end + part.Size;
    }
    const int code = sqlite3_str_errcode(made);
    const int length = sqlite3_str_length(made);
    char* result = sqlite3_str_finish(made);
    if (code == SQLITE_TOOBIG)
        sqlite3_result_error_toobig(Context);
    else if (code != SQLITE_OK)
        sqlite3_result_error_nomem(Context);
    else if (result)
        sqlite3_result_text(Context, result, length, sqlite3_free);
    else
        sqlite3_result_text(Context, "", 0, SQLITE_STATIC);
    if (code != SQLITE_OK)
        sqlite3_free(result);
}

// like(P, X [, E]) and glob(P, X): whether X matches the pattern P, as the engine's operators match.
// The length of the UTF-8 character at Text[At], as the engine steps over one: its lead byte and the continuation
// bytes after it.
int CharacterLength(const TBytes& Text, int At)
{
    int end = At + 1;
    while (end < Text.Size && (static_cast<unsigned char>(Text.Data[end]) & 0xC0) == 0x80)
        ++end;
    return end - At;
}

// trim(X, Y), ltrim(X, Y), rtrim(X, Y): X without the characters of Y at its start, its end or both. The engine
// tries every character of Y at each character it removes; here Y's characters are looked up in a set.
void Trim(sqlite3_context* Context, sqlite3_value** Args, bool Start, bool End)
{
    TBytes text, chars;
    if (!InTime(Context) || !Read(Context, Args[0], false, text) || !Read(Context, Args[1], false, chars))
        return;
    std::unordered_set<std::string_view> set;
    for (int at = 0; at < chars.Size;) {
        const int length = CharacterLength(chars, at);
        set.emplace(chars.Data + at, std::size_t(length));
        at += length;
    }
    int first = 0, last = text.Size;
    while (Start && first < last) {
        const int length = CharacterLength(text, first);
        if (!set.count(std::string_view(text.Data + first, std::size_t(length))))
            break;
        first += length;
    }
    while (End && last > first) {
        int lead = last - 1;
        while (lead > first && (static_cast<unsigned char>(text.Data[lead]) & 0xC0) == 0x80)
            --lead;
        if (!set.count(std::string_view(text.Data + lead, std::size_t(last - lead))))
            break;
        last = lead;
    }
    sqlite3_result_text(Context, text.Data + first, last - first, SQLITE_TRANSIENT);
}

void TrimBoth(sqlite3_context* Context, int, sqlite3_value** Args) { Trim(Context, Args, true, true); }
void TrimStart(sqlite3_context* Context, int, sqlite3_value** Args) { Trim(Context, Args, true, false); }
void TrimEnd(sqlite3_context* Context, int, sqlite3_value** Args) { Trim(Context, Args, false, true); }

void Match(sqlite3_context* Context, int Count, sqlite3_value** Args, bool Glob)
{
    TBytes pattern, text, escape;
    if (!InTime(Context) || !Read(Context, Args[0], false, pattern) || !Read(Context, Args[1], false, text))
        return;
    if (pattern.Size > sqlite3_limit(sqlite3_context_db_handle(Context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(Context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    unsigned escapeCharacter = 0;
    if (Count == 3) {
        if (!Read(Context, Args[2], false, escape))
            return;
        const QList<uint> character = QString::fromUtf8(escape.Data, escape.Size).toUcs4();
        if (character.size() != 1) {
            sqlite3_result_error(Context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escapeCharacter = character.front();
    }
    if (std::memchr(pattern.Data, Glob ? '*' : '%', size_t(pattern.Size)) &&
        qint64(pattern.Size) * text.Size > Max_Match_Steps) {
        sqlite3_result_error(Context, "The query was stopped: a pattern with wildcards was to match a text too long for it", -1);
        return;
    }
    const int differs = Glob ? sqlite3_strglob(pattern.Data, text.Data)
                             : sqlite3_strlike(pattern.Data, text.Data, escapeCharacter);
    sqlite3_result_int(Context, differs == 0);
}

void Like(sqlite3_context* Context, int Count, sqlite3_value** Args)
{
    Match(Context, Count, Args, false);
}

void Glob(sqlite3_context* Context, int Count, sqlite3_value** Args)
{
    Match(Context, Count, Args, true);
}

// The engine's printf repeats a %c character "precision" times, one append each, and goes on past its length
// limit: a precision of a hundred million is a second of work in one call that no deadline sees. True when a %c
// states a precision past Limit.
bool RepeatsPastTheLimit(const char* Format, int Count, sqlite3_value** Args, qint64 Limit)
{
    int next = 1;   // the argument the next conversion takes; the format is the first
    const auto number = [&](const char*& At) {
        qint64 value = 0;
        if (*At == '*') {
            ++At;
            value = next < Count ? qAbs(qint64(int(sqlite3_value_int64(Args[next])))) : 0;
            ++next;
            return value;
        }
        for (; *At >= '0' && *At <= '9'; ++At)
            value = std::min<qint64>(value * 10 + (*At - '0'), INT_MAX);
        return value;
    };
    for (const char* at = Format; *at; ++at) {
        if (*at != '%' || !*++at || *at == '%')
            continue;
        while (*at && std::strchr("-+ #!,0", *at))
            ++at;
        number(at);   // the width
        const qint64 precision = *at == '.' ? number(++at) : 0;
        while (*at == 'l')
            ++at;
        if (!*at)
            break;
        if (*at == 'c' && precision > Limit)
            return true;
        ++next;
    }
    return false;
}

// The engine's printf on a connection of its own: on the file's connection it gives NULL for a text past the
// length limit, which loaded as an empty cell without a word. There, that NULL is the refusal of a long value.
class TPrintf {
public:
    explicit TPrintf(const QDeadlineTimer* Deadline) : FDeadline(Deadline)
    {
        if (sqlite3_open_v2(":memory:", &FEngine, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(FEngine);
            FEngine = nullptr;
        }
    }
    ~TPrintf()
    {
        for (sqlite3_stmt* statement : FStatements)
            sqlite3_finalize(statement);
        sqlite3_close(FEngine);
    }
    TPrintf(const TPrintf&) = delete;
    TPrintf& operator=(const TPrintf&) = delete;

    bool Ready() const { return FEngine != nullptr; }

    void Call(sqlite3_context* Context, int Count, sqlite3_value** Args)
    {
        if (FDeadline->hasExpired()) {
            sqlite3_result_error_code(Context, SQLITE_INTERRUPT);
            return;
        }
        const int limit = sqlite3_limit(sqlite3_context_db_handle(Context), SQLITE_LIMIT_LENGTH, -1);
        const auto* format = Count > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(Args[0])) : nullptr;
        if (format && RepeatsPastTheLimit(format, Count, Args, limit)) {
            sqlite3_result_error_toobig(Context);
            return;
        }
        sqlite3_stmt* statement = Statement(Count);
        if (!statement) {
            sqlite3_result_error_nomem(Context);
            return;
        }
        sqlite3_limit(FEngine, SQLITE_LIMIT_LENGTH, limit);
        int stepped = SQLITE_OK;
        for (int i = 0; i < Count && stepped == SQLITE_OK; ++i)
            stepped = sqlite3_bind_value(statement, i + 1, Args[i]);
        if (stepped == SQLITE_OK)
            stepped = sqlite3_step(statement);
        if (stepped == SQLITE_ROW) {
            sqlite3_value* made = sqlite3_column_value(statement, 0);
            if (sqlite3_value_type(made) == SQLITE_NULL && Count > 0 && sqlite3_value_type(Args[0]) != SQLITE_NULL)
                Refuse(Context, SQLITE_TOOBIG);
            else
                sqlite3_result_value(Context, made);
        } else {
            Refuse(Context, stepped);
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

private:
    // A text that could not be made in time was stopped by the deadline, not by its length.
    void Refuse(sqlite3_context* Context, int Code) const
    {
        if (FDeadline->hasExpired())
            sqlite3_result_error_code(Context, SQLITE_INTERRUPT);
        else if (Code == SQLITE_TOOBIG)
            sqlite3_result_error_toobig(Context);
        else if (Code == SQLITE_NOMEM)
            sqlite3_result_error_nomem(Context);
        else
            sqlite3_result_error(Context, sqlite3_errmsg(FEngine), -1);
    }

    // "SELECT printf(?1, ..., ?Count)", made once for each count of arguments.
    sqlite3_stmt* Statement(int Count)
    {
        if (Count < 0 || Count > sqlite3_limit(FEngine, SQLITE_LIMIT_FUNCTION_ARG, -1))
            return nullptr;
        if (FStatements.size() <= size_t(Count))
            FStatements.resize(size_t(Count) + 1, nullptr);
        if (!FStatements[size_t(Count)]) {
            QByteArray sql = "SELECT printf(";
            for (int i = 1; i <= Count; ++i)
                sql += (i > 1 ? ",?" : "?") + QByteArray::number(i);
            sql += ')';
            sqlite3_prepare_v2(FEngine, sql.constData(), int(sql.size()), &FStatements[size_t(Count)], nullptr);
        }
        return FStatements[size_t(Count)];
    }

    const QDeadlineTimer* FDeadline;
    sqlite3* FEngine = nullptr;
    std::vector<sqlite3_stmt*> FStatements;
};

void Printf(sqlite3_context* Context, int Count, sqlite3_value** Args)
{
    static_cast<TPrintf*>(sqlite3_user_data(Context))->Call(Context, Count, Args);
}

} // namespace

bool AddBoundedFunctions(sqlite3* Engine, const QDeadlineTimer* Deadline)
{
    // Innocuous, as the engine's own: a file's views and generated columns may call them with its schema untrusted.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    void* deadline = const_cast<QDeadlineTimer*>(Deadline);
    const struct {
        const char* Name;
        int Arguments;
        void (*Call)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"instr", 2, Instr},     {"replace", 3, Replace}, {"like", 2, Like},       {"like", 3, Like},
                     {"glob", 2, Glob},       {"trim", 2, TrimBoth},   {"ltrim", 2, TrimStart}, {"rtrim", 2, TrimEnd}};
    for (const auto& f : functions)
        if (sqlite3_create_function_v2(Engine, f.Name, f.Arguments, flags, deadline, f.Call, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return false;
    // Each name has a printf of its own, the connection's from the call on: freed when it closes, or at once
    // when it refuses the function.
    for (const char* name : {"printf", "format"}) {
        auto printf = std::make_unique<TPrintf>(Deadline);
        if (!printf->Ready() ||
            sqlite3_create_function_v2(Engine, name, -1, flags, printf.release(), Printf, nullptr, nullptr,
                                       [](void* Own) { delete static_cast<TPrintf*>(Own); }) != SQLITE_OK)
            return false;
    }
    return true;
}
