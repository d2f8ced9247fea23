#pragma once
// Rich text (RTF) as this program reads and writes it: one reader for every place a rich text comes from (cells,
// the clipboard, drops, the rich edit) giving a neutral list of formatted runs, and one writer back to RTF.
// The rich edit of the platform layer binds the runs to its document; the model only needs their plain text.
#include "grid/model/ModelTypes.h"
#include <QString>
#include <vector>

// Colour of a run that takes the reader's default (index 0 of the colour table, or none given).
constexpr TColor kRichAutoColor = 0x1FFFFFFF;

enum class TRichScript { rsNormal, rsSuperscript, rsSubscript };

struct TRichFormat {
    QString FontName;               // empty: the reader's default font
    int FontSize = 24;              // half-points (\fs)
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = kRichAutoColor;      // $00BBGGRR
    TColor BackColor = kRichAutoColor;
    int Offset = 0;                 // half-points the baseline is raised (\up) or, negative, lowered (\dn)
    TRichScript Script = TRichScript::rsNormal;
    friend bool operator==(const TRichFormat&, const TRichFormat&) = default;
};

// Text of one format. A paragraph mark is '\n', a line break U+2028, a tab '\t'.
struct TRichRun {
    QString Text;
    TRichFormat Format;
    friend bool operator==(const TRichRun&, const TRichRun&) = default;
};

struct TRichDocument {
    std::vector<TRichRun> Runs;
    bool Complete = true;   // false when the markup broke off (cut short, or nested past the depth limit)

    void Append(QStringView Text, const TRichFormat& Format);
    // Paragraph marks and line breaks as CR LF.
    QString PlainText() const;
};

// Groups nested deeper than this end the reading: the text read so far is kept.
constexpr int kMaxRichDepth = 256;

// Reads what office programs and the rich edit write. A character up to U+00FF is a byte of the code page of its
// font's charset, else of the document's (\ansicpg; 1252 when it names none known), so a cell string holding one
// byte per character and a text already decoded read alike; a double-byte page takes a lead and a trail byte. Destinations that are not shown (tables, pictures, objects, information, "\*")
// are skipped; the paragraph mark that ends the document is not part of the text. One pass, linear in the text;
// nothing is reserved by a size the text declares.
TRichDocument ReadRichText(QStringView Rtf);

// Valid RTF in 7-bit ASCII with its font and colour tables: characters outside Windows-1252 as \uN.
QString WriteRichText(const TRichDocument& Document);

// A rich text for other programs (clipboard, drags): read and written again, so 7-bit whatever characters the
// text held raw.
QString RichTextForExchange(QStringView Rtf);

// The rich text without its line breaks, as exports write it on one line: a break that ends a control word
// becomes the blank that ends it, and a break escaped by a backslash the paragraph mark it stands for, so the
// text reads as before.
QString RichTextOnOneLine(QStringView Rtf);

// The plain text of a rich text, as cells are shown, sorted, copied and exported without the rich edit.
QString RichTextToPlainText(const QString& Rtf);
