/*
 * Holds the chosen index of an image picker and keeps a pop-up selector in step with it. The
 * picker's own items are the source: FillSelector copies them into the selector before an opening
 * and before a wheel step on the closed picker. A choice made in the selector comes back through
 * SelectorItemSelect to SetItemIndex, which repaints the edit and fires the events. FInternalCall
 * marks wheel steps on the closed picker, so that they do not run the hiding code, and
 * FOldItemIndex lets a cancelled pop-up restore the earlier choice.
 */
#include "widgets/dropdown/VxImagePickerDropDown.h"
#include "widgets/dropdown/PickerKeys.h"
#include "grid/foundation/PictureReader.h"
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>

// Caption and image index go through setters that notify the collection; the other fields are
// copied without notice.
void TImageItem::Assign(const TImageItem& Source)
{
    SetCaption(Source.FCaption);
    SetImageIndex(Source.FImageIndex);
    FImage.Assign(Source.FImage);
    FEnabled = Source.FEnabled;
    FHint = Source.FHint;
}

void TImageItem::SetCaption(const QString& Value)
{
    SetProperty(FCaption, Value, [this] { FCollection->Changed(); });
}

void TImageItem::SetImageIndex(int Value)
{
    SetProperty(FImageIndex, Value, [this] { FCollection->Changed(); });
}

TVxImagePickerDropDown::TVxImagePickerDropDown(QWidget* AOwner)
    : TVxItemPickerDropDown(AOwner), FItems(std::make_unique<TImageItems>(this))
{
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    setCursor(Qt::ArrowCursor);
}

TVxImagePickerDropDown::~TVxImagePickerDropDown() = default;

void TVxImagePickerDropDown::SetItemIndex(int Value)
{
    // An unchanged index fires no events, so the restore in DoHideDropDown is silent when nothing
    // had moved.
    if (Value == FItemIndex || Value >= FItems->Count())
        return;
    FItemIndex = Value;
    update();
    if (OnChange)
        OnChange(this);
    if (OnSelect)
        OnSelect(this);
}

int TVxImagePickerDropDown::ImageIndex() const
{
    const TImageItem* item = FItems->GetItem(FItemIndex);
    return item ? item->ImageIndex() : -1;
}

void TVxImagePickerDropDown::SetImageIndex(int Value)
{
    // A new item's image index is -1, so writing -1 selects the first item without one, such as a
    // folder picture, before the fallback can clear the selection.
    for (int i = 0; i < FItems->Count(); ++i)
        if ((*FItems)[i].ImageIndex() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TVxImagePickerDropDown::AddImagesFromImageList()
{
    if (!Images())
        return;
    for (int i = 0; i < Images()->Count(); ++i)
        FItems->Add()->SetImageIndex(i);
}

void TVxImagePickerDropDown::AddImagesFromFolder(const QString& AFolder, bool SetImageCaption)
{
    // Slashes are unified so that QFileInfo can split folder from mask: C:\pics\*.png gives
    // C:/pics and *.png.
    const QFileInfo mask(QString(AFolder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QDir folder(mask.path());
    const QStringList entries = folder.entryList({mask.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System,
                                                 QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        TImageItem* item = FItems->Add();
        item->FImage.SetImage(ReadPictureFile(folder.filePath(entry)));
        // Only a picture that could be read gets the entry name as caption; the field is written
        // directly, without SetCaption's notice.
        if (!item->FImage.Empty() && SetImageCaption)
            item->FCaption = entry;
    }
}

// ---- the edit ----

void TVxImagePickerDropDown::DrawFocusedText()
{
    TVxCustomDropDown::DrawFocusedText();
    DrawSelectedImage();
}

void TVxImagePickerDropDown::DrawSelectedImage()
{
    QPainter painter(this);
    TCanvas canvas;
    canvas.BeginPaint(&painter);
    const TRect r = Rect(1, 1, width() - DropDownButtonWidth() - 3, height() - 1);
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, canvas, r);
    } else if (const TImageItem* item = FItems->GetItem(FItemIndex)) {
        // An item's own picture wins over its image-list index. Both are centred: a 16 pixel image
        // in a 100 pixel area starts 42 pixels in.
        if (!item->Image().Empty())
            canvas.Draw(r.Left + (r.Width() - item->Image().Width()) / 2,
                        r.Top + (r.Height() - item->Image().Height()) / 2, item->Image());
        else if (Images() && item->ImageIndex() >= 0)
            Images()->Draw(canvas, r.Left + (r.Width() - Images()->Width()) / 2,
                           r.Top + (r.Height() - Images()->Height()) / 2, item->ImageIndex(), true);
    }
    canvas.EndPaint();
}

// ---- the pop-up ----

void TVxImagePickerDropDown::CreateDropDownForm()
{
    TVxCustomDropDown::CreateDropDownForm();
    // Made once and reused by later openings; as a child of the form it is deleted with it.
    if (!FItemSelector) {
        FItemSelector = new TVxCustomItemSelector(DropDownForm());
        FItemSelector->SetSelectorType(TSelectorType::stImage);
        FItemSelector->setGeometry(0, 0, FItemSelector->width(), 150);
    }
    FItemSelector->SetColor(DropDownColor());
    FItemSelector->UpdateSelectorPanel();
    SetControl(FItemSelector);
}

void TVxImagePickerDropDown::FillSelector()
{
    TVxCustomItemSelector& s = *FItemSelector;
    auto fill = [this](int i, TSelectorItem& item) {
        const TImageItem& own = (*FItems)[i];
        item.SetCaption(own.Caption());
        item.SetImage(own.Image());
        item.SetImageIndex(own.ImageIndex());
        item.SetHint(own.Hint());
    };
    s.LoadItems(FColumns, Images(), FLayout, DropDownColor(), *FItemAppearance, FItems->Count(), fill, FItemIndex);
    // Attached after LoadItems, which clears the handler so that its own selection of FItemIndex
    // does not count as a pick.
    s.OnItemSelect = [this](QObject*) { GuardEvent([this] { SelectorItemSelect(); }); };
    if (OnDrawItem)
        s.OnDrawItem = [this](QObject*, TCanvas& Canvas, const TRect& R, int Index) {
            OnDrawItem(this, Canvas, R, Index);
        };
    else
        s.OnDrawItem = nullptr;
}

void TVxImagePickerDropDown::DoBeforeDropDown()
{
    TVxCustomDropDown::DoBeforeDropDown();
    FillSelector();
    FOldItemIndex = FItemIndex;
}

void TVxImagePickerDropDown::UpdateDropDownSize()
{
    // A drop-down width or height below 1 means fit to the content; otherwise the selector keeps
    // its present size.
    const TSize panel = FItemSelector->GetSelectorSize();
    FItemSelector->resize(DropDownWidth() < 1 ? panel.cx : FItemSelector->width(),
                          DropDownHeight() < 1 ? panel.cy : FItemSelector->height());
    TVxCustomDropDown::UpdateDropDownSize();
    // The vertical bar takes room from the cells, so the form grows by the bar's width.
    if (FItemSelector->VertScrollBarVisible())
        DropDownForm()->resize(DropDownForm()->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                               DropDownForm()->height());
}

void TVxImagePickerDropDown::DoHideDropDown(bool Cancelled)
{
    TVxCustomDropDown::DoHideDropDown(Cancelled);
    if (Cancelled)
        SetItemIndex(FOldItemIndex);
}

void TVxImagePickerDropDown::SelectorItemSelect()
{
    SetItemIndex(FItemSelector->ItemIndex());
    if (!FInternalCall)
        DoHideDropDown(false);
}

// ---- wheel and keys ----

void TVxImagePickerDropDown::WheelMove(bool Next)
{
    GuardEvent([&] {
        if (!isEnabled() || isReadOnly())
            return;
        if (DroppedDown()) {
            // While open, the wheel moves only the hot mark; the choice waits for Enter or a
            // click.
            Next ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
            return;
        }
        // The closed picker steps from its own item, which may have changed since the last opening.
        FillSelector();
        // Set after the filling and reset on leaving the scope, so SelectorItemSelect takes the
        // new index without hiding a pop-up.
        QScopedValueRollback<bool> guard(FInternalCall, true);
        Next ? FItemSelector->SelectNext() : FItemSelector->SelectPrevious();
    });
}

bool TVxImagePickerDropDown::KeyDownSteps(std::uint16_t& Key, TShiftState Shift)
{
    // Read before EditKeyDown, which may change whether the pop-up is open.
    const bool open = DropDownForm() && DropDownForm()->isVisible();
    bool enterTaken = false;
    if (Key == VK_RETURN && isEnabled() && open && FItemSelector->ItemHot() >= 0) {
        // This runs the selector's handler, which sets the picker's index and hides the pop-up;
        // enterTaken then prevents a second OnSelect below.
        FItemSelector->SetItemIndex(FItemSelector->ItemHot());
        enterTaken = true;
    }
    const bool result = TVxCustomDropDown::EditKeyDown(Key, Shift);
    if (!isEnabled() || Shift.testFlag(TShiftStateItem::ssAlt))
        return result;
    if (Key == VK_RETURN) {
        if (!enterTaken && OnSelect)
            OnSelect(this);
        return result;
    }
    // Visibility is asked again, since the base call may have changed it.
    TPickerKeys keys = PickerKeys(DropDownForm() && DropDownForm()->isVisible(), [this] { FillSelector(); });
    // A row holds FColumns items, so moving one row in a grid of 4 columns means 4 indexes.
    keys.RowStep = FColumns;
    PickerKeyDown(keys, Key, Shift);
    return result;
}
