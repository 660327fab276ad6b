/*
 * Turns JSON scene, template and project files into objects and layer names. ReadJson parses a
 * file, then Builder walks the document, making each object, its components and its children,
 * while FileContext queues the references met on the way. Once the objects exist, the queue is
 * bound and the component checks run, in that order. A template is built once into the world's
 * template scene and copied from there; one that is not there yet is read by a Builder of its own.
 * Failures travel as exceptions carrying the place in the file, and the entry points turn them
 * into error strings.
 */
#include "engine/core/SceneFile.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"

#include <fstream>
#include <set>
#include <sstream>

namespace furrow {

namespace {

// Where in the file we are, for error messages: "objects/Canvas/components/Text".
class Trail {
public:
    void Push(std::string part) { parts_.push_back(std::move(part)); }
    void Pop() { parts_.pop_back(); }
    std::string Text() const {
        std::string s;
        for (auto& p : parts_)
            s += (s.empty() ? "" : "/") + p;
        return s;
    }

private:
    std::vector<std::string> parts_;
};

// Keeps one part on the trail for the length of a scope. The destructor also pops while an
// exception unwinds, which is why Fail copies the trail's text into what it throws.
struct Step {
    Trail& trail;
    Step(Trail& t, std::string part) : trail(t) { t.Push(std::move(part)); }
    ~Step() { trail.Pop(); }
};

// The objects beside go (itself included) that bear its name.
std::vector<GameObject*> SameNamed(const Scene& scene, const GameObject& go) {
    std::vector<GameObject*> out;
    if (Transform* p = go.transform().parent()) {
        for (Transform* c : p->children())
            if (c->gameObject().name() == go.name()) out.push_back(&c->gameObject());
    } else {
        for (GameObject* r : scene.roots())
            if (r->name() == go.name()) out.push_back(r);
    }
    return out;
}

// "objects/Farm/children/Shed": where an object stands in a file.
std::string EntryOf(const GameObject& go, bool inTemplate) {
    std::string s = go.name();
    // Built from the inside out: "Shed" becomes "Farm/children/Shed", then gets "objects/" in
    // front. A template file has no such list, as its top level is the root object itself.
    for (Transform* p = go.transform().parent(); p; p = p->parent())
        s = p->gameObject().name() + "/children/" + s;
    return inTemplate ? s : "objects/" + s;
}

// The templates being read, innermost last: one that includes itself is refused.
std::vector<std::string>& TemplatesInProgress() {
    // Shared by all Builders, because each nested template is read by a new one that knows nothing
    // of the reads around it.
    static std::vector<std::string> names;
    return names;
}

// References are collected while objects are made and bound once they all exist.
class FileContext : public ReadContext {
public:
    FileContext(World& world, Trail& trail) : world_(world), trail_(trail) {}
    void Resolve(const std::string& path, std::function<std::string(GameObject*)> bind) override {
        // The place and the base are stored now: by the time BindAll runs, the trail has been
        // popped and the base put back.
        pending_.push_back({path, std::move(bind), trail_.Text(), base_});
    }
    // Paths of a template's own objects start at its root.
    void SetBase(GameObject* base) { base_ = base; }
    GameObject* base() const { return base_; }

    void BindAll(Scene& scene) {
        for (auto& p : pending_) {
            std::string err;
            // A "template:" path may start reading another file here. That read has its own
            // FileContext, so it does not add to the list this loop is walking.
            GameObject* go = Lookup(scene, p.path, p.base, err);
            if (!go) throw Located{p.where, err};
            if (err = p.bind(go); !err.empty()) throw Located{p.where, err};
        }
        pending_.clear();
    }

    struct Located {
        std::string where, what;
    };

private:
    GameObject* Lookup(Scene& scene, const std::string& path, GameObject* base, std::string& error) {
        static constexpr std::string_view kTemplate = "template:";
        // "template:Coin" asks for "Coin" and yields the stored template itself, not a copy of it.
        if (path.rfind(kTemplate, 0) == 0)
            return SceneFile::Template(world_, path.substr(kTemplate.size()), error);
        GameObject* go = nullptr;
        if (base) {
            // Inside a template "." means its root, and other paths are searched from that root;
            // in a scene file they go through the whole scene.
            Transform* t = path == "." ? &base->transform() : base->transform().Find(path);
            go = t ? &t->gameObject() : nullptr;
        } else {
            go = scene.Find(path);
        }
        if (!go) {
            error = "no object at path \"" + path + "\"";
            return nullptr;
        }
        // A path reaches the first of siblings named alike; the others are out of its reach.
        for (GameObject* step = go; step && step != base; step = ParentOf(*step))
            if (SameNamed(scene, *step).size() > 1) {
                // For "Canvas/Menu/Play" with two "Menu" objects under "Canvas", the walk up from
                // "Play" stops at "Menu" and names it. It ends before the base, whose own name is
                // not part of a template's paths.
                error = "path \"" + path + "\" is ambiguous: more than one \"" + step->name() + "\" there";
                return nullptr;
            }
        return go;
    }
    static GameObject* ParentOf(GameObject& go) {
        Transform* p = go.transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
    struct Pending {
        std::string path;
        std::function<std::string(GameObject*)> bind;
        std::string where;
        GameObject* base;
    };
    World& world_;
    Trail& trail_;
    GameObject* base_ = nullptr;
    std::vector<Pending> pending_;
};

class Builder {
public:
    Builder(World& world, Scene& scene) : world_(world), scene_(scene), ctx_(world, trail_) {}

    void Objects(const Json& doc) {
        if (!doc.is_object()) Fail("the file must hold a JSON object");
        for (auto& [key, v] : doc.items())
            if (key != "objects") Fail("unknown key \"" + key + "\"");
        const Json& list = doc.value("objects", Json::array());
        if (!list.is_array()) Fail("\"objects\" must be an array");
        Step s(trail_, "objects");
        for (auto& o : list)
            Object(o, nullptr);
        // Binding waits until the whole list is made, so an entry may refer to one further down.
        // The checks come last because they may look at bound references.
        ctx_.BindAll(scene_);
        CheckComponents(false);
    }

    GameObject& TemplateRoot(const Json& doc) {
        GameObject& root = Object(doc, nullptr);
        ctx_.BindAll(scene_);
        CheckComponents(true);
        return root;
    }

    [[noreturn]] void Fail(const std::string& what) { throw FileContext::Located{trail_.Text(), what}; }

private:
    GameObject& Object(const Json& j, Transform* parent) {
        if (!j.is_object()) Fail("an object entry must be a JSON object");
        auto text = [&](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
        };
        std::string name = text("name");
        // The label falls back from the name to the template's name to "?", so an unnamed copy of
        // "Coin" is reported as "objects/Coin". It is pushed before the keys are checked, so that
        // those errors name the entry too.
        Step s(trail_, !name.empty() ? name : !text("template").empty() ? text("template") : "?");
        static const char* kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                      "rotation", "scale", "components", "children", "template"};
        for (auto& [key, v] : j.items())
            if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) ==
                std::end(kKeys))
                Fail("unknown key \"" + key + "\"");

        GameObject* go = nullptr;
        GameObject* savedBase = ctx_.base();
        if (j.contains("template")) {
            if (!j["template"].is_string()) Fail("\"template\" must be a template name");
            std::string error;
            GameObject* t = SceneFile::Template(world_, j["template"].get<std::string>(), error);
            if (!t) Fail(error);
            // The rest of the entry is applied on top of this copy: its tag, transform and fields
            // override the template's, and listed children are added to those that came with it.
            go = &world_.InstantiateIn(scene_, *t, parent);
            go->SetName(name.empty() ? t->name() : name);
        } else {
            if (name.empty()) Fail("an object needs a \"name\"");
            go = &world_.CreateObjectIn(scene_, name, parent);
        }
        made_.push_back(go);
        if (!name.empty()) named_.insert(go);
        // A template's root is exempt: it stands among the roots of other templates, and Template
        // gives it its final name only after the read.
        if (parent || scene_.kind() != Scene::Kind::Templates) CheckNameIsOwn(*go);
        // References queued from here until the end of the root's entry are looked up from this
        // object. Only the root sets the base, so objects further down share it.
        if (!parent && scene_.kind() == Scene::Kind::Templates) ctx_.SetBase(go);

        // Fail throws Located, which is not a FieldError and so passes through the catch below;
        // only errors from Read are caught there and given their place.
        try {
            if (j.contains("tag")) {
                if (!j["tag"].is_string()) Fail("\"tag\" must be a string");
                go->SetTag(j["tag"].get<std::string>());
            }
            if (j.contains("layer")) go->SetLayer(Layer(j["layer"]));
            if (j.contains("active")) {
                if (!j["active"].is_boolean()) Fail("\"active\" must be true or false");
                go->SetActive(j["active"].get<bool>());
            }
            Transform& t = go->transform();
            if (j.contains("position")) t.SetLocalPosition(Read<Vector3>(j["position"], "position"));
            if (j.contains("rotation")) t.SetLocalRotation(Read<Quaternion>(j["rotation"], "rotation"));
            if (j.contains("scale")) t.SetLocalScale(Read<Vector3>(j["scale"], "scale"));
        } catch (const FieldError& e) {
            Fail(e.what());
        }
        if (j.contains("components")) {
            if (!j["components"].is_array()) Fail("\"components\" must be an array");
            Step c(trail_, "components");
            for (auto& cj : j["components"])
                ComponentEntry(*go, cj);
        }
        // Each generation takes two levels of JSON nesting, an array and an object, so for a file
        // that passed JsonReader its depth limit also bounds this recursion.
        if (j.contains("children")) {
            if (!j["children"].is_array()) Fail("\"children\" must be an array");
            Step c(trail_, "children");
            for (auto& child : j["children"])
                Object(child, &go->transform());
        }
        if (!parent && scene_.kind() == Scene::Kind::Templates) ctx_.SetBase(savedBase);
        return *go;
    }

    void ComponentEntry(GameObject& go, const Json& cj) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            Fail("a component entry needs a \"type\"");
        std::string typeName = cj["type"].get<std::string>();
        Step s(trail_, typeName);
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) Fail("unknown component type \"" + typeName + "\"");
        // On a template's copy, a listed type already there gets its fields overridden.
        Component* c = go.GetComponent(typeName);
        if (!c) {
            // Only adding needs create: a type without it can still be listed when the object
            // already carries such a component.
            if (!type->create) Fail("component type \"" + typeName + "\" cannot be made from data");
            c = &go.AddComponent(*type, type->create());
        }
        FieldList fields;
        // Without visitFields the list stays empty, and keys other than "type" and "enabled" are
        // refused as unknown.
        if (type->visitFields) type->visitFields(*c, fields);
        for (auto& [key, value] : cj.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) Fail("\"enabled\" must be true or false");
                c->SetEnabled(value.get<bool>());
                continue;
            }
            const FieldHandle* f = fields.Find(key);
            // Pushed before the check below, so an unknown field is reported with its own name at
            // the end of the place.
            Step fs(trail_, key);
            if (!f) Fail("unknown field \"" + key + "\" of " + typeName);
            try {
                // A Ref field is only queued here and is filled by BindAll through a reference to
                // the field. The component must therefore stay where it is until then; it is held
                // by unique_ptr, so growth of the component list does not move it.
                f->ops->read(f->field, value, ctx_);
            } catch (const FieldError& e) {
                Fail(e.what());
            }
        }
    }

    // Unnamed copies of one template may stand side by side (scenery nothing
    // refers to); an object named in the file must be the only one of its name.
    void CheckNameIsOwn(GameObject& go) {
        // Two unnamed copies of "Tree" pass. If either of two is named "Tree" in the file, the
        // later one fails, whichever of them that is, since both directions are looked up in
        // named_.
        for (GameObject* other : SameNamed(scene_, go))
            if (other != &go && (named_.count(&go) || named_.count(other)))
                Fail("another object beside it is named \"" + go.name() +
                     "\" too: paths cannot tell them apart");
    }

    // What a component needs of its fields and its object, once all are read.
    void CheckComponents(bool inTemplate) {
        for (GameObject* go : made_)
            for (auto& cp : go->components()) {
                Component& c = *cp;
                if (!c.type().check) continue;
                // The trail no longer points at this object, so its place is rebuilt from the
                // hierarchy. An empty text from check means that all is well.
                if (std::string err = c.type().check(c); !err.empty())
                    throw FileContext::Located{EntryOf(*go, inTemplate) + "/components/" + c.type().name,
                                               err};
            }
    }

    int Layer(const Json& j) {
        if (j.is_number_integer()) {
            int l = j.get<int>();
            if (l < 0 || l >= LayerMask::kCount) Fail("layer out of range");
            return l;
        }
        if (!j.is_string()) Fail("\"layer\" must be a layer name");
        // Names come from the current table, so LoadProject has to run before a file that uses the
        // project's own layer names.
        int l = LayerMask::NameToLayer(j.get<std::string>());
        if (l < 0) Fail("unknown layer \"" + j.get<std::string>() + "\"");
        return l;
    }

    template <class T> T Read(const Json& j, const char* what) {
        T v{};
        try {
            FieldTraits<T>::Read(v, j, ctx_);
        } catch (const FieldError& e) {
            // The trail has no step for these keys, so the key is put into the message; Object
            // catches the new error and adds the place.
            throw FieldError(std::string(what) + ": " + e.what());
        }
        return v;
    }

    World& world_;
    Scene& scene_;
    Trail trail_;
    FileContext ctx_;
    // One pointer for each entry read, in file order. Children that came along with a template's
    // copy are not in it.
    std::vector<GameObject*> made_;
    // Those of made_ whose entry gives a "name", as opposed to taking the template's.
    std::set<const GameObject*> named_;
};

std::string Located(const std::string& label, const FileContext::Located& e) {
    return label + (e.where.empty() ? "" : ": " + e.where) + ": " + e.what;
}

} // namespace

bool SceneFile::ReadJson(const std::filesystem::path& file, Json& out, std::string& error) {
    // Binary mode keeps the bytes as they are on disk, so the reader's offsets match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!JsonReader::Parse(ss.str(), out, error)) {
        error = file.string() + ": not valid JSON: " + error;
        return false;
    }
    return true;
}

bool SceneFile::BuildJson(World& world, Scene& scene, const Json& doc, const std::string& label,
                          std::string& error) {
    try {
        Builder b(world, scene);
        b.Objects(doc);
        return true;
    } catch (const FileContext::Located& e) {
        // Objects made before the failure are not removed here, so the scene may be left partly
        // filled.
        error = Located(label, e);
    } catch (const FieldError& e) {
        error = label + ": " + e.what();
    }
    return false;
}

bool SceneFile::Build(World& world, Scene& scene, const std::filesystem::path& file, std::string& error) {
    Json doc;
    if (!ReadJson(file, doc, error)) return false;
    return BuildJson(world, scene, doc, file.string(), error);
}

GameObject* SceneFile::Template(World& world, const std::string& name, std::string& error) {
    Scene& store = world.templates();
    auto path = Assets::TemplatePath(name);
    // One still being read is half made: taking it would copy it into itself.
    auto& reading = TemplatesInProgress();
    if (auto at = std::find(reading.begin(), reading.end(), name); at != reading.end()) {
        std::string chain;
        for (; at != reading.end(); ++at)
            chain += *at + " -> ";
        error = path.string() + ": the template refers to itself: " + chain + name;
        return nullptr;
    }
    for (GameObject* r : store.roots())
        if (r->name() == name) return r;
    // Reached only when the template is not stored yet; the name is about to be used to open a
    // file.
    if (!IsPlainName(name)) {
        error = "bad template name \"" + name + "\"";
        return nullptr;
    }
    Json doc;
    if (!ReadJson(path, doc, error)) return nullptr;
    // Objects from this index on were added during this read, including those of templates it
    // caused to be read.
    std::size_t before = store.objects().size();
    reading.push_back(name);
    // Takes the name off the list on success and on failure alike; a name left behind would make
    // later requests look like self-reference.
    struct Done {
        std::vector<std::string>& reading;
        ~Done() { reading.pop_back(); }
    } done{reading};
    try {
        Builder b(world, store);
        GameObject& root = b.TemplateRoot(doc);
        // The stored root takes the requested name, whatever "name" its file gives, because later
        // calls find it by that name among the roots.
        root.SetName(name);
        return &root;
    } catch (const FileContext::Located& e) {
        error = Located(path.string(), e);
    } catch (const FieldError& e) {
        error = path.string() + ": " + e.what();
    }
    // Drop what was half made of the refused template.
    for (std::size_t i = store.objects().size(); i > before; --i)
        world.Destroy(store.objects()[i - 1].get());
    return nullptr;
}

bool SceneFile::IsPlainName(const std::string& name) {
    // "Coin" passes; "", "a/b", "a\b" and ".Coin" do not.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

void SceneFile::Install(World& world) {
    // The file follows from the scene's name alone, so the name must be set before the builder
    // runs.
    world.SetSceneBuilder([](World& w, Scene& scene, std::string& error) {
        return Build(w, scene, Assets::ScenePath(scene.name()), error);
    });
}

bool SceneFile::LoadProject(std::string& error) {
    Json doc;
    if (!ReadJson(Assets::ProjectPath(), doc, error)) return false;
    // Reset only once the file has been parsed, so an unreadable one leaves the names alone.
    // Layers not listed then have their default names: {"8": "Ground"} names layer 8 and keeps 5
    // as "UI".
    LayerMask::ResetClassState();
    const Json& layers = doc.value("layers", Json::object());
    if (!layers.is_object()) {
        error = Assets::ProjectPath().string() + ": \"layers\" must map numbers to names";
        return false;
    }
    for (auto& [k, v] : layers.items()) {
        // stoi throws on a key such as "abc" or on a number too large for an int; index then stays
        // -1 and the range check refuses the entry.
        int index = -1;
        try {
            index = std::stoi(k);
        } catch (...) {
        }
        if (index < 0 || index >= LayerMask::kCount || !v.is_string()) {
            error = Assets::ProjectPath().string() + ": layers/" + k + ": expected a layer number and a name";
            return false;
        }
        LayerMask::SetLayerName(index, v.get<std::string>());
    }
    return true;
}

} // namespace furrow
