#pragma once
// The engine's files as its own, but for a WAL's index (the -shm file beside a database), which it keeps in this
// connection's memory, and for a journal or WAL beside a database, which it opens to read only: a file with a WAL
// beside it is read, WAL and all, without a file made or changed beside it.

// The name of that way of opening files, for a file's URI ("vfs="); null when the engine refused it.
const char* WalIndexInMemoryVfs();

// The engine's files as its own, index shared and all, but for a journal or WAL beside a database, which it opens
// only where it stands: never made.
const char* BesideAsFoundVfs();
