/*
 * Dents a mesh by moving its vertices away from their loaded positions according to a depth kept
 * in colour alpha. Init stores the rest shape and the working arrays; Update then checks cheaply
 * for a nearby player and a deformer in reach before Step visits the vertices. When Step reports a
 * change, Apply writes the arrays to the mesh and its collider. The list of deformers is static,
 * so one object's refresh after a vehicle switch serves the others too.
 */
#include "game/vehicle/Deformable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicle/Deformer.h"

#include <algorithm>
#include <limits>

namespace furrow {

namespace {
GameObject* DrivenVehicle() {
    GameManager* manager = GameManager::instance.get();
    CarView* car = manager ? manager->playerCar.get() : nullptr;
    return car ? &car->gameObject() : nullptr;
}

Transform* PlayerTransform() {
    GameManager* manager = GameManager::instance.get();
    return manager ? manager->playerTransform.get() : nullptr;
}

// The vehicle was switched, or the first point was destroyed: the list no
// longer belongs to the vehicle the player drives.
bool DeformersStale() {
    return Deformable::_deformersOwner.get() != DrivenVehicle() ||
           (!Deformable::_deformers.empty() && !Deformable::_deformers.front());
}
} // namespace

void Deformable::ResetClassState() {
    _deformers.clear();
    _deformersOwner = nullptr;
}

void Deformable::CollectDeformers() {
    _deformers.clear();
    GameObject* vehicle = DrivenVehicle();
    // The owner is recorded even when it is null or has no deformers, so that DeformersStale does
    // not ask for a new collection every frame.
    _deformersOwner = vehicle;
    if (!vehicle) return;
    for (Deformer* d : vehicle->GetComponentsInChildren<Deformer>())
        _deformers.emplace_back(d);
}

void Deformable::Start() { Init(); }

void Deformable::Init() {
    if (_deformers.empty() || !_deformers.front() || DeformersStale()) CollectDeformers();
    meshFilter_ = GetComponent<MeshFilter>();
    meshCollider_ = GetComponent<MeshCollider>();
    Mesh* loaded = meshFilter_ ? meshFilter_->sharedMesh() : nullptr;
    if (!loaded || loaded->vertexCount() == 0) {
        Log::Warning("Deformable on \"" + name() + "\" has no mesh to deform");
        return;
    }
    // Taken before the mesh may be replaced by a copy, and used below to choose the push
    // direction.
    const bool hadNormals = loaded->normals().size() == loaded->vertices().size();
    if (loaded->colors().size() == loaded->vertices().size()) {
        // The shape stays shared (and drawn in one batch with its other
        // users) until the first dent gives this object its own copy.
        mesh_ = meshFilter_->sharedMeshPtr();
    } else {
        Log::Warning(
            "Missing vertex colors, original mesh will be duplicated and reassigned to the mesh filter.");
        _bNormals = loaded->normals();
        _bUVs = loaded->uv();
        _bColors.assign(loaded->vertices().size(), Color::black());
        _bTriangles = loaded->triangles();
        auto copy = std::make_shared<Mesh>();
        copy->name = loaded->name + " (Deformable)";
        copy->SetVertices(loaded->vertices());
        copy->SetNormals(_bNormals);
        copy->SetUVs(_bUVs);
        copy->SetColors(_bColors);
        copy->SetTriangles(_bTriangles);
        meshFilter_->SetSharedMesh(copy);
        mesh_ = std::move(copy);
        ownMesh_ = true;
    }
    // The rest shape: Step computes positions from these, so rounding errors and repeated dents do
    // not add up.
    _bVertices = mesh_->vertices();
    // Pushes follow the normals as loaded: the shading normals recalculated
    // after a dent must not steer the next one.
    _bNormals = mesh_->normals();
    if (!hadNormals) {
        _useDynamicNormal = true;
        Log::Warning(
            "Missing vertex normals, dynamic normal will be used. Either assign a value to the dynamic "
            "normal or runtime normals will apply.");
    }
    vertices_ = _bVertices;
    // Starts from plain black instead of the mesh's own colours, so that a loaded alpha is not
    // taken for an existing dent.
    colors_.assign(vertices_.size(), Color::black());
    if (_updateCollider && meshCollider_) meshCollider_->SetMesh(vertices_, mesh_->triangles());
}

float Deformable::Remap(float val, float inLowerEnd, float inUpperEnd, float outLowerEnd, float outUpperEnd) {
    return (val - inLowerEnd) * (outUpperEnd - outLowerEnd) / (inUpperEnd - inLowerEnd) + outLowerEnd;
}

void Deformable::LocalizeHeatSources() {
    // The slots run parallel to _deformers. A destroyed deformer leaves its slot unset or
    // outdated, which is harmless because Step skips it.
    if (_localDeformerPosition.size() != _deformers.size())
        _localDeformerPosition.assign(_deformers.size(), {});
    for (std::size_t k = 0; k < _deformers.size(); ++k)
        if (Deformer* d = _deformers[k].get())
            _localDeformerPosition[k] = transform().InverseTransformPoint(d->transform().position());
}

// Both deformation variants run through here and differ in dir, which supplies the push direction
// for a vertex.
template <class Direction>
bool Deformable::Step(std::vector<Vector3>& verts, std::vector<Color>& clrs, Direction dir) {
    LocalizeHeatSources();
    // The deformers that count this frame, with their local positions.
    struct Source {
        Vector3 local;
        float spacing;
    };
    std::vector<Source> sources;
    for (std::size_t k = 0; k < _deformers.size(); ++k) {
        Deformer* d = _deformers[k].get();
        if (d && d->isActiveAndEnabled() && d->Transformed())
            sources.push_back({_localDeformerPosition[k], d->Spacing()});
    }
    if (sources.empty()) return false;
    const float fade = Time::deltaTime() * fadeSpeed;
    // The arrays come from the caller, so the shortest one sets the limit.
    const std::size_t n = std::min({verts.size(), clrs.size(), _bVertices.size()});
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
        float nearest = std::numeric_limits<float>::max();
        const Source* from = nullptr;
        for (const Source& s : sources) {
            float d = Vector3::Distance(verts[i], s.local) - s.spacing;
            // A vertex beyond _deformerMinDistance of every source is left as it is, so recovery
            // also needs a deformer within reach. The distance is negative inside a deformer's
            // sphere.
            if (d <= _deformerMinDistance && d < nearest) {
                nearest = d;
                from = &s;
            }
        }
        if (!from) continue;
        const float r = Remap(nearest, 0, _effectRange, 0, 1);
        const float a = clrs[i].a;
        // With the default settings and a frame of 0.02 s, fade is 0.04. At a distance of 0.5, r
        // is 0.5 and alpha falls by 0.02; at 3, r is 3 and alpha rises by 0.08.
        float alpha = std::clamp(a - (viewDistance - r) * fade, 0.0f, 1.0f);
        // Without _restore alpha may fall but not rise, which makes dents permanent.
        if (!_restore) alpha = std::min(alpha, a);
        const Vector3 moved = _bVertices[i] + dir(i, from->local) * ((1 - alpha) * _deformMagnifier);
        // Both values are compared because the direction can change while the depth stays the
        // same. Skipping settled vertices lets Step return false and spares the mesh and collider
        // update.
        if (alpha == a && moved == verts[i]) continue;
        clrs[i].a = alpha;
        verts[i] = moved;
        changed = true;
    }
    return changed;
}

bool Deformable::DisplaceByMeshNormal(std::vector<Vector3>& verts, const std::vector<Vector3>& normals,
                                      std::vector<Color>& clrs) {
    // Limited to one unit, so this factor cannot push a vertex deeper than _deformMagnifier along
    // a unit normal.
    const float sign = std::clamp(_fixedNormalDir, -1.0f, 1.0f);
    return Step(verts, clrs, [&](std::size_t i, Vector3) {
        return i < normals.size() ? normals[i] * sign : Vector3::zero();
    });
}

bool Deformable::DeformByDynamicNormal(std::vector<Vector3>& verts, std::vector<Color>& clrs) {
    const bool away = _dynamicNormal == Vector3::zero();
    const Vector3 fixed = away ? Vector3::zero() : transform().InverseTransformDirection(_dynamicNormal);
    return Step(verts, clrs, [&](std::size_t i, Vector3 deformer) {
        // Measured from the loaded position, so the vertex's own dent does not turn its direction.
        return away ? (_bVertices[i] - deformer).normalized() : fixed;
    });
}

bool Deformable::AnyDeformerInReach() const {
    const Vector3 lo = mesh_->boundsMin(), hi = mesh_->boundsMax();
    for (const Ref<Deformer>& ref : _deformers) {
        Deformer* d = ref.get();
        if (!d || !d->isActiveAndEnabled() || !d->Transformed()) continue;
        Vector3 p = transform().InverseTransformPoint(d->transform().position());
        // Zero when the point is inside the bounds, otherwise the offset from the nearest point of
        // the box. No vertex in the box can be closer than that, so a reachable vertex is not
        // missed.
        Vector3 outside = p - Vector3::Max(lo, Vector3::Min(hi, p));
        if (outside.magnitude() - d->Spacing() <= _deformerMinDistance) return true;
    }
    return false;
}

void Deformable::Update() {
    Transform* player = PlayerTransform();
    // mesh_ stays null when Init found nothing to deform.
    if (!player || !mesh_) return;
    if (Vector3::Distance(transform().position(), player->position()) > kNearPlayer) return;
    if (DeformersStale()) CollectDeformers();
    // Nothing within reach of the mesh's bounds: no vertex would be processed.
    if (!AnyDeformerInReach()) return;
    const bool changed = _useDynamicNormal ? DeformByDynamicNormal(vertices_, colors_)
                                           : DisplaceByMeshNormal(vertices_, _bNormals, colors_);
    if (changed) Apply();
}

void Deformable::Apply() {
    if (!ownMesh_) {
        // Called for its side effect of giving the filter its own copy. The pointer must be
        // fetched again afterwards, or the dent would go into the shape other objects share.
        meshFilter_->mesh();
        mesh_ = meshFilter_->sharedMeshPtr();
        ownMesh_ = true;
    }
    if (!shownDents_) {
        mesh_->MarkDynamic();
        if (auto* renderer = GetComponent<MeshRenderer>()) renderer->material().EnableKeyword("DENTS");
        shownDents_ = true;
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetColors(colors_);
    // Must follow SetVertices to shade the new shape; _bNormals keeps the loaded directions for
    // later pushes.
    mesh_->RecalculateNormals();
    // The size counts indices, so a mesh needs more than one triangle here.
    if (_updateCollider && meshCollider_ && mesh_->triangles().size() > 3)
        meshCollider_->SetMesh(vertices_, mesh_->triangles());
}

// The lowest alpha gives the deepest dent: 0.75 yields 0.25. Before Init there are no colours and
// the result is 0.
float Deformable::DentDepth() const {
    float deepest = 0;
    for (const Color& c : colors_)
        deepest = std::max(deepest, 1 - c.a);
    return deepest;
}

} // namespace furrow
