/*
 * Draws the debug window with Dear ImGui: a tree of the active and persistent scenes in the upper
 * half and the selected object's details beneath it. Draw hands the scene roots to Node, which
 * recurses through the children and stores a clicked object in selected_; Draw then passes that
 * object to Details, so a click shows in the same frame. The selection is held as a Ref and tested
 * on each draw before use. The window changes the world in one place, the active checkbox.
 */
#include "engine/ui/Inspector.h"

#include "engine/core/World.h"

#include <imgui.h>

namespace furrow {

namespace {
// Details passes this to each field's writer, so that a reference to an object is shown as its
// hierarchy path and an empty one as null.
class PathWriter : public WriteContext {
public:
    Json PathOf(const GameObject* object) override { return object ? Json(object->path()) : Json(nullptr); }
};
} // namespace

void Inspector::Draw(World& world) {
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Inspector (F1)")) {
        // ImGui wants End even when Begin returns false for a collapsed window.
        ImGui::End();
        return;
    }
    ImGui::Text("frame %ld  time %.2f  scale %.2f", world.frameCount(), world.time(), world.timeScale());
    if (ImGui::BeginChild("hierarchy", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.5f), true)) {
        for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
            // The scene's address is the tree ID, so scenes with equal names keep separate open
            // states. A closed node pushes nothing, hence no TreePop on that path.
            if (!ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "%s", scene->name().c_str()))
                continue;
            for (GameObject* root : scene->roots())
                Node(*root);
            ImGui::TreePop();
        }
    }
    // Like End, this is due whatever BeginChild returned.
    ImGui::EndChild();
    if (GameObject* go = selected_.get()) Details(*go);
    ImGui::End();
}

void Inspector::Node(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    if (!go.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    bool open = ImGui::TreeNodeEx(&go, flags, "%s", go.name().c_str());
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    // Clicking the arrow also counts as clicking the item, so a click that opens or closes the
    // node is kept from changing the selection. This stands before the early return so that closed
    // nodes can be selected too.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &go;
    if (!open) return;
    for (Transform* child : go.transform().children())
        Node(child->gameObject());
    ImGui::TreePop();
}

void Inspector::Details(GameObject& go) {
    ImGui::TextUnformatted(go.path().c_str());
    bool active = go.activeSelf();
    if (ImGui::Checkbox("active", &active)) go.SetActive(active);
    ImGui::SameLine();
    ImGui::Text("tag %s  layer %d", go.tag().c_str(), go.layer());
    const Transform& t = go.transform();
    Vector3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    ImGui::Text("local  pos %.2f %.2f %.2f  rot %.1f %.1f %.1f  scale %.2f %.2f %.2f", p.x, p.y, p.z, r.x,
                r.y, r.z, s.x, s.y, s.z);
    PathWriter paths;
    for (auto& c : go.components()) {
        const ComponentType& type = c->type();
        // Two components of one type have the same header label; the component's address as ID
        // keeps their open states apart.
        ImGui::PushID(c.get());
        bool open = ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        ImGui::PopID();
        if (!open) continue;
        if (!c->enabled()) ImGui::TextDisabled("(disabled)");
        if (!type.visitFields) continue;
        FieldList fields;
        type.visitFields(*c, fields);
        for (const FieldHandle& f : fields.fields) {
            std::string value = f.ops->write(f.field, paths).dump();
            ImGui::TextWrapped("%s: %s", f.name, value.c_str());
        }
    }
}

} // namespace furrow
