#pragma once
// Whole-file reads and writes on host paths, for the platform's own small files (the registry,
// the inter-process window descriptions and message names). Both return 0 or an errno value.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

// The one reader of a file by its path, for every file the program reads whole (the stores on the
// card, which a worn card, a user or a failing copy may leave as anything; the registry; the start
// sound; the platform's own small files): opens without blocking (a FIFO under the name never
// blocks the reader) and reads only a regular file (EISDIR for a folder, EINVAL for anything else:
// a FIFO, a socket, a device such as /dev/zero) of at most maxBytes (EFBIG beyond, told by its
// size before anything is read, and by the read should it grow meanwhile). With followLink false
// a symbolic link in the last component is refused (ELOOP). A failed read (EIO of a worn card)
// returns its errno. Never throws; out is empty unless 0 is returned.
int ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes, bool followLink = true);
int ReadRegularFile(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes,
                    bool followLink = true);

// Opens a file by its path (flags as open(2): the access, O_CREAT, O_APPEND, O_TRUNC...) without
// ever waiting on it, for the writers that do not replace a file whole: a FIFO, a socket, a
// device or a folder under the name is refused (EINVAL, ENXIO or EISDIR in errno) instead of
// waited on. The descriptor of a regular file, or -1 with errno.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0644);

// For files of a folder others may plant things in (the runtime folder): opens without blocking
// and without following a symbolic link, and refuses anything that is not a regular file owned by
// the user (EINVAL: not a regular file, EPERM: another owner) before reading at most maxBytes
// (EFBIG beyond). A FIFO or device under the name never blocks the reader.
int ReadOwnRegularFile(const std::string& path, std::string& out, std::size_t maxBytes);

// Whether a replacement by rename may take the name: nothing there, a regular file, or a link
// that leads to one or to nothing (it holds nothing, as a missing file). Not a FIFO, a socket, a
// device, a folder or a link to itself or to anything but a file: what lies there could not be
// read, and is never written over.
bool ReplaceableTarget(const std::string& path);
// The same checks and read on an open descriptor, from its start.
int ReadOwnRegularFd(int fd, std::string& out, std::size_t maxBytes);
// 0 when fd is a regular file owned by the user, else EINVAL or EPERM as above.
int CheckOwnRegularFile(int fd);

// Replaces the file with data: writes a temporary file of its own beside it (UniqueTempFile,
// created with mode), forces it to the storage, renames it over path and forces the folder
// (SyncOps::Replace), so a reader, a crash or a power cut sees the old or the new contents whole.
// Several writers of one file each write their own temporary file; the last rename wins. On
// failure the temporary file is removed and path is left as it was. A file marked read-only (no
// owner write bit) is never replaced (EACCES), nor a folder (EISDIR).
int ReplaceHostFile(const std::string& path, std::string_view data, mode_t mode);

// The same for a file of the runtime folder, which lives only as long as the processes it
// describes (the windows' descriptions): a reader sees the old or the new contents whole, but
// nothing is forced to the storage. A power cut leaves no process such a file could describe,
// and a forced write of the window's description took up to 100 ms of the start-up on a busy disk.
int ReplaceRuntimeFile(const std::string& path, std::string_view data, mode_t mode);

// Creates a temporary file beside path that no other writer uses, "<path>.tmp-<pid>-<n>",
// exclusively (write only, mode). Returns the descriptor and its name in temp, or -1 with errno.
int UniqueTempFile(const std::string& path, mode_t mode, std::string& temp);

// Removes the temporary files of path left by writers that died before their rename (those whose
// process is gone).
void RemoveStaleTempFiles(const std::string& path);
// Removes every temporary file "<name>.tmp-<pid>-<n>" of a writer whose process is gone from the
// folder and, depth levels down, its subfolders (links are not followed): the leftovers of a save
// that was killed, which a later save of another name would never remove. The number removed.
int RemoveStaleTempFilesUnder(const std::string& folder, int depth);
