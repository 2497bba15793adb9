#include "platform/store/DataFolderLock.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& why) {
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder has no room for the file, yet two games could still both play from
    // it and later both write their progress back: the folder itself is locked instead.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("data folder: could not lock " + folder.string() + " (" + std::strerror(errno) +
                   "); another copy of the game on this folder would not be noticed");
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            why = "another copy of the game is already running on the data folder " + folder.string();
            return nullptr;
        }
        Log::Error("data folder: could not lock " + folder.string() + " (" + std::strerror(error) +
                   "); another copy of the game on this folder would not be noticed");
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Platform
