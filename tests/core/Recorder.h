#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace furrow::testing {

// Notes every hook as "<Hook> <object name>" in one shared journal, so that a
// test compares whole sequences. An action registered for a line runs right
// after that line is noted: "Update A" doing something in A's update.
class Recorder : public Component {
public:
    static void Note(const std::string& line);
    static void On(const std::string& line, std::function<void()> action);
    // The lines noted since the last call.
    static std::vector<std::string> Take();
    static const std::vector<std::string>& Lines() { return lines_; }
    static void ResetClassState();

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    void Hook(const char* hook) { Note(std::string(hook) + " " + name()); }

    static std::vector<std::string> lines_;
    static std::map<std::string, std::function<void()>> actions_;
};

// A world per test; actions are dropped before the world goes, so that the
// hooks run by its teardown do not reach into a finished test.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { Recorder::ResetClassState(); }
    void TearDown() override { Recorder::ResetClassState(); }

    // An object carrying a Recorder; an inactive one is switched off before
    // the recorder is added, so that its creation hooks wait.
    GameObject& Recorded(const std::string& name, bool active = true, Transform* parent = nullptr) {
        GameObject& go = world.CreateObject(name, parent);
        go.SetActive(active);
        go.AddComponent<Recorder>();
        return go;
    }

    // One frame of exactly one fixed step.
    static constexpr double kStep = 0.02;

    World world;
};

} // namespace furrow::testing
