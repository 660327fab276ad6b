#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/render/GpuResource.h"
#include "engine/render/TextureSource.h"

namespace furrow {

// The sun's depth map, fitted around the part of the world the camera
// looks at, sampled with hardware comparison.
class ShadowMap : public GpuResource, public TextureSource {
public:
    explicit ShadowMap(int size = 1024) : size_(size) {}
    ~ShadowMap() override;

    // Light matrices for a sun shining along sunDir, covering a sphere.
    void Fit(Vector3 sunDir, Vector3 center, float radius);
    const Matrix4x4& viewProjection() const { return viewProj_; }
    // Maps world points to shadow-map uv and depth (0..1).
    Matrix4x4 shadowMatrix() const;

    // Texels a side; the map is made again at the new size when next drawn.
    void SetSize(int size);
    // Binds the depth target, clears it and sets the viewport.
    void BeginRender();
    void Bind(int unit) override;
    int width() const override { return size_; }
    int height() const override { return size_; }

protected:
    void ReleaseGpu() override;

private:
    void Create();
    int size_;
    unsigned fbo_ = 0, depth_ = 0;
    Matrix4x4 viewProj_;
};

} // namespace furrow
