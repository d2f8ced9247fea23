#pragma once
// The engine's text searches, whose one call the deadline never sees (a long text searched for a long part, a
// pattern of wildcards tried at every place of a long text), put on a connection again: searches linear in the
// text, a pattern refused past a bound on its work, and each call refused once the deadline has passed. And
// printf, whose text past the length limit would load as an empty value: it is refused as a long value is.
#include <QDeadlineTimer>

struct sqlite3;

// instr, replace, like, glob, trim, ltrim, rtrim, printf and format on Engine, watching Deadline, which outlives
// the connection's queries. False when the engine refused one.
bool AddBoundedFunctions(sqlite3* Engine, const QDeadlineTimer* Deadline);
