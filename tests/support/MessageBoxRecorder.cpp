/*
 * Answers message boxes through a hook that lasts as long as the recorder: each request is stored,
 * handed to onShow, then answered from the queue, the standing answer or the box's default.
 */
#include "support/MessageBoxRecorder.h"

#include "support/UnansweredDialogs.h"

MessageBoxRecorder::MessageBoxRecorder()
{
    SetMessageHook([this](const TMessageRequest& r) {
        FRequests.push_back(r);
        if (onShow)
            onShow(r);
        if (!FNext.empty()) {
            const TModalResult next = FNext.front();
            FNext.pop_front();
            return next;
        }
        return FAll != mrNone ? FAll : r.DefaultResult;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // The hook captured this object, so another must take its place before the members go.
    AnswerUnexpectedDialogs();
}

void MessageBoxRecorder::answerAll(TModalResult result)
{
    FAll = result;
}

void MessageBoxRecorder::answerNext(std::initializer_list<TModalResult> results)
{
    FNext.insert(FNext.end(), results);
}

QStringList MessageBoxRecorder::texts() const
{
    QStringList t;
    for (const TMessageRequest& r : FRequests)
        t << r.Text;
    return t;
}
