#include "widgets/dropdown/LookupCompletion.h"
#include "platform/KeyCodes.h"
#include "widgets/dropdown/VxDropDown.h"
#include <algorithm>

void TLookupCompletion::KeyDown(std::uint16_t Key)
{
    FWorkMode = Key != VK_BACK && Key != VK_ESCAPE && Key != VK_DELETE;
}

bool TLookupCompletion::Changed()
{
    FCompleted = false;
    return FWorkMode && FTyping;
}

std::optional<int> TLookupCompletion::Complete(TVxCustomDropDown& Edit, const QStringList& Entries)
{
    const int start = int(Edit.Prefix().size());
    const QString typed = Edit.Text().left(Edit.cursorPosition() - start);
    if (Entries.isEmpty() || typed.isEmpty())
        return std::nullopt;
    // The texts written here change the text again: that change is no typing of its own.
    const QScopedValueRollback<bool> written(FTyping, false);
    const Qt::CaseSensitivity cs = FMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto found = std::find_if(Entries.cbegin(), Entries.cend(),
                                    [&](const QString& entry) { return entry.startsWith(typed, cs); });
    if (found == Entries.cend()) {
        if (Edit.Text().size() > typed.size()) {
            Edit.SetText(typed);
            Edit.setCursorPosition(start + int(typed.size()));
        }
        return std::nullopt;
    }
    constexpr int kMaxTail = 255;
    const QString full = typed + found->mid(typed.size(), kMaxTail);
    FItem = int(found - Entries.cbegin());
    FTypedLength = int(typed.size());
    Edit.SetText(full);
    Edit.setSelection(start + int(full.size()), FTypedLength - int(full.size()));
    FCompleted = true;
    return FItem;
}

std::optional<int> TLookupCompletion::TakeCompleted()
{
    if (!FCompleted)
        return std::nullopt;
    FCompleted = false;
    return FItem;
}

void TLookupCompletion::SelectTail(TVxCustomDropDown& Edit) const
{
    const int length = int(Edit.Text().size());
    Edit.setSelection(int(Edit.Prefix().size()) + length, FTypedLength - length);
}
