#pragma once
#include "tools/audiogen/Synth.h"

#include <string>
#include <vector>

namespace furrow::audiogen {

// How each of the game's clips is made. Loops come out seamless; one-shots
// start and end in silence.
class ClipRecipes {
public:
    struct Recipe {
        std::string name;
        bool loop;
        Signal (*make)();
    };
    static const std::vector<Recipe>& All();

    static Signal Win();
    static Signal Fail();
    static Signal Purchase();
    static Signal Hydraulic();
    static Signal Farm();
    static Signal Forest();
    static Signal IndustrialZones();
    static Signal Engine();
    static Signal EngineHigh();
    static Signal Horn();
    static Signal Saw();
    static Signal LogFall();
};

} // namespace furrow::audiogen
