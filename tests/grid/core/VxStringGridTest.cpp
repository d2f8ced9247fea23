/*
 * Checks a grid through its public calls: the values a new one starts with, the events its hooks
 * raise, the rules for fixed rows, zoom and hidden columns, and what copying, loading and
 * destruction leave behind. Each test builds its own TVxStringGrid, so no grid state passes from
 * one to the next. Inside a test the order of calls matters, since later checks often rest on the
 * sizes, handlers or hidden columns set before them. The V overloads turn values of many types
 * into text, which lets one table compare the defaults and name the property that differs.
 */
#include "grid/core/GridSettings.h"
#include "grid/core/HeaderFooterAppearance.h"
#include "grid/core/VxStringGrid.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/GridOptionGroups.h"
#include "grid/model/GridText.h"
#include "grid/paint/ControlLook.h"
#include "support/CountedObject.h"
#include "support/QStringPrinter.h"
#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>
#include <type_traits>

namespace {
// The type picks its branch at compile time, so a branch that would not compile for T is dropped.
// What matches no case must convert to QString.
template <typename T>
QString V(T value)
{
    // The order of the cases matters: bool is an integral type too, so it has to be caught before
    // the integral case or true would print as "1" instead of "true". Colours are padded to eight
    // hex digits, so TColor(0xEACAB6) becomes "$00eacab6".
    if constexpr (std::is_enum_v<T>)
        return QString::number(int(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, TColor>)
        return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0'));
    else if constexpr (std::is_same_v<T, QChar>)
        return QString(value);
    else if constexpr (std::is_integral_v<T>)
        return QString::number(value);
    else
        return QString(value);
}
// A point fits no branch of the template; this plain overload wins for TPoint, and an offset of 2
// and 2 reads "(2,2)".
QString V(TPoint p) { return QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y); }

// One row of the defaults table. Both values are held as text so that numbers, colours, enums and
// strings can share one array.
struct Default {
    // Used only as the message of a failed comparison, which is why a row that checks several
    // properties lists them all here.
    const char* property;
    // Read from the grid while the table is being built, so it holds the state straight after
    // construction.
    QString actual;
    // Must be spelled as V spells it: "true" and not "1", and the number of an enum value, not its
    // name.
    QString expected;
};
} // namespace

// Pins the state of a grid on which nothing has been set. Other tests lean on these numbers, such
// as the 10 rows, the column width of 64 and the row height of 22.
TEST(VxStringGrid, DefaultsAfterConstruction)
{
    TVxStringGrid g;
    // Some rows join several values into one text, with or without a separator. The HTMLSettings
    // row reads "1001true", which is width 100, border size 1 and true. A new property added to
    // such a row must be added in the same place on both sides.
    const Default table[] = {
        {"RowCount", V(g.RowCount()), "10"},
        {"ColCount", V(g.ColCount()), "5"},
        {"FixedRows", V(g.FixedRows()), "1"},
        {"FixedCols", V(g.FixedCols()), "1"},
        {"DefaultColWidth", V(g.DefaultColWidth()), "64"},
        {"Width x Height", QStringLiteral("%1x%2").arg(g.width()).arg(g.height()), "400x250"},
        {"DefaultRowHeight", V(g.DefaultRowHeight()), "22"},
        {"FixedRowHeight", V(g.FixedRowHeight()), "22"},
        {"AutoSize", V(g.AutoSize()), "false"},
        {"FloatFormat", g.FloatFormat(), "%.2f"},
        {"CheckTrue", g.CheckTrue(), "Y"},
        {"CheckFalse", g.CheckFalse(), "N"},
        {"PasswordChar", V(g.PasswordChar()), "*"},
        {"XMLEncoding", g.XMLEncoding(), "ISO-8859-1"},
        {"FilterDropDownClear", g.FilterDropDownClear(), "(All)"},
        {"Look", V(g.Look()), V(TGridLook::glXP)},
        {"SelectionColor", V(g.SelectionColor()), V(TColor(0xEACAB6))},
        {"SelectionColorTo", V(g.SelectionColorTo()), V(clNone)},
        {"SelectionMirrorColor", V(g.SelectionMirrorColor()), V(clNone)},
        {"SelectionMirrorColorTo", V(g.SelectionMirrorColorTo()), V(clNone)},
        {"SelectionTextColor", V(g.SelectionTextColor()), V(clBlack)},
        {"SelectionColorMixerFactor", V(g.SelectionColorMixerFactor()), "50"},
        {"SelectionRectangleColor", V(g.SelectionRectangleColor()), V(clBlack)},
        {"ShowSelection", V(g.ShowSelection()), "true"},
        {"ActiveCellColor", V(g.ActiveCellColor()), V(TColor(0x808080))},
        {"ActiveCellColorTo", V(g.ActiveCellColorTo()), V(clNone)},
        {"HintColor", V(g.HintColor()), V(TColor(0xFF000018))},
        {"HighlightColor", V(g.HighlightColor()), V(TColor(0xFF00000D))},
        {"HighlightTextColor", V(g.HighlightTextColor()), V(TColor(0xFF00000E))},
        {"URLColor", V(g.URLColor()), V(TColor(0xFF0000))},
        {"DisabledFontColor", V(g.DisabledFontColor()), V(TColor(0xC0C0C0))},
        {"BorderColor", V(g.BorderColor()), V(TColor(0xB99D7F))},
        {"ScrollBars", V(g.ScrollBars()), V(TScrollStyle::ssBoth)},
        {"ScrollType", V(g.ScrollType()), V(TScrollType::ssNormal)},
        {"ScrollColor", V(g.ScrollColor()), V(clNone)},
        {"ZarnGradientFrom", V(g.ZarnGradientFrom()), V(TColor(0xFFFFFF))},
        {"ZarnGradientTo", V(g.ZarnGradientTo()), V(ColorToRGB(clBtnFace))},
        {"ZarnGradientMirrorFrom", V(g.ZarnGradientMirrorFrom()), V(clNone)},
        {"ZarnGradientMirrorTo", V(g.ZarnGradientMirrorTo()), V(clNone)},
        {"XYOffset", V(g.XYOffset()), "(2,2)"},
        {"DefaultEditor", V(g.DefaultEditor()), V(TEditorType::edNormal)},
        {"DefaultAlignment", V(g.DefaultAlignment()), V(TAlignment::taLeftJustify)},
        {"VAlignment", V(g.VAlignment()), V(TVAlignment::vtaTop)},
        {"InvalidEntryIcon", V(g.InvalidEntryIcon()), V(TInvalidEntryIcon::ieWarning)},
        {"HoverFixedCells", V(g.HoverFixedCells()), V(THoverFixedCells::hfNone)},
        {"HintShowLargeTextPos", V(g.HintShowLargeTextPos()), V(THintPos::hpCell)},
        {"FilterDropDownColumns", V(g.FilterDropDownColumns()), V(TFilterDropDownColumns::fdNormal)},
        {"GroupColumn", V(g.GroupColumn()), "-1"},
        {"MinRowHeight/MaxRowHeight/MinColWidth/MaxColWidth",
         QStringLiteral("%1/%2/%3/%4").arg(g.MinRowHeight()).arg(g.MaxRowHeight()).arg(g.MinColWidth()).arg(g.MaxColWidth()),
         "0/0/0/0"},
        {"ZoomFactor", V(g.ZoomFactor()), "0"},
        {"PreviewPage", V(g.PreviewPage()), "1"},
        {"Delimiter", V(g.Delimiter().unicode()), "0"},
        {"IntelliPan", V(g.IntelliPan()), V(TIntelliPan::ipVertical)},
        {"ScrollBarAlways", V(g.ScrollBarAlways()), V(TScrollBarAlways::saNone)},
        {"ScrollHints", V(g.ScrollHints()), V(TScrollHintType::shNone)},
        {"FixedRowAlways/FixedColAlways", V(g.FixedRowAlways()) + V(g.FixedColAlways()), "falsefalse"},
        {"FixedFooters/FixedRightCols/MaxEditLength", QStringLiteral("%1/%2/%3").arg(g.FixedFooters()).arg(g.FixedRightCols()).arg(g.MaxEditLength()), "0/0/0"},
        {"WordWrap", V(g.WordWrap()), "true"},
        {"ShowDesignHelper", V(g.ShowDesignHelper()), "true"},
        {"ActiveCellShow/Hovering/AutoThemeAdapt/Flat",
         V(g.ActiveCellShow()) + V(g.Hovering()) + V(g.AutoThemeAdapt()) + V(g.Flat()), "falsefalsefalsefalse"},
        {"FixedFont", g.FixedFont().Name() + V(g.FixedFont().Style() == TFontStyles(TFontStyle::fsBold)), "Tahomatrue"},
        {"ActiveCellFont bold", V(g.ActiveCellFont().Style() == TFontStyles(TFontStyle::fsBold)), "true"},
        {"AllColCount", V(g.AllColCount()), "5"},
        {"CurrentEditor", V(g.CurrentEditor()), V(TEditorType::edNormal)},
        {"ControlLook.ControlStyle", V(g.ControlLook().ControlStyle()), V(TControlStyle::csTheme)},
        {"ControlLook.CheckSize/RadioSize/DropDownCount",
         QStringLiteral("%1/%2/%3").arg(g.ControlLook().CheckSize()).arg(g.ControlLook().RadioSize()).arg(g.ControlLook().DropDownCount()),
         "15/10/8"},
        {"ControlLook.DropDownHeader.Font", g.ControlLook().DropDownHeader().Font().Name(), "Tahoma"},
        {"ControlLook.DropDownFooter.Buttons", V(g.ControlLook().DropDownFooter().Buttons().Count()), "0"},
        {"BackGround.Color/ColorTo", V(g.BackGround().Color()) + V(g.BackGround().ColorTo()), V(clWindow) + V(clBtnFace)},
        {"ShowModified.Color/Enabled", V(g.ShowModified().Color()) + V(g.ShowModified().Enabled()), V(clYellow) + "false"},
        {"CellNode.NodeIndent/NodeType", V(g.CellNode().NodeIndent()) + V(g.CellNode().NodeType()), "12" + V(TNodeType::cnXP)},
        {"ColumnSize.StretchColumn/Rows", V(g.ColumnSize().StretchColumn()) + V(g.ColumnSize().Rows()), "-1" + V(TAutoSizeRows::arAll)},
        {"HTMLSettings.Width/BorderSize/ExportImages",
         V(g.HTMLSettings().Width()) + V(g.HTMLSettings().BorderSize()) + V(g.HTMLSettings().ExportImages()), "1001true"},
        {"PrintSettings.DateFormat/PageNumSep/Borders",
         g.PrintSettings().DateFormat() + g.PrintSettings().PageNumSep() + V(g.PrintSettings().Borders()),
         "dd/mm/yyyy/" + V(TPrintBorders::pbSingle)},
        {"SizeWhileTyping.Height/Width", V(g.SizeWhileTyping().Height()) + V(g.SizeWhileTyping().Width()), "falsefalse"},
        {"SearchFooter.Visible", V(g.SearchFooter().Visible()), "false"},
        {"RowIndicator empty", V(g.RowIndicator().Empty()), "true"},
        {"hidden editor controls", V(int(g.EditorControls().size())), "10"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every default that
    // differs.
    for (const Default& d : table)
        EXPECT_EQ(d.actual, d.expected) << d.property;

    // The flags are folded into one value, so a failure says that at least one of them is off but
    // not which.
    bool flagsTrue = g.FitCellsInGrid() && g.FilterNormalCellsOnly() && g.AutoFilterUpdate() &&
                     g.UseInternalHintClass() && g.EnhRowColMove() && g.UseDisabledFont() && g.EnableWheel() &&
                     g.IntelliZoom() && g.LoadFirstRow() && g.QuoteEmptyCells() && g.EnableHTML() &&
                     g.ShowNullDates() && g.SaveFixedCells() && g.SaveVirtCells() && g.SaveWithHTML();
    // The reverse fold: a single flag that is on makes the result true and fails the check below.
    bool flagsFalse = g.SizeGrowOnly() || g.HideFocusRect() || g.FixedAsButtons() || g.AlwaysQuotes() ||
                      g.SaveFixedRows() || g.SaveFixedCols() || g.SaveHiddenCells() || g.JavaCSV() ||
                      g.NoDefaultDraw() || g.ClearTextOnly() || g.FilterIncremental() || g.PrinterDriverFix() ||
                      g.ExcelClipboardFormat() || g.FindBusy();
    EXPECT_TRUE(flagsTrue);
    EXPECT_FALSE(flagsFalse);
    // The editors must be children of the grid, so that Qt destroys them with it. The grid is
    // never shown here, so isVisible would be false for them in any case; isVisibleTo asks whether
    // they would appear once the grid does.
    for (QWidget* editor : g.EditorControls()) {
        EXPECT_EQ(editor->parent(), &g);
        EXPECT_FALSE(editor->isVisibleTo(&g));
    }
}

// Each hook passes its coordinates to its event in the published order.
// Helper windows and pop-ups are top-level windows: a grid makes them when it first uses them.
TEST(VxStringGrid, MakesNoTopLevelWindowBesideItself)
{
    // Taken before the grid is made, so that windows which already exist are not counted against
    // it.
    const auto before = QApplication::topLevelWidgets();
    TVxStringGrid g;
    QStringList made;
    // The names of the offending windows are collected rather than a count, so that a failed
    // comparison with the empty list prints which class was made and under which parent.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w != &g)
            made << QString::fromLatin1(w->metaObject()->className()) + "/" + w->parentWidget()->metaObject()->className();
    EXPECT_EQ(made, QStringList());
}

// The events do not agree on whether row or column comes first, and handlers depend on the order
// of each one. Every hook is called once with the same cell, and the recorded numbers show the
// order its event received.
TEST(VxStringGrid, HooksPassRowAndColumnInTheirEventsOrder)
{
    TVxStringGrid g;
    QStringList seen;
    // Makes a recorder that fits events of different shapes: the sender and two ints are fixed,
    // and whatever follows is swallowed by the parameter pack. It leaves those trailing arguments
    // untouched, so a hook gets back what it handed out.
    auto rc = [&](const char* name) {
        return [&seen, name](QObject*, int a, int b, auto&&...) { seen << QStringLiteral("%1(%2,%3)").arg(name).arg(a).arg(b); };
    };
    g.OnGridHint = rc("GridHint");
    g.OnGetCellColor = rc("GetCellColor");
    g.OnGetCellPrintColor = rc("GetCellPrintColor");
    g.OnGetCellBorder = rc("GetCellBorder");
    g.OnGetCellPrintBorder = rc("GetCellPrintBorder");
    g.OnGetAlignment = rc("GetAlignment");
    g.OnGetEditorType = rc("GetEditorType");
    g.OnHasComboBox = rc("HasComboBox");
    g.OnHasSpinEdit = rc("HasSpinEdit");
    g.OnIsFixedCell = rc("IsFixedCell");
    g.OnCanEditCell = rc("CanEditCell");
    g.OnIsPasswordCell = rc("IsPasswordCell");
    g.OnGetWordWrap = rc("GetWordWrap");
    g.OnGetCheckTrue = rc("GetCheckTrue");
    g.OnButtonClick = rc("ButtonClick");
    g.OnComboCloseUp = rc("ComboCloseUp");
    g.OnComboDropDown = rc("ComboDropDown");
    g.OnFixedEdit = rc("FixedEdit");
    g.OnLoadCell = rc("LoadCell");
    g.OnGetCellCursor = rc("GetCellCursor");

    // Two different numbers, so that a swap shows: (7,3) is row first and (3,7) is column first.
    // The cell also lies outside the fixed row and column, where the grid's own rule would answer
    // without asking OnIsFixedCell.
    const int c = 3, r = 7;
    QString hint, wide;
    TBrush brush;
    TFont font;
    TPen pen;
    TCellBorders borders;
    TAlignment ha = TAlignment::taLeftJustify;
    TVAlignment va = TVAlignment::vtaTop;
    TEditorType editor = TEditorType::edNormal;
    bool flag = false;
    QString text;
    TGridFixedCellEditor fixedEditor = TGridFixedCellEditor::fceEdit;
    QStringList values;
    g.GetCellHint(c, r, hint, wide);
    g.GetCellColor(c, r, {}, &brush, &font);
    g.GetCellPrintColor(c, r, {}, &brush, &font);
    g.GetCellBorder(c, r, &pen, borders);
    g.GetCellPrintBorder(c, r, &pen, borders);
    g.DoGetAlignment(c, r, ha, va);
    g.GetCellEditor(c, r, editor);
    g.HasComboBox(c, r);
    g.HasSpinEdit(c, r);
    g.IsFixedCell(c, r, flag);
    // CanEditCell is handed true, as in the other tests that call it, and may take it back.
    flag = true;
    g.CanEditCell(c, r, flag);
    g.IsPasswordCell(c, r, flag);
    g.DoGetWordWrap(c, r, flag);
    g.GetCheckTrue(c, r, text);
    g.DoButtonClick(c, r);
    // This hook and the next take the row first, unlike the others called here, and their events
    // get the same order.
    g.DoComboCloseUp(r, c);
    g.DoComboDropDown(r, c);
    g.DoFixedEdit(c, r, fixedEditor, values);
    g.LoadCellText(c, r, "x");
    g.DoGetCellCursor(c, r, 1, 2);
    // The whole list is compared, so an event that is missing, raised twice or raised by another
    // hook fails as well as a swapped pair.
    EXPECT_EQ(seen, QStringList({"GridHint(7,3)", "GetCellColor(7,3)", "GetCellPrintColor(7,3)", "GetCellBorder(7,3)",
                                 "GetCellPrintBorder(7,3)", "GetAlignment(7,3)", "GetEditorType(3,7)",
                                 "HasComboBox(3,7)", "HasSpinEdit(3,7)", "IsFixedCell(7,3)", "CanEditCell(7,3)",
                                 "IsPasswordCell(7,3)", "GetWordWrap(3,7)", "GetCheckTrue(3,7)", "ButtonClick(3,7)",
                                 "ComboCloseUp(7,3)", "ComboDropDown(7,3)", "FixedEdit(3,7)", "LoadCell(3,7)",
                                 "GetCellCursor(3,7)"}));
}

// Covers what the hooks answer when no handler is set, and where the grid's own rule limits or
// overrides a handler.
TEST(VxStringGrid, HookDefaultsAndBuiltInRules)
{
    TVxStringGrid g;
    // A value that is neither check text, so that the "Y" below can only have been written by the
    // hook.
    QString value = "?";
    g.GetCheckTrue(1, 1, value);
    EXPECT_EQ(value, "Y");
    g.GetCheckFalse(1, 1, value);
    EXPECT_EQ(value, "N");

    // A wide hint replaces the plain one, in the wide-cell encoding.
    g.OnGridHint = [](QObject*, int, int, QString& h) { h = "plain"; };
    // Both hint handlers are set at once, which is what makes the precedence between them visible.
    g.OnGridWideHint = [](QObject*, int, int, QString& w) { w = QStringLiteral("\u0416"); };
    QString hint, wide;
    g.GetCellHint(1, 1, hint, wide);
    EXPECT_EQ(hint, EncodeWideCellText(QStringLiteral("\u0416")));

    // Fixed cells never get spin buttons, whatever the event says.
    g.OnHasSpinEdit = [](QObject*, int, int, bool& has) { has = true; };
    // Column 0 and row 0 are the fixed ones by default, so these two calls try one cell of each
    // kind; (2,3) is the normal cell for comparison.
    EXPECT_FALSE(g.HasSpinEdit(0, 3));
    EXPECT_FALSE(g.HasSpinEdit(2, 0));
    EXPECT_TRUE(g.HasSpinEdit(2, 3));

    // Without an event the combo is shown only when the look asks for it and the editor is a combo.
    g.OnGetEditorType = [](QObject*, int ACol, int, TEditorType& e) {
        // Only column 2 gets a combo editor, which leaves column 3 to show that the look alone
        // does not bring up a combo.
        if (ACol == 2)
            e = TEditorType::edComboList;
    };
    EXPECT_FALSE(g.HasComboBox(2, 1));
    g.ControlLook().SetDropDownAlwaysVisible(true);
    EXPECT_TRUE(g.HasComboBox(2, 1));
    EXPECT_FALSE(g.HasComboBox(3, 1));
    // The handler's edComboList counts as an editor, so the cell is not taken for one without.
    EXPECT_FALSE(g.IsEditorNone(2, 1));

    // Read-only cells cannot be edited; cells with properties need goEditing.
    g.SetOptions(g.Options() | TGridOption::goEditing);
    // goEditing is already on at this point, so the refusal below comes from the cell's read-only
    // mark and not from the options.
    g.SetReadOnly(2, 2, true);
    bool canEdit = true;
    g.CanEditCell(2, 2, canEdit);
    EXPECT_FALSE(canEdit);
    // The call before left false in the variable; without the reset the next check would start
    // from that answer.
    canEdit = true;
    g.CanEditCell(3, 3, canEdit);
    EXPECT_TRUE(canEdit);

    // The cell's own colours reach the painter, then the event may change them.
    g.SetColors(3, 3, clRed);
    g.SetFontColors(3, 3, clBlue);
    TBrush brush;
    TFont font;
    // OnGetCellColor has no handler here, so the brush and font come back with the cell's own
    // colours.
    g.GetCellColor(3, 3, {}, &brush, &font);
    EXPECT_EQ(brush.Color(), clRed);
    EXPECT_EQ(font.Color(), clBlue);
}

// With FixedRowAlways the grid goes on reporting a fixed row when that is the only row left, and
// takes up normal rows again when the count grows. A second grid without the property shows the
// ordinary limits.
TEST(VxStringGrid, FixedRowsKeptWithFixedRowAlways)
{
    TVxStringGrid g;
    g.SetFixedRowAlways(true);
    g.SetFixedRows(1);
    g.SetRowCount(1);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.FixedRows(), 1);   // the toolkit holds 0 fixed rows here
    bool fixed = false;
    // The handler fails the test if it runs at all: row 0 is fixed by the grid's rule, so the
    // event must not be raised for it.
    g.OnIsFixedCell = [](QObject*, int, int, bool&) { FAIL() << "asked although the rule decided"; };
    g.IsFixedCell(1, 0, fixed);
    EXPECT_TRUE(fixed);
    // Cleared so that no later question about a normal cell runs into the failing handler.
    g.OnIsFixedCell = nullptr;
    g.SetRowCount(5);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.RowCount(), 5);

    // Asking for all rows fixed keeps one normal row for the toolkit and remembers the request.
    g.SetFixedRows(5);
    // Five rows are there and five were asked for, so 5 - 1 = 4 are fixed while FixedRowsMin holds
    // the 5.
    EXPECT_EQ(g.FixedRows(), 4);
    EXPECT_EQ(g.FixedRowsMin(), 5);

    TVxStringGrid plain;
    plain.SetFixedRows(0);
    EXPECT_EQ(plain.FixedRows(), 0);
    // A new grid has 10 rows, so 10 fixed ones would leave no normal row. Without FixedRowAlways
    // the request is refused with an exception instead of being cut down.
    EXPECT_THROW(plain.SetFixedRows(10), EInvalidGridOperation);
    plain.SetFixedCols(2);
    plain.SetColCount(8);
    EXPECT_EQ(plain.FixedCols(), 2);
    EXPECT_EQ(plain.LargestColCount(), 8);
}

TEST(VxStringGrid, FixedSizesZoomAndClampedSetters)
{
    TVxStringGrid g;
    g.SetColWidths(0, 90);
    // Column 0 was set to 90 and 64 is the default width. Passing the default counts as no
    // request, so the 90 stays; the 30 below is taken.
    g.SetFixedColWidth(g.DefaultColWidth());   // the default width changes nothing
    EXPECT_EQ(g.ColWidths(0), 90);
    g.SetFixedColWidth(30);
    EXPECT_EQ(g.ColWidths(0), 30);
    g.SetFixedRowHeight(40);
    EXPECT_EQ(g.RowHeights(0), 40);
    EXPECT_EQ(g.RowHeights(1), 22);

    g.SetColWidths(2, 3);
    // The factor goes 0, 4, 8, and the third step is dropped whole, since the factor stays at 8
    // instead of stopping at some limit between 8 and 12.
    g.Zoom(4);
    g.Zoom(4);
    g.Zoom(4);   // would reach 12
    EXPECT_EQ(g.ZoomFactor(), 8);
    // Zoom adds the factor in pixels and does not scale: 64 becomes 72, and the narrow column of 3
    // becomes 11.
    EXPECT_EQ(g.ColWidths(1), 64 + 8);
    EXPECT_EQ(g.ColWidths(2), 3 + 8);
    // From 8 the two steps lead to -2 and then -6. A single step of -10 is taken because the
    // resulting factor is what counts, not the size of the step.
    g.Zoom(-10);
    g.Zoom(-4);
    EXPECT_EQ(g.ZoomFactor(), -6);

    // Each pair is the value passed in and the value kept: 150 is cut to 100, -5 is raised to 0,
    // and 70 passes unchanged.
    for (auto [in, stored] : {std::pair{150, 100}, {-5, 0}, {70, 70}}) {
        g.SetSelectionColorMixerFactor(in);
        EXPECT_EQ(g.SelectionColorMixerFactor(), stored) << in;
    }
    g.SetSpreadSheet(false);
    EXPECT_TRUE(g.SelectionRectangle());
    EXPECT_TRUE(g.Options().testFlag(TGridOption::goRangeSelect));
    EXPECT_TRUE(g.Options().testFlag(TGridOption::goEditing));
    EXPECT_TRUE(g.MouseActions().RangeSelectAndEdit());

    // A system colour is turned into its RGB value when it is stored, so the getter does not
    // return clBtnFace itself. clNone means no colour and is kept as it is.
    g.SetZarnGradientFrom(clBtnFace);
    EXPECT_EQ(g.ZarnGradientFrom(), ColorToRGB(clBtnFace));
    g.SetZarnGradientMirrorFrom(clNone);
    EXPECT_EQ(g.ZarnGradientMirrorFrom(), clNone);
    g.ControlLook().SetFixedGradientFrom(clNone);   // none leaves the grid's colour
    EXPECT_EQ(g.ZarnGradientFrom(), ColorToRGB(clBtnFace));
    // The look's fixed gradient writes through to the grid's own gradient, so the two settings act
    // on the same colour.
    g.ControlLook().SetFixedGradientTo(clRed);
    EXPECT_EQ(g.ZarnGradientTo(), clRed);
}

// Cells keep their real column; the display skips the hidden one.
TEST(VxStringGrid, RealAndDisplayIndexesWithAHiddenColumn)
{
    TVxStringGrid g;
    // Text and width both carry the column number, so column 3 holds "c3" and is 53 wide, and a
    // mix-up of columns shows in either.
    for (int c = 0; c < 5; ++c) {
        g.SetCells(c, 1, QStringLiteral("c%1").arg(c));
        g.SetColWidths(c, 50 + c);
    }
    g.SetColors(3, 1, clRed);
    g.HideColumn(1);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.AllColCount(), 5);
    EXPECT_EQ(g.NumHiddenColumns(), 1);
    EXPECT_TRUE(g.IsHiddenColumn(1));

    // With real column 1 hidden, the columns before it keep their index and those after it are
    // displayed one place to the left: real 3 is display 2.
    const std::pair<int, int> realToDisplay[] = {{0, 0}, {2, 1}, {3, 2}, {4, 3}};
    for (auto [real, displ] : realToDisplay) {
        EXPECT_EQ(g.DisplColIndex(real), displ) << real;
        EXPECT_EQ(g.RealColIndex(displ), real) << displ;
        EXPECT_EQ(g.AllCells(real, 1), QStringLiteral("c%1").arg(real));
        // ColWidths takes a display index where AllCells takes a real one. Display column 2 must
        // give 53, the width of real column 3.
        EXPECT_EQ(g.ColWidths(displ), 50 + real) << "width follows its column";
    }
    EXPECT_EQ(g.AllCells(1, 1), "c1");   // hidden, still there
    EXPECT_EQ(g.AllColWidths(1), 51);
    EXPECT_EQ(g.Colors(3, 1), clRed);
    EXPECT_EQ(g.AllCells(-1, 1), QString());

    // Column 4 is past the last display column, which is 3 now, so reading the text back at 4
    // shows that Cells goes by the real index too.
    g.SetAllCells(4, 2, "new");
    EXPECT_EQ(g.Cells(4, 2), "new");

    // The current cell is read at the real column of the display column.
    g.SetCol(1);
    g.SetRow(1);
    EXPECT_EQ(g.CurrentCell(), "c2");

    // The widths must return to their own columns, including the 51 of the column that was hidden.
    g.UnHideColumn(1);
    EXPECT_EQ(g.ColCount(), 5);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.ColWidths(c), 50 + c) << c;
}

// Reading a cell's properties should not allocate them for each cell looked at. The getters answer
// with defaults while HasCellProperties stays false, and WordWraps is the exception.
TEST(VxStringGrid, CellPropertiesReadWithoutCreatingThem)
{
    TVxStringGrid g;
    EXPECT_EQ(g.Colors(2, 2), clNone);
    EXPECT_EQ(g.FontSizes(2, 2), 0);
    EXPECT_FALSE(g.ReadOnly(2, 2));
    // The addresses are compared: a cell without properties returns the grid's own font object,
    // not a copy of it.
    EXPECT_EQ(&g.Fonts(2, 2), &g.Font());
    EXPECT_FALSE(g.HasCellProperties(2, 2));
    g.WordWraps(2, 2);   // this one makes them
    EXPECT_TRUE(g.HasCellProperties(2, 2));

    TFont f;
    f.SetName("Arial");
    f.SetColor(clGreen);
    f.SetStyle(TFontStyle::fsItalic);
    g.SetFonts(1, 3, f);
    EXPECT_EQ(g.Fonts(1, 3).Name(), "Arial");
    EXPECT_EQ(g.FontColors(1, 3), clGreen);
    EXPECT_EQ(g.FontStyles(1, 3), TFontStyles(TFontStyle::fsItalic));

    g.SetRowColorTo(4, clBlue);
    EXPECT_EQ(g.ColorsTo(2, 4), clBlue);
    // clNone takes the colour back, and the cell's properties go with it because nothing else was
    // set in them.
    g.SetRowColorTo(4, clNone);
    EXPECT_FALSE(g.HasCellProperties(2, 4));
    EXPECT_FALSE(g.HasCellProperties(0, 4));   // fixed column left alone
    EXPECT_EQ(g.LinesInCell(1, 1), 1);
    // Two line breaks make three lines; the empty cell above counts as one line, not none.
    g.SetCells(1, 1, "a\r\nb\r\nc");
    EXPECT_EQ(g.LinesInCell(1, 1), 3);
}

// Fills a source with sizes, texts and settings from several option groups and checks that a
// default grid takes them over, column and row counts included.
TEST(VxStringGrid, AssignCopiesLayoutSettingsAndCells)
{
    TVxStringGrid source;
    source.SetColCount(3);
    source.SetRowCount(4);
    source.SetColWidths(0, 40);
    source.SetColWidths(1, 50);
    source.SetColWidths(2, 60);
    source.SetRowHeights(2, 33);
    source.SetCells(1, 1, "one");
    source.SetCells(2, 3, "last");
    source.SetFixedRowAlways(true);
    source.SetInvalidEntryTitle("Oops");
    source.PrintSettings().SetTitleText("Title");
    source.ColumnSize().SetStretch(true);
    source.ControlLook().SetCheckSize(20);
    source.ControlLook().DropDownHeader().SetCaption("hdr");
    source.Navigation().SetAllowInsertRow(true);
    source.SetActiveCellShow(true);

    TVxStringGrid target;
    // Set on the target alone. The source has it off, so finding it still on afterwards shows that
    // Assign does not touch this group.
    target.SizeWhileTyping().SetHeight(true);
    target.Assign(&source);
    EXPECT_EQ(target.ColCount(), 3);
    EXPECT_EQ(target.RowCount(), 4);
    EXPECT_EQ(target.ColWidths(0), 40);
    EXPECT_EQ(target.ColWidths(1), 50);
    // The copied stretch fills the client width with the last column once the widths are set.
    EXPECT_EQ(target.ColWidths(2), target.ClientWidth() - 40 - 50 - 1);
    EXPECT_EQ(target.RowHeights(2), 33);
    EXPECT_EQ(target.Cells(1, 1), "one");
    EXPECT_EQ(target.Cells(2, 3), "last");
    EXPECT_TRUE(target.FixedRowAlways());
    EXPECT_EQ(target.InvalidEntryTitle(), "Oops");
    EXPECT_EQ(target.PrintSettings().TitleText(), "Title");
    EXPECT_TRUE(target.ColumnSize().Stretch());
    EXPECT_EQ(target.ControlLook().CheckSize(), 20);
    EXPECT_EQ(target.ControlLook().DropDownHeader().Caption(), "hdr");
    EXPECT_TRUE(target.Navigation().AllowInsertRow());
    EXPECT_TRUE(target.ActiveCellShow());
    EXPECT_TRUE(target.SizeWhileTyping().Height());   // not copied

    QObject other;
    // A QObject that is not a grid changes nothing and raises no error.
    target.Assign(&other);   // ignored
    EXPECT_EQ(target.ColCount(), 3);
}

// A grid built in code brackets its set-up so the end-of-loading steps run.
TEST(VxStringGrid, LoadingBracketRunsTheEndOfLoadingSteps)
{
    TVxStringGrid g;
    // From here until EndLoading the setters store their values, but steps that need the finished
    // grid are put off.
    g.BeginLoading();
    g.SetColumnHeaders({"A", "B", "C"});
    EXPECT_EQ(g.Cells(1, 0), QString());   // not written while loading
    g.SetFixedRows(2);
    EXPECT_EQ(g.FixedRowsMin(), 1);        // the constructor's: not recorded while loading
    g.SetOptions(g.Options() | TGridOption::goAlwaysShowEditor);
    EXPECT_FALSE(g.IsLoaded());
    // Runs the deferred steps: the headers are written from column 0 on, so "B" lands in column 1,
    // the fixed row count is recorded as the minimum, the smallest row height and column width go
    // from 0 to 22 and 10, and goAlwaysShowEditor is exchanged for Navigation's AlwaysEdit.
    g.EndLoading();
    EXPECT_TRUE(g.IsLoaded());
    EXPECT_EQ(g.Cells(1, 0), "B");
    EXPECT_EQ(g.FixedRowsMin(), 2);
    EXPECT_EQ(g.MinRowHeight(), 22);
    EXPECT_EQ(g.MinColWidth(), 10);
    EXPECT_TRUE(g.Navigation().AlwaysEdit());
    EXPECT_FALSE(g.Options().testFlag(TGridOption::goAlwaysShowEditor));
}

namespace {
// Writes its name with the left and bottom of the changed area into a log shared with others, so
// the log shows both who was told and in which order.
struct RecordingNotifier : TGridChangeNotifier {
    // Not owned; the list must outlive every call made to this notifier.
    QStringList* log;
    QString name;
    RecordingNotifier(QStringList* l, QString n) : log(l), name(std::move(n)) {}
    void CellsChanged(const TRect& R) override { *log << QStringLiteral("%1:%2,%3").arg(name).arg(R.Left).arg(R.Bottom); }
};
// Keeps each column and row it is told of, in order, so a test can look at the last one or count
// them.
struct Listener : ITVxStringGridSelect {
    QStringList seen;
    void SelectionChanged(int ACol, int ARow) override { seen << QStringLiteral("%1,%2").arg(ACol).arg(ARow); }
};
} // namespace

TEST(VxStringGrid, SelectionHidingAndListeners)
{
    TVxStringGrid g;
    g.SetSelection(TGridRect{2, 3, 2, 3});
    // Hiding moves the selection off its cell but remembers where it was, so that UnHideSelection
    // can put it back.
    g.HideSelection();
    EXPECT_TRUE(g.SelectionHidden());
    EXPECT_FALSE(g.Selection().Contains(2, 3));
    g.UnHideSelection();
    EXPECT_EQ(g.Selection(), (TGridRect{2, 3, 2, 3}));

    g.SetSelection(TGridRect{2, 8, 2, 8});
    g.HideSelection();
    // Rows 0 to 4 remain, so the remembered row 8 cannot be restored and the selection falls back
    // to the first normal cell, (1,1).
    g.SetRowCount(5);   // the old row is gone
    g.UnHideSelection();
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 1, 1}));

    QStringList log;
    auto a = std::make_shared<RecordingNotifier>(&log, "a"), b = std::make_shared<RecordingNotifier>(&log, "b");
    g.OnCellsChanged = [&](QObject*, const TRect&) { log << "event"; };
    g.RegisterNotifier(a);
    g.RegisterNotifier(b);
    g.RegisterNotifier(a);   // once only
    // A null pointer removes nobody: both notifiers still report below.
    g.UnRegisterNotifier(nullptr);
    // The grid's own event comes first, then the notifiers in the order they were registered. Of
    // Rect(1,2,3,4) each logs left 1 and bottom 4.
    g.CellsChanged(Rect(1, 2, 3, 4));
    EXPECT_EQ(log, QStringList({"event", "a:1,4", "b:1,4"}));

    auto first = std::make_shared<Listener>();
    Listener second;
    g.RegisterSelListener(first);
    g.SetCol(2);
    g.SetRow(3);
    EXPECT_EQ(first->seen.last(), "2,3");
    // The count is kept because the moves so far may have given more than one call; after the
    // listener is dropped it must not grow.
    const int seenBefore = int(first->seen.size());
    g.UnRegisterSelListener(&second);   // drops whichever is registered
    g.SetRow(2);
    EXPECT_EQ(first->seen.size(), seenBefore);
}

// Cell properties, an owned graphic and a hidden column's objects all go with the grid.
TEST(VxStringGrid, DestroyedWithHiddenColumnsFreesEverything)
{
    // Shared by the counted objects and declared outside the inner block, so it can still be read
    // once the grid is gone.
    int alive = 0;
    {
        TVxStringGrid g;
        g.SetColCount(6);
        g.SetColors(1, 1, clRed);
        // The grid takes ownership through the unique_ptr, so its destruction has to free the
        // object.
        g.SetGraphicObjectEx(2, 2, std::make_unique<CountedObject>(alive));
        g.SetGraphicObjectEx(4, 3, std::make_unique<CountedObject>(alive));
        g.SetFontNames(4, 5, "Arial");
        g.ControlLook().DropDownFooter().Buttons().Add()->SetCaption("ok");
        // Hiding 4 first leaves the index of column 2 unchanged. Both columns holding a graphic
        // end up hidden, which is where their objects could be forgotten.
        g.HideColumn(4);
        g.HideColumn(2);
        // Hiding a column must keep its objects alive, since the column can be shown again.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

// With IntegralHeight on, a requested height is corrected so that no row is cut at the bottom.
// Resizes through Qt and through SetBounds must both be corrected, and so must the height in force
// when the property is switched on.
TEST(VxStringGrid, IntegralHeightCorrectsEveryHeightToRowBoundaries)
{
    TVxStringGrid g;
    // Three columns of 64 fit into the width of 400, so no horizontal scroll bar takes part in the
    // first sums.
    g.SetColCount(3);
    g.resize(400, 100);
    g.show();
    g.SetIntegralHeight(true);
    // Of the 100, 2 are set aside and 98 hold four rows of 22 with 10 left over, so the height is
    // 100 + 2 - 10 = 92, four rows plus 4.
    EXPECT_EQ(g.height(), 100 + 2 - (98 % 22));   // 92
    g.resize(400, 150);
    // Here 148 leaves 16 after six rows, which gives 136, again whole rows plus 4.
    EXPECT_EQ(g.height(), 150 + 2 - (148 % 22));
    g.SetBounds(0, 0, 400, 100);
    EXPECT_EQ(g.height(), 92);

    // A horizontal scroll bar takes its height off before the rows are counted.
    g.SetColCount(30);
    // Read from the style because the thickness of a scroll bar differs between styles. If it were
    // 16, then 82 would leave 16 over and the height would be 86.
    const int s = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    g.SetBounds(0, 0, 400, 100);
    EXPECT_EQ(g.height(), 100 + 2 - ((98 - s) % 22));
    // Without a horizontal scroll bar there is nothing to take off, however many columns there are.
    for (TScrollStyle bars : {TScrollStyle::ssVertical, TScrollStyle::ssNone}) {
        // The 30 columns are still far wider than the grid, but these two settings allow no
        // horizontal bar, so the height is 92 as it was with three columns.
        g.SetScrollBars(bars);
        g.SetBounds(0, 0, 400, 100);
        EXPECT_EQ(g.height(), 92);
    }
    g.SetScrollBars(TScrollStyle::ssBoth);

    // While updates are held, and without the property, the height stands.
    g.StartUpdate();
    // With the correction active, 101 would become 101 + 2 - 11 = 92, so an unchanged 101 shows
    // that it was held back.
    g.SetBounds(0, 0, 400, 101);
    EXPECT_EQ(g.height(), 101);
    // Updates are released before the property is switched off, so the last check shows the effect
    // of the property alone.
    g.ResetUpdate();
    g.SetIntegralHeight(false);
    g.resize(400, 101);
    EXPECT_EQ(g.height(), 101);
}
