#pragma once
// A replace-by-rename layer for tests (SyncOps.h): records each call as a line ("sync <file>",
// "rename <from> <to>", "syncdir <folder>", names relative to the folder given) and may fail the
// calls of one kind with an errno value. In place for the life of the object.

#include "platform/SyncOps.h"

#include <mutex>
#include <string>
#include <vector>

class RecordingSyncOps : public SyncOps {
public:
    explicit RecordingSyncOps(std::string folder) : m_folder(std::move(folder)) { SyncOps::Use(this); }
    ~RecordingSyncOps() override { SyncOps::Use(nullptr); }
    RecordingSyncOps(const RecordingSyncOps&) = delete;
    RecordingSyncOps& operator=(const RecordingSyncOps&) = delete;

    int SyncFile(int fd, const std::string& path) override {
        return Record("sync " + Name(path), "sync", [&] { return SyncOps::SyncFile(fd, path); });
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Record("rename " + Name(from) + " " + Name(to), "rename", [&] { return SyncOps::Rename(from, to); });
    }
    int SyncFolder(const std::string& folder) override {
        return Record("syncdir " + Name(folder), "syncdir", [&] { return SyncOps::SyncFolder(folder); });
    }

    // Calls whose line starts with kind ("sync", "rename", "syncdir") fail with error from now on.
    void Fail(const std::string& kind, int error) {
        std::lock_guard lock(m_mutex);
        m_failKind = kind;
        m_failError = error;
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    template <class F>
    int Record(std::string line, const std::string& kind, F real) {
        {
            std::lock_guard lock(m_mutex);
            m_calls.push_back(std::move(line));
            if (kind == m_failKind) return m_failError;
        }
        return real();
    }
    std::string Name(const std::string& path) const {
        if (path == m_folder) return ".";
        if (path.compare(0, m_folder.size() + 1, m_folder + "/") == 0) return path.substr(m_folder.size() + 1);
        return path;
    }

    mutable std::mutex m_mutex;
    std::string m_folder;
    std::vector<std::string> m_calls;
    std::string m_failKind;
    int m_failError = 0;
};
