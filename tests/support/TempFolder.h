#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace furrow::testing {

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Names of the entries directly inside, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
};

} // namespace furrow::testing
