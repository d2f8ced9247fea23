/*
 * Stateless helpers for the drop-down lists: measuring cells, sizing columns and the pop-up,
 * looking up style colours and stepping through items. The header's templates build on them:
 * ItemCellNeed supplies both the automatic column width and the wrapped row height, and ListRoom
 * gives the space that SharedColumnWidths divides. Most results are returned or written to
 * reference parameters, while DropLastCharacter changes the edit itself.
 */
#include "widgets/dropdown/DropDownColumnItems.h"
#include "platform/ImageList.h"
#include "platform/KeyCodes.h"
#include "widgets/dropdown/DropDownForm.h"
#include "widgets/dropdown/PopupPanels.h"
#include "widgets/dropdown/VxDropDown.h"
#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <cmath>

// Width is for the text on one line, Height for the text wrapped at WrapWidth, so a caller after
// the width alone can pass 0. A 16 by 16 picture beside text 50 wide needs 20 + 56 = 76 pixels. A
// null Text reserves no room for a picture.
TItemNeed ItemCellNeed(TCanvas& Measure, const QString* Text, bool ImageColumn, int ImageIndex,
                       const TCustomImageList* Images, int WrapWidth)
{
    TItemNeed need;
    if (ImageColumn && Text && ImageIndex >= 0 && Images) {
        need.Width += Images->Width() + 4;
        need.Height = Images->Height() + 6;
    }
    if (Text && !Text->isEmpty())
        need.Width += Measure.TextWidth(*Text) + 6;
    TRect r{0, 0, WrapWidth, 500};
    const QString wrapped = Text ? *Text : QString();
    // DT_NOPREFIX makes an ampersand count as an ordinary character in the measurement.
    need.Height = std::max(need.Height, Measure.DrawText(wrapped, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX) + 6);
    return need;
}

int SnappedDropDownHeight(int Height, int Chrome, int HeaderHeight, int RowHeight, int Margin)
{
    // With Height 200, Chrome 20, HeaderHeight 25 and RowHeight 24, 153 / 24 gives 6 whole rows,
    // and the result is 189 plus Margin. The lower bound of 1 prevents a division by zero.
    const int rows = (Height - Chrome - HeaderHeight - 2) / std::max(1, RowHeight);
    return Chrome + HeaderHeight + rows * RowHeight + Margin;
}

std::vector<int> SharedColumnWidths(const std::vector<int>& Widths, int Room)
{
    // Starting at 1 keeps the division below defined when the widths are all zero or there are
    // none.
    int sum = 1;
    for (int w : Widths)
        sum += w;
    const double f = double(Room) / sum;
    double carried = 0;
    std::vector<int> shared;
    for (int w : Widths) {
        const int rounded = int(std::nearbyint(f * w));   // halves to the even neighbour
        carried += f * w - rounded;
        // A column gets an extra pixel once the lost fractions exceed one. Widths 33, 33, 33 in a
        // Room of 80 come to 26.4 each; the carry reaches 1.2 at the third, giving 26, 26, 27.
        if (carried > 1.0) {
            shared.push_back(rounded + 1);
            carried -= 1.0;
        } else {
            shared.push_back(rounded);
        }
    }
    return shared;
}

// Rows are found by the numeric style value, so they must stay in the enumeration's order, and the
// empty row holds the place of tsCustom. When the result is false, Style is left untouched.
bool ListDropDownStyle(TZarnStyle AStyle, bool WithOffice2010, TListDropDownStyle& Style)
{
    using S = TSelectionColorStyle;
    // By style value; tsCustom (index 8) changes nothing.
    static const TListDropDownStyle kStyles[] = {
        {0xD68759, 0x933803, S::scOffice2007, true, 0xFFFFFF, 0, 0x962D00, 0x962D00},
        {0xBDA4A5, 0x957475, S::scOffice2007, false, 0, 0, 0x947C7C, 0x947C7C},
        {0x82C0AF, 0x447A63, S::scOffice2007, false, 0, 0, 0x588060, 0x588060},
        {0x808080, 0x808080, S::scOffice2007, false, 0, 0, 0x808080, 0x808080},
        {0xFFEFE3, 0xFFD2AF, S::scOffice2007, true, 0x723708, 0, 0xFFD2AF, 0xFFD2AF},
        {0xF2F1F0, 0xC9C2BD, S::scOffice2007, true, 0x433C37, 0, 0x5C534C, 0x5C534C},
        {clBtnFace, clBtnFace, S::scCustom, true, 0, clHighlightText, 0xC0C0C0, 0x000000},
        {0xEBEEEF, 0x7E9898, S::scOffice2007, true, 0xFFFFFF, 0, 0x962D00, 0x962D00},
        {},
        {0xF8F7F6, 0xE8E0DB, S::scOffice2007, true, 0x8B4215, 0, 0x74706F, 0x74706F},
        {0xFFFDF9, 0xFFFAF0, S::scWindowsVista, true, 0, 0, 0xFCF2DA, 0xFCF2DA},
        {0xFDFBFA, 0xFDF3EB, S::scWindows7, true, 0, 0, 0xFBD6B8, 0xFBD6B8},
        {clBtnFace, clBtnFace, S::scCustom, true, 0, clHighlightText, 0x808080, 0x808080},
        {0xEDDBCD, clNone, S::scCustom, true, 0x5B391E, 0, 0xEEDDCF, 0xEEDDCF},
        {0xEDE9E5, clNone, S::scCustom, true, 0x5B391E, 0, 0xEEDDCF, 0xEEDDCF},
        {0x828282, clNone, S::scCustom, true, 0xD7D7D6, 0, 0xEEDDCF, 0xEEDDCF},
    };
    const int i = int(AStyle);
    if (AStyle == TZarnStyle::tsCustom || i < 0 || i >= int(std::size(kStyles)))
        return false;
    // A headerTo of clNone marks the rows that need WithOffice2010, so no other row may use it.
    if (!WithOffice2010 && kStyles[i].headerTo == clNone)
        return false;
    Style = kStyles[i];
    return true;
}

bool ListLineColors(TSelectionColorStyle Value, TColor& Line, TColor& FixedLine)
{
    if (Value == TSelectionColorStyle::scOffice2007) {
        Line = 0xF1EDEB;
        FixedLine = 0xD1BBA4;
        return true;
    }
    if (Value == TSelectionColorStyle::scWindowsVista || Value == TSelectionColorStyle::scWindows7) {
        Line = 0xECECF0;
        FixedLine = 0xD4D2D1;
        return true;
    }
    return false;
}

int ListTotalWidth(int ColumnsWidth, bool AllRowsShow)
{
    return ColumnsWidth + (AllRowsShow ? 0 : QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

int IndexIgnoringCase(const QStringList& List, const QString& Text)
{
    for (int i = 0; i < List.size(); ++i)
        if (List[i].compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// With nothing selected, the arrow and page keys go to the first item. An empty result means the
// key is not handled here.
std::optional<int> SteppedItem(std::uint16_t Key, int Index, int Count, bool HomeEnd)
{
    constexpr int kPageItems = 10;
    const bool none = Index < 0;
    int to = 0;
    switch (Key) {
    case VK_PRIOR: to = none ? 0 : Index - kPageItems; break;
    case VK_NEXT: to = none ? 0 : Index + kPageItems; break;
    case VK_UP: to = none ? 0 : Index - 1; break;
    case VK_DOWN: to = none ? 0 : Index + 1; break;
    case VK_HOME:
        if (!HomeEnd)
            return std::nullopt;
        break;
    case VK_END:
        if (!HomeEnd)
            return std::nullopt;
        to = Count - 1;
        break;
    default: return std::nullopt;
    }
    // Steps past an end stop there: from 3 among 5 items, Page Down gives 13, cut to 4. An empty
    // list still yields 0, so the caller must check that such an item exists.
    return std::clamp(to, 0, std::max(0, Count - 1));
}

void DropLastCharacter(TVxCustomDropDown& Edit)
{
    const QString text = Edit.Text();
    Edit.SetText(text.left(std::max<qsizetype>(0, text.size() - 1)));
    // Set after the text, from the length the edit now holds.
    Edit.setCursorPosition(int(Edit.Text().size()));
}

int PopupChromeHeight(const TDropDownForm* Form)
{
    if (!Form)
        return 0;
    int chrome = 0;
    // isVisibleTo also counts a panel while the pop-up itself is still hidden, so the height can
    // be worked out before it is shown.
    if (Form->Header() && Form->Header()->isVisibleTo(Form))
        chrome += Form->Header()->height();
    if (Form->Footer() && Form->Footer()->isVisibleTo(Form))
        chrome += Form->Footer()->height();
    return chrome;
}

// The inverse of ListTotalWidth: with a 17-pixel scroll bar, columns of 200 need a list 217 wide,
// and 217 leaves room for 200.
int ListRoom(int PopupWidth, bool AllRowsShow)
{
    return PopupWidth - (AllRowsShow ? 0 : QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}
