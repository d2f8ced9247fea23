#include "modules/BoundedSqlFunctions.h"
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <iterator>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

// False for NULL, and when the engine could not make the text (past its memory or its length limit): the engine's
// own functions then answer NULL, but for instr.
bool Read(sqlite3_value* Value, bool Blob, TBytes& Out)
{
    if (sqlite3_value_type(Value) == SQLITE_NULL)
        return false;
    const void* data = Blob ? sqlite3_value_blob(Value) : sqlite3_value_text(Value);
    Out.Size = sqlite3_value_bytes(Value);
    if (!data && (!Blob || Out.Size > 0))
        return false;
    Out.Data = data ? static_cast<const char*>(data) : "";
    return true;
}

const char* Find(const TBytes& Text, int From, const TBytes& Part)
{
    return static_cast<const char*>(memmem(Text.Data + From, size_t(Text.Size - From), Part.Data, size_t(Part.Size)));
}

bool Continues(char Byte)
{
    return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80;
}

// The engine's steps over UTF-8, kept even where the bytes are not UTF-8: a lead byte from 0xC0 takes every
// continuation byte after it, any other byte stands alone.
const char* SkipCharacter(const char* At)
{
    if (static_cast<unsigned char>(*At++) >= 0xC0)
        while (Continues(*At))
            ++At;
    return At;
}

// The character the engine reads at At, with its replacement of what no character may be.
unsigned ReadCharacter(const char*& At)
{
    unsigned c = static_cast<unsigned char>(*At++);
    if (c < 0xC0)
        return c;
    static constexpr unsigned char Lead[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
                                             0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                             0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x00,
                                             0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b,
                                             0x0c, 0x0d, 0x0e, 0x0f, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                             0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00};
    c = Lead[c - 0xC0];
    while (Continues(*At))
        c = (c << 6) + (0x3F & static_cast<unsigned char>(*At++));
    if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
        c = 0xFFFD;
    return c;
}

// instr(X, Y): where Y first stands in X, from 1; in bytes when both are blobs, else in the engine's characters,
// which a match starts only at the first byte or at a byte that does not continue one; 0 when absent.
void Instr(sqlite3_context* Context, int, sqlite3_value** Args)
{
    const bool blobs = sqlite3_value_type(Args[0]) == SQLITE_BLOB && sqlite3_value_type(Args[1]) == SQLITE_BLOB;
    TBytes text, part;
    if (!InTime(Context) || sqlite3_value_type(Args[0]) == SQLITE_NULL || sqlite3_value_type(Args[1]) == SQLITE_NULL)
        return;
    if (!Read(Args[0], blobs, text) || !Read(Args[1], blobs, part)) {
        sqlite3_result_error_nomem(Context);
        return;
    }
    if (part.Size == 0) {
        sqlite3_result_int(Context, 1);
        return;
    }
    const char* found = nullptr;
    if (blobs || !Continues(part.Data[0]))
        found = Find(text, 0, part);
    else if (part.Size <= text.Size && std::memcmp(text.Data, part.Data, size_t(part.Size)) == 0)
        found = text.Data;
    if (!found) {
        sqlite3_result_int(Context, 0);
        return;
    }
    qint64 at = found - text.Data;
    if (!blobs)
        at = std::count_if(text.Data + 1, found + 1, [](char b) { return !Continues(b); });
    sqlite3_result_int64(Context, 1 + at);
}

// replace(X, Y, Z): every Y in X made Z, from the left; X as it is when Y is empty or starts with a NUL.
void Replace(sqlite3_context* Context, int, sqlite3_value** Args)
{
    TBytes text, part, with;
    if (!InTime(Context) || !Read(Args[0], false, text) || !Read(Args[1], false, part))
        return;
    if (part.Size == 0 || part.Data[0] == 0) {
        sqlite3_result_value(Context, Args[0]);
        return;
    }
    if (!Read(Args[2], false, with))
        return;
    // Counted first, to refuse a long result where the engine does: its buffer holds the text and a NUL, and
    // grows only for a longer part.
    qint64 parts = 0;
    for (const char* next = Find(text, 0, part); next; next = Find(text, int(next - text.Data) + part.Size, part))
        if (++parts % Parts_Between_Looks == 0 && !InTime(Context))
            return;
    const qint64 limit = sqlite3_limit(sqlite3_context_db_handle(Context), SQLITE_LIMIT_LENGTH, -1);
    const qint64 length = text.Size + parts * (with.Size - part.Size);
    if (text.Size + 1 > limit || (with.Size > part.Size && length > limit)) {
        sqlite3_result_error_toobig(Context);
        return;
    }
    char* made = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(length) + 1));
    if (!made) {
        sqlite3_result_error_nomem(Context);
        return;
    }
    char* out = made;
    int at = 0;
    for (const char* next = Find(text, 0, part); next; next = Find(text, at, part)) {
        out = std::copy(text.Data + at, next, out);
        out = std::copy(with.Data, with.Data + with.Size, out);
        at = int(next - text.Data) + part.Size;
    }
    out = std::copy(text.Data + at, text.Data + text.Size, out);
    *out = 0;
    sqlite3_result_text64(Context, made, sqlite3_uint64(length), sqlite3_free, SQLITE_UTF8);
}

// trim(X, Y), ltrim(X, Y), rtrim(X, Y): X without the characters of Y at its start, its end or both. The engine
// takes Y's characters as far as its first NUL, tries them in their order at each step and removes the first that
// stands there, as bytes, whole characters of X or not; here they are looked up by their length.
class TTrimSet {
public:
    explicit TTrimSet(const char* Chars)
    {
        for (const char* at = Chars; *at; at = SkipCharacter(at))
            ++FCount;
        for (int order = 0; *Chars; ++order) {
            const char* next = SkipCharacter(Chars);
            // The engine keeps a character's length in a byte: one of 256 bytes is none, and the engine stops
            // there for good; the characters after it are never tried.
            const auto length = std::uint8_t(next - Chars);
            if (length == 0) {
                FEndless = true;
                break;
            }
            if (length == 1)
                FByteOrder[std::uint8_t(*Chars)] = std::min(FByteOrder[std::uint8_t(*Chars)], order);
            else if (FOrder.emplace(std::string_view(Chars, length), order).second &&
                     std::find(FLengths.begin(), FLengths.end(), length) == FLengths.end())
                FLengths.push_back(length);
            Chars = next;
        }
    }
    bool Endless() const { return FEndless; }
    // The engine sets aside a pointer and a length for each character, and refuses what passes its length limit.
    qint64 EnginesBytes() const { return FCount * qint64(sizeof(char*) + sizeof(unsigned)); }
    // The length of the first character of the set that Text starts with (AtEnd: ends with), 0 for none.
    int Match(std::string_view Text, bool AtEnd) const
    {
        int first = INT_MAX, length = 0;
        // Single bytes, the common case, from a table: a long text against a long set keeps the deadline.
        if (!Text.empty() && FByteOrder[std::uint8_t(AtEnd ? Text.back() : Text.front())] < first) {
            first = FByteOrder[std::uint8_t(AtEnd ? Text.back() : Text.front())];
            length = 1;
        }
        for (const std::size_t l : FLengths) {
            if (l > Text.size())
                continue;
            const auto found = FOrder.find(AtEnd ? Text.substr(Text.size() - l) : Text.substr(0, l));
            if (found != FOrder.end() && found->second < first) {
                first = found->second;
                length = int(l);
            }
        }
        return length;
    }

private:
    std::unordered_map<std::string_view, int> FOrder;   // each character of two bytes or more and its first place
    std::vector<std::size_t> FLengths;                  // their lengths
    std::array<int, 256> FByteOrder = MakeNoBytes();     // each one-byte character's first place, INT_MAX for none
    static std::array<int, 256> MakeNoBytes()
    {
        std::array<int, 256> none;
        none.fill(INT_MAX);
        return none;
    }
    qint64 FCount = 0;
    bool FEndless = false;
};

void Trim(sqlite3_context* Context, sqlite3_value** Args, bool Start, bool End)
{
    TBytes text, chars;
    if (!InTime(Context) || !Read(Args[0], false, text) || !Read(Args[1], false, chars))
        return;
    const TTrimSet set(chars.Data);
    if (set.EnginesBytes() > sqlite3_limit(sqlite3_context_db_handle(Context), SQLITE_LIMIT_LENGTH, -1)) {
        sqlite3_result_error_toobig(Context);
        return;
    }
    std::string_view left(text.Data, std::size_t(text.Size));
    for (const bool atEnd : {false, true}) {
        if (!(atEnd ? End : Start))
            continue;
        for (int steps = 1; !left.empty(); ++steps) {
            if (steps % Parts_Between_Looks == 0 && !InTime(Context))
                return;
            const int length = set.Match(left, atEnd);
            if (length == 0 && set.Endless()) {
                sqlite3_result_error(Context,
                                     "The query was stopped: trim was given a character it would try for good", -1);
                return;
            }
            if (length == 0)
                break;
            atEnd ? left.remove_suffix(std::size_t(length)) : left.remove_prefix(std::size_t(length));
        }
    }
    sqlite3_result_text(Context, left.data(), int(left.size()), SQLITE_TRANSIENT);
}

void TrimBoth(sqlite3_context* Context, int, sqlite3_value** Args) { Trim(Context, Args, true, true); }
void TrimStart(sqlite3_context* Context, int, sqlite3_value** Args) { Trim(Context, Args, true, false); }
void TrimEnd(sqlite3_context* Context, int, sqlite3_value** Args) { Trim(Context, Args, false, true); }

// With '%' or '_' for its escape the engine's LIKE has that wildcard no more; the engine's match that we call has
// both, so the pattern is written again with another escape: what the given one escaped, escaped by it.
std::string WithOtherEscape(const char* Pattern, unsigned Escape)
{
    constexpr char Other = '!';
    std::string pattern;
    for (const char* at = Pattern; *at;) {
        const char* next = SkipCharacter(at);
        const char* read = at;
        if (ReadCharacter(read) == Escape) {
            pattern += Other;   // the escape last: it matches nothing, as the engine's does
            at = next;
            if (!*at)
                break;
            next = SkipCharacter(at);
        } else if (*at == Other) {
            pattern += Other;
        }
        pattern.append(at, next);
        at = next;
    }
    return pattern;
}

// like(P, X [, E]) and glob(P, X): whether X matches the pattern P, as the engine's operators match, in the order
// the engine looks at the operands; no blob matches.
void Match(sqlite3_context* Context, int Count, sqlite3_value** Args, bool Glob)
{
    if (!InTime(Context))
        return;
    if (sqlite3_value_type(Args[0]) == SQLITE_BLOB || sqlite3_value_type(Args[1]) == SQLITE_BLOB) {
        sqlite3_result_int(Context, 0);
        return;
    }
    sqlite3* engine = sqlite3_context_db_handle(Context);
    if (sqlite3_value_bytes(Args[0]) > sqlite3_limit(engine, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(Context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    unsigned escape = 0;
    if (Count == 3) {
        const auto* given = reinterpret_cast<const char*>(sqlite3_value_text(Args[2]));
        if (!given)
            return;
        if (!*given || *SkipCharacter(given)) {
            sqlite3_result_error(Context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = ReadCharacter(given);
    }
    TBytes pattern, text;
    if (!Read(Args[0], false, pattern) || !Read(Args[1], false, text))
        return;
    if (std::memchr(pattern.Data, Glob ? '*' : '%', size_t(pattern.Size)) &&
        qint64(pattern.Size) * text.Size > Max_Match_Steps) {
        sqlite3_result_error(Context, "The query was stopped: a pattern with wildcards was to match a text too long for it", -1);
        return;
    }
    int differs = 0;
    if (Glob)
        differs = sqlite3_strglob(pattern.Data, text.Data);
    else if (escape == '%' || escape == '_')
        differs = sqlite3_strlike(WithOtherEscape(pattern.Data, escape).c_str(), text.Data, '!');
    else
        differs = sqlite3_strlike(pattern.Data, text.Data, escape);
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

} // namespace

qint64 LongestRepeat(const char* Format, int Count, sqlite3_value** Args)
{
    qint64 longest = 0;
    int next = 1;   // the argument the next conversion takes; the format is the first
    // The engine takes an argument as an int, and a negative precision as its size, INT_MIN as none.
    const auto argument = [&] {
        const int value = next < Count ? int(sqlite3_value_int64(Args[next])) : 0;
        ++next;
        return value >= 0 ? qint64(value) : value >= -INT_MAX ? -qint64(value) : -1;
    };
    // The engine's reading of a conversion: flags, width, precision and length in the order it takes them.
    for (const char* f = Format; *f; ++f) {
        if (*f != '%')
            continue;
        char c = *++f;
        if (!c)
            break;
        qint64 precision = 0;
        for (bool done = false; !done && c; c = done ? c : *++f) {
            switch (c) {
            case '-': case '+': case ' ': case '#': case '!': case '0': case ',':
                break;
            case 'l':
                c = *++f;
                if (c == 'l')
                    c = *++f;
                done = true;
                break;
            case '*':
                argument();
                c = *++f;
                done = c != '.' && c != 'l';
                if (!done)
                    c = *--f;
                break;
            case '.':
                c = *++f;
                if (c == '*') {
                    precision = argument();
                    c = *++f;
                } else {
                    // Read into an unsigned int, of which the engine keeps the low 31 bits.
                    unsigned digits = 0;
                    for (; c >= '0' && c <= '9'; c = *++f)
                        digits = digits * 10 + unsigned(c - '0');
                    precision = digits & 0x7fffffff;
                }
                done = c != 'l';
                if (!done)
                    c = *--f;
                break;
            default:
                if (c < '1' || c > '9') {
                    done = true;
                    break;
                }
                while (c >= '0' && c <= '9')
                    c = *++f;
                done = c != '.' && c != 'l';
                if (!done)
                    c = *--f;
                break;
            }
        }
        // Past a conversion it does not know the engine writes no more.
        if (!c || !std::strchr("dsgzqQwcouxXfeEGinpr%", c))
            break;
        if (c == 'c')
            longest = std::max(longest, precision);
        if (c != 'n' && c != '%')
            ++next;
    }
    return longest;
}

namespace {

// Subtype the engine's JSON functions give a JSON text, which the next JSON function takes as JSON, not as a string.
constexpr unsigned Json_Subtype = 'J';

// One of the engine's own functions, called on a connection of its own with the same arguments and limit.
//
// printf and format: on the file's connection the engine gives NULL for a text past the length limit, which loaded
// as an empty cell without a word; it also gives NULL for a text to which nothing was written. A NULL is asked
// again with an "x" before the format, under a small limit: "x" alone was nothing written, else the text was
// too long and is refused as such.
//
// The JSON functions: this engine does not mark them innocuous, so one in a generated column of a file from
// elsewhere made its whole schema malformed. They are pure; called here, they are innocuous. An argument that a
// JSON function made stays JSON on the way over.
class TEngineCall {
public:
    TEngineCall(const QDeadlineTimer* Deadline, const char* Name) : FDeadline(Deadline), FName(Name)
    {
        if (sqlite3_open_v2(":memory:", &FEngine, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(FEngine);
            FEngine = nullptr;
        }
    }
    ~TEngineCall()
    {
        for (const auto& made : FStatements)
            sqlite3_finalize(made.second);
        sqlite3_close(FEngine);
    }
    TEngineCall(const TEngineCall&) = delete;
    TEngineCall& operator=(const TEngineCall&) = delete;

    bool Ready() const { return FEngine != nullptr; }

    void Call(sqlite3_context* Context, int Count, sqlite3_value** Args)
    {
        if (FDeadline->hasExpired()) {
            sqlite3_result_error_code(Context, SQLITE_INTERRUPT);
            return;
        }
        const int limit = sqlite3_limit(sqlite3_context_db_handle(Context), SQLITE_LIMIT_LENGTH, -1);
        if (!Printf()) {
            if (sqlite3_stmt* asked = Ask(Context, Count, Args, limit, false))
                Done(asked);
            return;
        }
        const auto* format = Count > 0 ? reinterpret_cast<const char*>(sqlite3_value_text(Args[0])) : nullptr;
        if (!format)
            return;   // NULL, as the engine's
        // The engine repeats a %c character "precision" times, one append each, and goes on past its length
        // limit: a precision of a hundred million is a second of work in one call that no deadline sees.
        if (LongestRepeat(format, Count, Args) > limit) {
            sqlite3_result_error_toobig(Context);
            return;
        }
        if (sqlite3_stmt* asked = Ask(Context, Count, Args, limit, false)) {
            if (sqlite3_column_type(asked, 0) == SQLITE_NULL)
                if (sqlite3_stmt* again = Ask(nullptr, Count, Args, 100, true)) {
                    if (sqlite3_column_type(again, 0) != SQLITE_TEXT || sqlite3_column_bytes(again, 0) != 1)
                        Refuse(Context, SQLITE_TOOBIG);
                    Done(again);
                }
            Done(asked);
        }
    }

private:
    bool Printf() const { return std::strcmp(FName, "printf") == 0 || std::strcmp(FName, "format") == 0; }

    // The engine's answer under Limit, made the call's own when Context is given. The statement, stepped to its
    // row, for the caller to look at and hand to Done; none when it gave no row (the call refused then).
    sqlite3_stmt* Ask(sqlite3_context* Context, int Count, sqlite3_value** Args, int Limit, bool Prefixed)
    {
        sqlite3_stmt* statement = Statement(Count, Args, Prefixed);
        if (!statement) {
            if (Context)
                sqlite3_result_error_nomem(Context);
            return nullptr;
        }
        sqlite3_limit(FEngine, SQLITE_LIMIT_LENGTH, Limit);
        int stepped = SQLITE_OK;
        for (int i = 0; i < Count && stepped == SQLITE_OK; ++i)
            stepped = sqlite3_bind_value(statement, i + 1, Args[i]);
        if (stepped == SQLITE_OK)
            stepped = sqlite3_step(statement);
        if (stepped != SQLITE_ROW) {
            if (Context)
                Refuse(Context, stepped);
            Done(statement);
            return nullptr;
        }
        if (Context) {
            sqlite3_value* made = sqlite3_column_value(statement, 0);
            sqlite3_result_value(Context, made);
            if (const unsigned subtype = sqlite3_value_subtype(made))
                sqlite3_result_subtype(Context, subtype);
        }
        return statement;
    }

    static void Done(sqlite3_stmt* Statement)
    {
        sqlite3_reset(Statement);
        sqlite3_clear_bindings(Statement);
    }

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

    // "SELECT name(?1, ..., ?Count)", made once for each count of arguments and each set of them that are JSON;
    // Prefixed: printf('x' || ?1, ...).
    sqlite3_stmt* Statement(int Count, sqlite3_value** Args, bool Prefixed)
    {
        if (Count < 0 || Count > sqlite3_limit(FEngine, SQLITE_LIMIT_FUNCTION_ARG, -1))
            return nullptr;
        std::string sql = "SELECT ";
        const bool operation = !std::isalpha(static_cast<unsigned char>(FName[0]));
        if (!operation)
            sql += FName + std::string("(");
        for (int i = 1; i <= Count; ++i) {
            if (i > 1)
                sql += operation ? std::string(" ") + FName + " " : std::string(",");
            // Appended, not "?" + to_string: GCC 12's -Wrestrict misreads the prepend in a release build.
            std::string place(1, '?');
            place += std::to_string(i);
            if (Prefixed && i == 1)
                sql += "'x'||" + place;
            else if (!Printf() && sqlite3_value_subtype(Args[i - 1]) == Json_Subtype)
                sql += "json(" + place + ")";
            else
                sql += place;
        }
        if (!operation)
            sql += ')';
        sqlite3_stmt*& made = FStatements[sql];
        if (!made)
            sqlite3_prepare_v2(FEngine, sql.c_str(), int(sql.size()), &made, nullptr);
        return made;
    }

    const QDeadlineTimer* FDeadline;
    const char* FName;
    sqlite3* FEngine = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> FStatements;
};

void EngineCall(sqlite3_context* Context, int Count, sqlite3_value** Args)
{
    static_cast<TEngineCall*>(sqlite3_user_data(Context))->Call(Context, Count, Args);
}

} // namespace

bool AddBoundedFunctions(sqlite3* Engine, const QDeadlineTimer* Deadline)
{
    // Innocuous, as the engine's own: a file's views and generated columns may call them with its schema untrusted.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    void* deadline = const_cast<QDeadlineTimer*>(Deadline);
    void (*const calls[])(sqlite3_context*, int, sqlite3_value**) = {Instr, Replace, Like, Like,
                                                                     Glob,  TrimBoth, TrimStart, TrimEnd};
    static_assert(std::size(calls) == std::size(Bounded_Functions));
    for (std::size_t i = 0; i < std::size(calls); ++i)
        if (sqlite3_create_function_v2(Engine, Bounded_Functions[i].Name, Bounded_Functions[i].Arguments, flags,
                                       deadline, calls[i], nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    // Each name and count of arguments has an engine of its own, the connection's from the call on: freed when it
    // closes, or at once when it refuses the function.
    for (const TEngineFunction& f : Engine_Functions) {
        auto call = std::make_unique<TEngineCall>(Deadline, f.Name);
        if (!call->Ready() ||
            sqlite3_create_function_v2(Engine, f.Name, f.Arguments, flags, call.release(), EngineCall, nullptr,
                                       nullptr, [](void* Own) { delete static_cast<TEngineCall*>(Own); }) != SQLITE_OK)
            return false;
    }
    return true;
}
