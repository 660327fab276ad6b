/*
 * Forwards a component's queries to the game object that owns it, and its changes of state to that
 * object's world. go_ starts null and is dereferenced without a check, so a component must belong
 * to an object before it is used. Delayed calls are ordinary routines and follow the same rules
 * for starting and stopping.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace furrow {

Component::~Component() = default;

Transform& Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }
bool Component::CompareTag(std::string_view tag) const { return go_->CompareTag(tag); }
bool Component::CompareTag(Tag tag) const { return go_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    go_->world().SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return enabled_ && go_->activeInHierarchy() && !destroying_; }

RoutineId Component::StartRoutine(Routine routine) {
    // Like the engine it follows: an inactive object cannot start routines.
    if (!go_->activeInHierarchy() || !go_->scene() || !go_->scene()->live()) return {};
    World& w = go_->world();
    w.NoteRoutineOwner(*this);
    return w.routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId& id) {
    go_->world().routines().Stop(id);
    id = {};
}

void Component::StopAllRoutines() {
    if (hasRoutines_) go_->world().routines().StopAll(this);
}

namespace {
// Takes fn by value so that the coroutine's frame owns it during the wait; a reference could
// dangle once Invoke had returned.
Routine DelayedCall(std::function<void()> fn, float delay) {
    co_await WaitSeconds{delay};
    fn();
}
} // namespace

RoutineId Component::Invoke(std::function<void()> fn, float delay) {
    return StartRoutine(DelayedCall(std::move(fn), delay));
}

} // namespace furrow
