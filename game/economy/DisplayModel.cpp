/*
 * Builds a look-alike of a template under this object. Awake fetches the template by name, and
 * Mirror then walks its hierarchy, creating an object for each child and letting CopyLooks carry
 * over the mesh components.
 */
#include "game/economy/DisplayModel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <array>
#include <string_view>

namespace furrow {

namespace {

// What a model looks like by; everything else of the template stays behind.
constexpr std::array<std::string_view, 2> kLooks = {"MeshFilter", "MeshRenderer"};

void CopyLooks(const GameObject& from, GameObject& to) {
    for (std::string_view name : kLooks) {
        Component* source = from.GetComponent(name);
        const ComponentType* type = ComponentRegistry::Find(name);
        // A look the template part lacks, or a type that cannot be created or visited, is passed
        // over and the rest still copied.
        if (!source || !type || !type->create || !type->visitFields) continue;
        Component& copy = to.AddComponent(*type, type->create());
        FieldList src, dst;
        type->visitFields(*source, src);
        type->visitFields(copy, dst);
        // References are copied unchanged, so the copy points at the same objects as the template.
        const Remap same = [](Object* o) { return o; };
        for (std::size_t i = 0; i < src.fields.size() && i < dst.fields.size(); ++i)
            src.fields[i].ops->copy(dst.fields[i].field, src.fields[i].field, same);
    }
}

} // namespace

void DisplayModel::Awake() {
    std::string error;
    GameObject* original = SceneFile::Template(gameObject().world(), model, error);
    if (!original) {
        Log::Error("DisplayModel: " + error);
        return;
    }
    Mirror(*original, gameObject());
}

// The root's own pose is not copied, so the model stands where this object was placed; only the
// parts below it take the template's local poses.
void DisplayModel::Mirror(const GameObject& from, GameObject& to) {
    CopyLooks(from, to);
    for (Transform* child : from.transform().children()) {
        const GameObject& part = child->gameObject();
        GameObject& copy = gameObject().world().CreateObject(part.name(), &to.transform());
        copy.SetLayer(gameObject().layer());
        copy.transform().SetLocalPosition(child->localPosition());
        copy.transform().SetLocalRotation(child->localRotation());
        copy.transform().SetLocalScale(child->localScale());
        copy.SetActive(part.activeSelf());
        Mirror(part, copy);
    }
}

} // namespace furrow
