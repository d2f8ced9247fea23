// The binary cell stream: a record image for the grid, then per cell its text, its properties and its
// graphic, as the clipboard, drags and the bin files carry them.
#include "grid/core/CellGraphic.h"
#include "grid/core/VxGridError.h"
#include "grid/core/VxStringGridPrivate.h"
#include "grid/foundation/CellProperties.h"
#include "grid/foundation/ColorText.h"
#include "grid/foundation/DragDrop.h"
#include "grid/foundation/UndoRedo.h"
#include "grid/interaction/CellShownText.h"
#include "grid/io/BinStreamPayload.h"
#include "grid/io/ComponentStream.h"
#include "grid/io/GridFile.h"
#include "grid/io/GridFileProgress.h"
#include "grid/io/GridLimits.h"
#include "grid/model/IntList.h"
#include <QHash>
#include <cmath>

namespace {

// The shortest cell image: signature, "TGridCellIO", no name, Col, Row and HasProp, both list ends.
constexpr qsizetype kMinCellImage = 40;

// Value names of the enumerations the records carry, in ordinal order.
const QList<const char*> kAlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};
const QList<const char*> kBrushStyleNames{"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                          "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
const QList<const char*> kVAlignmentNames{"vtaTop", "vtaCenter", "vtaBottom"};
const QList<const char*> kGradientNames{"GradientVertical", "GradientHorizontal"};
const QList<const char*> kEditorNames{
    "edNormal", "edSpinEdit", "edComboEdit", "edComboList", "edEditBtn", "edCheckBox", "edDateEdit",
    "edDateEditUpDown", "edTimeEdit", "edButton", "edDataCheckBox", "edNumeric", "edPositiveNumeric", "edFloat",
    "edCapital", "edMixedCase", "edPassword", "edUnitEditBtn", "edLowerCase", "edUpperCase", "edFloatSpinEdit",
    "edTimeSpinEdit", "edDateSpinEdit", "edNumericEditBtn", "edFloatEditBtn", "edCustom", "edRichEdit", "edNone",
    "edDateTimeEdit", "edValidChars", "edTrackbarDropDown", "edMemoDropDown", "edCalculatorDropDown",
    "edTimePickerDropDown", "edDetailDropDown", "edGridDropDown", "edColorPickerDropDown",
    "edImagePickerDropDown", "edVxGridDropDown", "edPositiveFloat", "edNumericUnitEditBtn", "edFloatUnitEditBtn",
    "edMaskEditBtn"};
const QList<const char*> kCellTypeNames{
    "ctBitmap", "ctIcon", "ctNone", "ctImageList", "ctCheckBox", "ctDataCheckBox", "ctRotated", "ctDataImage",
    "ctNode", "ctRadio", "ctEmpty", "ctImages", "ctPicture", "ctFilePicture", "ctValue", "ctProgress",
    "ctComment", "ctButton", "ctBitButton", "ctVirtCheckBox", "ctRowCheckBox", "ctProgressPie", "ctSummary",
    "ctRangeIndicator", "ctXPProgress", "ctInterface", "ctScrollbar", "ctRadioButton", "ctBalloon", "ctShape",
    "ctRating", "ctTriStateCheckBox", "ctExpand"};
const QList<const char*> kCellVAlignNames{"vaTop", "vaBottom", "vaCenter", "vaUnderText", "vaAboveText", "vaFull"};
const QList<const char*> kCellHAlignNames{"haLeft", "haRight", "haCenter", "haBeforeText", "haAfterText", "haFull"};
const QList<std::pair<TFontStyle, const char*>> kFontStyleNames{{TFontStyle::fsBold, "fsBold"},
                                                                 {TFontStyle::fsItalic, "fsItalic"},
                                                                 {TFontStyle::fsUnderline, "fsUnderline"},
                                                                 {TFontStyle::fsStrikeOut, "fsStrikeOut"}};

void WriteColor(TComponentWriter& w, const char* Name, TColor c)
{
    const QString ident = ColorToIdent(c);
    if (!ident.isEmpty())
        w.WriteIdent(Name, ident.toLatin1().constData());
    else
        w.WriteInteger(Name, qint32(c));
}

template <class E>
void WriteEnum(TComponentWriter& w, const char* Name, const QList<const char*>& Names, E Value)
{
    w.WriteIdent(Name, Names.value(int(Value), Names.first()));
}

// A property image of a read record: integer, Boolean, enumeration or colour, each checked.
struct TRecordValues {
    const TComponentImage& Image;
    bool Ok = true;

    const TStreamValue* Get(const char* Name) const { return Image.Find(Name); }
    std::optional<qint64> Int(const char* Name)
    {
        const TStreamValue* v = Get(Name);
        if (!v)
            return std::nullopt;
        if (v->Kind != TValueKind::vaInt8 && v->Kind != TValueKind::vaInt16 && v->Kind != TValueKind::vaInt32)
            Ok = false;
        return v->Int;
    }
    std::optional<bool> Bool(const char* Name)
    {
        const TStreamValue* v = Get(Name);
        if (!v)
            return std::nullopt;
        if (v->Kind != TValueKind::vaTrue && v->Kind != TValueKind::vaFalse)
            Ok = false;
        return v->Bool();
    }
    std::optional<int> Enum(const char* Name, const QList<const char*>& Names)
    {
        const TStreamValue* v = Get(Name);
        if (!v)
            return std::nullopt;
        for (int i = 0; i < Names.size(); ++i)
            if (v->Kind == TValueKind::vaIdent && v->Text == QLatin1String(Names[i]))
                return i;
        Ok = false;
        return std::nullopt;
    }
    std::optional<TColor> Color(const char* Name)
    {
        const TStreamValue* v = Get(Name);
        if (!v)
            return std::nullopt;
        if (v->Kind == TValueKind::vaIdent) {
            TColor c = 0;
            if (IdentToColor(v->Text, c))
                return c;
            Ok = false;
            return std::nullopt;
        }
        return TColor(Int(Name).value_or(0));
    }
};

// Properties of a cell as read, kept apart until the whole stream has been checked.
struct TBinCell {
    qint64 Col = 0, Row = 0;
    QString Text;
    std::optional<TComponentImage> Props;
    std::optional<TComponentImage> Graphic;
    TBinPayload Payload;
};

struct TBinBlock {
    qint64 ColCount = 0, RowCount = 0;
    QList<int> ColWidths, RowHeights;
    bool FullGrid = false;
    std::int32_t ID = 0;
    qint64 FirstCol = 0, FirstRow = 0;   // where the writer took the first cell from
    std::vector<TBinCell> Cells;
};

bool ParseSizes(const QString& Text, qint64 Count, QList<int>& Out)
{
    if (Count == 0)
        return true;
    const QStringList parts = Text.split(QLatin1Char(','));
    if (parts.size() < Count)
        return false;
    for (qint64 i = 0; i < Count; ++i) {
        bool ok = false;
        const int v = parts[i].toInt(&ok);
        if (!ok || v < 0 || v > 65535)
            return false;
        Out << v;
    }
    return true;
}

// The whole stream, checked: record order, counts against the bytes present, every coordinate inside the
// rectangle it declares. A stream of another class or with unknown properties is refused.
// A damaged block is false; one past the load budget raises its refusal.
bool ParseBinBlock(const QByteArray& Stream, TBinBlock& Block, const QString& Name)
{
    TComponentReader in(Stream);
    const auto grid = in.ReadImage();
    if (!grid || grid->ClassName != "TGridPropIO")
        return false;
    TRecordValues g{*grid};
    Block.ColCount = g.Int("ColCount").value_or(0);
    Block.RowCount = g.Int("RowCount").value_or(0);
    Block.FullGrid = g.Bool("FullGrid").value_or(false);
    Block.ID = std::int32_t(g.Int("ID").value_or(0));
    if (!g.Ok || Block.ColCount < 0 || Block.RowCount < 0 || Block.ColCount > Max_Exchange_Cols ||
        Block.RowCount > Max_Exchange_Rows || (Block.ColCount == 0 && Block.RowCount != 0) ||
        Block.ColCount * Block.RowCount > in.Remaining() / kMinCellImage)
        return false;
    if (Block.FullGrid) {
        const TStreamValue* w = grid->Find("ColWidths");
        const TStreamValue* h = grid->Find("RowHeights");
        if (!ParseSizes(w ? w->Text : QString(), Block.ColCount, Block.ColWidths) ||
            !ParseSizes(h ? h->Text : QString(), Block.RowCount, Block.RowHeights))
            return false;
    }
    const qint64 cells = Block.ColCount * Block.RowCount;
    TGridLoadBudget budget(Name);
    QHash<QString, qsizetype> files;   // each file a file picture names, and the first cell naming it
    qint64 originCol = 0, originRow = 0;
    while (in.Remaining() >= 2) {   // a terminating zero after the last record is no record
        const auto cell = in.ReadImage();
        if (!cell || cell->ClassName != "TGridCellIO" || qint64(Block.Cells.size()) >= cells)
            return false;
        TRecordValues c{*cell};
        TBinCell bc;
        bc.Col = c.Int("Col").value_or(0);
        bc.Row = c.Int("Row").value_or(0);
        const TStreamValue* text = cell->Find("Cell");
        bc.Text = text ? text->Text : QString();
        budget.Keep(1, bc.Text.size());
        const bool hasProp = c.Bool("HasProp").value_or(false);
        if (!c.Ok)
            return false;
        // A whole grid saved without its fixed cells starts below and right of them.
        if (Block.Cells.empty()) {
            originCol = bc.Col, originRow = bc.Row;
            if (Block.FullGrid && (originCol < 0 || originRow < 0 || originCol + Block.ColCount > Max_Exchange_Cols ||
                                   originRow + Block.RowCount > Max_Exchange_Rows))
                return false;
            Block.FirstCol = originCol, Block.FirstRow = originRow;
        }
        bc.Col -= originCol;
        bc.Row -= originRow;
        if (bc.Col < 0 || bc.Col >= Block.ColCount || bc.Row < 0 || bc.Row >= Block.RowCount)
            return false;
        if (hasProp) {
            bc.Props = in.ReadImage();
            if (!bc.Props || bc.Props->ClassName != "TGridCellPropIO")
                return false;
            TRecordValues p{*bc.Props};
            if (p.Bool("HasGraphic").value_or(false)) {
                bc.Graphic = in.ReadImage();
                if (!bc.Graphic || bc.Graphic->ClassName != "TGridGraphicIO")
                    return false;
                TRecordValues gr{*bc.Graphic};
                const auto type = gr.Enum("CellGraphic.CellType", kCellTypeNames);
                if (!gr.Ok)
                    return false;
                if (type && CarriesPayload(TCellType(*type))) {
                    const auto payload = in.ReadImage();
                    if (!payload || !ReadPayload(*payload, TCellType(*type), bc.Payload))
                        return false;
                    // Cells naming one file share its decoding: it is read and counted once.
                    const QString& file = bc.Payload.FileName;
                    if (const auto first = files.constFind(file); !file.isEmpty() && first != files.constEnd()) {
                        bc.Payload.SameFileAs = *first;
                    } else {
                        if (!file.isEmpty())
                            files.insert(file, qsizetype(Block.Cells.size()));
                        budget.KeepBytes(PayloadPictureBytes(bc.Payload));
                    }
                }
            }
            if (!p.Ok)
                return false;
        }
        Block.Cells.push_back(std::move(bc));
    }
    if (in.Remaining() != 0 && !Stream.endsWith('\0'))
        return false;
    // Pictures are decoded only once the whole block, pictures included, is known to fit the budget.
    for (TBinCell& cell : Block.Cells) {
        if (cell.Payload.SameFileAs >= 0)
            cell.Payload.Image = Block.Cells[std::size_t(cell.Payload.SameFileAs)].Payload.Image;
        else if (!DecodePayload(cell.Payload))
            return false;
    }
    return true;
}

void ApplyProperties(const TComponentImage& Image, TCellProperties& p, QWidget* ControlScope)
{
    TRecordValues v{Image};
    if (auto b = v.Bool("CellProperties.IsBaseCell")) p.SetIsBaseCell(*b);
    if (auto i = v.Int("CellProperties.CellSpanX")) p.SetCellSpanX(int(*i));
    if (auto i = v.Int("CellProperties.CellSpanY")) p.SetCellSpanY(int(*i));
    if (auto e = v.Enum("CellProperties.Alignment", kAlignmentNames)) p.SetAlignment(TAlignment(*e));
    if (auto c = v.Color("CellProperties.BorderColor")) p.SetBorderColor(*c);
    if (auto i = v.Int("CellProperties.BorderWidth")) p.SetBorderWidth(int(*i));
    if (auto c = v.Color("CellProperties.BrushColor")) p.SetBrushColor(*c);
    if (auto c = v.Color("CellProperties.BrushColorTo")) p.SetBrushColorTo(*c);
    if (auto e = v.Enum("CellProperties.BrushStyle", kBrushStyleNames)) p.SetBrushStyle(TBrushStyle(*e));
    if (auto c = v.Color("CellProperties.FontColor")) p.SetFontColor(*c);
    if (const TStreamValue* n = v.Get("CellProperties.FontName"); n && !n->Text.isEmpty()) p.SetFontName(n->Text);
    if (auto i = v.Int("CellProperties.FontSize")) p.SetFontSize(int(*i));
    if (const TStreamValue* s = v.Get("CellProperties.FontStyle")) {
        TFontStyles styles;
        for (const auto& [style, name] : kFontStyleNames)
            if (s->List.contains(QLatin1String(name)))
                styles |= style;
        p.SetFontStyle(styles);
    }
    if (auto e = v.Enum("CellProperties.Editor", kEditorNames)) p.SetEditor(TEditorType(*e));
    if (auto e = v.Enum("CellProperties.GradientDirection", kGradientNames))
        p.SetGradientDirection(TCellGradientDirection(*e));
    if (auto b = v.Bool("CellProperties.ReadOnly")) p.SetReadOnly(*b);
    if (auto e = v.Enum("CellProperties.VAlignment", kVAlignmentNames)) p.SetVAlignment(TVAlignment(*e));
    if (auto b = v.Bool("CellProperties.WordWrap")) p.SetWordWrap(*b);
    if (auto i = v.Int("CellProperties.NodeLevel")) p.SetNodeLevel(int(*i));
    if (const TStreamValue* c = v.Get("CellProperties.Control"); c && ControlScope)
        if (auto* w = ControlScope->findChild<QWidget*>(c->Text))
            p.SetControl(w);
}

void WriteProperties(TComponentWriter& w, const TCellProperties& p)
{
    w.WriteBoolean("CellProperties.IsBaseCell", p.IsBaseCell());
    w.WriteInteger("CellProperties.CellSpanX", p.CellSpanX());
    w.WriteInteger("CellProperties.CellSpanY", p.CellSpanY());
    WriteEnum(w, "CellProperties.Alignment", kAlignmentNames, p.Alignment());
    WriteColor(w, "CellProperties.BorderColor", p.BorderColor());
    w.WriteInteger("CellProperties.BorderWidth", p.BorderWidth());
    WriteColor(w, "CellProperties.BrushColor", p.BrushColor());
    WriteColor(w, "CellProperties.BrushColorTo", p.BrushColorTo());
    WriteEnum(w, "CellProperties.BrushStyle", kBrushStyleNames, p.BrushStyle());
    WriteColor(w, "CellProperties.FontColor", p.FontColor());
    w.WriteText("CellProperties.FontName", p.FontName());
    w.WriteInteger("CellProperties.FontSize", p.FontSize());
    QList<const char*> styles;
    for (const auto& [style, name] : kFontStyleNames)
        if (p.FontStyle().testFlag(style))
            styles << name;
    w.WriteSet("CellProperties.FontStyle", styles);
    WriteEnum(w, "CellProperties.Editor", kEditorNames, p.Editor());
    WriteEnum(w, "CellProperties.GradientDirection", kGradientNames, p.GradientDirection());
    w.WriteBoolean("CellProperties.ReadOnly", p.ReadOnly());
    WriteEnum(w, "CellProperties.VAlignment", kVAlignmentNames, p.VAlignment());
    w.WriteBoolean("CellProperties.WordWrap", p.WordWrap());
    w.WriteInteger("CellProperties.NodeLevel", p.NodeLevel());
    if (p.Control() && !p.Control()->objectName().isEmpty())
        w.WriteIdent("CellProperties.Control", p.Control()->objectName().toUtf8().constData());
}

void WriteGraphic(TComponentWriter& w, const TCellGraphic& g)
{
    WriteEnum(w, "CellGraphic.CellType", kCellTypeNames, g.CellType());
    WriteEnum(w, "CellGraphic.CellVAlign", kCellVAlignNames, g.CellVAlign());
    WriteEnum(w, "CellGraphic.CellHAlign", kCellHAlignNames, g.CellHAlign());
    w.WriteInteger("CellGraphic.CellIndex", g.CellIndex());
    w.WriteBoolean("CellGraphic.CellTransparent", g.CellTransparent());
    w.WriteBoolean("CellGraphic.CellCreated", g.CellCreated());
    w.WriteBoolean("CellGraphic.CellBoolean", g.CellBoolean());
    w.WriteIdent("CellGraphic.CellCheckBoxState", "cbUnchecked");   // the graphic's copy does not carry it
    w.WriteInteger("CellGraphic.CellAngle", g.CellAngle());
    if (g.CellValue() != 0)
        w.WriteFloat("CellGraphic.CellValue", g.CellValue());
    w.WriteInteger("CellGraphic.CellErrFrom", g.CellErrFrom());
    w.WriteInteger("CellGraphic.CellErrLen", g.CellErrLen());
    w.WriteText("CellGraphic.CellText", g.CellText());
}

void ApplyGraphic(const TComponentImage& Image, TCellGraphic& g)
{
    TRecordValues v{Image};
    if (auto e = v.Enum("CellGraphic.CellType", kCellTypeNames)) g.SetCellType(TCellType(*e));
    if (auto e = v.Enum("CellGraphic.CellVAlign", kCellVAlignNames)) g.SetCellVAlign(TCellVAlign(*e));
    if (auto e = v.Enum("CellGraphic.CellHAlign", kCellHAlignNames)) g.SetCellHAlign(TCellHAlign(*e));
    if (auto i = v.Int("CellGraphic.CellIndex")) g.SetCellIndex(int(*i));
    if (auto b = v.Bool("CellGraphic.CellTransparent")) g.SetCellTransparent(*b);
    if (auto b = v.Bool("CellGraphic.CellCreated")) g.SetCellCreated(*b);
    if (auto b = v.Bool("CellGraphic.CellBoolean")) g.SetCellBoolean(*b);
    if (auto i = v.Int("CellGraphic.CellAngle")) g.SetCellAngle(int(*i));
    if (const TStreamValue* f = v.Get("CellGraphic.CellValue"); f && f->Kind == TValueKind::vaExtended)
        g.SetCellValue(ExtendedToDouble(f->Bytes));
    if (auto i = v.Int("CellGraphic.CellErrFrom")) g.SetCellErrFrom(int(*i));
    if (auto i = v.Int("CellGraphic.CellErrLen")) g.SetCellErrLen(int(*i));
    if (const TStreamValue* t = v.Get("CellGraphic.CellText")) g.SetCellText(t->Text);
}

} // namespace

QByteArray TVxStringGridPrivate::RectBinStream(const TGridRect& ARect, bool Shown)
{
    QByteArray out;
    TComponentWriter w(out);
    const int cols = std::max(0, ARect.Right - ARect.Left + 1), rows = std::max(0, ARect.Bottom - ARect.Top + 1);
    QStringList widths, heights;
    for (int c = ARect.Left; c <= ARect.Right; ++c)
        widths << QString::number(q->ColWidths(c));
    for (int r = ARect.Top; r <= ARect.Bottom; ++r)
        heights << QString::number(q->RowHeights(r));
    // The whole grid is its records: a whole load adds the floating footer's row after them.
    const bool full = q->SaveFixedCells()
                          ? rows == RecordsEnd() && cols == q->ColCount()
                          : rows == RecordsEnd() - q->FixedRows() && cols == q->ColCount() - q->FixedCols();
    w.BeginImage("TGridPropIO");
    w.WriteInteger("ColCount", cols);
    w.WriteInteger("RowCount", rows);
    w.WriteText("ColWidths", widths.join(QLatin1Char(',')));
    w.WriteText("RowHeights", heights.join(QLatin1Char(',')));
    w.WriteBoolean("FullGrid", full);
    // Stands for the window handle: a reader compares it with its own; always four bytes wide.
    w.WriteInteger("ID", BinStreamID());
    w.EndImage();

    TFileProgress progress(q->OnFileProgress, q);
    q->ExportNotification(TGridExportState::esExportStart, ARect.Top);
    for (int r = ARect.Top; r <= ARect.Bottom; ++r) {
        q->ExportNotification(TGridExportState::esExportNextRow, r);
        for (int c = ARect.Left; c <= ARect.Right; ++c) {
            const int rc = RealOf(TShownCol(c)).Value();
            // A node lives in the outline, not in its cell: it travels as the node graphic of its column-0 cell.
            const bool node = rc == 0 && q->IsNode(r) && !q->GetCellGraphic(rc, r);
            const bool hasProp = node || q->HasCellProperties(rc, r);
            // Coordinates are written whole: cut to 16 bits, rows past 65,535 came back on top of others.
            w.BeginImage("TGridCellIO");
            w.WriteInteger("Col", c);
            w.WriteInteger("Row", r);
            // What leaves the program carries a cell's text as the grid shows it.
            const QString text = q->GetCellEx(rc, r);
            w.WriteText("Cell", Shown ? CellShownText(*q, rc, r, text) : text);
            w.WriteBoolean("HasProp", hasProp);
            w.EndImage();
            if (!hasProp)
                continue;
            TCellGraphic nodeGraphic;
            if (node)
                FillNodeGraphic(nodeGraphic, r, ARect.Bottom);
            TCellGraphic* graphic = node ? &nodeGraphic : q->GetCellGraphic(rc, r);
            const TCellType type = graphic ? graphic->CellType() : TCellType::ctEmpty;
            // A picture, icon or list that belongs to someone else stays with them.
            const bool hasGraphic =
                graphic && type != TCellType::ctEmpty && (!CarriesPayload(type) || graphic->CellCreated());
            w.BeginImage("TGridCellPropIO");
            if (q->HasCellProperties(rc, r)) {
                WriteProperties(w, *q->GetCellProperties(rc, r));
            } else {
                TCellProperties plain(nullptr, rc, r);   // no owner: reading the stream adds no properties
                plain.SetWordWrap(q->WordWrap());
                WriteProperties(w, plain);
            }
            w.WriteBoolean("HasGraphic", hasGraphic);
            w.EndImage();
            if (hasGraphic) {
                w.BeginImage("TGridGraphicIO");
                WriteGraphic(w, *graphic);
                w.EndImage();
                if (CarriesPayload(type))
                    WritePayload(w, *graphic);
            }
        }
        progress.Report(r - ARect.Top, ARect.Bottom - ARect.Top);
    }
    q->ExportNotification(TGridExportState::esExportDone, -1);
    return out;
}

QByteArray TVxStringGrid::SaveRectToBinStream(const TGridRect& ARect)
{
    return d->RectBinStream(ARect, false);
}

QByteArray TVxStringGrid::SaveToBinStream()
{
    return SaveRectToBinStream(TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), d->FileEndRow()});
}

void TVxStringGrid::SaveToBinFile(const QString& FileName)
{
    WriteGridFile(FileName, SaveToBinStream());
}

std::int32_t TVxStringGridPrivate::BinStreamID()
{
    // No window handles here: the grid's address stands in, kept positive and unlike any other live grid's.
    const quint64 a = quint64(quintptr(q));
    return std::int32_t(0x40000000 | ((a ^ (a >> 32)) & 0x3fffffff));
}

bool TVxStringGrid::BinStreamHead(const QByteArray& Stream, int& Cols, int& Rows, std::int32_t& ID)
{
    TBinBlock block;
    if (!ParseBinBlock(Stream, block, QString()))
        return false;
    Cols = int(block.ColCount);
    Rows = int(block.RowCount);
    ID = block.ID;
    return true;
}

bool TVxStringGridPrivate::LoadBinStream(TPoint ACell, const QByteArray& Stream, bool Whole, bool GrowRows,
                                         const QString& FileName,
                                         const std::function<void(int Cols, int Rows, std::int32_t ID)>& Read)
{
    TBinBlock block;
    if (ACell.X < 0 || ACell.Y < 0 || !ParseBinBlock(Stream, block, FileName))
        return false;
    if (Read)
        Read(int(block.ColCount), int(block.RowCount), block.ID);
    const bool whole = Whole && block.FullGrid;
    if (!whole && ACell.Y + block.RowCount > std::max<qint64>(q->RowCount(), Max_Exchange_Rows))
        return false;
    // A footer shown from the grid's last row stays last: a block goes above it.
    const int footer = q->FHideLastRow && !whole ? 1 : 0;
    q->BeginUpdate();
    if (whole) {
        // The cells go back where they were taken from: fixed cells that were not saved stay, empty, before them.
        // A grid of no records brings no cell to tell where: its columns start where this grid's saves start.
        ACell = block.Cells.empty() ? TPoint{q->SaveStartCol(), q->SaveStartRow()}
                                    : TPoint{int(block.FirstCol), int(block.FirstRow)};
        // The footer's kinds live in its row's properties, which the stream does not carry: the footer counts the
        // loaded cells as it counted the old ones.
        std::vector<TColumnCalcType> kinds;
        if (q->FHideLastRow)
            for (int c = 0; c < q->ColCount(); ++c)
                kinds.push_back(q->ColumnCalc(c));
        q->RemoveAllNodes();
        q->ClearAll();
        q->SetRowCount(ACell.Y + int(block.RowCount) + (q->FHideLastRow ? 1 : 0));   // the footer's row after them
        q->SetColCount(ACell.X + int(block.ColCount));
        for (int c = 0; c < std::min(int(kinds.size()), q->ColCount()); ++c)
            if (kinds[std::size_t(c)] != TColumnCalcType::acNONE)
                q->SetColumnCalc(c, kinds[std::size_t(c)]);
        for (int c = 0; c < int(block.ColCount); ++c)
            q->SetColWidths(ACell.X + c, block.ColWidths[c]);
        for (int r = 0; r < int(block.RowCount); ++r)
            q->SetRowHeights(ACell.Y + r, block.RowHeights[r]);
    } else if (GrowRows && ACell.Y + int(block.RowCount) > q->RowCount() - footer) {
        q->SetRowCount(ACell.Y + int(block.RowCount) + footer);   // drops grow the grid by the rows of the block
    }
    TFileProgress progress(q->OnFileProgress, q);
    struct TRange {
        int Col, Row, SpanX, SpanY;
    };
    std::vector<TRange> ranges;
    // A block pasted or dropped into the cells is undone as one step, each cell where it was written.
    ZIveDoziVadeZizi* undo = whole ? nullptr : q->UndoRedo();
    if (undo)
        undo->StartSequence();
    for (const TBinCell& cell : block.Cells) {
        const qint64 c = ACell.X + cell.Col, r = ACell.Y + cell.Row;
        if (c >= q->ColCount() || r >= q->RowCount() - footer)
            continue;   // outside the grid: nothing is written past its edge
        const int rc = RealOf(TShownCol(int(c))).Value();
        if (undo)
            undo->RegisterChange(rc, int(r), q->StoredText(rc, int(r)), cell.Text);
        q->SetCellEx(rc, int(r), cell.Text);
        progress.Report(double(r), q->RowCount());
        if (!cell.Props)
            continue;
        TCellProperties* props = q->GetCellProperties(rc, int(r));
        // Ranges are made by MergeCells once the cells stand, which tells the footer what their cells count: the
        // stream's spans name them, and leave the cell's own range as it was until then.
        const bool base = props->IsBaseCell();
        const int spanX = props->CellSpanX(), spanY = props->CellSpanY();
        ApplyProperties(*cell.Props, *props, q->window());
        props->SetOwnerCol(rc);
        props->SetOwnerRow(int(r));
        if (props->IsBaseCell() && (props->CellSpanX() > 0 || props->CellSpanY() > 0))
            ranges.push_back({rc, int(r), props->CellSpanX() + 1, props->CellSpanY() + 1});
        props->SetIsBaseCell(base);
        props->SetCellSpanX(spanX);
        props->SetCellSpanY(spanY);
        if (!cell.Graphic)
            continue;
        TRecordValues graphic{*cell.Graphic};
        if (rc == 0 && graphic.Enum("CellGraphic.CellType", kCellTypeNames) == int(TCellType::ctNode)) {
            // Nodes come in top to bottom, so a node is made before the nodes it holds.
            const qint64 span = graphic.Int("CellGraphic.CellIndex").value_or(1);
            q->AddNode(RealOf(TShownRow(int(r))).Value(), int(std::clamp<qint64>(span, 1, q->RowCount() - r)));
        } else if (TCellGraphic* g = q->CreateCellGraphic(rc, int(r))) {
            ApplyGraphic(*cell.Graphic, *g);
            if (CarriesPayload(g->CellType()))
                ApplyPayload(cell.Payload, *g, rc, int(r));
            if (TIntList* list = g->CellBitmap().As<TIntList>())
                list->OnChange = [this](QObject*, int col, int row) { RepaintDisplayCell(TRealCol(col), row); };
        }
    }
    for (const TRange& m : ranges)
        q->MergeCells(m.Col, m.Row, m.SpanX, m.SpanY);
    if (undo)
        undo->StopSequence();
    q->EndUpdate();
    return true;
}

bool TVxStringGrid::LoadAtPointFromBinStream(TPoint ACell, const QByteArray& Stream)
{
    return d->LoadBinStream(ACell, Stream, true, true);
}

bool TVxStringGrid::LoadFromBinStream(const QByteArray& Stream)
{
    return d->LoadBinStream(TPoint{0, 0}, Stream, true, true);
}

void TVxStringGrid::LoadFromBinFile(const QString& FileName)
{
    // A damaged stream loads nothing at all: whole or nothing, never half a grid.
    if (!d->LoadBinStream(TPoint{0, 0}, ReadGridFile(FileName), true, true, FileName))
        throw EVxGridError(("Stream read error: " + FileName + " is damaged; nothing was loaded").toStdString());
}
