#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/GpuResource.h"

#include <vector>

namespace furrow {

class Material;

// Draws runs of items that share a mesh and material as one instanced
// draw, with the model matrices and tints streamed per run.
class InstanceBatcher : public GpuResource {
public:
    ~InstanceBatcher() override;
    // Items must be sorted so equal pairs are adjacent. With an override
    // material (the shadow pass) only the mesh splits runs.
    void Draw(const std::vector<DrawItem>& items, Material* override = nullptr);
    int drawCalls() const { return drawCalls_; }
    int instances() const { return instances_; }
    void ResetCounters() { drawCalls_ = instances_ = 0; }

protected:
    void ReleaseGpu() override;

private:
    unsigned buffer_ = 0;
    std::vector<float> scratch_;
    int drawCalls_ = 0, instances_ = 0;
};

} // namespace furrow
