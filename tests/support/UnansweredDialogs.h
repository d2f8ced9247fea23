#pragma once
// What a test meets when it did not expect a message box or file dialog: the real window would wait in its modal
// loop for a click nobody makes, and the whole run with it. Each test starts with these answers, and a recorder
// leaves them behind; a test that drives the real window clears them (SetMessageHook({}), SetFileDialogHook({})).

// A box is a failure naming its text, answered as Escape would; a file dialog is a failure naming its title,
// cancelled.
void AnswerUnexpectedDialogs();
