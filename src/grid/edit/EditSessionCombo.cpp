#include "grid/edit/EditSession.h"
#include "grid/core/VxStringGrid.h"
#include <QComboBox>

namespace {

// The item an editable combo's text names; a list's chosen item.
std::pair<int, QString> ComboState(const QComboBox& Combo)
{
    const QString text = Combo.currentText();
    int index = Combo.currentIndex();
    if (Combo.isEditable() && (index < 0 || Combo.itemText(index) != text))
        index = Combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return {index, text};
}

}   // namespace

void TGridEditSession::ComboLoaded(const QComboBox& Combo)
{
    FComboReported = ComboState(Combo);
}

void TGridEditSession::ComboChanged(const QComboBox& Combo, int Col, int Row, bool Custom)
{
    // One change reaches a combo as a new item and a new text; it is reported once.
    const std::pair<int, QString> now = ComboState(Combo);
    if (now == FComboReported)
        return;
    FComboReported = now;
    const auto [index, text] = now;
    if (Custom) {
        if (G.OnComboChange)
            G.OnComboChange(&G, Col, Row, index, index >= 0 ? Combo.itemText(index).left(255) : QString());
        return;
    }
    const QString shown = index >= 0 ? Combo.itemText(index) : text;
    if (G.OnComboChange)
        G.OnComboChange(&G, Col, Row, index, shown);
    if (G.OnComboObjectChange)
        G.OnComboObjectChange(&G, Col, Row, index, shown,
                              index >= 0 ? static_cast<TObject*>(Combo.itemData(index).value<void*>()) : nullptr);
}
