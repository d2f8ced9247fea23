#pragma once
// Texts as whole characters: a UTF-16 unit that is half of no pair is no character, and neither a file nor a
// regular expression can take it.
#include <QString>

// The text with each unpaired surrogate replaced by U+FFFD and, when `keep` is given, each character it refuses
// left out. The text itself when nothing changes.
QString Whole_Characters(const QString& text, bool (*keep)(char32_t) = nullptr);
