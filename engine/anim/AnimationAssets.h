#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace furrow {

// Clips and controllers under assets/animations/clips and
// assets/animations/controllers, one JSON file each, read once and shared.
class AnimationAssets {
public:
    // Throw FieldError with the file and the bad entry.
    static std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    static std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    // Reads every clip and controller; prints each failure. Returns the
    // number of failed files and adds the number read to checked.
    static int Validate(std::ostream& out, int& checked);
    static std::filesystem::path Folder();
};

// An animator's controller, named in scene data by its file name; a name
// with no good file is refused when the scene is read.
struct AnimatorControllerRef {
    std::string name;
    std::shared_ptr<const AnimatorController> controller;
};

template <> struct FieldTraits<AnimatorControllerRef> {
    static void Read(AnimatorControllerRef& v, const Json& j, ReadContext& ctx);
    static Json Write(const AnimatorControllerRef& v, WriteContext&) { return v.name; }
    static void Copy(AnimatorControllerRef& d, const AnimatorControllerRef& s, const Remap&) { d = s; }
};

} // namespace furrow
