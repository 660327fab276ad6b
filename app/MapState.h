#pragma once

namespace furrow {

class ScriptRunner;

// Adds the explored map to the runner's state: "fog": {explored, the cells
// with any fog cleared, and places: {name: fog value}, the fog over every
// place under "World/Places" and "World/RescuePoints"} while a fog map runs;
// and "map": {open, camera, mainCamera, panel}, the map view and what it
// switches.
void AddMapState(ScriptRunner& runner);

} // namespace furrow
