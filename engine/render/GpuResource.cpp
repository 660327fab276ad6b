/*
 * Ties an object's GL names to the context through one detach hook, where a hook_ of 0 means not
 * registered.
 */
#include "engine/render/GpuResource.h"

#include "engine/render/GraphicsContext.h"

namespace furrow {

GpuResource::~GpuResource() {
    if (hook_) GraphicsContext::Forget(hook_);
}

void GpuResource::TrackGpu() {
    if (hook_) return;
    hook_ = GraphicsContext::OnDetach([this] {
        ReleaseGpu();
        // Detach walks a copy of the hook list, so erasing this entry does not destroy the running
        // lambda.
        GraphicsContext::Forget(hook_);
        hook_ = 0;
    });
}

void GpuResource::DropGpu() {
    if (!hook_) return;
    // Without a context there is nothing to delete the names from.
    if (GraphicsContext::active()) ReleaseGpu();
    GraphicsContext::Forget(hook_);
    hook_ = 0;
}

} // namespace furrow
