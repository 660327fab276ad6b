#pragma once

namespace furrow {

class ScriptRunner;

// Adds the full-screen advert to the runner's state: "advert" is null while
// none is on screen, else {format: "interstitial" or "rewarded", canClose,
// secondsLeft}, so that a script waits for an advert by what it shows.
void AddAdvertState(ScriptRunner& runner);

} // namespace furrow
