/*
 * Replaces the link opener with a generated shell script that records its arguments in a directory
 * of its own, which the constructor makes and the destructor deletes.
 */
#include "FakeOpener.h"

#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace furrow::testing {

namespace fs = std::filesystem;

FakeOpener::FakeOpener()
    : dir_(fs::temp_directory_path() / ("furrow-opener-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::path program = dir_ / "opener";
    // The script writes args.tmp and then renames it, so a reader that finds args.txt finds it
    // whole.
    std::ofstream(program)
        << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
        << (dir_ / "args.tmp").string() << "'\nmv '" << (dir_ / "args.tmp").string() << "' '"
        << (dir_ / "args.txt").string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    Services::SetLinkOpener(program.string());
}

FakeOpener::~FakeOpener() {
    Services::SetLinkOpener("xdg-open");
    fs::remove_all(dir_);
}

std::string FakeOpener::Opened() {
    fs::path record = dir_ / "args.txt";
    // Gives up after 3000 waits of 10 ms, about 30 seconds.
    for (int i = 0; i < 3000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream ss;
    ss << in.rdbuf();
    // Removed so that the next call waits for a new run instead of reading this one again.
    fs::remove(record);
    return ss.str();
}

} // namespace furrow::testing
