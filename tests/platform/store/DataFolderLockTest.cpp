/*
 * Checks that a data folder can be held by one DataFolderLock at a time, within a process and
 * between processes. Acquire gives an empty result and a reason while another lock is held.
 */
#include "StoreTestSupport.h"
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsTurnedAwayUntilTheFirstEnds) {
    StoreTest::TempFolder folder;
    std::string why;
    auto first = Platform::DataFolderLock::Acquire(folder.Path(), why);
    ASSERT_TRUE(first);
    std::string secondWhy;
    EXPECT_FALSE(Platform::DataFolderLock::Acquire(folder.Path(), secondWhy));
    EXPECT_NE(secondWhy.find("already running"), std::string::npos) << secondWhy;
    EXPECT_NE(secondWhy.find(folder.Path().string()), std::string::npos) << secondWhy;

    // Another process, like a second window of the game, is turned away too.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::string childWhy;
        // Exit code 0 means the child was turned away. _exit also skips the destructor of the
        // child's inherited copy of first.
        _exit(Platform::DataFolderLock::Acquire(folder.Path(), childWhy) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Destroying the lock object is what frees the folder.
    first.reset();
    EXPECT_TRUE(Platform::DataFolderLock::Acquire(folder.Path(), why));
}

}  // namespace
