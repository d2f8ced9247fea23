#pragma once
// The closed edit's auto-complete from a lookup list, shared by the list drop-downs: a change the user typed is
// completed to the first entry that begins with the text before the caret, the completed tail selected; once
// the key is up the entry is selected and shows in its own letter case.
#include <QScopedValueRollback>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class TVxCustomDropDown;

class TLookupCompletion {
public:
    bool MatchCase() const { return FMatchCase; }
    void SetMatchCase(bool Value) { FMatchCase = Value; }

    // Held around the edit's own handling of a key: the changes it makes are the user's typing.
    [[nodiscard]] QScopedValueRollback<bool> Typing() { return QScopedValueRollback<bool>(FTyping, true); }
    // A key down: Backspace, Delete and Esc take back rather than type, so their change is not completed.
    void KeyDown(std::uint16_t Key);
    // Every change of the text, around the edit's own handling (EditChange): a completion not yet taken is
    // dropped; a typed change marks the edit modified (or not, when empty) and is completed from Entries, whose
    // entry then becomes ItemIndex.
    void Change(TVxCustomDropDown& Edit, const QStringList& Entries, const std::function<void()>& EditChange,
                const std::function<void(bool)>& SetModified, int& ItemIndex);
    // When the key is up: the entry completed by it is selected (it shows in its own letter case), the added
    // tail selected in the text.
    void KeyUp(TVxCustomDropDown& Edit, const std::function<void(int)>& SelectItem);

private:
    std::optional<int> Complete(TVxCustomDropDown& Edit, const QStringList& Entries);

    bool FMatchCase = false;
    bool FWorkMode = true;       // the next typed change is completed
    bool FTyping = false;        // the change comes from a key, not from the program
    bool FCompleted = false;     // the last change completed an entry; the key's release selects it
    int FItem = 0;
    int FTypedLength = 0;        // the typed part at the last completion
};
