#pragma once
#include "engine/core/Field.h"

#include <filesystem>
#include <functional>

namespace furrow {

// Settings files under assets/settings: JSON objects read into a struct's
// declared fields (the same declaration scene files use). Members the file
// leaves out keep their defaults; unknown members are refused.
class SettingsFile {
public:
    // False, with the file's name and the bad entry logged, when the file is
    // missing or broken; the values read before a bad entry are kept.
    template <class T> static bool Read(const std::filesystem::path& file, T& out) {
        std::string error;
        return Logged(Read(file, out, error), error);
    }
    // The same, handing the error back instead of logging it.
    template <class T> static bool Read(const std::filesystem::path& file, T& out, std::string& error) {
        return Read(
            file, [&out](const Json& doc, ReadContext& ctx) { FieldTraits<T>::Read(out, doc, ctx); }, error);
    }

private:
    static bool Read(const std::filesystem::path& file,
                     const std::function<void(const Json&, ReadContext&)>& read, std::string& error);
    static bool Logged(bool ok, const std::string& error);
};

} // namespace furrow
