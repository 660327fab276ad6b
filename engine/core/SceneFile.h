#pragma once
#include "engine/core/Field.h"

#include <filesystem>
#include <string>

namespace furrow {

class World;
class Scene;
class GameObject;

// Scene and template files: JSON objects with names, transforms, components
// and their fields, and children. References are hierarchy paths (from the
// scene root, or from a template's root) or "template:NAME". A bad file is
// refused with its name and the path of the bad entry.
//
//   { "objects": [ { "name": "Canvas", "tag": "Untagged", "layer": "UI",
//       "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0],
//       "scale": [1, 1, 1], "components": [ { "type": "Text", "text": "Hi" } ],
//       "children": [ ... ] },
//     { "template": "Tractor", "name": "PlayerTracktor", "position": [...],
//       "components": [ { "type": "CarView", ...overrides } ] } ] }
//
// A template file holds one object (the same form) at its top level; a
// template may not include itself, directly or through others. Siblings that
// a path could not tell apart are refused when the file names one of them,
// and so is a reference through such a name. Components that declare
// CheckData() are checked once the file's objects and references are made.
class SceneFile {
public:
    // Builds the file's objects into a scene being built (World::BeginBuild).
    static bool Build(World& world, Scene& scene, const std::filesystem::path& file, std::string& error);
    static bool BuildJson(World& world, Scene& scene, const Json& doc, const std::string& label,
                          std::string& error);
    // The root of a template, loaded once into the world's templates.
    static GameObject* Template(World& world, const std::string& name, std::string& error);
    // A scene builder for World::SetSceneBuilder reading assets/scenes/NAME.json.
    static void Install(World& world);
    // Layer names from assets/project.json.
    static bool LoadProject(std::string& error);
    // A scene or template name: a file name without a folder.
    static bool IsPlainName(const std::string& name);
    // Reads a JSON file, or fails with the parser's message and position.
    static bool ReadJson(const std::filesystem::path& file, Json& out, std::string& error);
};

} // namespace furrow
