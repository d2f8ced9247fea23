#pragma once
// The engine's text searches, whose one call the deadline never sees (a long text searched for a long part, a
// pattern of wildcards tried at every place of a long text), put on a connection again: searches linear in the
// text, a pattern refused past a bound on its work, and each call refused once the deadline has passed. printf,
// whose text past the length limit would load as an empty value: it is refused as a long value is. And the JSON
// functions, which this engine does not let a file's schema call. Each answers as the engine's own does.
#include <QDeadlineTimer>

struct sqlite3;
struct sqlite3_value;

struct TEngineFunction {
    const char* Name;
    int Arguments;   // -1: any count
};

// Put on the connection by our own code.
inline constexpr TEngineFunction Bounded_Functions[] = {{"instr", 2}, {"replace", 3}, {"like", 2}, {"like", 3},
                                                        {"glob", 2},  {"trim", 2},    {"ltrim", 2}, {"rtrim", 2}};
// The engine's own, called on a connection of their own.
inline constexpr TEngineFunction Engine_Functions[] = {
    {"printf", -1},       {"format", -1},           {"json", 1},        {"json_array", -1},
    {"json_array_length", 1}, {"json_array_length", 2}, {"json_extract", -1}, {"json_insert", -1},
    {"json_object", -1},  {"json_patch", 2},        {"json_quote", 1},  {"json_remove", -1},
    {"json_replace", -1}, {"json_set", -1},         {"json_type", 1},   {"json_type", 2},
    {"json_valid", 1},    {"->", 2},                {"->>", 2}};

// The most times a %c conversion of printf(Args[0], Args[1], ...) repeats its character, as the engine reads the
// format and its arguments; 0 for none.
qint64 LongestRepeat(const char* Format, int Count, sqlite3_value** Args);

// All of them on Engine, watching Deadline, which outlives the connection's queries. False when the engine refused
// one.
bool AddBoundedFunctions(sqlite3* Engine, const QDeadlineTimer* Deadline);
