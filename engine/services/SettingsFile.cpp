#include "engine/services/SettingsFile.h"

#include "engine/core/SceneFile.h"
#include "engine/data/Log.h"

namespace furrow {

bool SettingsFile::Read(const std::filesystem::path& file,
                        const std::function<void(const Json&, ReadContext&)>& read) {
    Json doc;
    std::string error;
    if (!SceneFile::ReadJson(file, doc, error)) {
        Log::Error("settings: " + error);
        return false;
    }
    NoReferences ctx("settings");
    try {
        read(doc, ctx);
    } catch (const FieldError& e) {
        Log::Error(file.string() + ": " + e.what());
        return false;
    }
    return true;
}

} // namespace furrow
