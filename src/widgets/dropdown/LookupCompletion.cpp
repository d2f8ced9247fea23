/*
 * Completes typed text from a list in two stages. KeyDown decides whether the key may complete,
 * Change writes the completed text with its tail selected, and KeyUp then selects the matched
 * entry. FCompleted carries the pending match from Change to KeyUp.
 */
#include "widgets/dropdown/LookupCompletion.h"
#include "platform/KeyCodes.h"
#include "widgets/dropdown/VxDropDown.h"
#include <algorithm>

void TLookupCompletion::KeyDown(std::uint16_t Key)
{
    FWorkMode = Key != VK_BACK && Key != VK_ESCAPE && Key != VK_DELETE;
}

void TLookupCompletion::Change(TVxCustomDropDown& Edit, const QStringList& Entries,
                               const std::function<void()>& EditChange, const std::function<void(bool)>& SetModified,
                               int& ItemIndex)
{
    FCompleted = false;
    // Both are needed: a key that types, and a change made while the Typing() guard is held.
    const bool typed = FWorkMode && FTyping;
    EditChange();
    if (!typed)
        return;
    SetModified(!Edit.Text().isEmpty());
    if (const std::optional<int> found = Complete(Edit, Entries))
        ItemIndex = *found;
}

std::optional<int> TLookupCompletion::Complete(TVxCustomDropDown& Edit, const QStringList& Entries)
{
    // The caret position counts the prefix, the text does not: prefix length 2 and caret 5 give
    // the first 3 characters.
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
        // Without a match, whatever stood behind the caret is dropped.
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
    // Typing "be" with entry "Berlin" gives "berlin" and a selection from 6 of length -4, so the
    // caret stays at 2, ready for the next letter.
    Edit.setSelection(start + int(full.size()), FTypedLength - int(full.size()));
    FCompleted = true;
    return FItem;
}

void TLookupCompletion::KeyUp(TVxCustomDropDown& Edit, const std::function<void(int)>& SelectItem)
{
    if (!FCompleted)
        return;
    // Cleared first, so another key release does not select the entry again.
    FCompleted = false;
    SelectItem(FItem);
    // Measured anew, as SelectItem may have replaced the text.
    const int length = int(Edit.Text().size());
    Edit.setSelection(int(Edit.Prefix().size()) + length, FTypedLength - length);
}
