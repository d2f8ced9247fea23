/*
 * Gives a grid its colours, gradients, lines, borders and fonts, writing to the TGridAppearance
 * and TControlLook reached through TLookHost or to the host's own setters. SetLook and SetStyle
 * call each other: a look such as glVista applies a preset, and a preset may first switch the
 * look. The recursion ends because SetLook stores the new look before going on and returns when
 * asked for the one already stored. SetComponentStyle wraps SetStyle, AdaptToOfficeTheme wraps
 * SetComponentStyle, and SetColorTones builds on SetLook. In each of these the later step
 * overrides colours left by the earlier one, so the order of calls matters.
 */
#include "grid/paint/GridLook.h"
#include "grid/model/GridText.h"
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridGlyphs.h"
#include "grid/paint/GridColors.h"
#include <array>
#include <cmath>
#include <optional>

namespace {
using TGL = TGridLook;
using TZS = TZarnStyle;

// Separates the looks with a plain clBtnFace fixed area from the others that reach the default
// case of SetLook, which get a gradient there.
bool IsClassicLook(TGridLook Look)
{
    return Look == TGL::glStandard || Look == TGL::glSoft || Look == TGL::glClassic;
}

// Takes from, to, mirror from and mirror to, first for hover and then for down. All eight
// parameters have the same type, so a swapped pair compiles without complaint. Border colours are
// not included; SetStyle sets them itself, because the hover border can go to either of two
// places.
void SetHoverDown(TControlLook& CL, TColor HoverFrom, TColor HoverTo, TColor HoverMirrorFrom, TColor HoverMirrorTo,
                  TColor DownFrom, TColor DownTo, TColor DownMirrorFrom, TColor DownMirrorTo)
{
    CL.SetFixedGradientHoverFrom(HoverFrom);
    CL.SetFixedGradientHoverTo(HoverTo);
    CL.SetFixedGradientHoverMirrorFrom(HoverMirrorFrom);
    CL.SetFixedGradientHoverMirrorTo(HoverMirrorTo);
    CL.SetFixedGradientDownFrom(DownFrom);
    CL.SetFixedGradientDownTo(DownTo);
    CL.SetFixedGradientDownMirrorFrom(DownMirrorFrom);
    CL.SetFixedGradientDownMirrorTo(DownMirrorTo);
}

// How a preset treats the control look's normal fixed gradient after setting the grid's.
enum class TClGradient { Untouched, FromGrid, Cleared };

// The meaning of the second colour depends on the field: a gradient end for the active cell and
// the search footer, but the fixed line colour in GridLines.
struct TColorPair {
    TColor Color, ColorTo;
};

// The hot and pressed colours of a preset.
struct THoverDown {
    // The constants below fill this struct by position, so a field added or moved here shifts the
    // values of each of them.
    TColor HoverFrom, HoverTo, HoverMirrorFrom, HoverMirrorTo, HoverBorder;
    // True sends HoverBorder to the grid's own Zarn settings, false to the control look. The Vista
    // and Windows 7 sets use true, the Luna and Office 2010 sets false.
    bool HoverBorderGridOnly;
    TColor DownFrom, DownTo, DownMirrorFrom, DownMirrorTo, DownBorder;
};

// One row of the table SetStyle applies. An empty optional or a false flag means the step is
// skipped, so the value left by the reset at the start of SetStyle, or by the look change, stays
// in force. The rows are filled by position, so a new field needs a value at the same place in
// each row.
struct TStylePreset {
    // Empty keeps whatever look the grid has.
    std::optional<TGridLook> Look;
    bool SetsGradient;
    TColor From, To, MirrorFrom, MirrorTo;
    // When false, MirrorFrom and MirrorTo are ignored and the grid keeps the mirror colours it
    // already has; clNone in the row with true would clear them instead.
    bool SetsMirrors;
    TClGradient ClGradient;
    std::optional<TColorPair> ActiveCell;
    std::optional<TColorPair> GridLines;          // normal, fixed
    bool SetsSelection;
    TColor Selection, SelectionTo, SelectionText;
    std::optional<TGridSelectionStyle> SelectionStyle;
    std::optional<TColorPair> SearchFooter;       // before the final search footer colours
    std::optional<THoverDown> HoverDown;
    // SetStyle tests SortHeader alone and then reads all four, so a row must fill all of them or
    // none.
    std::optional<TColor> SortHeader, SortHeaderTo, SortHeaderMirror, SortHeaderMirrorTo;
    // Ends SetStyle by setting the search footer from the grid's gradient, which replaces the pair
    // in SearchFooter.
    bool FinalSearchFooter;
};

constexpr TColor N = clNone;
constexpr THoverDown kLunaHD{0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87, false,
                            0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D};
constexpr THoverDown kVistaHD{0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993, true,
                             0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F};
constexpr THoverDown kWin7HD{0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3, true,
                            0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA};
constexpr THoverDown kOffice2010HD{0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8, false,
                                  0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2};
constexpr TColorPair kOfficeActive{0x94E6FB, 0x1595EE};
constexpr TColorPair kLines{0xC0C0C0, 0x808080};

// The rows built here differ in gradient and footer pair only. Selection and active cell share the
// colours 0x94E6FB and 0x1595EE, so both are painted from the same pair.
TStylePreset Office2003(TColor From, TColor To, TColorPair Footer)
{
    return {TGL::glXP, true, From, To, N, N, true, TClGradient::FromGrid, kOfficeActive, kLines,
            true, 0x94E6FB, 0x1595EE, clBlack, {}, Footer, {}, {}, {}, {}, {}, true};
}

// Face fills all four gradient colours, which makes the fixed cells one flat colour, and
// SortHeader likewise fills all four sort header colours. ssDefault is given explicitly because
// switching to glOffice2007 sets ssOffice2007 on the way.
TStylePreset Office2010(TColor Face, TColor FixedLine, TColor SortHeader)
{
    return {TGL::glOffice2007, true, Face, Face, Face, Face, true, TClGradient::Untouched,
            TColorPair{0x5BD5FF, 0x71EFFF}, TColorPair{0xC0C0C0, FixedLine}, true, 0xFFDBB7, N, clBlack,
            TGridSelectionStyle::ssDefault, {}, kOffice2010HD, SortHeader, SortHeader, SortHeader, SortHeader, true};
}

// The presets in the order of TVxGridStyle.
const std::array<TStylePreset, 16>& Presets()
{
    // Built once, on the first call, and indexed directly by the enum value, so rows may not be
    // reordered on their own. The array would also accept fewer than 16 rows and leave the last
    // ones empty, so a dropped row is not a compile error. The row with no look and no colours
    // leaves just the reset done by SetStyle.
    static const std::array<TStylePreset, 16> presets{
        Office2003(0xFCE1CB, 0xE0A57D, {0xFCE1CB, 0xE0A57D}),
        Office2003(0xECE2E1, 0xB39698, {0xECE2E1, 0xB39698}),
        Office2003(0xCFF0EA, 0x8CC0B1, {0xCFF0EA, 0x8CC0B1}),
        TStylePreset{TGL::glXP, true, 0xFFFFFF, 0xCCD4D8, N, N, true, TClGradient::Cleared, TColorPair{0xD8D5D4, 0xD8D5D4},
                     kLines, false, 0, 0, 0, {}, TColorPair{0xFFFFFF, 0xD8D5D4}, {}, {}, {}, {}, {}, true},
        TStylePreset{TGL::glOffice2007, true, 0xFBF9F6, 0xE8DBD2, N, N, true, TClGradient::FromGrid,
                     TColorPair{0x9DD8F9, 0x5EC1F1}, TColorPair{0xF1EDEB, 0xD1BBA4}, true, 0x5EC1F1, N, clBlack, {},
                     TColorPair{0xFFEFE3, 0xFFD2AF}, kLunaHD, {}, {}, {}, {}, true},
        TStylePreset{TGL::glOffice2007, true, 0xF7F7F7, 0xDEDEDE, N, N, true, TClGradient::FromGrid,
                     TColorPair{0x9DD8F9, 0x5EC1F1}, TColorPair{0xE5D7D0, 0x808080}, true, 0x5EC1F1, N, clBlack, {},
                     TColorPair{0xF2F1F0, 0xC9C2BD}, {}, {}, {}, {}, {}, true},
        TStylePreset{TGL::glXP, true, clBtnFace, clBtnFace, N, N, true, TClGradient::Cleared,
                     TColorPair{clBtnFace, clBtnFace}, kLines, false, 0, 0, 0, {}, TColorPair{clBtnFace, clBtnFace},
                     {}, {}, {}, {}, {}, true},
        TStylePreset{{}, true, 0xFFFFFF, clBtnFace, N, N, true, TClGradient::Cleared, kOfficeActive, kLines, false, 0, 0,
                     0, {}, TColorPair{0xEBEEEF, 0x7E9898}, {}, {}, {}, {}, {}, true},
        TStylePreset{{}, false, 0, 0, 0, 0, false, TClGradient::Untouched, {}, {}, false, 0, 0, 0, {}, {}, {}, {}, {},
                     {}, {}, false},
        TStylePreset{TGL::glOffice2007, true, 0xF3F3F1, 0xCAC9C8, N, N, false, TClGradient::FromGrid,
                     TColorPair{0x99CCFF, 0x699CFF}, TColorPair{0xE5D7D0, 0x808080}, true, 0x95C7F5, N, clBlack, {},
                     TColorPair{0xEEEEEE, 0xC1C1C1}, {}, {}, {}, {}, {}, true},
        TStylePreset{TGL::glVista, true, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, true, TClGradient::Untouched,
                     TColorPair{0xFDF8F1, 0xFCEFD5}, TColorPair{0xECECF0, 0xD4D2D1}, true, 0xEACAB6, N, clBlack,
                     TGridSelectionStyle::ssVista, {}, kVistaHD, 0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8, true},
        TStylePreset{TGL::glWin7, true, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, true, TClGradient::Untouched,
                     TColorPair{0xFCEBDC, 0xFCDBC1}, TColorPair{0xECECF0, 0xD4D2D1}, true, 0xEACAB6, N, clBlack,
                     TGridSelectionStyle::ssWin7, {}, kWin7HD, 0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8, true},
        TStylePreset{TGL::glStandard, false, 0, 0, 0, 0, false, TClGradient::Untouched, {}, {}, false, 0, 0, 0, {}, {},
                     {}, {}, {}, {}, {}, false},
        Office2010(0xF5E7DA, 0xC7B0A0, 0xD6CEC7),
        Office2010(0xE8E3DF, 0xBAB5B1, 0xAAAAAA),
        Office2010(0x6A6A6A, 0x444444, 0xBABABA),
    };
    return presets;
}

void SetSelection(TGridAppearance& A, TColor Color, TColor ColorTo, TColor TextColor)
{
    A.SelectionColor = Color;
    A.SelectionColorTo = ColorTo;
    A.SelectionTextColor = TextColor;
}
} // namespace

void SetLook(TLookHost& Host, TGridLook Value)
{
    TGridAppearance& A = Host.Appearance();
    // This test also stops the recursion: SetLook(glVista) calls SetStyle, whose preset asks for
    // glVista again and returns here. The look must therefore be stored before the switch; stored
    // after it, the two functions would call each other without end.
    if (A.Look == Value)
        return;
    A.Look = Value;
    TControlLook& CL = Host.ControlLook();
    // Clears gradients of the previous look, since several cases below set only part of them.
    // glCustom keeps the current colours.
    if (Value != TGL::glCustom) {
        CL.SetFixedGradientMirrorFrom(clNone);
        CL.SetFixedGradientMirrorTo(clNone);
        CL.SetFixedGradientFrom(clNone);
        CL.SetFixedGradientTo(clNone);
        A.Zarn.From = A.Zarn.To = A.Zarn.MirrorFrom = A.Zarn.MirrorTo = clNone;
        A.SortHeaderColor = clNone;
    }
    switch (Value) {
    case TGL::glVista:
        SetStyle(Host, TVxGridStyle::gsWindowsVista);
        // SetStyle does not record the component style itself, so the look notes the matching one
        // here. SetComponentStyle overwrites it afterwards when the request was for another style.
        A.ComponentStyle = TZS::tsWindowsVista;
        Host.SetSelectionStyle(TGridSelectionStyle::ssVista);
        break;
    case TGL::glWin7:
        SetStyle(Host, TVxGridStyle::gsWindows7);
        A.ComponentStyle = TZS::tsWindows7;
        Host.SetSelectionStyle(TGridSelectionStyle::ssWin7);
        break;
    case TGL::glOffice2007:
        SetStyle(Host, TVxGridStyle::gsOffice2007Luna);
        A.ComponentStyle = TZS::tsOffice2007Luna;
        Host.SetSelectionStyle(TGridSelectionStyle::ssOffice2007);
        break;
    case TGL::glCustom:
        break;
    default:
        if (!Host.Designing())
            Host.StyleDropDownEditors(TZS::tsWindowsXP);
        Host.SetSelectionStyle(TGridSelectionStyle::ssDefault);
        // During loading the colours below are left alone, though the gradients cleared above stay
        // cleared. The Vista, Windows 7 and Office 2007 cases have no such test and apply their
        // preset even then.
        if (Host.Loading())
            break;
        if (IsClassicLook(Value)) {
            Host.SetFixedColor(clBtnFace);
            CL.SetFixedGradientFrom(clBtnFace);
            CL.SetFixedGradientTo(clNone);
        } else {
            // Final for glListView; glZarn and glXP set the pair again further down.
            CL.SetFixedGradientFrom(0xFFFFFF);
            CL.SetFixedGradientTo(clBtnFace);
        }
        Host.SetGridFixedLineColor(0x808080);
        CL.SetFixedGradientMirrorFrom(clNone);
        CL.SetFixedGradientMirrorTo(clNone);
        A.Zarn.MirrorFrom = A.Zarn.MirrorTo = clNone;
        Host.SetGridLineColor(0xC0C0C0);
        // glXP fades from white to clBtnFace, glZarn from white to 0xC0C0C0. These two also get
        // their own hover and down gradients, which the other looks in this case do not.
        if (Value == TGL::glZarn || Value == TGL::glXP) {
            A.ActiveCellColor = 0xEACAB6;
            A.ActiveCellColorTo = clNone;
            SetSelection(A, 0xEACAB6, clNone, clBlack);
            Host.SetSearchFooterColors(A.Zarn.From, A.Zarn.To);
            CL.SetFixedGradientFrom(0xFFFFFF);
            CL.SetFixedGradientTo(Value == TGL::glXP ? clBtnFace : 0xC0C0C0);
            SetHoverDown(CL, 0xCFD0D1, 0xBEC6C8, 0xBEC6C8, 0xABBCBF, 0x868788, 0x737C7E, 0x737C7E, 0x627376);
        } else {
            A.ActiveCellColor = 0x808080;
            A.ActiveCellColorTo = clNone;
            A.SelectionColor = clHighlight;
            A.SelectionTextColor = clHighlightText;
            Host.SetSearchFooterColors(clBtnFace, clBtnFace);
        }
        break;
    }
    // Runs for each look that differs from the old one, glCustom included. A caller wanting
    // another scroll type or no border must set it after SetLook, as SetColorTones does.
    Host.SetScrollType(TScrollType::ssNormal);
    A.BorderSingle = true;
    A.BorderColor = 0xB99D7F;
    Host.Invalidate();
    // While loading, the floating footer is not repainted.
    if (!Host.Loading())
        Host.RepaintFloatingFooter();
}

// Resets selection, sort header and control look, switches the look if the preset names one, then
// lays the preset's colours on top. Coming from glStandard, an Office 2010 style first switches to
// glOffice2007, which applies the whole Luna preset in a nested call, and only then sets its own
// colours.
void SetStyle(TLookHost& Host, TVxGridStyle AStyle)
{
    TGridAppearance& A = Host.Appearance();
    TControlLook& CL = Host.ControlLook();
    SetSelection(A, clHighlight, clNone, clHighlightText);
    Host.SetSelectionStyle(TGridSelectionStyle::ssDefault);
    A.SortHeaderColor = A.SortHeaderColorTo = A.SortHeaderMirrorColor = A.SortHeaderMirrorColorTo = clNone;
    CL.Init();

    // The enum value is the index and is not range checked, so it must lie between 0 and 15.
    const TStylePreset& P = Presets()[std::size_t(AStyle)];
    // Has to come before the colours: SetLook writes gradients, lines, active cell and selection
    // too. With glXP, for example, it sets the active cell to 0xEACAB6, which the preset then
    // replaces.
    if (P.Look)
        SetLook(Host, *P.Look);
    if (P.SetsGradient) {
        A.Zarn.From = P.From;
        A.Zarn.To = P.To;
        if (P.SetsMirrors) {
            A.Zarn.MirrorFrom = P.MirrorFrom;
            A.Zarn.MirrorTo = P.MirrorTo;
        }
        // Untouched, the remaining value, leaves the control look's normal gradient as the reset
        // or the look change set it.
        if (P.ClGradient == TClGradient::FromGrid) {
            CL.SetFixedGradientFrom(A.Zarn.From);
            CL.SetFixedGradientTo(A.Zarn.To);
        } else if (P.ClGradient == TClGradient::Cleared) {
            CL.SetFixedGradientFrom(clNone);
            CL.SetFixedGradientTo(clNone);
        }
    }
    if (P.ActiveCell) {
        A.ActiveCellColor = P.ActiveCell->Color;
        A.ActiveCellColorTo = P.ActiveCell->ColorTo;
    }
    if (P.GridLines) {
        Host.SetGridLineColor(P.GridLines->Color);
        Host.SetGridFixedLineColor(P.GridLines->ColorTo);
    }
    // Without this the selection keeps the clHighlight colours from the reset, or those of the
    // look if it has just changed.
    if (P.SetsSelection)
        SetSelection(A, P.Selection, P.SelectionTo, P.SelectionText);
    if (P.SelectionStyle)
        Host.SetSelectionStyle(*P.SelectionStyle);
    // The reset above chose ssDefault, and SetLook does nothing when the look is already
    // glOffice2007, so the Luna selection style is put back here.
    if (AStyle == TVxGridStyle::gsOffice2007Luna && A.Look == TGL::glOffice2007)
        Host.SetSelectionStyle(TGridSelectionStyle::ssOffice2007);
    if (P.SearchFooter)
        Host.SetSearchFooterColors(P.SearchFooter->Color, P.SearchFooter->ColorTo);
    if (P.HoverDown) {
        const THoverDown& H = *P.HoverDown;
        // Luna keeps the normal gradient copied from the grid. The other presets with hover
        // colours give the control look the grid's mirror colours instead, and their normal from
        // and to colours are cleared below.
        const bool mirrorsFromGrid = AStyle != TVxGridStyle::gsOffice2007Luna;   // Vista, Windows 7, Office 2010
        if (mirrorsFromGrid) {
            CL.SetFixedGradientMirrorFrom(A.Zarn.MirrorFrom);
            CL.SetFixedGradientMirrorTo(A.Zarn.MirrorTo);
        }
        SetHoverDown(CL, H.HoverFrom, H.HoverTo, H.HoverMirrorFrom, H.HoverMirrorTo, H.DownFrom, H.DownTo,
                     H.DownMirrorFrom, H.DownMirrorTo);
        if (H.HoverBorderGridOnly)
            A.Zarn.HoverBorder = H.HoverBorder;
        else
            CL.SetFixedGradientHoverBorder(H.HoverBorder);
        CL.SetFixedGradientDownBorder(H.DownBorder);
        if (mirrorsFromGrid) {
            CL.SetFixedGradientFrom(clNone);
            CL.SetFixedGradientTo(clNone);
        }
    }
    if (P.SortHeader) {
        A.SortHeaderColor = *P.SortHeader;
        A.SortHeaderColorTo = *P.SortHeaderTo;
        A.SortHeaderMirrorColor = *P.SortHeaderMirror;
        A.SortHeaderMirrorColorTo = *P.SortHeaderMirrorTo;
    }
    // Reads the values now in the grid, so it must follow the gradient step. For a preset whose
    // mirrors are clNone the second footer colour is clNone as well.
    if (P.FinalSearchFooter)
        Host.SetSearchFooterColors(A.Zarn.From, A.Zarn.MirrorTo);
    Host.Invalidate();
}

void SetComponentStyle(TLookHost& Host, TZarnStyle AStyle)
{
    TGridAppearance& A = Host.Appearance();
    // The cast relies on TZarnStyle and TVxGridStyle listing their styles in the same order; a
    // style inserted in one needs the same place in the other.
    SetStyle(Host, TVxGridStyle(int(AStyle)));
    // After applying: a look changed on the way remembers its own style.
    A.ComponentStyle = AStyle;
    if (!Host.Designing())
        Host.StyleDropDownEditors(AStyle);
    // SetLook already returns to normal scroll bars when the look changes. This covers styles that
    // leave the look as it was, for instance after SetColorTones. tsCustom keeps the Metro scroll
    // bars.
    if (AStyle != TZS::tsCustom && Host.ScrollType() == TScrollType::ssMetro)
        Host.SetScrollType(TScrollType::ssNormal);
}

// Applies the classic look first and then replaces what it set: normal scroll bars, single border,
// clBtnFace fixed cells, selection and line colours. If the grid is already classic, SetLook
// returns at once, and the settings below are still made.
void SetColorTones(TLookHost& Host, const TColorTones& ATones)
{
    TGridAppearance& A = Host.Appearance();
    TControlLook& CL = Host.ControlLook();
    A.Tones = ATones;
    SetLook(Host, TGL::glClassic);
    A.Flat = true;
    Host.SetScrollType(TScrollType::ssMetro);
    Host.SetFixedColor(ATones.Foreground.BrushColor);
    // The font is changed in a local copy and handed back through the setter, so size and other
    // attributes are kept and the host receives the change as one assignment.
    TFont fixedFont = Host.FixedFont();
    fixedFont.SetColor(ATones.Foreground.TextColor);
    fixedFont.SetName(DefaultUIFontName());
    Host.SetFixedFont(fixedFont);
    TFont font = Host.Font();
    font.SetName(DefaultUIFontName());
    font.SetColor(ATones.Background.TextColor);
    Host.SetColor(ATones.Background.BrushColor);
    Host.SetFont(font);
    A.SelectionColor = ATones.Selected.BrushColor;
    A.SelectionTextColor = ATones.Selected.TextColor;
    A.SelectionColorTo = clNone;
    Host.SetGridLineColor(0xE6E6E6);
    Host.SetGridFixedLineColor(AdjustColorPercent(ATones.Foreground.BrushColor, -20));
    A.BorderSingle = false;
    CL.SetControlStyle(TControlStyle::csGlyph);
    CL.SetCheckedGlyph(GlyphBitmap(TGlyphId::MetroCheckOn));
    CL.SetUnCheckedGlyph(GlyphBitmap(TGlyphId::MetroCheckOff));
    CL.SetRadioOffGlyph(GlyphBitmap(TGlyphId::MetroRadioOff));
    CL.SetRadioOnGlyph(GlyphBitmap(TGlyphId::MetroRadioOn));
    if (!Host.Designing())
        Host.ToneEditors(ATones);
    CL.SetFlatButton(true);
    Host.SetFloatingFooterColor(ATones.Foreground.BrushColor);
    Host.SetSearchFooterColors(ATones.Foreground.BrushColor, ATones.Foreground.BrushColor);
    Host.SetFlatNodes();
}

// Schemes 1 to 4 select their own row, and any other number, negative ones included, falls back to
// row 0. Scheme 2 starts its gradient at 0xCFF0EA in both grid and control look; scheme 7 gives
// the grid white to clBtnFace and the control look clNone. The stored look and component style are
// not changed.
void SetTheme(TLookHost& Host, int Scheme)
{
    struct TScheme {
        TColor From, To, MirrorFrom, MirrorTo, Footer, FooterTo, Active, ActiveTo;
    };
    static constexpr std::array<TScheme, 5> kSchemes{{
        {0xFFFFFF, clBtnFace, clNone, clNone, 0xFFFFFF, 0xFFD9B3, 0xFFFFFF, 0xFFD9B3},
        {0xFCE1CB, 0xE0A57D, clNone, clNone, 0xFCE1CB, 0xE0A57D, 0x94E6FB, 0x1595EE},
        {0xCFF0EA, 0x8CC0B1, clNone, clNone, 0xCFF0EA, 0x8CC0B1, 0x94E6FB, 0x1595EE},
        {0xECE2E1, 0xB39698, clNone, clNone, 0xECE2E1, 0xB39698, 0x94E6FB, 0x1595EE},
        {0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, 0xECE2E1, 0xB39698, 0x94E6FB, 0x1595EE},
    }};
    const bool known = Scheme >= 1 && Scheme <= 4;
    const TScheme& S = kSchemes[known ? std::size_t(Scheme) : 0];
    TGridAppearance& A = Host.Appearance();
    A.Zarn.From = S.From;
    A.Zarn.To = S.To;
    A.Zarn.MirrorFrom = S.MirrorFrom;
    A.Zarn.MirrorTo = S.MirrorTo;
    Host.SetSearchFooterColors(S.Footer, S.FooterTo);
    A.ActiveCellColor = S.Active;
    A.ActiveCellColorTo = S.ActiveTo;
    Host.ControlLook().SetFixedGradientFrom(known ? S.From : clNone);
    Host.ControlLook().SetFixedGradientTo(known ? S.To : clNone);
    Host.Invalidate();
}

void AdaptToOfficeTheme(TLookHost& Host, TOfficeTheme Theme)
{
    if (Host.Designing())
        return;
    TGridAppearance& A = Host.Appearance();
    // A repeated notification of the same theme changes nothing, so colours set by hand since then
    // survive it.
    if (Theme == A.OfficeTheme)
        return;
    // otUnknown is stored too, although it applies no style. A known theme that returns after it
    // therefore counts as a change and is applied again.
    A.OfficeTheme = Theme;
    // Indexed by the TOfficeTheme value, so the entries must stay in the order of that enum.
    static constexpr std::array<TZarnStyle, 10> kStyles{
        TZS::tsOffice2003Blue, TZS::tsOffice2003Silver, TZS::tsOffice2003Olive, TZS::tsOffice2003Classic,
        TZS::tsOffice2007Luna, TZS::tsOffice2007Silver, TZS::tsOffice2007Obsidian, TZS::tsOffice2010Blue,
        TZS::tsOffice2010Silver, TZS::tsOffice2010Black};
    if (Theme != TOfficeTheme::otUnknown)
        SetComponentStyle(Host, kStyles[std::size_t(Theme)]);
}

TVisualStyleColors ActiveVisualStyle()
{
    return {};
}

// With no active style, or the one named "Windows", only the flag is cleared; colours taken from
// an earlier style are not restored. The fill and line colours are taken as they are, while a text
// colour of clNone means the current one is kept.
void AdaptToVCLStyle(TLookHost& Host, const TVisualStyleColors& Style)
{
    TGridAppearance& A = Host.Appearance();
    A.VisualStyled = false;
    if (!Style.Active || Style.Name == QLatin1String("Windows"))
        return;
    A.VisualStyled = true;
    Host.SetColor(Style.CellFill);
    Host.SetGridLineColor(Style.CellBorder);
    Host.SetGridFixedLineColor(Style.FixedBorder);
    Host.RemoveFixedLines();
    if (Style.CellText != clNone) {
        TFont font = Host.Font();
        font.SetColor(Style.CellText);
        Host.SetFont(font);
    }
    if (Style.SelectedText != clNone)
        A.SelectionTextColor = Style.SelectedText;
    if (Style.FixedText != clNone) {
        TFont font = Host.FixedFont();
        font.SetColor(Style.FixedText);
        Host.SetFixedFont(font);
    }
}

// Multiplies the sizes of the fixed and active cell fonts by M / D; the grid's normal font is not
// touched here. A zero D is refused before the division.
void ScaleLookFonts(TLookHost& Host, int M, int D)
{
    if (Host.Designing() || M == D || D == 0)
        return;
    auto scale = [&](TFont font) {
        // Computed in double and rounded to nearest, halves away from zero: size 9 with M 144 and
        // D 96 gives 13.5 and becomes 14, where integer division would give 13.
        font.SetSize(int(std::lround(double(font.Size()) * M / D)));
        return font;
    };
    Host.SetFixedFont(scale(Host.FixedFont()));
    Host.SetActiveCellFont(scale(Host.ActiveCellFont()));
}

QString LookToString(TGridLook Look)
{
    // Indexed by the enum value, so the names must follow the order of TGridLook. glCustom has no
    // entry and has to be caught before the lookup; it yields a null string.
    static const char* const kNames[] = {"glStandard", "glSoft", "glClassic", "glZarn", "glXP",
                                         "glListView", "glVista", "glWin7", "glOffice2007"};
    return Look == TGL::glCustom ? QString() : QString::fromLatin1(kNames[int(Look)]);
}

// Uses a table parallel to the one in LookToString; a new look needs an entry at the same position
// in both.
QString LookDisplayName(TGridLook Look)
{
    static const char* const kNames[] = {"Standard", "Soft", "Classic", "Zarn", "Windows XP",
                                         "ListView", "Windows Vista", "Windows 7", "Office2007"};
    return Look == TGL::glCustom ? QString() : QString::fromLatin1(kNames[int(Look)]);
}
