#pragma once
#include <QString>

// Joins a folder and a name with "/"; a "\" in either is Windows spelling and becomes "/".
QString JoinPath(const QString& dir, const QString& name);
QString PosixPath(const QString& path);

// Where the link at `link` leads, as the system follows it; empty when it is no link or cannot be read.
QString Link_Target(const QString& link);

// Whether `path`, every symbolic link on the way and the file itself followed, lies inside `folder` (also
// resolved). A path not there yet is judged by the deepest part of it that is; a link to what is not there yet
// by where it leads; a loop of links is never inside.
bool Resolves_Inside(const QString& folder, const QString& path);

// Whether nothing stands at the name, nor at the end of its links. A name the system cannot follow for another
// reason (a link loop, a folder that may not be entered) is there, and its reader says why it cannot be read.
bool Path_Missing(const QString& path);

// Whether the system gives up on the links on the way to the name (ELOOP): a loop of links, or more than it follows.
bool Links_Loop(const QString& path);
