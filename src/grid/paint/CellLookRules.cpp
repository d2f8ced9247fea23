/*
 * Builds a cell's look by writing the same result repeatedly, from the base font and an undecided
 * brush through cell properties, grid, band and fixed colours and the hooks to the selection, so
 * moving a step changes which rule wins. State is both input and output: its selected flag steers
 * early steps and is rewritten by the selection rules. Alignment and shown text are decided by
 * separate functions, where an event has the last word on alignment and may choose the number
 * format.
 */
#include "grid/paint/CellLookRules.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridDraw.h"
#include "grid/model/GridText.h"
#include "grid/paint/GridColors.h"
#include <algorithm>
#include <exception>

TColor MixColors(TColor Color, TColor Color2, int Percent)
{
    if (Percent >= 100)
        return Color;
    // clNone is no real colour and has no channels to blend, so the other colour is taken whole,
    // whatever the percentage.
    if (Percent < 1 || Color == clNone)
        return Color2;
    if (Color2 == clNone)
        return Color;
    // System colours such as clWindow must be resolved to RGB before their channels can be read.
    const TColor a = ColorToRGB(Color), b = ColorToRGB(Color2);
    const double p = Percent / 100.0;
    // At 25 percent, channels 200 and 100 give 0.25 * 200 + 0.75 * 100 = 125.
    auto mix = [&](int c1, int c2) { return std::min(255, Nearest(p * c1 + (1 - p) * c2)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

TColor MixColorsIf(TColor Color, TColor Color2, bool Mix, int Percent)
{
    return Mix ? MixColors(Color, Color2, Percent) : Color;
}

void ApplyCellPropsFont(const TCellProperties& P, TFont& Font)
{
    // Each property has a value meaning "not set" that leaves the font alone. An empty style set
    // is one of them, so a cell cannot remove bold from the grid's font this way.
    if (P.FontColor() != clNone)
        Font.SetColor(P.FontColor());
    if (P.FontStyle() != TFontStyles())
        Font.SetStyle(P.FontStyle());
    if (P.FontSize() != 0)
        Font.SetSize(P.FontSize());
    if (!P.FontName().isEmpty())
        Font.SetName(P.FontName());
}

namespace {
using DS = TGridDrawStateItem;

void ApplySelectionColours(const TGridAppearance& A, TCellLook& Out)
{
    // The gradient and mirror colours are replaced even by clNone, so that the cell's own gradient
    // does not show through the selection; the text colour changes only when one is set.
    Out.Brush.SetColor(A.SelectionColor);
    Out.ColorTo = A.SelectionColorTo;
    Out.MirrorColor = A.SelectionMirrorColor;
    Out.MirrorColorTo = A.SelectionMirrorColorTo;
    if (A.SelectionTextColor != clNone)
        Out.Font.SetColor(A.SelectionTextColor);
}
} // namespace

void DecideCellLook(const TCellLookSettings& G, const TCellLookFacts& C, const TCellLookHooks& Hooks,
                    TGridDrawState& State, bool Print, bool Select, TCellLook& Out)
{
    const TGridAppearance& A = G.Appearance;
    const bool printFonts = Print && !G.PrintUseDisplayFont;
    // 1. Font.
    Out.Font = C.Normal ? (printFonts ? G.PrintFont : G.Font) : (printFonts ? G.PrintFixedFont : G.FixedFont);
    // 3. No colour yet.
    Out.Brush.SetColor(clNone);
    // clNone marks the brush as undecided; step 6 tests for it before falling back to the grid's
    // colours.
    Out.ColorTo = Out.MirrorColor = Out.MirrorColorTo = clNone;
    // 4. Cell properties.
    bool ownColour = false;
    if (C.Props) {
        Out.Brush.SetColor(C.Props->BrushColor());
        // Only a plain kind counts as having its own colour; for other kinds the fixed look in
        // step 7 still replaces the brush set here.
        ownColour = C.PlainKind && C.Props->BrushColor() != clNone;
        ApplyCellPropsFont(*C.Props, Out.Font);
        Out.WW = C.Props->WordWrap();
        Out.ColorTo = C.Props->BrushColorTo();
        Out.GD = C.Props->GradientDirection();
    }
    // 5. A selected cell's gradient is always vertical.
    if (State.testFlag(DS::gdSelected))
        Out.GD = TCellGradientDirection::GradientVertical;
    // 6. Grid colour, bands, fixed colour.
    if (Out.Brush.Color() == clNone) {
        Out.Brush.SetColor(G.Color);
        const bool bands = G.BandsActive && (!Print || G.BandsPrint);
        if (C.Normal && !C.FixedRightOrFooter) {
            // With FixedRows 1, a primary length of 2 and a total of 3, rows 1 and 2 are primary,
            // row 3 is secondary and row 4 is primary again. The test for a positive total also
            // guards the modulo against zero.
            if (bands && G.BandsTotalLength > 0)
                Out.Brush.SetColor((C.Row - G.FixedRows) % G.BandsTotalLength < G.BandsPrimaryLength
                                       ? G.BandsPrimaryColor
                                       : G.BandsSecondaryColor);
        } else {
            Out.Brush.SetColor(G.FixedColor);
        }
    }
    // 7 and 8. Fixed look without a colour of its own.
    if (C.FixedLook && !ownColour) {
        if (!Print) {
            // Printing keeps the font from steps 1 and 4; on screen the fixed font replaces it,
            // along with any font the cell's properties set.
            Out.Brush.SetColor(G.FixedColor);
            Out.Font = G.FixedFont;
            State |= DS::gdFixed;
        }
        // Relies on the order of TGridLook: looks declared after glClassic take the gradient, in
        // print too.
        if (A.Look > TGridLook::glClassic) {
            Out.Brush.SetColor(A.Zarn.From);
            Out.ColorTo = A.Zarn.To;
            Out.MirrorColor = A.Zarn.MirrorFrom;
            Out.MirrorColorTo = A.Zarn.MirrorTo;
        }
    }
    // 9 and 10. The grid's colour hooks.
    if (Hooks.CellColor)
        Hooks.CellColor(Out.Font, Out.Brush, State);
    if (Hooks.Gradient) {
        TColor color = Out.Brush.Color();
        Hooks.Gradient(color, Out.ColorTo, Out.MirrorColor, Out.MirrorColorTo, Out.GD);
        Out.Brush.SetColor(color);
    }
    // 11.
    Out.UnselectedBrush = Out.Brush.Color();
    // Taken after the hooks and before the selection, so the current cell can get its hooked
    // colours back under disjunct cell selection.
    Out.UnselectedFontColor = Out.Font.Color();
    // 12. Selection.
    const bool normalSelectable = C.Normal && !C.FixedLook && Select && !Print && G.ShowSelection;
    if (normalSelectable && G.DisjunctRowSelect) {
        // With the button up, a row looks selected exactly when RowSelected is set. While it is
        // down, a selected row does so unless it is the current one, and an unselected row does so
        // when gdSelected is already set.
        if (((G.MouseDown && C.CurrentRow) || !C.RowSelected) &&
            (!G.MouseDown || C.RowSelected || !State.testFlag(DS::gdSelected))) {
            State &= ~TGridDrawState(DS::gdSelected);
        } else {
            // Assigned, not added: flags such as gdFixed are dropped here, while the ordinary
            // selection below keeps them.
            State = DS::gdSelected;
            ApplySelectionColours(A, Out);
        }
    }
    if (normalSelectable && G.DisjunctColSelect) {
        // The same test as for rows, but a column that fails it keeps its gdSelected flag.
        if (((!G.MouseDown || !C.CurrentCol) && C.ColSelected) ||
            (G.MouseDown && !C.ColSelected && State.testFlag(DS::gdSelected))) {
            State = DS::gdSelected;
            ApplySelectionColours(A, Out);
        }
    }
    const bool ordinary = normalSelectable && C.InSelection && !G.DisjunctRowSelect && !G.DisjunctColSelect;
    if (ordinary || (State.testFlag(DS::gdSelected) && G.MouseDown && G.ShowSelection)) {
        // Saved before the selection colours overwrite it: a cell whose brush differs from the
        // grid's colour can then blend it with the selection colour when the mixer is on.
        const TColor brush = Out.Brush.Color();
        ApplySelectionColours(A, Out);
        if (brush != G.Color)
            Out.Brush.SetColor(MixColorsIf(A.SelectionColor, brush, G.SelectionColorMixer, G.SelectionColorMixerFactor));
        State |= DS::gdSelected;
    }
    if (G.DisjunctCellSelect && G.ShowSelection) {
        // Listed cells are tested first, so a current cell that is also listed stays selected.
        if (C.InSelectedCells) {
            ApplySelectionColours(A, Out);
            State |= DS::gdSelected;
        } else if (C.CurrentCell) {
            State &= ~TGridDrawState(DS::gdSelected);
            Out.Brush.SetColor(Out.UnselectedBrush);
            Out.Font.SetColor(Out.UnselectedFontColor);
        }
    }
    // 13. Disabled rows and grids.
    if (G.UseDisabledFont && ((G.UseEnabledRows && !C.RowEnabled) || !G.GridEnabled))
        Out.Font.SetColor(G.DisabledFontColor);
    // 14. Other selected rows under disjunct row selection are lighter.
    if (State.testFlag(DS::gdSelected) && G.DisjunctRowSelect && !C.CurrentRow && A.SelectionColorTo == clNone)
        Out.Brush.SetColor(AdjustColorPercent(ColorToRGB(Out.Brush.Color()), 7));
    // 15. Word wrap and alignment.
    if (Hooks.WordWrap)
        Hooks.WordWrap(Out.WW);
    // No rule above touches HA or VA, so the hook starts from what the caller put in Out.
    if (Hooks.Alignment)
        Hooks.Alignment(Out.HA, Out.VA);
}

void DecideCellAlignment(const TAlignmentInput& In, TAlignment& HA, TVAlignment& VA)
{
    HA = In.DefaultAlignment;
    VA = In.VAlignment;
    bool formula = false;
    if (In.AutoNumAlign) {
        QString text = In.Text;
        const bool plainFormula = text.startsWith(QLatin1Char('='));
        // Matches the marker, any one character and then "="; the length test must come first so
        // that text[3] exists.
        const bool wideFormula = text.size() > 3 && text.startsWith(QLatin1String("|\\")) && text[3] == QLatin1Char('=');
        formula = plainFormula || wideFormula;
        if (formula && In.CalcFormula)
            text = In.CalcFormula(text);
        // A formula is judged by its calculated text, so one that yields a number is right-aligned
        // like a typed number.
        if (ClassifyNumberText(text.trimmed()) != TNumberTextKind::ntNotNumber)
            HA = TAlignment::taRightJustify;
    }
    // The cell's own alignment overrides number alignment for plain numbers but not for formulas.
    // The formula flag is set only under AutoNumAlign; without it the properties apply to formula
    // cells too.
    if (In.Props && !formula)
        HA = In.Props->Alignment();
    if (In.OnGetAlignment)
        In.OnGetAlignment(HA, VA);
}

QString FormatCellText(const QString& Text, const QString& GridFloatFormat,
                       const std::function<void(bool& IsFloat, QString& FloatFormat)>& OnGetFloatFormat,
                       const std::function<int()>& Ints, const std::function<double()>& Floats)
{
    // Without the event nothing is formatted, even if the grid has a float format.
    if (!OnGetFloatFormat || ClassifyNumberText(Text) == TNumberTextKind::ntNotNumber)
        return Text;
    bool isFloat = true;
    QString format = GridFloatFormat;
    OnGetFloatFormat(isFloat, format);
    if (!isFloat || format.isEmpty())
        return Text;
    try {
        // Any "d" in the format, in either case, selects the integer value: "%d" calls Ints,
        // "%.2f" calls Floats. Both are called inside the try, so a conversion that throws a
        // std::exception ends in the plain text.
        if (format.contains(QLatin1Char('d'), Qt::CaseInsensitive))
            return FormatValue(format, Ints());
        return FormatValue(format, Floats());
    } catch (const std::exception&) {
        return Text;
    }
}
