/*
 * Parses a settings file and hands the document to a reader for the target type, turning a
 * FieldError into a false result with the file's name in the error.
 */
#include "engine/services/SettingsFile.h"

#include "engine/core/SceneFile.h"
#include "engine/data/Log.h"

namespace furrow {

bool SettingsFile::Read(const std::filesystem::path& file,
                        const std::function<void(const Json&, ReadContext&)>& read, std::string& error) {
    Json doc;
    if (!SceneFile::ReadJson(file, doc, error)) return false;
    NoReferences ctx("settings");
    try {
        // Only FieldError is caught here; other exceptions reach the caller.
        read(doc, ctx);
    } catch (const FieldError& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

bool SettingsFile::Logged(bool ok, const std::string& error) {
    if (!ok) Log::Error("settings: " + error);
    return ok;
}

} // namespace furrow
