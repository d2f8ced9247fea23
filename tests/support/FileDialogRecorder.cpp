/*
 * Installs a hook that stores each file dialog request and returns the current answer, until
 * destruction hands over to AnswerUnexpectedDialogs.
 */
#include "support/FileDialogRecorder.h"

#include "support/UnansweredDialogs.h"

FileDialogRecorder::FileDialogRecorder()
{
    SetFileDialogHook([this](const TFileDialogRequest& r) {
        FRequests.push_back(r);
        return FAnswer;
    });
}

FileDialogRecorder::~FileDialogRecorder()
{
    AnswerUnexpectedDialogs();
}
