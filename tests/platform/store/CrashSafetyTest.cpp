// A writer killed part-way must leave every write it saw acknowledged, in a file that opens
// clean. The writer is a child process; each acknowledged key travels back through a pipe.
#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

using Platform::StoreFile;

namespace {

// Four times kKillAfter, so that the kill has 7500 further writes in which to land before the
// writer could finish.
constexpr int32_t kWrites = 10000;
constexpr int32_t kKillAfter = 2500;

std::string Key(int32_t i) {
    return "key" + std::to_string(i);
}

// Three kinds, so every kind of write is shown to survive.
bool Write(Platform::PrefStore& prefs, int32_t i) {
    // The kind and value follow from i alone, so ReadsBack can work out what to expect without a
    // list. For example 7 % 3 is 1, so key7 holds the float 7.5.
    switch (i % 3) {
        case 0:
            return prefs.SetInt(Key(i), i * 7 + 1);
        case 1:
            return prefs.SetFloat(Key(i), static_cast<float>(i) + 0.5f);
        default:
            return prefs.SetString(Key(i), "value " + std::to_string(i));
    }
}

bool ReadsBack(Platform::PrefStore& prefs, int32_t i) {
    switch (i % 3) {
        case 0:
            // Stored integers are at least 1, so the default -1 makes a missing key count as lost.
            return prefs.GetInt(Key(i), -1) == i * 7 + 1;
        case 1:
            return prefs.GetFloat(Key(i), -1) == static_cast<float>(i) + 0.5f;
        default:
            return prefs.GetString(Key(i)) == "value " + std::to_string(i);
    }
}

// The child's side. An index is sent only after its write has returned true, so whatever the
// parent reads was acknowledged. It leaves through _exit, which keeps the child from running the
// rest of the test program; codes 2 and 3 tell a failed store write from a failed pipe write.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int ackFd) {
    Platform::Log::SetQuiet(true);
    auto file = StoreFile::OpenInFolder(folder);
    for (int32_t i = 0; i < kWrites; ++i) {
        if (!Write(file->Prefs(), i)) _exit(2);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

TEST(CrashSafetyTest, AKilledWriterLosesNoAcknowledgedPreference) {
    StoreTest::TempFolder folder;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        RunWriter(folder.Path(), fds[1]);
    }
    // The parent must close its own copy of the write end, or the read loop would not see the end
    // of the pipe once the child is dead.
    close(fds[1]);

    std::vector<int32_t> acknowledged;
    int32_t index = 0;
    bool killed = false;
    // Reading goes on after the kill, because indices still in the pipe were acknowledged as well.
    while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        acknowledged.push_back(index);
        if (!killed && index >= kKillAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer finished before the kill";
    ASSERT_LT(acknowledged.size(), static_cast<size_t>(kWrites));
    // Indices start at 0, so the one that triggers the kill, 2500, is the 2501st.
    ASSERT_GT(acknowledged.size(), static_cast<size_t>(kKillAfter));

    const auto path = folder / StoreFile::kFileName;
    Platform::Log::ClearErrors();
    auto file = StoreFile::Open(path);
    EXPECT_TRUE(file->IsPersistent());
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
    size_t lost = 0;
    for (int32_t i : acknowledged)
        if (!ReadsBack(file->Prefs(), i)) ++lost;
    EXPECT_EQ(lost, 0u) << "of " << acknowledged.size() << " acknowledged writes";
    file.reset();

    EXPECT_EQ(StoreTest::Query(path, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(folder.FilesStartingWith("store.db.corrupt-").empty());
}

}  // namespace
