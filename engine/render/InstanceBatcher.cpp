/*
 * Walks a sorted draw list, gathers neighbouring items with equal mesh and material into a run,
 * and issues one instanced draw per run. Matrices and tints pass through scratch_ into a single GL
 * buffer that is refilled for every run. Draw makes that buffer on first use, so it needs a
 * current context.
 */
#include "engine/render/InstanceBatcher.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstring>

namespace furrow {

InstanceBatcher::~InstanceBatcher() { DropGpu(); }

void InstanceBatcher::Draw(const std::vector<DrawItem>& items, Material* override) {
    if (!buffer_) {
        glGenBuffers(1, &buffer_);
        TrackGpu();
    }
    std::size_t i = 0;
    while (i < items.size()) {
        Mesh* mesh = items[i].mesh;
        Material* mat = override ? override : items[i].material;
        // Extends the run from i up to, but not including, end. Meshes A A B A give three runs,
        // since only neighbours are compared.
        std::size_t end = i + 1;
        while (end < items.size() && items[end].mesh == mesh && (override || items[end].material == mat))
            ++end;
        // When the material cannot be made current the whole run is skipped and not counted.
        if (mat->SetPass(0)) {
            const std::size_t n = end - i;
            // Each instance takes 20 floats: 16 for the matrix, 4 for the tint. Three items fill
            // 60 floats, and the mesh's instance attributes must match this layout.
            scratch_.resize(n * 20);
            float* out = scratch_.data();
            for (std::size_t k = i; k < end; ++k, out += 20) {
                std::memcpy(out, items[k].model.m.data(), 16 * sizeof(float));
                const Color& t = items[k].tint;
                out[16] = t.r, out[17] = t.g, out[18] = t.b, out[19] = t.a;
            }
            glBindBuffer(GL_ARRAY_BUFFER, buffer_);
            // Orphan the old store so the driver need not wait for the last draw.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                         scratch_.data(), GL_STREAM_DRAW);
            mesh->Draw(buffer_, static_cast<int>(n));
            ++drawCalls_;
            instances_ += static_cast<int>(n);
        }
        i = end;
    }
}

void InstanceBatcher::ReleaseGpu() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    // Zero makes the next Draw generate a buffer and register it again.
    buffer_ = 0;
}

} // namespace furrow
