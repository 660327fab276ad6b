#pragma once
#include "engine/core/Scene.h"
#include "engine/core/WorldSystem.h"
#include "engine/routine/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace furrow {

// The running application: the loaded scene, objects kept across loads,
// templates, clocks, routines and engine systems. One world is current at a
// time; tests make a fresh one each.
//
// A frame: starts of new components; fixed steps (FixedUpdate, systems'
// physics step with its contact callbacks, routines waiting for the fixed
// step), zero or more; Update; routines waiting on frames or seconds;
// LateUpdate; systems' LateFrame (rendering); then destruction and a
// requested scene load.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull() { return current_; }

    // ---- objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // In a given scene: the templates, or a scene being built.
    GameObject& CreateObjectIn(Scene& scene, std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // A copy keeping the original's local pose, made in the given scene.
    GameObject& InstantiateIn(Scene& scene, const GameObject& original, Transform* parent = nullptr);
    // Takes effect at the end of the frame (or after delay game seconds).
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject& object);
    // Moves an object with its children into another scene (a new parent's).
    void MoveToScene(GameObject& object, Scene& scene);

    // ---- scenes
    Scene& activeScene() { return *scene_; }
    Scene& persistentScene() { return persistent_; }
    Scene& templates() { return templates_; }
    // Requested now, done at the end of the frame.
    void LoadScene(std::string name);
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Builds a named scene into the given empty scene, or fails with a text.
    using SceneBuilder = std::function<bool(World&, Scene&, std::string& error)>;
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    // Loads at once (start-up, tests). Objects are awoken when it returns.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    // Objects of a scene file being built wait for Activate before their
    // creation hooks run.
    Scene& BeginBuild(Scene& scene);
    void Activate(Scene& scene, std::size_t firstObject = 0);
    // The error of the last load, empty when it succeeded.
    std::string lastLoadError() const { return lastLoadError_; }
    // Loads done so far, failed or not: a caller that asked for one sees it end.
    long long loadsDone() const { return loadsDone_; }

    // ---- finding (active scene first, then objects kept across loads)
    template <class T> T* FindObjectOfType(bool includeInactive = false);
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // An active object by name or hierarchy path.
    GameObject* Find(std::string_view path);
    // Like Find but inactive objects too (the runner, data references).
    GameObject* FindAny(std::string_view path);
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // ---- frame
    void Frame(double realDelta);
    void Quit();
    RoutineScheduler& routines() { return routines_; }

    // ---- clocks
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float deltaTime() const { return inFixed_ ? fixedDelta_ : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frameCount_; }
    // Grows whenever objects are destroyed: caches of object pointers check it.
    std::uint64_t destructions() const { return destructions_; }
    bool inFixedTimeStep() const { return inFixed_; }
    float maximumDeltaTime = 1.0f / 3.0f;

    // ---- systems, made on first use and kept until the world ends
    template <class T> T& Get() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this));
        systemIndex_[typeid(T)] = systems_.size() - 1;
        return static_cast<T&>(*systems_.back());
    }
    template <class T> T* TryGet() {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    // ---- used by GameObject and Component
    void ComponentAdded(Component& c);
    void SetActive(GameObject& go, bool active);
    void SetEnabled(Component& c, bool enabled);
    void NoteRoutineOwner(Component& c) { c.hasRoutines_ = true; }

private:
    void RunStarts();
    void RunPass(std::vector<Component*>& list, void (Component::*hook)());
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Awaken(Component& c);
    void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
    void ActivateCopy(GameObject& root);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void EndOfFrame();
    void DestroyPending();
    void UnloadScene(Scene& scene);
    void RemoveFromScene(GameObject& go);
    std::unique_ptr<GameObject> Extract(GameObject& go);
    void CopyInto(const GameObject& src, GameObject& dst, std::map<Object*, Object*>& map,
                  std::vector<std::pair<Component*, const Component*>>& pairs);
    template <class T> void Collect(Scene& s, std::vector<T*>& out, bool includeInactive, bool firstOnly);

    static World* current_;
    World* previous_ = nullptr;

    std::unique_ptr<Scene> scene_;
    Scene persistent_{"DontDestroyOnLoad", Scene::Kind::Persistent};
    Scene templates_{"Templates", Scene::Kind::Templates};
    std::optional<std::string> pendingScene_;
    SceneBuilder builder_;
    std::string lastLoadError_;
    long long loadsDone_ = 0;
    int building_ = 0;

    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_, startQueue_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    struct Delayed {
        double at;
        Ref<GameObject> object;
    };
    std::vector<Delayed> delayedDestroy_;

    RoutineScheduler routines_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::map<std::type_index, std::size_t> systemIndex_;

    float timeScale_ = 1, delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    long frameCount_ = 0;
    std::uint64_t destructions_ = 0;
    bool inFixed_ = false;
};

template <class T> void World::Collect(Scene& s, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    for (auto& go : s.objects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            auto* t = ComponentCast<T>(c.get());
            if (!t) continue;
            out.push_back(t);
            if (firstOnly) return;
        }
    }
}

template <class T> T* World::FindObjectOfType(bool includeInactive) {
    std::vector<T*> out;
    Collect(*scene_, out, includeInactive, true);
    if (out.empty()) Collect(persistent_, out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Collect(*scene_, out, includeInactive, false);
    Collect(persistent_, out, includeInactive, false);
    return out;
}

} // namespace furrow
