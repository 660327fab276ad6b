#pragma once

namespace furrow {

// Base of objects that keep GL names: the names are dropped when the
// object dies or when the context goes away, and made again on next use.
class GpuResource {
public:
    GpuResource() = default;
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;
    virtual ~GpuResource();

protected:
    // Call after making GL names, so they are released with the context.
    void TrackGpu();
    // Deletes the GL names; only called while the context is current.
    virtual void ReleaseGpu() = 0;
    // Subclass destructors call this: the base cannot reach ReleaseGpu then.
    void DropGpu();

private:
    int hook_ = 0;
};

} // namespace furrow
