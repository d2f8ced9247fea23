/*
 * Implements the look routines' host interface over public fields, so a test can put the host in a
 * starting state, run a routine on it and read what was left behind. A setter stores into the
 * field its getter returns and has no side effect, so repaints are counted only when a routine
 * asks for them. Calls that have no getter leave a flag, a colour or an optional for the test to
 * inspect.
 */
#pragma once
// A grid stand-in for the look routines: plain fields, counts of repaints, and what editors were given.
#include "grid/paint/ControlLook.h"
#include "grid/paint/GridLook.h"
#include <optional>

struct FakeLookHost : TLookHost {
    TGridAppearance appearance;
    // Built with this host's address before the fields declared below it are initialised, so its
    // constructor cannot rely on their values.
    TControlLook controlLook{this};
    bool loading = false, designing = false;
    int invalidates = 0, footerRepaints = 0;
    TColor color = clWindow, fixedColor = clBtnFace;
    TFont font, fixedFont, activeCellFont;
    TColor gridLineColor = clSilver, gridFixedLineColor = clGray;
    TGridSelectionStyle selectionStyle = TGridSelectionStyle::ssDefault;
    bool fixedLines = true;
    TColor searchFooterColor = clNone, searchFooterColorTo = clNone, floatingFooterColor = clNone;
    bool flatNodes = false;
    // Empty until a routine passes something on, so a test can tell a missing call from one that
    // passed a default value.
    std::optional<TZarnStyle> editorStyle;
    std::optional<TColorTones> editorTones;

    TGridAppearance& Appearance() override { return appearance; }
    TControlLook& ControlLook() override { return controlLook; }
    bool Loading() const override { return loading; }
    bool Designing() const override { return designing; }
    void Invalidate() override { ++invalidates; }
    void RepaintFloatingFooter() override { ++footerRepaints; }
    TColor Color() const override { return color; }
    void SetColor(TColor value) override { color = value; }
    TColor FixedColor() const override { return fixedColor; }
    void SetFixedColor(TColor value) override { fixedColor = value; }
    TFont Font() const override { return font; }
    void SetFont(const TFont& value) override { font = value; }
    TFont FixedFont() const override { return fixedFont; }
    void SetFixedFont(const TFont& value) override { fixedFont = value; }
    TFont ActiveCellFont() const override { return activeCellFont; }
    void SetActiveCellFont(const TFont& value) override { activeCellFont = value; }
    void SetGridLineColor(TColor value) override { gridLineColor = value; }
    void SetGridFixedLineColor(TColor value) override { gridFixedLineColor = value; }
    void SetSelectionStyle(TGridSelectionStyle value) override { selectionStyle = value; }
    // Nothing here sets the flag back to true, so a test that needs the lines again takes a new
    // host.
    void RemoveFixedLines() override { fixedLines = false; }
    void SetSearchFooterColors(TColor c, TColor cTo) override
    {
        searchFooterColor = c;
        searchFooterColorTo = cTo;
    }
    void SetFloatingFooterColor(TColor value) override { floatingFooterColor = value; }
    void SetFlatNodes() override { flatNodes = true; }
    TScrollType ScrollType() const override { return scrollType; }
    void SetScrollType(TScrollType value) override { scrollType = value; }
    TScrollType scrollType = TScrollType::ssNormal;
    void StyleDropDownEditors(TZarnStyle s) override { editorStyle = s; }
    void ToneEditors(const TColorTones& t) override { editorTones = t; }
};
