/*
 * Builds and destroys locks on a temporary data folder and checks what each holder reports and
 * which files remain. The log is shared by the whole process, so both tests silence its echo
 * before building a lock and reset it at the end.
 */
#include "engine/data/DataFolderLock.h"

#include "engine/data/Log.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(DataFolderLockTest, OneGameAtATimeAndTheSecondSaysWhy) {
    TempFolder temp;
    Log::SetEcho(false);
    std::optional<DataFolderLock> first(std::in_place, temp.path());
    ASSERT_TRUE(first->Held()) << first->Error();

    DataFolderLock second(temp.path());
    EXPECT_FALSE(second.Held());
    EXPECT_THAT(second.Error(), HasSubstr("another Furrow (process " + std::to_string(getpid()) +
                                          ") is using the data folder " + temp.path().string()));

    // Destroying the first holder frees the folder, so this has to come before the third lock. The
    // second is still alive here but holds nothing.
    first.reset();
    DataFolderLock third(temp.path());
    EXPECT_TRUE(third.Held()) << "a lock ends with its holder, a killed one too";
    Log::ResetClassState();
}

TEST(DataFolderLockTest, HoldingTheFolderClearsWhatKilledWritesLeft) {
    TempFolder temp;
    temp.Write("prefs.json", "kept");
    temp.Write("prefs.json.tmp-4242-7", "half");
    temp.Write("playerDatav0_2.dat.tmp-1-1", "half");
    temp.Write("playerDatav0_2.dat.tmp", "from an older version");
    temp.Write("playerDatav0_2.dat.damaged-5", "kept for a look");
    Log::SetEcho(false);
    {
        DataFolderLock lock(temp.path());
        ASSERT_TRUE(lock.Held()) << lock.Error();
    }
    EXPECT_THAT(temp.Names(), ElementsAre("furrow.lock", "playerDatav0_2.dat.damaged-5", "prefs.json"));
    int removed = 0;
    for (const LogLine& line : Log::TakeRecent())
        removed += line.text.find("left by a write that did not finish") != std::string::npos;
    // The three are prefs.json.tmp-4242-7, playerDatav0_2.dat.tmp-1-1 and playerDatav0_2.dat.tmp;
    // the name ending in .damaged-5 does not count as a leftover.
    EXPECT_EQ(removed, 3);
    Log::ResetClassState();
}

} // namespace
} // namespace furrow::testing
