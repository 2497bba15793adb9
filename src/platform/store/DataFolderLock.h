#pragma once
// One game per data folder. Two copies of the game on one folder would each write their own
// idea of the player's gold over the other's, so the first holds a lock for its whole life
// and a second one is turned away. The lock is the operating system's (flock on a lock file
// in the folder, or on the folder itself where no file can be made): a crashed game never
// leaves it behind.
#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "store.lock";

    // The lock on `folder`, or null with `why` when another process holds it. A folder the
    // lock cannot even be tried on is reported and let through: locking exists to keep the
    // player's data, not to keep the player out.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& why);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace Platform
