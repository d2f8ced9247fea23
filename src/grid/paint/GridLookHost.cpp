/*
 * Lets the look routines of GridLook.h work on one string grid without knowing its class. A look
 * calls the TLookHost interface, and the adapter passes the call straight to the grid or to the
 * part that owns the value: the search footer, the floating footer, the cell nodes or the private
 * access class. It keeps no state besides the reference to the grid, so a look's reads and writes
 * reach the live properties, including whatever the grid's own setters do.
 */
#include "grid/paint/GridLookHost.h"
#include "grid/core/GridSettings.h"
#include "grid/core/FloatingFooter.h"
#include "grid/core/FloatingFooterPanel.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/paint/ControlLook.h"

namespace {
class TGridLookHost : public TLookHost {
public:
    explicit TGridLookHost(TVxStringGrid& Grid) : G(Grid) {}

    TGridAppearance& Appearance() override { return G.Appearance(); }
    TControlLook& ControlLook() override { return G.ControlLook(); }
    bool Loading() const override { return G.Loading(); }
    bool Designing() const override { return G.IsDesigning(); }
    void Invalidate() override { G.Invalidate(); }
    void RepaintFloatingFooter() override
    {
        // A grid may have no footer panel at the moment, so the pointer is tested first; without a
        // panel there is nothing to repaint.
        if (TFooterPanel* panel = G.FooterPanel())
            panel->update();
    }
    void SetFloatingFooterColor(TColor value) override { G.FloatingFooter().SetColor(value); }

    TColor Color() const override { return G.Color(); }
    void SetColor(TColor value) override { G.SetColor(value); }
    TColor FixedColor() const override { return G.FixedColor(); }
    void SetFixedColor(TColor value) override { G.SetFixedColor(value); }
    TFont Font() const override { return G.Font(); }
    void SetFont(const TFont& value) override { G.SetFont(value); }
    TFont FixedFont() const override { return G.FixedFont(); }
    void SetFixedFont(const TFont& value) override { G.SetFixedFont(value); }
    TFont ActiveCellFont() const override { return G.ActiveCellFont(); }
    void SetActiveCellFont(const TFont& value) override { G.SetActiveCellFont(value); }
    void SetGridLineColor(TColor value) override { G.SetGridLineColor(value); }
    void SetGridFixedLineColor(TColor value) override { G.SetGridFixedLineColor(value); }
    void SetSelectionStyle(TGridSelectionStyle value) override { G.SetSelectionStyle(value); }
    void RemoveFixedLines() override
    {
        // Both flags are masked out of the current options and set in a single call, so the other
        // options survive and the setter runs once.
        G.SetOptions(G.Options() & ~TGridOptions(TGridOption::goFixedVertLine) &
                     ~TGridOptions(TGridOption::goFixedHorzLine));
    }
    void SetSearchFooterColors(TColor Color, TColor ColorTo) override
    {
        G.SearchFooter().SetColor(Color);
        G.SearchFooter().SetColorTo(ColorTo);
    }
    void SetFlatNodes() override { G.CellNode().SetNodeType(TNodeType::cnFlat); }
    TScrollType ScrollType() const override { return G.ScrollType(); }
    void SetScrollType(TScrollType value) override { G.SetScrollType(value); }
    void StyleDropDownEditors(TZarnStyle value) override { TVxStringGridPrivate::Of(G).StyleDropDownEditors(value); }
    void ToneEditors(const TColorTones& value) override { TVxStringGridPrivate::Of(G).ToneEditors(value); }

private:
    // Held by reference and not owned: the grid has to outlive the host that MakeGridLookHost
    // returns.
    TVxStringGrid& G;
};
} // namespace

std::unique_ptr<TLookHost> MakeGridLookHost(TVxStringGrid& Grid)
{
    return std::make_unique<TGridLookHost>(Grid);
}
