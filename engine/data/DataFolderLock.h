#pragma once
#include <filesystem>
#include <string>

namespace furrow {

// Keeps a data folder to one running game: two games saving into one folder
// would each replace the other's farm. Holding it, the game also clears the
// temporaries that writes killed half-way left behind, which no one else can
// be writing then. The lock is the kernel's, so a killed game never leaves a
// folder locked.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "furrow.lock";

    // Held() tells whether it worked; Error() says why not.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    void RemoveStaleTemporaries(const std::filesystem::path& folder) const;

    int fd_ = -1;
    std::string error_;
};

} // namespace furrow
