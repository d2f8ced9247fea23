/*
 * Holds the grid's settings as values with defaults, for other code to read. In the classes that
 * have an Assign, the values sit in a nested record F that is copied in one assignment; members
 * outside F are copied separately or keep their value. A macro writes the accessor pairs that only
 * store and return a copy. Setters written by hand return references, check the value or react to
 * it: node settings repaint the grid, column sizing may stretch a column, and balloon settings
 * raise an event.
 */
#pragma once
// Five small settings objects of the string grid: node look, growing cells while typing, column-width
// persistence and stretching, HTML export and print layout. Assign copies what the grid's Assign needs.
#include "grid/foundation/GridTypes.h"
#include "platform/Canvas.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TIntList;
class TVxStringGrid;

// A value kept in the object's value record F and only stored when written.
#define VX_SETTING(Type, Name) \
    Type Name() const { return F.Name; } \
    void Set##Name(Type value) { F.Name = value; }

enum class TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

class TCellNode : public QObject {
public:
    // AOwner may be null; the node then keeps its values and repaints nothing.
    explicit TCellNode(TVxStringGrid* AOwner);
    ~TCellNode() override;

    // Color, ExpandOne and NodeColor are only stored: the grid is not repainted for them, so a
    // change shows at its next painting unless the caller invalidates it.
    VX_SETTING(TColor, Color)
    VX_SETTING(bool, ExpandOne)
    TNodeType NodeType() const { return F.NodeType; }
    // The repaint is handed to SetProperty as the action that goes with the change; the other
    // setters of the tree's look do the same.
    void SetNodeType(TNodeType value) { SetProperty(F.NodeType, value, [this] { Repaint(); }); }
    VX_SETTING(TColor, NodeColor)
    int NodeIndent() const { return F.NodeIndent; }
    void SetNodeIndent(int value) { SetProperty(F.NodeIndent, value, [this] { Repaint(); }); }
    const TBitmap& ExpandGlyph() const { return *FExpandGlyph; }
    // Copies the picture into the node's own bitmap, so the caller keeps its bitmap. The grid is
    // not repainted.
    void SetExpandGlyph(const TBitmap& value) { FExpandGlyph->Assign(value); }
    const TBitmap& ContractGlyph() const { return *FContractGlyph; }
    void SetContractGlyph(const TBitmap& value) { FContractGlyph->Assign(value); }
    bool ShowTree() const { return F.ShowTree; }
    void SetShowTree(bool value) { SetProperty(F.ShowTree, value, [this] { Repaint(); }); }
    bool ShowTreeFull() const { return F.ShowTreeFull; }
    void SetShowTreeFull(bool value) { SetProperty(F.ShowTreeFull, value, [this] { Repaint(); }); }
    TColor TreeColor() const { return F.TreeColor; }
    void SetTreeColor(TColor value) { SetProperty(F.TreeColor, value, [this] { Repaint(); }); }

    // From a TCellNode only; anything else is ignored.
    void Assign(const QObject* Source);

private:
    void Repaint();

    // Not owned: the node never deletes the grid, and repainting uses this pointer whenever it is
    // not null.
    TVxStringGrid* FOwner;
    // Assign overwrites this record as a whole. The owner and the glyphs stand outside it, so
    // copying settings between two grids' nodes never changes which grid a node repaints.
    struct Values {
        TColor Color = clSilver;
        bool ExpandOne = false;
        TNodeType NodeType = TNodeType::cnXP;
        TColor NodeColor = clBlack;
        int NodeIndent = 12;
        bool ShowTree = true;
        bool ShowTreeFull = true;
        TColor TreeColor = clGray;
    } F;
    // Created in the constructor and never replaced, so the references returned by ExpandGlyph and
    // ContractGlyph hold for the node's life.
    std::unique_ptr<TBitmap> FExpandGlyph;
    std::unique_ptr<TBitmap> FContractGlyph;
};

// No Assign of its own: the grid's Assign leaves it alone.
class TSizeWhileTyping : public QObject {
public:
    // Height and width are switched on separately, and both start off. The setters only store the
    // flag.
    bool Height() const { return FHeight; }
    void SetHeight(bool value) { FHeight = value; }
    bool Width() const { return FWidth; }
    void SetWidth(bool value) { FWidth = value; }

private:
    bool FHeight = false;
    bool FWidth = false;
};

// The balloon tool tips of the grid's cells.
class TBalloonSettings : public QObject {
public:
    VX_SETTING(int, AutoHideDelay)   // -1: the system's delay
    VX_SETTING(TColor, BackgroundColor)
    bool Enable() const { return F.Enable; }
    void SetEnable(bool value)
    {
        // Stored before the event, so a handler that reads Enable() sees the new value. The event
        // comes at every call, even when the value stays the same.
        F.Enable = value;
        if (OnEnableChange)
            OnEnableChange(this);
    }
    VX_SETTING(int, InitialDelay)
    VX_SETTING(int, ReshowDelay)
    VX_SETTING(TColor, TextColor)
    VX_SETTING(std::uint8_t, Transparency)
    std::function<void(QObject* Sender)> OnEnableChange;

    // From a TBalloonSettings only; Transparency stays, and Enable is copied without the event.
    void Assign(const QObject* Source);

private:
    // Assign copies the whole record and then puts the old Transparency back; a field added here
    // is copied unless it is saved in the same way.
    struct Values {
        int AutoHideDelay = -1;
        TColor BackgroundColor = clNone;
        bool Enable = false;
        int InitialDelay = -1;
        int ReshowDelay = -1;
        TColor TextColor = clNone;
        std::uint8_t Transparency = 0;
    } F;
};

enum class TAutoSizeRows { arAll, arNormal, arFixed };
enum class TColumnSizeLocation { clRegistry, clIniFile };

class TColumnSize : public QObject {
public:
    // AOwner may be null; SetStretch then only records the flag.
    explicit TColumnSize(TVxStringGrid* AOwner) : FOwner(AOwner) {}
    TVxStringGrid* Owner() const { return FOwner; }

    VX_SETTING(TAutoSizeRows, Rows)
    VX_SETTING(bool, Save)
    VX_SETTING(QString, Key)
    VX_SETTING(QString, Section)
    bool Stretch() const { return F.Stretch; }
    // Acts only on a change from off to on, in a grid that has a parent widget, and with
    // StretchColumn below the column count. In a grid of 5 columns, 4 and -1 pass, while 5 only
    // sets the flag.
    void SetStretch(bool value);     // switching it on stretches at once
    // Only stored, even while Stretch is on. Set it before SetStretch(true), which reads it to
    // choose the column.
    VX_SETTING(int, StretchColumn)   // -1: the last column
    VX_SETTING(bool, SynchWithGrid)
    VX_SETTING(bool, SynchNormalCellsOnly)
    VX_SETTING(TColumnSizeLocation, Location)

    // From a TColumnSize only, Stretch without stretching; anything else is ignored.
    void Assign(const QObject* Source);

private:
    TVxStringGrid* FOwner;
    // Assign takes over all of these, Key, Section and Location included, so the target then has
    // the same storage settings as its source.
    struct Values {
        TAutoSizeRows Rows = TAutoSizeRows::arAll;
        bool Save = false;
        QString Key;
        QString Section;
        bool Stretch = false;
        int StretchColumn = -1;
        bool SynchWithGrid = false;
        bool SynchNormalCellsOnly = false;
        TColumnSizeLocation Location = TColumnSizeLocation::clRegistry;
    } F;
};

class THTMLSettings : public QObject {
public:
    THTMLSettings();
    // Defined in the source file, where TIntList is a complete type: unique_ptr needs that to
    // delete the list, and here the class is only declared.
    ~THTMLSettings() override;

    VX_SETTING(bool, AutoPreview)
    VX_SETTING(int, BorderSize)
    VX_SETTING(int, CellSpacing)
    VX_SETTING(int, CellPadding)
    VX_SETTING(bool, ConvertSpecialChars)
    bool ExportImages() const { return FExportImages; }
    // Kept outside F, so the record copy in Assign does not reach it.
    void SetExportImages(bool value) { FExportImages = value; }
    VX_SETTING(QString, FooterFile)
    VX_SETTING(QString, HeaderFile)
    VX_SETTING(bool, NonBreakingText)
    VX_SETTING(QString, PrefixTag)
    VX_SETTING(bool, SaveColor)
    VX_SETTING(bool, SaveFonts)
    VX_SETTING(QString, SuffixTag)
    VX_SETTING(QString, Summary)
    VX_SETTING(QString, TableStyle)
    VX_SETTING(int, Width)   // percent of the page
    VX_SETTING(bool, XHTML)
    // Cell widths the HTML export writes, per column.
    TIntList& ColWidths() const { return *FColWidths; }

    // From a THTMLSettings only; ExportImages and ColWidths stay. Anything else is ignored.
    void Assign(const QObject* Source);

private:
    // Everything in here goes along with Assign; a value that should stay with its own object
    // belongs outside, next to FExportImages.
    struct Values {
        bool AutoPreview = false;
        int BorderSize = 1;
        int CellSpacing = 0;
        int CellPadding = 0;
        bool ConvertSpecialChars = false;
        QString FooterFile;
        QString HeaderFile;
        bool NonBreakingText = false;
        QString PrefixTag;
        bool SaveColor = true;
        bool SaveFonts = true;
        QString SuffixTag;
        QString Summary;
        QString TableStyle;
        int Width = 100;
        bool XHTML = false;
    } F;
    bool FExportImages = true;
    // Built with the object and never replaced, so a reference from ColWidths() stays valid as
    // long as the settings do. The list can be changed through that reference even when the
    // settings object is const.
    std::unique_ptr<TIntList> FColWidths;
};

enum class TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum class TPrintBorders {
    pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical, pbAroundHorizontal, pbCustom
};
enum class TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };
enum class TPrinterOrientation { poPortrait, poLandscape };

class TPrintSettings : public QObject {
public:
    explicit TPrintSettings(TVxStringGrid* AOwner) : FOwner(AOwner) {}

    // The macro's setters take any value as it comes, negative sizes included; ColumnSpacing is
    // the one print setting with a range check.
    VX_SETTING(int, FooterSize)
    VX_SETTING(int, HeaderSize)
    VX_SETTING(TPrintPosition, Time)
    VX_SETTING(TPrintPosition, Date)
    VX_SETTING(TPrintPosition, PageNr)
    VX_SETTING(TPrintPosition, Title)
    VX_SETTING(QString, DateFormat)
    VX_SETTING(QString, TitleText)
    const QStringList& TitleLines() const { return F.TitleLines; }
    // TitleLines and TitleText are separate values: setting one leaves the other as it was.
    void SetTitleLines(const QStringList& value) { F.TitleLines = value; }
    // The fonts come back by reference, not as copies. The reference stays valid for the object's
    // life and shows what a later setter or Assign writes.
    const TFont& Font() const { return F.Font; }
    void SetFont(const TFont& value) { F.Font = value; }
    const TFont& FixedFont() const { return F.FixedFont; }
    void SetFixedFont(const TFont& value) { F.FixedFont = value; }
    const TFont& HeaderFont() const { return F.HeaderFont; }
    void SetHeaderFont(const TFont& value) { F.HeaderFont = value; }
    const TFont& FooterFont() const { return F.FooterFont; }
    void SetFooterFont(const TFont& value) { F.FooterFont = value; }
    VX_SETTING(TPrintBorders, Borders)
    VX_SETTING(TPenStyle, BorderStyle)
    VX_SETTING(TColor, BorderColor)
    VX_SETTING(bool, Centered)
    VX_SETTING(bool, RepeatFixedRows)
    VX_SETTING(bool, RepeatFixedCols)
    VX_SETTING(int, LeftSize)
    VX_SETTING(int, RightSize)
    int ColumnSpacing() const { return F.ColumnSpacing; }
    void SetColumnSpacing(int value);   // 0..32767; any other value is refused with EConvertError
    VX_SETTING(int, RowSpacing)
    VX_SETTING(int, TitleSpacing)
    VX_SETTING(TPrinterOrientation, Orientation)
    VX_SETTING(QString, PagePrefix)
    VX_SETTING(QString, PageSuffix)
    VX_SETTING(int, PageNumberOffset)
    VX_SETTING(int, MaxPagesOffset)
    VX_SETTING(int, FixedWidth)
    VX_SETTING(int, FixedHeight)
    VX_SETTING(bool, UseFixedHeight)
    VX_SETTING(bool, UseFixedWidth)
    VX_SETTING(TFitToPage, FitToPage)
    VX_SETTING(QString, JobName)
    VX_SETTING(QString, PageNumSep)
    VX_SETTING(bool, NoAutoSize)
    VX_SETTING(bool, NoAutoSizeRow)
    VX_SETTING(bool, PrintGraphics)
    VX_SETTING(bool, UseDisplayFont)
    VX_SETTING(bool, UseDefaultOrientation)
    bool FixedCellsAlways() const { return FFixedCellsAlways; }
    // Outside F like the export flag of the HTML settings, so each grid keeps its own value
    // through an Assign.
    void SetFixedCellsAlways(bool value) { FFixedCellsAlways = value; }

    // Everything but FixedCellsAlways; a source of another class raises EInvalidCast.
    void Assign(const QObject* Source);

private:
    TVxStringGrid* FOwner;
    // Copied whole by Assign, fonts and title lines included. A new field needs only its default
    // here and its accessors above.
    struct Values {
        int FooterSize = 0;
        int HeaderSize = 0;
        TPrintPosition Time = TPrintPosition::ppNone;
        TPrintPosition Date = TPrintPosition::ppNone;
        TPrintPosition PageNr = TPrintPosition::ppNone;
        TPrintPosition Title = TPrintPosition::ppNone;
        QString DateFormat = QStringLiteral("dd/mm/yyyy");
        QString TitleText;
        QStringList TitleLines;
        // The four print fonts start as default fonts, not as the grid's; the constructor takes
        // nothing from its owner.
        TFont Font;
        TFont FixedFont;
        TFont HeaderFont;
        TFont FooterFont;
        TPrintBorders Borders = TPrintBorders::pbSingle;
        TPenStyle BorderStyle = TPenStyle::psSolid;
        TColor BorderColor = clBlack;
        bool Centered = true;
        bool RepeatFixedRows = false;
        bool RepeatFixedCols = false;
        int LeftSize = 0;
        int RightSize = 0;
        // The default lies within the range that SetColumnSpacing accepts. Assign copies the field
        // without a check, which holds because a source can only have got its value through that
        // setter or this default.
        int ColumnSpacing = 0;
        int RowSpacing = 0;
        int TitleSpacing = 0;
        TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
        QString PagePrefix;
        QString PageSuffix;
        int PageNumberOffset = 0;
        int MaxPagesOffset = 0;
        int FixedWidth = 0;
        int FixedHeight = 0;
        bool UseFixedHeight = false;
        bool UseFixedWidth = false;
        TFitToPage FitToPage = TFitToPage::fpNever;
        QString JobName;
        QString PageNumSep = QStringLiteral("/");
        bool NoAutoSize = false;
        bool NoAutoSizeRow = false;
        bool PrintGraphics = false;
        bool UseDisplayFont = true;
        bool UseDefaultOrientation = false;
    } F;
    bool FFixedCellsAlways = false;
};

#undef VX_SETTING
