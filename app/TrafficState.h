#pragma once

namespace furrow {

class ScriptRunner;

// Adds the traffic to the runner: the state "traffic": {out, max, driving,
// pooled, cars, watch} (bots the controller has out and its maximum, the
// traffic cars driving and those in the pool, each driving car, and the
// watch's summary), and the command "traffic watch", which starts watching
// the traffic frame by frame (see TrafficWatch).
void AddTrafficState(ScriptRunner& runner);

} // namespace furrow
