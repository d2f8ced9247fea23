#pragma once
// Files that are no regular file, made inside a test's own folder for the readers and writers to be pointed at.
#include <QString>
#include <sys/types.h>

// Makes a node of Kind ("FIFO", "socket" or "device": a character device with the null device's numbers) at
// Path; false where this user may not make one.
bool MakeNonRegularFile(const QString& Kind, const QString& Path);

// What stands at a path, not followed when it is a link: a test checks that a node was left as it was.
struct TFileNode {
    bool Exists = false;
    mode_t Mode = 0;
    ino_t Inode = 0;
    bool operator==(const TFileNode&) const = default;
};
TFileNode NodeAt(const QString& Path);

// Another program at work while a save writes: at the At-th step of the saves that follow (the save's step hook), a
// FIFO takes the place of what stands at Path. Until the object ends; one at a time.
class TFifoAtSaveStep {
public:
    TFifoAtSaveStep(const QString& Path, int At);
    ~TFifoAtSaveStep();
    TFifoAtSaveStep(const TFifoAtSaveStep&) = delete;
    TFifoAtSaveStep& operator=(const TFifoAtSaveStep&) = delete;
    int Steps() const;   // the steps taken so far
};
