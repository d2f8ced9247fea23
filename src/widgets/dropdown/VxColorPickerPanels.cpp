/*
 * Paints and runs three pop-up colour panels, turning mouse moves into a hot colour or box and a
 * press into a selected one. The honeycomb and the box grid hit-test against geometry worked out
 * beforehand by InitCube and UpdateLayout, while the spectrum reads the pixel under the mouse from
 * its own image through an event filter on a child label. The new colour is stored before OnSelect
 * or OnItemSelect runs, so a handler can read it back at once. LayoutSpectrum and UpdateLayout
 * have to run before the spectrum's swatches and the boxes have rectangles. The box grid also
 * takes keys, through HandleKey.
 */
#include "widgets/dropdown/VxColorPickerPanels.h"
#include "grid/foundation/GridDraw.h"
#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// ---- the colour cube ----

namespace {
// Row by row, left to right, as the honeycomb shows them.
constexpr std::array<TColor, TVxColorCubePanel::CellCount> kCubeColors = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066,
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC,
    0xCC0099,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC,
    0x800080,
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC, 0x990099,
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399,
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

// Size.X is half the width and Size.Y half the length of the upright sides; the top and bottom
// points lie 2 * Size.Y from the centre. With {6, 3} the hexagon spans 12 by 12 around C.
void DrawHexagon(TCanvas& Canvas, TPoint C, TPoint Size)
{
    const int x = Size.X, y = Size.Y;
    Canvas.Polygon({{C.X - x, C.Y - y}, {C.X, C.Y - 2 * y}, {C.X + x, C.Y - y}, {C.X + x, C.Y + y}, {C.X, C.Y + 2 * y},
                    {C.X - x, C.Y + y}});
}
} // namespace

TVxColorCubePanel::TVxColorCubePanel(QWidget* AOwner) : TCustomControl(AOwner)
{
    // Without tracking, moves arrive while a button is held down and not otherwise, so no cell
    // would turn hot under a free mouse.
    setMouseTracking(true);
    InitCube();
    // The field already starts as true; the call is needed for the widget attribute that goes with
    // it.
    SetShowRGBHint(true);
}

void TVxColorCubePanel::SetShowRGBHint(bool Value)
{
    FShowRGBHint = Value;
    // Lets the hint show even while the panel's window is not the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips, Value);
}

// The rows grow from 7 cells to 13 in row 7 and shrink back to 7, which makes 70 + 57 = 127 cells,
// exactly CellCount and the length of kCubeColors. A change to the row formula has to keep that
// sum, because n indexes both arrays unchecked.
void TVxColorCubePanel::InitCube()
{
    FCubeSize = {6, 3};
    std::size_t n = 0;
    for (int row = 1; row <= 13; ++row) {
        const int cells = row <= 7 ? row + 6 : 20 - row;
        // Neighbouring rows are shifted by 6, half the cell pitch of 12, so that they interlock:
        // row 1 starts at x = 55, row 2 at 49, row 7 at 19 and row 13 at 55 again.
        const int left = row <= 7 ? 55 - 6 * (row - 1) : 19 + 6 * (row - 7);
        for (int c = 0; c < cells; ++c, ++n)
            FCubeCells[n] = {{left + 2 * FCubeSize.X * c, 20 + 10 * (row - 1)}, kCubeColors[n]};
    }
    ResetHot();
}

void TVxColorCubePanel::ResetHot()
{
    FHotIndex = -1;
    resize(182, 160);
}

// Tests a disc of radius 6 around the centres, not the hexagon. On a tie the lower number wins:
// (61, 20) lies 6 from both cell 1 at x = 55 and cell 2 at x = 67 and gives 1. The small spaces
// between three discs belong to no cell: (61, 23) gives -1.
int TVxColorCubePanel::CellAtPos(int X, int Y) const
{
    const int r = FCubeSize.X;
    for (int i = 0; i < CellCount; ++i) {
        const int dx = X - FCubeCells[std::size_t(i)].Center.X, dy = Y - FCubeCells[std::size_t(i)].Center.Y;
        if (dx * dx + dy * dy <= r * r)
            return i + 1;
    }
    return -1;
}

// A valid cell number is taken as it is, which spares a click the search; with another number the
// first cell of that colour is looked up. A colour that no cell has is still kept as the selected
// colour, with the index at -1.
void TVxColorCubePanel::SelectColor(TColor Color, int Cell)
{
    FSelectedColor = Color;
    if (Cell >= 1 && Cell <= CellCount) {
        FSelectedIndex = Cell;
        return;
    }
    FSelectedIndex = -1;
    for (int i = 0; i < CellCount; ++i)
        if (FCubeCells[std::size_t(i)].Color == Color) {
            FSelectedIndex = i + 1;
            return;
        }
}

void TVxColorCubePanel::DrawCell(TCanvas& Canvas, int Number)
{
    if (Number < 1 || Number > CellCount)
        return;
    // Cell() counts from 1 and subtracts 1 for the array, hence the range test above.
    const TCubeCell& cell = Cell(Number);
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    Canvas.Pen().SetColor(cell.Color);
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(cell.Color);
    DrawHexagon(Canvas, cell.Center, FCubeSize);
    // Two rings inside the cell, sized {5, 3} and {4, 2}. The brush is cleared first, or the rings
    // would paint over the cell's colour.
    auto outline = [&](TColor outer) {
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        Canvas.Pen().SetColor(outer);
        DrawHexagon(Canvas, cell.Center, {FCubeSize.X - 1, FCubeSize.Y});
        Canvas.Pen().SetColor(0xFFFFFF);
        DrawHexagon(Canvas, cell.Center, {FCubeSize.X - 2, FCubeSize.Y - 1});
    };
    if (Number == FHotIndex)
        outline(0x0000FF);
    // Drawn after the hot outline and with the same two hexagons, so a cell that is both hot and
    // selected shows as selected.
    if (Number == FSelectedIndex)
        outline(0x000000);
}

void TVxColorCubePanel::Paint()
{
    FillRectColor(Canvas(), ClientRect(), Color());
    for (int n = 1; n <= CellCount; ++n)
        DrawCell(Canvas(), n);
}

void TVxColorCubePanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const int cell = CellAtPos(X, Y);
    // Off the cells the hint goes, but the last hot cell stays hot.
    if (cell < 0) {
        if (FShowRGBHint) {
            setToolTip(QString());
            QToolTip::hideText();
        }
        return;
    }
    // Moves within the hot cell end here, which spares a repaint and a new hint for each pixel.
    if (cell == FHotIndex)
        return;
    FHotIndex = cell;
    update();
    if (FShowRGBHint) {
        const TColor c = Cell(cell).Color;
        setToolTip(QString::asprintf("Red: %d,  Green: %d,  Blue: %d", GetRValue(c), GetGValue(c), GetBValue(c)));
        // Takes down a hint that still shows the previous cell's numbers; the new text comes with
        // the next tool tip.
        QToolTip::hideText();
    }
}

// Accepts any button. A press between the cells changes nothing and notifies nobody.
void TVxColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int cell = CellAtPos(X, Y);
    if (cell < 0)
        return;
    FSelectedIndex = -1;
    SelectColor(Cell(cell).Color, cell);
    update();
    // Runs last, when colour and index are both set. Clicking the selected cell again notifies
    // again.
    if (OnSelect)
        OnSelect(this);
}

// ---- the spectrum ----

QImage SpectrumBitmap()
{
    QImage image(128, 128, QImage::Format_RGB888);
    for (int y = 0; y < 128; ++y) {
        // Two ramps of 64 rows, each divided by 63 so that both ends are reached exactly: row 0
        // gives 1.0, rows 63 and 64 both 0.5, row 127 gives 0.0.
        const double lightness = y <= 63 ? 1.0 - 0.5 * y / 63.0 : 0.5 - 0.5 * (y - 64) / 63.0;
        // Dividing by 128 keeps the hue below 1: x = 64 gives 0.5 and the last column about 0.992,
        // so the starting red is not repeated exactly.
        for (int x = 0; x < 128; ++x)
            image.setPixelColor(x, y, QColor::fromHslF(float(x) / 128.0f, 1.0f, float(lightness)));
    }
    return image;
}

namespace {
// A pipette pointing to the lower left, its tip the hot spot.
QCursor PipetteCursor()
{
    QImage shape(32, 32, QImage::Format_Mono);
    shape.fill(0);
    QBitmap bitmap = QBitmap::fromImage(shape);
    QBitmap mask = QBitmap::fromImage(shape);
    for (QBitmap* b : {&bitmap, &mask}) {
        QPainter p(b);
        p.setPen(QPen(Qt::color1, b == &mask ? 4 : 2));
        p.drawLine(1, 30, 20, 11);
        p.setBrush(Qt::color1);
        p.drawEllipse(QPoint(24, 7), 5, 5);
    }
    // The hot spot is the start point of the line drawn above; move one and the other has to
    // follow.
    return QCursor(bitmap, mask, 1, 30);
}
} // namespace

TVxColorSpectrumPanel::TVxColorSpectrumPanel(QWidget* AOwner)
    : TCustomControl(AOwner), FSpectrumImage(new QLabel(this)), FSpectrum(SpectrumBitmap())
{
    // The label merely shows a copy; colours are read from FSpectrum. Picture and label are both
    // 128 by 128, so a mouse position in the label is also a pixel position in the image.
    FSpectrumImage->setPixmap(QPixmap::fromImage(FSpectrum));
    FSpectrumImage->resize(128, 128);
    FSpectrumImage->setCursor(PipetteCursor());
    // The label covers the spectrum and gets its mouse events, so tracking has to be on for the
    // label, not the panel.
    FSpectrumImage->setMouseTracking(true);
    // Routes the label's events through eventFilter, where hot and selected colours are set.
    FSpectrumImage->installEventFilter(this);
}

// The constructor does not call this, so the swatches have no place until someone does. With the
// 128-pixel label in a panel 150 wide, the label lands at x = 11, the selected swatch runs from 10
// to 73 and the hot one from 77 to 140, both from y = 146 to 166.
void TVxColorSpectrumPanel::LayoutSpectrum()
{
    resize(150, 174);
    FSpectrumImage->move((width() - FSpectrumImage->width()) / 2, 10);
    const int l = FSpectrumImage->x(), t = FSpectrumImage->y(), w = FSpectrumImage->width(),
              h = FSpectrumImage->height();
    FSelectedRect = Rect(l - 1, t + h + 8, l + w / 2 - 2, t + h + 28);
    FHotRect = Rect(FSelectedRect.Right + 4, FSelectedRect.Top, l + w + 1, FSelectedRect.Bottom);
    FHotColor = clNone;
    update();
}

void TVxColorSpectrumPanel::Paint()
{
    TCanvas& c = Canvas();
    FillRectColor(c, ClientRect(), Color());
    const int l = FSpectrumImage->x(), t = FSpectrumImage->y(), w = FSpectrumImage->width(),
              h = FSpectrumImage->height();
    // The two frames lie one and two pixels outside the label, since the child label covers what
    // the panel paints beneath it.
    c.Brush().SetStyle(TBrushStyle::bsClear);
    c.Pen().SetColor(0xFFFFFF);
    c.Rectangle(l - 1, t - 1, l + w + 1, t + h + 1);
    c.Pen().SetColor(0x808080);
    c.Rectangle(l - 2, t - 2, l + w + 2, t + h + 2);
    // A grey frame one pixel outside the rectangle, then the filled rectangle with a white edge.
    // The frame is why eventFilter widens its update areas by one pixel.
    auto swatch = [&c](TRect r, TColor color) {
        c.Brush().SetStyle(TBrushStyle::bsClear);
        c.Pen().SetColor(0x808080);
        c.Rectangle(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
        c.Pen().SetColor(0xFFFFFF);
        c.Brush().SetStyle(TBrushStyle::bsSolid);
        c.Brush().SetColor(color);
        c.Rectangle(r);
    };
    swatch(FSelectedRect, FSelectedColor);
    swatch(FHotRect, FHotColor);
}

bool TVxColorSpectrumPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FSpectrumImage)
        return TCustomControl::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // While a button is held the label goes on getting moves from outside its area; those have
        // no pixel to read, so the last hot colour stays.
        if (FSpectrum.rect().contains(p)) {
            FHotColor = FromQColor(FSpectrum.pixelColor(p));
            update(FHotRect.toQRect().adjusted(-1, -1, 1, 1));
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Takes the colour that the last move found rather than reading the pixel under the press.
        FSelectedColor = FHotColor;
        update(FSelectedRect.toQRect().adjusted(-1, -1, 1, 1));
        if (OnSelect)
            OnSelect(this);
        // The press ends here and does not reach the label; moves are passed on below.
        return true;
    }
    return TCustomControl::eventFilter(watched, event);
}

// ---- the colour boxes ----

void TColorBoxAppearance::Assign(const TColorBoxAppearance& Source)
{
    BorderColor = Source.BorderColor;
    OuterBorderColorHot = Source.OuterBorderColorHot;
    InnerBorderColorHot = Source.InnerBorderColorHot;
    OuterBorderColorSelected = Source.OuterBorderColorSelected;
    InnerBorderColorSelected = Source.InnerBorderColorSelected;
}

// The rectangle and the collection pointer stay the target's own: UpdateLayout gives the one, the
// constructor the other.
void TColorBoxItem::Assign(const TColorBoxItem& Source)
{
    SetColor(Source.FColor);
    FEnabled = Source.FEnabled;
    FColorBoxPos = Source.FColorBoxPos;
}

// Hands the collection's Changed() along as the follow-up to a new colour; SetEnabled and
// SetColorBoxPos write their field and tell nobody.
void TColorBoxItem::SetColor(TColor Value)
{
    SetProperty(FColor, Value, [this] { FCollection->Changed(); });
}

TCustomColorSelector::TCustomColorSelector(QWidget* AOwner)
    : TCustomControl(AOwner), FColorBoxAppearance(std::make_unique<TColorBoxAppearance>()),
      FItems(std::make_unique<TColorBoxItems>(this))
{
    setMouseTracking(true);
    // Blends the panel into its owner by taking over the owner's window colour; without an owner
    // the base's colour stays.
    if (AOwner)
        SetColor(FromQColor(AOwner->palette().color(QPalette::Window)));
}

TCustomColorSelector::~TCustomColorSelector() = default;

// The null test covers an index without a box. MouseDown relies on it when ItemAtPos returns -1
// for a miss.
bool TCustomColorSelector::Selectable(int Index) const
{
    const TColorBoxItem* box = FItems->GetItem(Index);
    return box && box->Enabled();
}

// An index that is disabled or has no box is ignored and the old selection stays. Selecting the
// current box again still calls OnItemSelect.
void TCustomColorSelector::SetItemIndex(int Index)
{
    if (Index != -1 && !Selectable(Index))
        return;
    if (FItemIndex >= 0 && FItemIndex != Index) {
        const int old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(old);
    }
    FItemIndex = Index;
    // Clearing the selection stops here: no notification, and FSelectedColor stays.
    // SetSelectedColor needs that, as it stores a colour first and then clears the index when no
    // box has it.
    if (Index < 0)
        return;
    FSelectedColor = (*FItems)[Index].Color();
    InvalidateItem(Index);
    if (OnItemSelect)
        OnItemSelect(this);
}

// Repaints both the box that was hot and the new one; -1 for either is harmless because
// InvalidateItem tests for a box.
void TCustomColorSelector::SetItemHot(int Index)
{
    if (Index == FItemHot || (Index != -1 && !Selectable(Index)))
        return;
    const int old = FItemHot;
    FItemHot = -1;
    InvalidateItem(old);
    FItemHot = Index;
    InvalidateItem(Index);
}

// The first box of the colour wins. The default palette holds 0x7F7F7F at 11 and at 50: setting it
// picks 11, unless it is already the selected colour, in which case a clicked box 50 stays
// selected. A match goes through SetItemIndex and so calls OnItemSelect.
void TCustomColorSelector::SetSelectedColor(TColor Value)
{
    if (Value == FSelectedColor)
        return;
    FSelectedColor = Value;
    if (Value == clNone) {
        SetItemIndex(-1);
        return;
    }
    for (int i = 0; i < FItems->Count(); ++i)
        if ((*FItems)[i].Color() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

// Zero or a negative number puts all boxes in one row, since UpdateLayout compares for equality
// with a count that starts at 1.
void TCustomColorSelector::SetColumns(int Value)
{
    SetProperty(FColumns, Value, [this] { UpdateLayout(); });
}

void TCustomColorSelector::SetColumnGap(int Value)
{
    SetProperty(FColumnGap, Value, [this] { UpdateLayout(); });
}

void TCustomColorSelector::SetColorBoxWidth(int Value)
{
    SetProperty(FColorBoxWidth, Value, [this] { UpdateLayout(); });
}

void TCustomColorSelector::SetColorBoxHeight(int Value)
{
    SetProperty(FColorBoxHeight, Value, [this] { UpdateLayout(); });
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle Value)
{
    if (Value == FItemColorStyle)
        return;
    FItemColorStyle = Value;
    // Custom leaves the current colours alone; a change to any other style puts the five defaults
    // back.
    if (Value == TSelectionColorStyle::scCustom)
        return;
    ColorBoxAppearance().Assign(TColorBoxAppearance());
}

void TCustomColorSelector::LoadDefaultPalette()
{
    static constexpr TColor kPalette[6][10] = {
        {0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7},
        {0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD},
        {0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB},
        {0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA},
        {0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3},
        {0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897},
    };
    // The first row stands alone and the other five form joined strips from top to bottom. This
    // fits ten boxes to a row, the default of FColumns.
    static constexpr TItemPos kRowPos[6] = {TItemPos::ipStandAlone, TItemPos::ipTop,    TItemPos::ipMiddle,
                                            TItemPos::ipMiddle,     TItemPos::ipMiddle, TItemPos::ipBottom};
    // Keeps the 60 additions from reaching the change handler one by one. It is put back uncalled,
    // so a caller that needs the new boxes placed has to run UpdateLayout.
    const TNotifyEvent notify = std::exchange(FItems->OnChange, nullptr);
    FItems->Clear();
    for (int row = 0; row < 6; ++row)
        for (TColor color : kPalette[row]) {
            TColorBoxItem* box = FItems->Add();
            box->SetColor(color);
            box->SetColorBoxPos(kRowPos[row]);
        }
    FItems->OnChange = notify;
}

void TCustomColorSelector::GetItemsRect(TRect& R) const
{
    R = ClientRect();
    InflateRect(R, -FOffSetX, -FOffSetY);
}

TSize TCustomColorSelector::GetColorBoxSize() const
{
    return {FColorBoxWidth, FColorBoxHeight};
}

// Places the boxes from the top left and sizes the panel to them. With the 60 default boxes x runs
// 4, 20, ... 148 and the rows start at y = 4, 20, 32, 44, 56 and 68, giving a panel of 148 + 12 +
// 4 + 1 = 165 by 68 + 12 + 4 = 84.
void TCustomColorSelector::UpdateLayout()
{
    const int count = FItems->Count();
    if (count == 0) {
        resize(100, 50);
        return;
    }
    // The boxes may move away from under the mouse, so the hot one no longer holds.
    FItemHot = -1;
    const TSize size = GetColorBoxSize();
    TRect area;
    GetItemsRect(area);
    int x = area.Left, y = area.Top, column = 0, widest = 0;
    bool gap = false;
    for (int i = 0; i < count; ++i) {
        TColorBoxItem& box = (*FItems)[i];
        box.FRect = Rect(x, y, x + size.cx, y + size.cy);
        ++column;
        // Leaves before x and y advance, so both still belong to the last box when the size is
        // worked out; a full last row would otherwise add an empty one.
        if (i == count - 1)
            break;
        // One stand-alone box is enough to set its row apart from the next; rows without one
        // touch.
        if (box.FColorBoxPos == TItemPos::ipStandAlone)
            gap = true;
        if (column == FColumns) {
            // Remembers the widest full row for the case that the last row is shorter.
            widest = std::max(widest, x);
            x = area.Left;
            y += size.cy + (gap ? FColumnGap : 0);
            column = 0;
            gap = false;
        } else {
            x += size.cx + FColumnGap;
        }
    }
    resize(std::max(widest, x) + size.cx + area.Left + 1, y + size.cy + area.Top);
    update();
}

// The plain edges run along Right and Bottom themselves, one pixel past the box, hence the larger
// area.
void TCustomColorSelector::InvalidateItem(int Index)
{
    if (const TColorBoxItem* box = FItems->GetItem(Index))
        update(box->FRect.toQRect().adjusted(0, 0, 1, 1));
}

void TCustomColorSelector::DrawColorBox(int Index, TCanvas& Canvas)
{
    const TColorBoxItem* box = FItems->GetItem(Index);
    if (!box || !Canvas.CanDraw())
        return;
    TRect r = box->FRect;
    if (r.Left < 0 && r.Right < 0)
        return;
    const TColorBoxAppearance& a = *FColorBoxAppearance;
    TColor outer = a.BorderColor, inner = clNone;
    bool framed = false;
    if (Index == FItemHot) {
        outer = a.OuterBorderColorHot;
        inner = a.InnerBorderColorHot;
        framed = true;
    }
    // Tested after the hot state and overrides it, so a box that is both shows the selected frame.
    if (Index == FItemIndex) {
        outer = a.OuterBorderColorSelected;
        inner = a.InnerBorderColorSelected;
        framed = true;
    }
    Canvas.Pen().SetStyle(TPenStyle::psSolid);
    // A box without a colour is not filled and shows the panel's background inside its edge.
    if (box->Color() != clNone) {
        Canvas.Pen().SetColor(box->Color());
        Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        Canvas.Brush().SetColor(box->Color());
        Canvas.Rectangle(r);
    }
    // The inner frame sits one pixel inside the outer one. If the outer colour is clNone nothing
    // is shrunk and the inner frame takes the edge.
    if (framed) {
        Canvas.Brush().SetStyle(TBrushStyle::bsClear);
        if (outer != clNone) {
            Canvas.Pen().SetColor(outer);
            Canvas.Rectangle(r);
            InflateRect(r, -1, -1);
        }
        if (inner != clNone) {
            Canvas.Pen().SetColor(inner);
            Canvas.Rectangle(r);
        }
        return;
    }
    Canvas.Pen().SetColor(outer);
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // Top, middle and bottom boxes leave out the edges they share, so a column of them reads as
    // one strip.
    switch (box->FColorBoxPos) {
    case TItemPos::ipStandAlone: Canvas.Polyline({{L, B}, {L, T}, {R, T}, {R, B}, {L, B}}); break;
    case TItemPos::ipTop: Canvas.Polyline({{L, B}, {L, T}, {R, T}, {R, B}}); break;
    case TItemPos::ipMiddle:
        Canvas.Polyline({{L, T}, {L, B}});
        Canvas.Polyline({{R, T}, {R, B}});
        break;
    case TItemPos::ipBottom:
        Canvas.Polyline({{L, T}, {L, B}, {R, B}});
        Canvas.Polyline({{R, T}, {R, B + 1}});
        break;
    }
}

void TCustomColorSelector::Paint()
{
    FillRectColor(Canvas(), ClientRect(), Color());
    for (int i = 0; i < FItems->Count(); ++i)
        DrawColorBox(i, Canvas());
}

// Gaps belong to no box: by default box 0 starts at x = 4 and box 1 at 20, so x = 17 gives -1.
int TCustomColorSelector::ItemAtPos(int X, int Y) const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if ((*FItems)[i].FRect.Contains({X, Y}))
            return i;
    return -1;
}

void TCustomColorSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int index = ItemAtPos(X, Y);
    if (Selectable(index))
        SetItemIndex(index);
}

void TCustomColorSelector::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const int index = ItemAtPos(X, Y);
    if (index == FItemHot)
        return;
    // Cleared here directly, because SetItemHot refuses a disabled box and would leave the
    // previous one hot.
    if (index < 0 || !Selectable(index)) {
        const int old = FItemHot;
        FItemHot = -1;
        InvalidateItem(old);
        return;
    }
    SetItemHot(index);
}

void TCustomColorSelector::MouseLeave()
{
    const int old = FItemHot;
    FItemHot = -1;
    InvalidateItem(old);
}

void TCustomColorSelector::SelectFirst()
{
    if (FItems->Count() > 0)
        SetItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (FItems->Count() > 0)
        SetItemIndex(FItems->Count() - 1);
}

// Starts at box 0 when nothing is selected. A disabled neighbour is not skipped: SetItemIndex
// refuses it and the selection stays.
void TCustomColorSelector::SelectNext()
{
    if (FItemIndex + 1 < FItems->Count())
        SetItemIndex(FItemIndex + 1);
}

// From box 0 this goes to -1, which clears the selection without a notification.
void TCustomColorSelector::SelectPrevious()
{
    if (FItemIndex >= 0)
        SetItemIndex(FItemIndex - 1);
}

void TCustomColorSelector::HotNext()
{
    if (FItemHot + 1 < FItems->Count())
        SetItemHot(FItemHot + 1);
}

void TCustomColorSelector::HotPrevious()
{
    if (FItemHot >= 0)
        SetItemHot(FItemHot - 1);
}

void TCustomColorSelector::HandleKey(std::uint16_t Key, bool EditorEnabled, bool DroppedDown)
{
    if (!isEnabled())
        return;
    // Moves by a whole row and stays put when that leaves the list: with 10 columns and 60 boxes,
    // 15 goes down to 25 while 55 stays. With nothing selected either direction starts at box 0.
    auto row = [this](int step) {
        const int target = FItemIndex < 0 ? 0 : FItemIndex + step;
        if (target >= 0 && target < FItems->Count())
            SetItemIndex(target);
    };
    switch (Key) {
    case VK_PRIOR:
    case VK_HOME: SelectFirst(); break;
    case VK_NEXT:
    case VK_END: SelectLast(); break;
    case VK_LEFT:
        // In a closed drop-down with an editable text, left and right are left to the text cursor.
        if (!EditorEnabled || DroppedDown)
            SelectPrevious();
        break;
    case VK_RIGHT:
        if (!EditorEnabled || DroppedDown)
            SelectNext();
        break;
    case VK_UP:
        // Open, the arrow moves a row as the grid shows it; closed, it steps one box.
        DroppedDown ? row(-FColumns) : SelectPrevious();
        break;
    case VK_DOWN:
        DroppedDown ? row(FColumns) : SelectNext();
        break;
    default: break;
    }
}

QLabel* TVxColorSpectrumPanel::SpectrumImage() const
{
    return FSpectrumImage;
}
