#pragma once
// The text of a rich-text (RTF) cell, as this toolkit shows it: there is no rich-text editor here, so such a cell
// is painted, measured, copied, sorted and exported as the plain text inside the markup.
#include <QString>

// Control words and destination groups (font and colour tables, pictures, "\*" groups) are dropped; \par and
// \line become the cell's line break (CR LF), \tab a tab; \'hh is a byte of the Windows-1252 page and \uN a
// UTF-16 unit followed by its fallback characters, which are skipped. One pass, linear in the text.
QString RichTextToPlainText(const QString& Rtf);
