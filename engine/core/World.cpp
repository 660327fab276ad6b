/*
 * Runs objects and components from creation through their hooks to destruction, and drives the
 * frame that calls them. Scenes own the objects, while the pass lists, start queue and destroy
 * queues hold raw pointers, so those entries must go before their owners are freed. Making a copy
 * or a scene raises building_, which holds creation hooks back until poses, fields and references
 * are in place. Destroy and LoadScene only record a request; EndOfFrame carries it out, after the
 * passes that walk the lists.
 */
#include "engine/core/World.h"

#include "engine/core/SceneFile.h"
#include "engine/data/Log.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace furrow {

// Worlds nest like a stack: each remembers the one that was current when it was made and puts it
// back when it ends, so the last one made must end first.
World* World::current_ = nullptr;

// An empty, unnamed scene stands in until the first load, so scene_ can be dereferenced from the
// start.
World::World() : scene_(std::make_unique<Scene>("", Scene::Kind::Loaded)) {
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // Objects first (their hooks may still use systems), then systems.
    UnloadScene(*scene_);
    UnloadScene(persistent_);
    UnloadScene(templates_);
    // Routines still left after the unloads end while the systems exist.
    routines_.StopEverything();
    systems_.clear();
    current_ = previous_;
}

// Ends the program when there is no world; code that may run without one asks CurrentOrNull
// instead.
World& World::Current() {
    if (!current_) {
        Log::Error("no world is running");
        std::abort();
    }
    return *current_;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, Transform* parent) {
    // The parent's scene wins over the loaded one, so a child made under a kept object is kept
    // with it instead of going at the next load.
    Scene& target = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *scene_;
    return CreateObjectIn(target, std::move(name), parent);
}

// The parent link is written straight into both transforms, so the new object's local pose stays
// as constructed and no world pose is converted. The reference stays good when the scene's list
// grows, because the list holds pointers.
GameObject& World::CreateObjectIn(Scene& target, std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, &target, std::move(name)));
    GameObject& ref = *go;
    target.objects_.push_back(std::move(go));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return ref;
}

// While something is being built, or when the scene is not live or the object is inactive, nothing
// runs here; Activate or SetActive wakes the component later.
void World::ComponentAdded(Component& c) {
    GameObject& go = c.gameObject();
    if (building_ > 0 || !go.scene() || !go.scene()->live() || !go.activeInHierarchy()) return;
    Awaken(c);
    // Awake may have disabled the component, switched off its object or destroyed it, so the state
    // is read again.
    if (c.enabled_ && go.activeInHierarchy() && !c.destroying_) EnableComponent(c);
}

// Runs Awake at most once per component. The flag is set before the hook, so a hook that leads
// back here does not wake it twice. Joining the lists here makes the order of waking the order of
// updates; RunPass still skips the component until it has started.
void World::Awaken(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    const ComponentType& t = c.type();
    if (t.hasFixedUpdate) fixedUpdaters_.push_back(&c);
    if (t.hasUpdate) updaters_.push_back(&c);
    if (t.hasLateUpdate) lateUpdaters_.push_back(&c);
    c.Awake();
}

// OnEnable runs now, Start in the next RunStarts. The queued flag keeps a component that is
// switched off and on before its start from entering the queue twice.
void World::EnableComponent(Component& c) {
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.push_back(&c);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) { c.OnDisable(); }

void World::SetEnabled(Component& c, bool enabled) {
    c.enabled_ = enabled;
    GameObject& go = c.gameObject();
    // In these cases only the flag is kept; a component not yet awoken is enabled according to it
    // when its object wakes.
    if (!c.awoken_ || !go.activeInHierarchy() || c.destroying_) return;
    if (enabled)
        EnableComponent(c);
    else
        DisableComponent(c);
}

// Lists an object before its children. SetActive depends on this order, since each child reads the
// flag its parent has just been given.
void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* t : go.transform().children())
        CollectSubtree(t->gameObject(), out);
}

void World::SetActive(GameObject& go, bool active) {
    go.activeSelf_ = active;
    Transform* parent = go.transform().parent();
    // Switching on an object under an inactive parent records activeSelf_ but leaves this false,
    // so no hook runs until the parent is switched on.
    bool now = active && (!parent || parent->gameObject().activeInHierarchy());
    if (now == go.activeInHierarchy_) return;

    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Flags first, so that hooks see the final state of the whole subtree.
    std::vector<GameObject*> changed;
    for (GameObject* o : subtree) {
        Transform* p = o->transform().parent();
        // A child with activeSelf_ false under a root being switched on gets false here, as do its
        // own children through its flag. Their flags do not change, so they stay out of the
        // changed list and get no hooks.
        bool h = o->activeSelf_ && (o == &go ? now : p->gameObject().activeInHierarchy_);
        if (h != o->activeInHierarchy_) {
            o->activeInHierarchy_ = h;
            changed.push_back(o);
        }
    }
    bool live = go.scene() && go.scene()->live() && building_ == 0;
    if (!live) return;
    for (GameObject* o : changed) {
        // Components can be added by the hooks; walk by index.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroying_) continue;
            if (now) {
                // An earlier hook may have switched this object back off; its remaining components
                // then wait for the next switch.
                if (!o->activeInHierarchy_) break;
                // Does nothing for a component woken before, so an object switched on again gets
                // OnEnable without a second Awake.
                Awaken(c);
                if (c.enabled_ && o->activeInHierarchy_) EnableComponent(c);
            } else {
                if (o->activeInHierarchy_) break;
                if (c.awoken_ && c.enabled_) DisableComponent(c);
                // Done for disabled components too: switching off an object ends its routines,
                // while SetEnabled makes no such call.
                c.StopAllRoutines();
            }
        }
    }
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroying_) return;
    // A delayed object is not marked yet and lives on as usual. With time_ at 10 and a delay of
    // 2.5 it is due at 12.5, in scaled time, so a stopped clock holds it back. The Ref lets it be
    // destroyed earlier by other means.
    if (delay > 0) {
        delayedDestroy_.push_back({time_ + delay, Ref<GameObject>(object)});
        return;
    }
    // The mark keeps a second call from queuing the object again. Its children are marked later,
    // in DestroyNow.
    object->destroying_ = true;
    pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    if (component == &component->gameObject().transform()) {
        Log::Warning("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    component->destroying_ = true;
    pendingComponentDestroy_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole hierarchy moves, even when a child is passed. Roots outside the loaded scene are
    // left where they are.
    GameObject& root = object.transform().root().gameObject();
    if (root.scene_ == scene_.get()) MoveToScene(root, persistent_);
}

void World::MoveToScene(GameObject& object, Scene& target) {
    if (object.scene_ == &target || !object.scene_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Keep the creation order of the moved objects.
    for (GameObject* o : subtree) {
        auto& from = o->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == o; });
        if (it == from.end()) continue;
        o->scene_ = &target;
        // Only ownership changes hands; the object keeps its address, so transforms and pass lists
        // that point to it or its components need no update.
        target.objects_.push_back(std::move(*it));
        from.erase(it);
    }
}

// The copy takes the original's world pose, even under a parent; InstantiateIn keeps the local
// pose instead.
GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

// Copies the hierarchy but not yet the component fields: a field may refer to an object further
// down that has no copy so far. The map gathers original-to-copy links, and the pairs list what
// InstantiateIn fills in once the map is complete.
void World::CopyInto(const GameObject& src, GameObject& dst, std::map<Object*, Object*>& map,
                     std::vector<std::pair<Component*, const Component*>>& pairs) {
    map[const_cast<GameObject*>(&src)] = &dst;
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    Transform& dt = dst.transform();
    const Transform& st = src.transform();
    dt.localPosition_ = st.localPosition_;
    dt.localRotation_ = st.localRotation_;
    dt.localScale_ = st.localScale_;
    // The local values were written past the setters, so the cached world values must be marked
    // stale by hand.
    dt.Invalidate();
    map[const_cast<Transform*>(&st)] = &dt;
    for (auto& c : src.components_) {
        // The new object already has its own Transform, whose pose was copied above.
        if (c.get() == src.transform_ || c->destroying_) continue;
        const ComponentType& type = c->type();
        if (!type.create) {
            Log::Error("cannot copy component " + type.name + " of " + src.name());
            continue;
        }
        Component& copy = dst.AddComponent(type, type.create());
        copy.enabled_ = c->enabled_;
        map[c.get()] = &copy;
        pairs.emplace_back(&copy, c.get());
    }
    for (Transform* child : st.children()) {
        if (child->gameObject().destroying_) continue;
        // Children keep their plain names and, through the parent, land in the same scene as the
        // copied root.
        GameObject& cc = CreateObject(child->gameObject().name(), &dt);
        CopyInto(child->gameObject(), cc, map, pairs);
    }
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    Scene& target = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : *scene_;
    // The count nests. From 0 it goes to 1 here and 2 inside InstantiateIn, which returns it to 1,
    // so the ActivateCopy there sets flags but runs no hooks. Back at 0, the ActivateCopy below
    // runs them with the final pose. Inside an outer build the hooks wait for that build's
    // Activate.
    ++building_; // the pose is set before creation hooks run
    GameObject& root = InstantiateIn(target, original, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    --building_;
    ActivateCopy(root);
    return root;
}

GameObject& World::InstantiateIn(Scene& scene, const GameObject& original, Transform* parent) {
    ++building_;
    GameObject& root = CreateObjectIn(scene, original.name() + "(Clone)", parent);
    std::map<Object*, Object*> map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    CopyInto(original, root, map, pairs);
    // References inside the copied hierarchy point into the copy.
    Remap remap = [&map](Object* o) -> Object* {
        // An object outside the copied hierarchy is not in the map, so the copy goes on referring
        // to the same one as the original.
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (auto& [dst, src] : pairs) {
        if (!src->type().visitFields) continue;
        FieldList d, s;
        dst->type().visitFields(*dst, d);
        src->type().visitFields(*const_cast<Component*>(src), s);
        detail::CopyFieldLists(d, s, remap);
    }
    --building_;
    ActivateCopy(root);
    return root;
}

void World::ActivateCopy(GameObject& root) {
    // Derive active flags from the copy's place, then run creation hooks.
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // New objects took their parent's flag when made, and SetActive returns early when the root's
    // flag does not change. Clearing the flags makes it see the switch to active; if the root is
    // to be inactive, the whole copy rests without hooks.
    for (GameObject* o : subtree)
        o->activeInHierarchy_ = false;
    SetActive(root, root.activeSelf_);
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string name) { pendingScene_ = std::move(name); }

// Only raises the count, so each call needs one matching decrement: Activate on success, or the
// failure branch of LoadSceneNow.
Scene& World::BeginBuild(Scene& scene) {
    ++building_;
    return scene;
}

// With firstObject set to the list's size before the build, only the objects added since then are
// woken, and older ones in the scene are left alone.
void World::Activate(Scene& scene, std::size_t firstObject) {
    --building_;
    // Every creation hook of the scene runs before any start hook.
    for (std::size_t i = firstObject; i < scene.objects_.size(); ++i) {
        GameObject* go = scene.objects_[i].get();
        Transform* p = go->transform().parent();
        // Counts on a parent standing before its children in the list, so that its flag is already
        // worked out when they read it.
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    }
    // The hooks can move objects out of the scene (kept across loads) or make
    // new ones, which wake by themselves; walk the objects as built.
    std::vector<GameObject*> built;
    for (std::size_t i = firstObject; i < scene.objects_.size(); ++i)
        built.push_back(scene.objects_[i].get());
    for (GameObject* go : built) {
        for (std::size_t k = 0; k < go->components_.size(); ++k) {
            // A hook may have switched the object off; SetActive wakes the remaining components
            // when it comes back on.
            if (!go->activeInHierarchy_) break;
            Component& c = *go->components_[k];
            // Woken already when an earlier hook switched its object on.
            if (c.destroying_ || c.awoken_) continue;
            Awaken(c);
            if (c.enabled_ && go->activeInHierarchy_) EnableComponent(c);
        }
    }
}

// The old scene goes before the new one is tried, so a failure leaves an empty scene under the
// requested name, not the old one.
bool World::LoadSceneNow(const std::string& name, std::string* error) {
    // Cleared first, so that a request made by a hook during this load survives and is served at a
    // later end of frame.
    pendingScene_.reset();
    ++loadsDone_;
    lastLoadError_.clear();
    UnloadScene(*scene_);
    scene_ = std::make_unique<Scene>(name, Scene::Kind::Loaded);
    std::string err;
    if (!builder_) {
        err = "no scene builder is set";
    } else if (!SceneFile::IsPlainName(name)) {
        err = "bad scene name: a scene is named by its file, without a folder";
    } else {
        BeginBuild(*scene_);
        bool ok = builder_(*this, *scene_, err);
        if (!ok) {
            // Throw away what was half built; nothing of it was awoken.
            --building_;
            scene_->objects_.clear();
        } else {
            Activate(*scene_);
            return true;
        }
    }
    // For example: scene "Farm": no scene builder is set.
    lastLoadError_ = "scene \"" + name + "\": " + err;
    Log::Error(lastLoadError_);
    if (error) *error = lastLoadError_;
    return false;
}

// Cuts the link between an object and its parent on both sides. The scene's own list is not
// touched; DestroyNow takes the object out of it afterwards.
void World::RemoveFromScene(GameObject& go) {
    if (Transform* p = go.transform().parent()) std::erase(p->children_, go.transform_);
    go.transform_->parent_ = nullptr;
}

// Each phase covers all the objects before the next begins, so a hook can still reach the other
// objects of the scene, and nothing is freed until the last step.
void World::UnloadScene(Scene& scene) {
    ++destructions_;
    // Hooks may make objects in the scene going away; those go with it.
    while (!scene.objects_.empty()) {
        std::vector<GameObject*> dead;
        // Hooks may add to the scene's list, so the round works on a snapshot. If three objects go
        // and a hook makes a fourth, that one is unmarked, outlives this round and is taken by the
        // next.
        for (auto& o : scene.objects_)
            dead.push_back(o.get());
        for (GameObject* o : dead)
            o->destroying_ = true;
        for (GameObject* o : dead)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.awoken_ && c.enabled_ && o->activeInHierarchy_) DisableComponent(c);
            }
        for (GameObject* o : dead)
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
        // Last, so that routines started by those hooks end too.
        for (GameObject* o : dead)
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                o->components_[i]->StopAllRoutines();
        for (GameObject* o : dead) {
            // Children of this scene under objects of another one.
            Transform* p = o->transform().parent();
            // That parent lives on, and would otherwise keep a pointer to a freed child.
            if (p && p->gameObject().scene() != &scene) std::erase(p->children_, o->transform_);
        }
        // Only this scene's: an object kept across loads may be waiting too.
        auto gone = [&scene](Component* c) {
            // Reads the component's object, so these lists must be cleaned before the objects are
            // freed below.
            return c->gameObject().scene() == &scene && c->gameObject().destroying();
        };
        std::erase_if(fixedUpdaters_, gone);
        std::erase_if(updaters_, gone);
        std::erase_if(lateUpdaters_, gone);
        std::erase_if(startQueue_, gone);
        std::erase_if(pendingDestroy_,
                      [&scene](GameObject* g) { return g->scene() == &scene && g->destroying(); });
        std::erase_if(pendingComponentDestroy_, gone);
        std::erase_if(scene.objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying(); });
    }
}

// ---------------------------------------------------------------- finding

GameObject* World::Find(std::string_view path) {
    for (Scene* s : {scene_.get(), &persistent_}) {
        if (path.find('/') != std::string_view::npos) {
            // For a path, an inactive match ends the search of this scene and the next one is
            // tried.
            if (GameObject* g = s->Find(path); g && g->activeInHierarchy()) return g;
            continue;
        }
        // A plain name matches at any depth, and the first active object in list order wins.
        // Templates are not searched.
        for (auto& o : s->objects_)
            if (o->activeInHierarchy_ && o->name() == path) return o.get();
    }
    return nullptr;
}

GameObject* World::FindAny(std::string_view path) {
    for (Scene* s : {scene_.get(), &persistent_})
        if (GameObject* g = s->Find(path)) return g;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) {
    for (Scene* s : {scene_.get(), &persistent_})
        for (auto& o : s->objects_)
            if (o->activeInHierarchy_ && o->tag() == tag) return o.get();
    return nullptr;
}

// Objects of the loaded scene come first, then kept ones; empty when none match.
std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : {scene_.get(), &persistent_})
        for (auto& o : s->objects_)
            if (o->activeInHierarchy_ && o->tag() == tag) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- frame

void World::RunStarts() {
    // Starts can enable further components; those start in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // Start may append to the queue and move its storage, hence the walk by index and the
        // pointer copied out.
        Component* c = startQueue_[i];
        if (c->started_ || c->destroying_) continue;
        if (!c->enabled_ || !c->gameObject().activeInHierarchy()) {
            // Clearing the flag also lets the cleanup below drop this entry; without it
            // EnableComponent would not queue the component again.
            c->queuedForStart_ = false; // queued again when enabled
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Removed after the walk, so that indexes hold while it runs.
    std::erase_if(startQueue_,
                  [](Component* c) { return c->started_ || !c->queuedForStart_ || c->destroying_; });
}

void World::RunPass(std::vector<Component*>& list, void (Component::*hook)()) {
    // Components made during the pass are appended; they have not started.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Checked just before each call, so a component that an earlier hook in the same pass
        // disabled or destroyed is skipped. Destroy only marks and queues, so its pointer in the
        // list is still good.
        if (!c->started_ || !c->enabled_ || c->destroying_ || !c->gameObject().activeInHierarchy_) continue;
        (c->*hook)();
    }
}

void World::Frame(double realDelta) {
    World* saved = current_;
    current_ = this;
    ++frameCount_;
    unscaledDelta_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    // The cap comes before the scale: a real delta of 1 second, capped at 1/3 and scaled by 2,
    // gives about 0.67 seconds of game time. The unscaled clock takes the full second.
    double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime)) * timeScale_;
    delta_ = static_cast<float>(scaled);
    time_ += scaled;
    routines_.BeginFrame(time_, unscaledTime_);

    // Ahead of the fixed steps, so that new components have started before their first
    // FixedUpdate.
    RunStarts();
    // Fixed steps catch up with game time; none while the clock is stopped.
    while (fixedTime_ + fixedDelta_ <= time_ + 1e-9) {
        // With steps of 0.02, a first frame of 0.05 takes two and leaves 0.01 over; a second such
        // frame reaches 0.10 and takes three. The small tolerance keeps rounding from putting off
        // a step that is due. The step must be above zero for the loop to end.
        fixedTime_ += fixedDelta_;
        // While set, deltaTime() gives the fixed step to hooks, systems and routines alike. It is
        // cleared before RunStarts, so Start sees the frame's delta.
        inFixed_ = true;
        RunPass(fixedUpdaters_, &Component::FixedUpdate);
        // By index, because a step may make a new system through Get and grow the list.
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(fixedDelta_);
        routines_.TickFixed();
        inFixed_ = false;
        // Components made during this step start before the next one.
        RunStarts();
    }
    RunPass(updaters_, &Component::Update);
    routines_.TickFrame();
    RunPass(lateUpdaters_, &Component::LateUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->LateFrame();
    // Before the systems' EndFrame, which therefore sees destroyed objects gone and a requested
    // scene already loaded.
    EndOfFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndFrame();
    current_ = saved;
}

void World::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (c.awoken_ && c.enabled_ && go.activeInHierarchy_ && !go.destroying_) DisableComponent(c);
    if (c.awoken_) c.OnDestroy();
    // Last, so that routines started by those hooks end too.
    c.StopAllRoutines();
    auto& cs = go.components_;
    auto it = std::find_if(cs.begin(), cs.end(), [&](auto& p) { return p.get() == &c; });
    if (it != cs.end()) {
        // Holds the component until the block ends, so it is freed only after the lists below have
        // dropped it.
        std::unique_ptr<Component> dead = std::move(*it);
        cs.erase(it);
        Component* cp = dead.get();
        auto same = [cp](Component* x) { return x == cp; };
        std::erase_if(fixedUpdaters_, same);
        std::erase_if(updaters_, same);
        std::erase_if(lateUpdaters_, same);
        std::erase_if(startQueue_, same);
    }
}

// Destroys an object and its whole subtree at once, running the hooks in phases over all of it
// before anything is freed.
void World::DestroyNow(GameObject& root) {
    ++destructions_;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Marking everything first makes a Destroy call from a hook on any of these objects do
    // nothing.
    for (GameObject* o : subtree)
        o->destroying_ = true;
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_ && c->enabled_ && o->activeInHierarchy_ && !c->destroying_) DisableComponent(*c);
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    // Last, so that routines started by those hooks end too.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            c->StopAllRoutines();
    // Only the root can have a parent that lives on; the links below it vanish with the subtree.
    RemoveFromScene(root);
    // This also matches components of other marked objects still waiting for their turn, which are
    // about to go as well.
    auto gone = [](Component* c) { return c->gameObject().destroying(); };
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(pendingComponentDestroy_, gone);
    for (GameObject* o : subtree) {
        Scene* s = o->scene_;
        auto& list = s->objects_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
        if (it != list.end()) {
            std::unique_ptr<GameObject> dead = std::move(*it);
            list.erase(it);
        }
    }
}

void World::EndOfFrame() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        // The object was already destroyed some other way.
        if (!it->object) {
            it = delayedDestroy_.erase(it);
        } else if (it->at <= time_) {
            // Only queues the object; DestroyPending below takes it in this same frame.
            Destroy(it->object.get());
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    DestroyPending();
    if (pendingScene_) {
        // A copy, because LoadSceneNow resets pendingScene_ before it uses the name.
        std::string name = *pendingScene_;
        LoadSceneNow(name);
        // The new scene's creation hooks may destroy, as a duplicate of a kept object does.
        DestroyPending();
    }
}

void World::DestroyPending() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        // Taken out of the member first, since hooks that call Destroy append to it during the
        // loop; the outer loop picks those up.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps)
            DestroyComponentNow(*c);
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // A child whose parent goes too is destroyed with it.
        std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
        // With a parent and its child both queued, destroying the parent frees the child, whose
        // Ref then reads as empty and is skipped.
        for (auto& r : refs)
            if (r) DestroyNow(*r);
    }
}

// Reaches disabled and inactive components too, as long as they were awoken. Nothing is destroyed
// here; that is left to the destructor.
void World::Quit() {
    for (Scene* s : {scene_.get(), &persistent_})
        for (auto& o : s->objects_)
            for (auto& c : o->components_)
                if (c->awoken_) c->OnApplicationQuit();
}

} // namespace furrow
