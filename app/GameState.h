#pragma once

namespace furrow {

class ScriptRunner;

// Adds the game scene to the runner's state, while it runs:
//   "car": the driven vehicle's kind ("Traktor", "Harvester", "JCB", "MilkTruck"),
//   "task": {actionRequired, quantityActionRequired, counter} of the mission
//           controller's current task, counter being its kind's count so far,
//   "timer": {active, remaining} of the level timer, remaining in seconds,
//   "panels": paths of the panels on screen, in scene order. A panel is an
//           active object with an Image directly under a canvas: the screens,
//           bars, cards and windows, not buttons or what is inside them.
void AddGameState(ScriptRunner& runner);

} // namespace furrow
