/*
 * Runs the log, preferences and layer mask resets, then the registered ones in the order they were
 * added.
 */
#include "engine/core/ClassState.h"

#include "engine/core/LayerMask.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"

#include <algorithm>
#include <vector>

namespace furrow {

namespace {

std::vector<ClassState::Reset>& Resets() {
    static std::vector<ClassState::Reset> resets;
    return resets;
}

} // namespace

void ClassState::Register(Reset reset) {
    auto& resets = Resets();
    // Registering the same function again changes nothing, so type registration can be repeated
    // without running a reset twice.
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ClassState::ResetAll() {
    Log::ResetClassState();
    PlayerPrefs::ResetClassState();
    LayerMask::ResetClassState();
    for (Reset reset : Resets())
        reset();
}

} // namespace furrow
