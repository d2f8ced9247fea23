#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes the whole content or nothing (write to a temporary file, then rename). The content is written into a
// file without a name where the system offers one, named ".<name>.saving" only once it is whole, or a free
// ".<name>.<8 hex digits>.saving" when something that cannot be removed stands there. A save killed half way
// leaves at most such a file, and the next save of that target removes all of them.
// On failure returns false and, when asked, the reason.
bool SaveWholeFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// Why a save may not replace what stands at `path`, or at the end of its links: a folder, a FIFO, a socket or a
// device ("it is not a regular file"), or what the system says of a name it cannot follow. Empty when nothing or
// a regular file stands there. A writer that puts its file in place by a rename of its own asks it first.
QString Save_Target_Refusal(const QString& path);
// What a save of `path` replaces: the end of its links, as a writer that renames into place of its own must too.
QString Save_Final_Path(const QString& path);

// Why a save wrote nothing, for the caller to tell in its own words: this layer knows no language.
struct TSaveFailure {
    enum class TKind {
        kSystem,          // the system refused: Reason holds its words
        kNoContent,       // the writer could not make the file's content (its XML)
        kOutsideFolder,   // the target leads outside Folder
    };
    TKind Kind = TKind::kSystem;
    QString Path;     // the target, in the system's spelling
    QString Reason;   // kSystem
    QString Folder;   // kOutsideFolder, in the system's spelling
};
// The failure in English, for a caller without a language table (the grid): "Error! The file <path> cannot be
// written: <reason>", "... cannot be written: its XML could not be made", "Error! <path> leads outside the folder
// <folder>: nothing was written".
QString Save_Failure_Text(const TSaveFailure& failure);

// The same, with a failure told as its kind, the path and the system's reason.
bool SaveWholeFileTold(const QString& path, const QByteArray& data, TSaveFailure* failure);

// The same for content a writer streams into a device (a PDF writer, say): it writes into memory, and the
// bytes reach the file whole, or not at all.
bool SaveWrittenFileTold(const QString& path, const std::function<void(QIODevice&)>& write, TSaveFailure* failure);

// The same, for a file that must stay inside `folder`: a target that leads outside it through a symbolic
// link (the file itself or a folder on the way) is refused as Outside_Folder_Failure says, and nothing is written.
bool SaveWholeFileInside(const QString& folder, const QString& path, const QByteArray& data, TSaveFailure* failure);
// kOutsideFolder; for a loop of links on the way, kSystem with "Too many levels of symbolic links" (the system's
// words).
TSaveFailure Outside_Folder_Failure(const QString& folder, const QString& path);

// Removes what killed saves of `target` left beside it, as the next save of it does.
void Remove_Save_Leftovers(const QString& target);
// Removes what killed saves of any file left in `folder` and in its folders `depth` levels down (links not
// followed), as the program does at its start; a copy changed in the last Leftover_Age_Seconds may be a save
// running now, and stays.
constexpr int Leftover_Age_Seconds = 60;
void Remove_Save_Leftovers_Below(const QString& folder, int depth);

// Each step of a save (and of a save made of several files) calls the hook, a point where a program that dies
// leaves the files as they stand: a test stops the save at each one in turn. The program sets none.
using TSaveStepHook = void (*)();
void Set_Save_Step_Hook(TSaveStepHook hook);
void Save_Step();
