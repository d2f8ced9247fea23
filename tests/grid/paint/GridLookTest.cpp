/*
 * Runs the routines that apply looks, styles, colour tones, themes and font scaling to a fake
 * host, then reads the colours and settings they left. Three places receive values: the host's own
 * fields, its appearance record and its control look, and several tests pin where these
 * deliberately differ. Many tests first plant a value the routine would not choose, such as clRed,
 * so that a field left alone can be told from one that was set. Where one host goes through two
 * calls, the second starts from the state the first left.
 */
#include "FakeLookHost.h"
#include "grid/paint/GridGlyphs.h"
#include <gtest/gtest.h>

using TGL = TGridLook;

TEST(SetLook, TheSameLookChangesNothing)
{
    FakeLookHost host;
    // Red marks the field: applying the look would overwrite it. The test depends on glXP being
    // the look a new appearance starts with.
    host.appearance.SelectionColor = clRed;
    SetLook(host, TGL::glXP);
    EXPECT_EQ(host.invalidates, 0);
    EXPECT_EQ(host.appearance.SelectionColor, clRed);
}

TEST(SetLook, WhileLoadingOnlySelectionStyleScrollTypeAndBorderChange)
{
    FakeLookHost host;
    host.loading = true;
    // Must differ from the look applied below, or the call would return early as in the test above
    // and prove nothing.
    host.appearance.Look = TGL::glStandard;
    host.scrollType = TScrollType::ssMetro;
    host.appearance.BorderSingle = false;
    host.appearance.SelectionColor = clRed;
    // Like the scroll type and border before it, this starts away from its expected result, so the
    // change is visible.
    host.selectionStyle = TGridSelectionStyle::ssWin7;
    SetLook(host, TGL::glXP);
    EXPECT_EQ(host.selectionStyle, TGridSelectionStyle::ssDefault);
    EXPECT_EQ(host.scrollType, TScrollType::ssNormal);
    EXPECT_TRUE(host.appearance.BorderSingle);
    EXPECT_EQ(host.appearance.BorderColor, 0xB99D7Fu);
    EXPECT_EQ(host.appearance.SelectionColor, clRed);
    // This and the fixed colour still hold the fake's initial values, which shows that loading
    // protects colours set elsewhere from being overwritten.
    EXPECT_EQ(host.gridLineColor, clSilver);
    EXPECT_EQ(host.fixedColor, clBtnFace);
    EXPECT_EQ(host.footerRepaints, 0);
    // Only a lower bound: how often the grid is invalidated is not part of the rule.
    EXPECT_GE(host.invalidates, 1);
}

TEST(SetLook, XPAndClassicLooksSetTheirColours)
{
    FakeLookHost host;
    host.appearance.Look = TGL::glCustom;
    SetLook(host, TGL::glZarn);
    // A reference, so the checks after the second SetLook read the new state through the same
    // name.
    const TGridAppearance& a = host.appearance;
    EXPECT_EQ(a.SelectionColor, 0xEACAB6u);
    EXPECT_EQ(a.ActiveCellColor, 0xEACAB6u);
    EXPECT_EQ(a.Zarn.From, 0xFFFFFFu);
    EXPECT_EQ(a.Zarn.To, 0xC0C0C0u);
    EXPECT_EQ(a.Zarn.HoverFrom, 0xCFD0D1u);
    EXPECT_EQ(a.Zarn.DownMirrorTo, 0x627376u);
    // The search footer took the gradient as it stood before the Zarn end colour.
    EXPECT_EQ(host.searchFooterColor, 0xFFFFFFu);
    EXPECT_EQ(host.searchFooterColorTo, clBtnFace);
    EXPECT_EQ(host.gridLineColor, 0xC0C0C0u);
    EXPECT_EQ(host.gridFixedLineColor, 0x808080u);
    // Comparing the optional with a value also fails when it is empty, so this proves that the
    // editors were given a style at all.
    EXPECT_EQ(host.editorStyle, TZarnStyle::tsWindowsXP);
    EXPECT_EQ(host.footerRepaints, 1);

    // Applied over the previous look on the same host, so gradient colours that survived the
    // change would show up here.
    SetLook(host, TGL::glSoft);
    EXPECT_EQ(a.SelectionColor, clHighlight);
    EXPECT_EQ(a.SelectionTextColor, clHighlightText);
    EXPECT_EQ(a.ActiveCellColor, 0x808080u);
    EXPECT_EQ(host.fixedColor, clBtnFace);
    EXPECT_EQ(a.Zarn.From, clBtnFace);
    EXPECT_EQ(a.Zarn.To, clNone);   // clNone is not passed on: the grid's was cleared first
    EXPECT_EQ(host.searchFooterColorTo, clBtnFace);
}

TEST(SetLook, VistaAppliesItsStyleAndSelectionStyle)
{
    FakeLookHost host;
    SetLook(host, TGL::glVista);
    EXPECT_EQ(host.appearance.Look, TGL::glVista);
    // Choosing a look also moves the component style and the selection style, neither of which was
    // asked for separately.
    EXPECT_EQ(host.appearance.ComponentStyle, TZarnStyle::tsWindowsVista);
    EXPECT_EQ(host.selectionStyle, TGridSelectionStyle::ssVista);
    EXPECT_EQ(host.appearance.Zarn.MirrorFrom, 0xFAF8F7u);
    EXPECT_EQ(host.gridLineColor, 0xECECF0u);
}

// One preset and the state expected after it. Rows are filled by position and most fields share
// the type TColor, so two swapped values still compile; keep the order of the rows and the fields
// in step.
struct StyleCase {
    TVxGridStyle style;
    TGridLook look;
    TColor from, to, mirrorTo;
    TColor active, activeTo;
    TColor line, fixedLine;
    TColor selection, selectionText;
    TGridSelectionStyle selectionStyle;
};
// The selection style does not follow from the look: gsOffice2007Luna and gsOffice2010Black both
// use glOffice2007, but the first selects with ssOffice2007 and the second with ssDefault. A
// clNone in the third colour means the gradient has no mirror end.
const StyleCase kStyles[] = {
    {TVxGridStyle::gsOffice2003Blue, TGL::glXP, 0xFCE1CB, 0xE0A57D, clNone, 0x94E6FB, 0x1595EE, 0xC0C0C0, 0x808080,
     0x94E6FB, clBlack, TGridSelectionStyle::ssDefault},
    {TVxGridStyle::gsOffice2003Classic, TGL::glXP, 0xFFFFFF, 0xCCD4D8, clNone, 0xD8D5D4, 0xD8D5D4, 0xC0C0C0, 0x808080,
     clHighlight, clHighlightText, TGridSelectionStyle::ssDefault},
    {TVxGridStyle::gsOffice2007Luna, TGL::glOffice2007, 0xFBF9F6, 0xE8DBD2, clNone, 0x9DD8F9, 0x5EC1F1, 0xF1EDEB,
     0xD1BBA4, 0x5EC1F1, clBlack, TGridSelectionStyle::ssOffice2007},
    {TVxGridStyle::gsWindowsXP, TGL::glXP, clBtnFace, clBtnFace, clNone, clBtnFace, clBtnFace, 0xC0C0C0, 0x808080,
     clHighlight, clHighlightText, TGridSelectionStyle::ssDefault},
    {TVxGridStyle::gsWindows7, TGL::glWin7, 0xFDFCFA, 0xFAF0E6, 0xF7E9DD, 0xFCEBDC, 0xFCDBC1, 0xECECF0, 0xD4D2D1,
     0xEACAB6, clBlack, TGridSelectionStyle::ssWin7},
    {TVxGridStyle::gsOffice2010Black, TGL::glOffice2007, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, 0x5BD5FF, 0x71EFFF, 0xC0C0C0,
     0x444444, 0xFFDBB7, clBlack, TGridSelectionStyle::ssDefault},
};

TEST(SetStyle, PresetsSetLookGradientActiveCellLinesAndSelection)
{
    for (const auto& c : kStyles) {
        SCOPED_TRACE(int(c.style));
        // A new host for each preset, so no colour from the previous row can make a check pass.
        FakeLookHost host;
        SetStyle(host, c.style);
        const TGridAppearance& a = host.appearance;
        EXPECT_EQ(a.Look, c.look);
        EXPECT_EQ(a.Zarn.From, c.from);
        EXPECT_EQ(a.Zarn.To, c.to);
        EXPECT_EQ(a.Zarn.MirrorTo, c.mirrorTo);
        EXPECT_EQ(a.ActiveCellColor, c.active);
        EXPECT_EQ(a.ActiveCellColorTo, c.activeTo);
        EXPECT_EQ(host.gridLineColor, c.line);
        EXPECT_EQ(host.gridFixedLineColor, c.fixedLine);
        EXPECT_EQ(a.SelectionColor, c.selection);
        EXPECT_EQ(a.SelectionTextColor, c.selectionText);
        EXPECT_EQ(host.selectionStyle, c.selectionStyle);
        // Every preset but custom and terminal ends with the footer on the gradient's start and mirror end.
        EXPECT_EQ(host.searchFooterColor, a.Zarn.From);
        EXPECT_EQ(host.searchFooterColorTo, a.Zarn.MirrorTo);
    }
}

TEST(SetStyle, Office2003BlueLeavesTheSearchFooterWithoutAnEndColour)
{
    FakeLookHost host;
    SetStyle(host, TVxGridStyle::gsOffice2003Blue);
    EXPECT_EQ(host.searchFooterColor, 0xFCE1CBu);
    // The blue preset has no mirror end, and the footer takes that clNone as its end colour
    // instead of the gradient's own end, 0xE0A57D.
    EXPECT_EQ(host.searchFooterColorTo, clNone);
    // CL gradient: the control look carries the grid's gradient.
    EXPECT_EQ(host.controlLook.FixedGradientFrom(), 0xFCE1CBu);
}

TEST(SetStyle, VistaHoverBorderReachesOnlyTheGridAndTheControlLookGradientIsCleared)
{
    FakeLookHost host;
    SetStyle(host, TVxGridStyle::gsWindowsVista);
    EXPECT_EQ(host.appearance.Zarn.HoverBorder, 0xE3C993u);
    // The control look holds a gradient of its own: its hover border is grey while the grid's is
    // 0xE3C993, so a change to one must not be assumed to reach the other.
    EXPECT_EQ(host.controlLook.FixedGradientHoverBorder(), 0xC0C0C0u);
    EXPECT_EQ(host.controlLook.FixedGradientHoverFrom(), 0xFFF7E3u);
    EXPECT_EQ(host.appearance.Zarn.DownBorder, 0xAE904Fu);
    // The start colour is cleared in the control look only; the mirror colour checked below is
    // still passed to it.
    EXPECT_EQ(host.controlLook.FixedGradientFrom(), clNone);
    EXPECT_EQ(host.appearance.Zarn.From, 0xFFFFFFu);   // clNone never reaches the grid
    EXPECT_EQ(host.controlLook.FixedGradientMirrorFrom(), 0xFAF8F7u);
    EXPECT_EQ(host.appearance.SortHeaderMirrorColorTo, 0xF6ECD8u);
}

TEST(SetStyle, CustomKeepsColoursButResetsSelection)
{
    FakeLookHost host;
    // Three planted values: the gradient start and the footer colour must survive, while the
    // selection colour must return to clHighlight.
    host.appearance.Zarn.From = clRed;
    host.appearance.SelectionColor = clRed;
    host.searchFooterColor = clLime;
    SetStyle(host, TVxGridStyle::gsCustom);
    EXPECT_EQ(host.appearance.Zarn.From, clRed);
    EXPECT_EQ(host.appearance.SelectionColor, clHighlight);
    EXPECT_EQ(host.searchFooterColor, clLime);
}

TEST(SetComponentStyle, MetroScrollingReturnsToNormalExceptForCustom)
{
    FakeLookHost host;
    host.scrollType = TScrollType::ssMetro;
    // The custom style has to come first, since the Vista call below ends metro scrolling and
    // would leave nothing to observe.
    SetComponentStyle(host, TZarnStyle::tsCustom);
    EXPECT_EQ(host.scrollType, TScrollType::ssMetro);
    SetComponentStyle(host, TZarnStyle::tsWindowsVista);
    EXPECT_EQ(host.scrollType, TScrollType::ssNormal);
    EXPECT_EQ(host.appearance.ComponentStyle, TZarnStyle::tsWindowsVista);
    EXPECT_EQ(host.editorStyle, TZarnStyle::tsWindowsVista);
}

TEST(SetColorTones, GivesAFlatClassicGridWithMetroGlyphsAndToneColours)
{
    FakeLookHost host;
    TColorTones tones;
    // In the groups for the background and foreground, the first colour becomes a fill and the
    // third the text on it: 0xFFFFFF and 0x111111 go to the cells, 0x646464 and 0xFEFEFE to the
    // fixed cells.
    tones.Background = {0xFFFFFF, 0xAAAAAA, 0x111111};
    tones.Foreground = {0x646464, 0x555555, 0xFEFEFE};
    tones.Selected = {0x0000C0, 0, 0xFFFFFF};
    SetColorTones(host, tones);
    const TGridAppearance& a = host.appearance;
    EXPECT_EQ(a.Look, TGL::glClassic);
    EXPECT_TRUE(a.Flat);
    EXPECT_EQ(host.scrollType, TScrollType::ssMetro);
    EXPECT_FALSE(a.BorderSingle);
    EXPECT_EQ(host.fixedColor, 0x646464u);
    EXPECT_EQ(host.fixedFont.Color(), 0xFEFEFEu);
    EXPECT_EQ(host.color, 0xFFFFFFu);
    EXPECT_EQ(host.font.Color(), 0x111111u);
    EXPECT_EQ(a.SelectionColor, 0x0000C0u);
    // Each channel of the fixed colour is 0x64 = 100, and 80 percent of that is 80 = 0x50.
    EXPECT_EQ(host.gridFixedLineColor, 0x505050u);   // 20 percent darker
    EXPECT_EQ(host.controlLook.ControlStyle(), TControlStyle::csGlyph);
    EXPECT_FALSE(host.controlLook.CheckedGlyph().Empty());
    // QImage compares pixels, so an equal copy of the glyph is enough; the two need not share
    // data.
    EXPECT_EQ(host.controlLook.CheckedGlyph().Image(), GlyphBitmap(TGlyphId::MetroCheckOn).Image());
    EXPECT_TRUE(host.controlLook.FlatButton());
    // The editors get the whole set of tones, not single colours taken from it.
    EXPECT_EQ(host.editorTones, tones);
    EXPECT_EQ(host.searchFooterColorTo, 0x646464u);
    EXPECT_TRUE(host.flatNodes);
}

TEST(SetTheme, SchemesSetGradientFooterAndActiveCell)
{
    FakeLookHost host;
    SetTheme(host, 4);
    EXPECT_EQ(host.appearance.Zarn.MirrorTo, 0xF4F2F1u);
    EXPECT_EQ(host.searchFooterColor, 0xECE2E1u);
    EXPECT_EQ(host.appearance.ActiveCellColorTo, 0x1595EEu);
    EXPECT_EQ(host.controlLook.FixedGradientFrom(), 0xFFFFFFu);
    // On the same host, scheme 7 must also undo scheme 4: the control look's gradient start goes
    // from 0xFFFFFF to clNone.
    SetTheme(host, 7);
    EXPECT_EQ(host.appearance.Zarn.To, clBtnFace);
    EXPECT_EQ(host.searchFooterColorTo, 0xFFD9B3u);
    EXPECT_EQ(host.controlLook.FixedGradientFrom(), clNone);
}

TEST(AdaptToOfficeTheme, AppliesAChangedThemeOnceAndIgnoresAnUnknownOne)
{
    FakeLookHost host;
    AdaptToOfficeTheme(host, TOfficeTheme::ot2007Black);
    EXPECT_EQ(host.appearance.ComponentStyle, TZarnStyle::tsOffice2007Obsidian);
    AdaptToOfficeTheme(host, TOfficeTheme::ot2010Silver);
    EXPECT_EQ(host.appearance.ComponentStyle, TZarnStyle::tsOffice2010Silver);
    // Taken after the silver theme was applied, so the repeated call below must add no repaint.
    const int repaints = host.invalidates;
    AdaptToOfficeTheme(host, TOfficeTheme::ot2010Silver);
    EXPECT_EQ(host.invalidates, repaints);
    AdaptToOfficeTheme(host, TOfficeTheme::otUnknown);
    EXPECT_EQ(host.appearance.ComponentStyle, TZarnStyle::tsOffice2010Silver);
    // The unknown theme is recorded even though the style of the last known one stays in place.
    EXPECT_EQ(host.appearance.OfficeTheme, TOfficeTheme::otUnknown);
}

TEST(AdaptToVCLStyle, ADarkStyleGivesItsCellColoursAndDropsFixedLines)
{
    FakeLookHost host;
    // The colours arrive as cell, grid line, cell text, selected text and fixed line, as the
    // checks below trace. The closing clNone supplies no colour for the fixed text.
    TVisualStyleColors dark{true, "Carbon", 0x202020, 0x404040, 0xE0E0E0, 0xFFFFFF, 0x505050, clNone};
    // Read before the call, because the fixed font's colour is expected to stay as it was.
    const TColor fixedText = host.fixedFont.Color();
    AdaptToVCLStyle(host, dark);
    EXPECT_TRUE(host.appearance.VisualStyled);
    EXPECT_EQ(host.color, 0x202020u);
    EXPECT_EQ(host.gridLineColor, 0x404040u);
    EXPECT_EQ(host.gridFixedLineColor, 0x505050u);
    EXPECT_FALSE(host.fixedLines);
    EXPECT_EQ(host.font.Color(), 0xE0E0E0u);
    EXPECT_EQ(host.appearance.SelectionTextColor, 0xFFFFFFu);
    EXPECT_EQ(host.fixedFont.Color(), fixedText);

    FakeLookHost plain;
    // The flag is true here as well, so it is the name "Windows" that makes the grid count as
    // unstyled and keep its fixed lines.
    AdaptToVCLStyle(plain, TVisualStyleColors{true, "Windows"});
    EXPECT_FALSE(plain.appearance.VisualStyled);
    EXPECT_TRUE(plain.fixedLines);
}

TEST(ScaleLookFonts, FixedAndActiveCellFontsScaleRounded)
{
    FakeLookHost host;
    host.fixedFont.SetSize(9);
    host.activeCellFont.SetSize(8);
    ScaleLookFonts(host, 3, 2);
    EXPECT_EQ(host.fixedFont.Size(), 14);   // 13.5 rounds up
    EXPECT_EQ(host.activeCellFont.Size(), 12);
    // At design time scaling is skipped: the size stays 14 where a factor of 2 would have made it
    // 28.
    host.designing = true;
    ScaleLookFonts(host, 2, 1);
    EXPECT_EQ(host.fixedFont.Size(), 14);
}

TEST(LookNames, StoredAndShownNames)
{
    EXPECT_EQ(LookToString(TGL::glOffice2007), "glOffice2007");
    // The custom look has neither a stored nor a shown name; both functions answer with an empty
    // string.
    EXPECT_EQ(LookToString(TGL::glCustom), "");
    EXPECT_EQ(LookDisplayName(TGL::glXP), "Windows XP");
    EXPECT_EQ(LookDisplayName(TGL::glCustom), "");
}
