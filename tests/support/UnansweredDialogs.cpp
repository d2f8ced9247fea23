/*
 * Replaces both dialog hooks, whatever stood there before, with ones that record a test failure
 * and return at once.
 */
#include "support/UnansweredDialogs.h"

#include "platform/Dialogs.h"
#include <gtest/gtest.h>

void AnswerUnexpectedDialogs()
{
    SetMessageHook([](const TMessageRequest& r) {
        // ADD_FAILURE does not leave the function, so the caller still gets an answer and the test
        // runs on.
        ADD_FAILURE() << "a message box no test answers: \"" << r.Caption.toStdString() << "\" \""
                      << r.Text.toStdString() << "\"";
        return r.CancelResult;
    });
    SetFileDialogHook([](const TFileDialogRequest& r) -> std::optional<QString> {
        ADD_FAILURE() << "a file dialog no test answers: \"" << r.Title.toStdString() << "\" in \""
                      << r.InitialDir.toStdString() << "\"";
        return std::nullopt;
    });
}
