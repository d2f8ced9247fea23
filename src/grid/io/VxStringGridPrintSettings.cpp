/*
 * Stores the grid's print settings as named entries in one section of an INI file and reads them
 * back. Saving and loading both go through TPrintIni, which turns numbers, flags and fonts into
 * text and, on the way back, puts a default in place of a number it cannot parse. Enumerations
 * travel as ordinals and are range-checked before use. An entry's name has to be the same in
 * SavePrintSettings and LoadPrintSettings, or the loader falls back to its default.
 */
#include "grid/io/GridIniFile.h"
#include "grid/core/GridSettings.h"
#include "grid/core/VxStringGrid.h"
#include "grid/model/GridAxis.h"
#include "grid/model/GridText.h"

namespace {
// "Y" is the exact text TPrintIni::Flag compares with, so the two must change together.
QString Flag(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

int StyleBits(TFontStyles s) { return int(s.toInt()); }

constexpr int MaxPrintFontSize = 1000;   // points: taller than any page

// The print settings' entries: one reader and one writer per kind, so both sides keep the same names.
class TPrintIni {
public:
    TPrintIni(const QString& Key, const QString& Section) : FIni(Key), FSection(Section) {}
    void Put(const char* Name, const QString& v) { FIni.WriteString(FSection, QLatin1String(Name), v); }
    // A bool passed to Put would pick this overload and be stored as "1", which reads back as
    // false. Flags therefore go through Flag(...) first.
    void Put(const char* Name, int v) { Put(Name, QString::number(v)); }
    QString Str(const char* Name, const QString& Default) const
    {
        return FIni.ReadString(FSection, QLatin1String(Name), Default);
    }
    // Text that is no whole number gives the default instead of raising, so one damaged entry does
    // not stop the rest from loading.
    int Int(const char* Name, int Default) const
    {
        bool ok = false;
        const int v = Str(Name, QString::number(Default)).toInt(&ok);
        return ok ? v : Default;
    }
    // The default serves a missing entry only; stored text other than a capital "Y" counts as
    // false, even where the default is true.
    bool Flag(const char* Name, bool Default) const
    {
        return Str(Name, Default ? QStringLiteral("Y") : QStringLiteral("N")) == QLatin1String("Y");
    }
    // The prefix keeps several fonts apart in one section: an empty one gives FontName, "Header"
    // gives HeaderFontName. GetFont builds the same names.
    void PutFont(const char* Prefix, const TFont& f)
    {
        const QString p = QLatin1String(Prefix);
        FIni.WriteString(FSection, p + QLatin1String("FontName"), f.Name());
        FIni.WriteInteger(FSection, p + QLatin1String("FontSize"), f.Size());
        FIni.WriteInteger(FSection, p + QLatin1String("FontStyle"), StyleBits(f.Style()));
        FIni.WriteInteger(FSection, p + QLatin1String("FontColor"), std::int32_t(f.Color()));
    }
    // The stored style replaces the font's style.
    TFont GetFont(const char* Prefix, TFont f) const
    {
        const QByteArray p(Prefix);
        // The joined name is a temporary that lives until the end of the full expression, so its
        // constData() is valid for this call but must not be kept in a variable.
        f.SetName(Str((p + "FontName").constData(), QStringLiteral("Arial")));
        // A size no page could print is a damaged file: the default stands in for it.
        const int size = Int((p + "FontSize").constData(), 10);
        f.SetSize(size >= 1 && size <= MaxPrintFontSize ? size : 10);
        // Only the lowest four bits are taken as style flags, so a stored 19 becomes 3.
        f.SetStyle(TFontStyles::fromInt(Int((p + "FontStyle").constData(), 0) & 0xF));
        // The colour is written as a signed 32-bit number and read the same way, so negative
        // values survive the round trip.
        f.SetColor(TColor(std::int32_t(Int((p + "FontColor").constData(), 0))));
        return f;
    }
    void CheckRead() const { FIni.CheckRead(); }
    void Update() const { FIni.UpdateFile(); }

private:
    TGridIniFile FIni;
    QString FSection;
};

// An ordinal outside 0..Count-1 leaves Target alone, which makes the caller's starting value the
// fallback. Count must grow with the enumeration, or its new last values would be refused on
// loading.
template <typename E>
void SetOrdinal(int v, int Count, E& Target)
{
    if (v >= 0 && v < Count)
        Target = E(v);
}
} // namespace

// Each setting is written whether or not it differs from its default. A new setting needs a line
// here and one in LoadPrintSettings.
void TVxStringGrid::SavePrintSettings(const QString& Key, const QString& Section)
{
    const TPrintSettings& ps = PrintSettings();
    TPrintIni ini(Key, Section);
    ini.Put("ColumnSpacing", ps.ColumnSpacing());
    ini.Put("RowSpacing", ps.RowSpacing());
    ini.Put("TitleSpacing", ps.TitleSpacing());
    ini.Put("FixedHeight", ps.FixedHeight());
    ini.Put("FixedWidth", ps.FixedWidth());
    ini.Put("Centered", Flag(ps.Centered()));
    ini.Put("NoAutoSize", Flag(ps.NoAutoSize()));
    ini.Put("UseFixedHeight", Flag(ps.UseFixedHeight()));
    ini.Put("UseFixedWidth", Flag(ps.UseFixedWidth()));
    ini.Put("RepeatFixedRows", Flag(ps.RepeatFixedRows()));
    ini.Put("RepeatFixedCols", Flag(ps.RepeatFixedCols()));
    ini.Put("UseDisplFont", Flag(ps.UseDisplayFont()));
    ini.Put("UseDefOrientation", Flag(ps.UseDefaultOrientation()));
    ini.Put("Borders", int(ps.Borders()));
    ini.Put("BorderColor", std::int32_t(ps.BorderColor()));
    ini.Put("BorderStyle", int(ps.BorderStyle()));
    ini.Put("Date", int(ps.Date()));
    ini.Put("PageNr", int(ps.PageNr()));
    ini.Put("Title", int(ps.Title()));
    ini.Put("Time", int(ps.Time()));
    ini.Put("DateFormat", ps.DateFormat());
    ini.Put("TitleText", ps.TitleText());
    ini.Put("FooterSize", ps.FooterSize());
    ini.Put("HeaderSize", ps.HeaderSize());
    ini.Put("LeftSize", ps.LeftSize());
    ini.Put("RightSize", ps.RightSize());
    ini.Put("FitToPage", int(ps.FitToPage()));
    ini.PutFont("", ps.Font());
    ini.PutFont("Header", ps.HeaderFont());
    ini.PutFont("Footer", ps.FooterFont());
    ini.Put("PageNumSep", ps.PageNumSep());
    ini.Put("PageSuffix", ps.PageSuffix());
    ini.Put("PagePrefix", ps.PagePrefix());
    ini.Put("Orientation", int(ps.Orientation()));
    // An INI entry is a single line, so the title lines are joined and their breaks escaped. The
    // loader splits at a backslash followed by n, which is the form the escaped text must have.
    ini.Put("TitleLines", EscapeNewlines(ps.TitleLines().join(QLatin1String("\r\n"))));
    ini.Put("PrintGraphics", Flag(ps.PrintGraphics()));
    ini.Update();
}

// A missing entry does not keep the present setting: it is set to the default given here. The
// present value survives for borders, border style, page fitting and orientation when the stored
// ordinal is out of range.
void TVxStringGrid::LoadPrintSettings(const QString& Key, const QString& Section)
{
    TPrintSettings& ps = PrintSettings();
    TPrintIni ini(Key, Section);
    ini.CheckRead();
    // A spacing wider than a column can be is a damaged file: the default stands in for it, as for a font size.
    const int columnSpacing = ini.Int("ColumnSpacing", 20);
    ps.SetColumnSpacing(columnSpacing >= 0 && columnSpacing <= TGridAxis::MaxSize ? columnSpacing : 20);
    ps.SetRowSpacing(ini.Int("RowSpacing", 20));
    ps.SetTitleSpacing(ini.Int("TitleSpacing", 20));
    ps.SetFixedHeight(ini.Int("FixedHeight", 0));
    ps.SetFixedWidth(ini.Int("FixedWidth", 0));
    ps.SetCentered(ini.Flag("Centered", true));
    ps.SetNoAutoSize(ini.Flag("NoAutoSize", false));
    ps.SetUseFixedHeight(ini.Flag("UseFixedHeight", false));
    ps.SetUseFixedWidth(ini.Flag("UseFixedWidth", false));
    ps.SetRepeatFixedRows(ini.Flag("RepeatFixedRows", false));
    ps.SetRepeatFixedCols(ini.Flag("RepeatFixedCols", false));
    ps.SetUseDisplayFont(ini.Flag("UseDisplFont", false));
    ps.SetUseDefaultOrientation(ini.Flag("UseDefOrientation", false));
    TPrintBorders borders = ps.Borders();
    // Shows the two fallbacks: without an entry the ordinal is 0, while a stored 12 fails the
    // range test and leaves the present borders.
    SetOrdinal(ini.Int("Borders", 0), 9, borders);
    ps.SetBorders(borders);
    ps.SetBorderColor(TColor(std::int32_t(ini.Int("BorderColor", 0))));
    TPenStyle penStyle = ps.BorderStyle();
    SetOrdinal(ini.Int("BorderStyle", 0), 7, penStyle);
    ps.SetBorderStyle(penStyle);
    // Positions start from ppNone rather than the present value, so an ordinal outside 0..6
    // switches that item off.
    auto position = [&](const char* Name) {
        TPrintPosition p = TPrintPosition::ppNone;
        SetOrdinal(ini.Int(Name, 0), 7, p);
        return p;
    };
    ps.SetDate(position("Date"));
    ps.SetPageNr(position("PageNr"));
    ps.SetTitle(position("Title"));
    ps.SetTime(position("Time"));
    ps.SetDateFormat(ini.Str("DateFormat", {}));
    ps.SetTitleText(ini.Str("TitleText", {}));
    ps.SetFooterSize(ini.Int("FooterSize", 100));
    ps.SetHeaderSize(ini.Int("HeaderSize", 100));
    ps.SetLeftSize(ini.Int("LeftSize", 100));
    ps.SetRightSize(ini.Int("RightSize", 100));
    TFitToPage fit = ps.FitToPage();
    SetOrdinal(ini.Int("FitToPage", 0), 5, fit);
    ps.SetFitToPage(fit);
    // The present font goes in by value and comes back with name, size, style and colour replaced.
    // Without stored entries that means Arial, size 10, no style bits and colour 0.
    ps.SetFont(ini.GetFont("", ps.Font()));
    ps.SetHeaderFont(ini.GetFont("Header", ps.HeaderFont()));
    ps.SetFooterFont(ini.GetFont("Footer", ps.FooterFont()));
    ps.SetPageNumSep(ini.Str("PageNumSep", {}));
    ps.SetPageSuffix(ini.Str("PageSuffix", {}));
    ps.SetPagePrefix(ini.Str("PagePrefix", {}));
    TPrinterOrientation orientation = ps.Orientation();
    // As with the borders, an ordinal other than 0 or 1 keeps the present orientation.
    SetOrdinal(ini.Int("Orientation", 0), 2, orientation);
    ps.SetOrientation(orientation);
    const QString lines = ini.Str("TitleLines", {});
    // Splitting an empty text would yield one empty title line, so an empty entry is turned into
    // an empty list.
    ps.SetTitleLines(lines.isEmpty() ? QStringList() : lines.split(QLatin1String("\\n")));
    ps.SetPrintGraphics(ini.Flag("PrintGraphics", false));
}
