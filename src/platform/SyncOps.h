#pragma once
// The three calls that make a replace-by-rename survive a power cut: force the new file's
// contents to the storage, rename it over the old one, then force the folder entry. Without the
// first, the renamed file may come back empty after a power cut; without the last, the old name
// may come back. Every writer that replaces a file by renaming goes through these, so that tests
// can put a recording (or failing) layer in their place.

#include <string>

class SyncOps {
public:
    virtual ~SyncOps() = default;
    // Each returns 0 or an errno value.
    virtual int SyncFile(int fd, const std::string& path);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int SyncFolder(const std::string& folder);

    // The layer in use: the real one unless a test put its own in.
    static SyncOps& Current();
    // Puts a test's layer in place (it must outlive its use); null puts the real one back.
    static void Use(SyncOps* ops);

    // Syncs the file at temp, renames it to path and syncs path's folder: on success a power cut
    // leaves path with the new contents, at any time before, with the old. 0 or an errno value.
    static int Replace(const std::string& temp, const std::string& path);
    static std::string FolderOf(const std::string& path);
};
