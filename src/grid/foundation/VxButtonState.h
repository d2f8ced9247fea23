#pragma once
// The pressed state of the self-painted buttons, the grid's and the drop-downs' alike: it decides when a face is
// repainted. absDropDown is never entered.
enum class TVxButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };
