#pragma once
// Whole-file reads and writes on host paths, for the platform's own small files (the registry,
// the inter-process window descriptions and message names). Both return 0 or an errno value.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

// Reads the whole file into out. A file larger than maxBytes is not read: EFBIG. With followLink
// false a symbolic link in the last component is refused (ELOOP).
int ReadHostFile(const std::string& path, std::string& out, std::size_t maxBytes, bool followLink = true);

// Replaces the file with data: writes "<path>.tmp" beside it (created with mode), forces it to the
// storage and renames it over path, so a reader (or a crash) sees the old or the new contents
// whole. On failure the temporary file is removed and path is left as it was.
int ReplaceHostFile(const std::string& path, std::string_view data, mode_t mode);
