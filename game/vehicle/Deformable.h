#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace furrow {

class Deformer;
class GameObject;
class MeshCollider;
class MeshFilter;

// A scene mesh near the player that dents where the deformer points of the
// driven vehicle pass and, with _restore, springs back. Each vertex keeps
// its dent in the alpha of its colour (1 = no dent); positions are always
// the loaded ones pushed by (1 - alpha) * _deformMagnifier, so a dent is
// bounded however long a deformer stays. Distances are in the object's
// local units: deformable objects stand unscaled.
class Deformable : public Component {
public:
    static constexpr float kNearPlayer = 10; // farther from the player's vehicle nothing is done

    // Shared by every deformable: the driven vehicle's deformer points.
    static inline std::vector<Ref<Deformer>> _deformers;
    // The vehicle they were taken from.
    static inline Ref<GameObject> _deformersOwner;

    bool _restore = true;
    bool _updateCollider = true;
    bool _useDynamicNormal = false;
    Vector3 _dynamicNormal;     // world push direction; zero = away from the nearest deformer
    float _fixedNormalDir = -1; // along the normals: -1 pushes inward
    float _deformMagnifier = 1; // local units at full depth
    float _effectRange = 1;     // the distance that maps to 1
    float _deformerMinDistance = 4;
    float fadeSpeed = 2;
    float viewDistance = 1; // remapped distance at which a dent neither deepens nor recovers

    template <class V> void Fields(V& v) {
        v("_restore", _restore);
        v("_updateCollider", _updateCollider);
        v("_useDynamicNormal", _useDynamicNormal);
        v("_dynamicNormal", _dynamicNormal);
        v("_fixedNormalDir", _fixedNormalDir);
        v("_deformMagnifier", _deformMagnifier);
        v("_effectRange", _effectRange);
        v("_deformerMinDistance", _deformerMinDistance);
        v("fadeSpeed", fadeSpeed);
        v("viewDistance", viewDistance);
    }
    template <class O> static void Operations(O& o) {
        o("Init", &Deformable::Init);
        o("DentDepth", &Deformable::DentDepth);
    }
    static void ResetClassState();

    void Init();
    static float Remap(float val, float inLowerEnd, float inUpperEnd, float outLowerEnd, float outUpperEnd);
    // One deformation step over the arrays; true when any vertex changed.
    bool DisplaceByMeshNormal(std::vector<Vector3>& verts, const std::vector<Vector3>& normals,
                              std::vector<Color>& clrs);
    bool DeformByDynamicNormal(std::vector<Vector3>& verts, std::vector<Color>& clrs);
    void LocalizeHeatSources();
    // Takes the deformer points of the driven vehicle.
    static void CollectDeformers();

    // The working mesh, null before Init; the shared shape until the first dent.
    Mesh* mesh() const { return mesh_.get(); }
    const std::vector<Vector3>& initialVertices() const { return _bVertices; }
    // The deepest dent, 0 (none) to 1 (full).
    float DentDepth() const;

    void Start() override;
    void Update() override;

private:
    // The direction of vertex i given its nearest deformer.
    template <class Direction>
    bool Step(std::vector<Vector3>& verts, std::vector<Color>& clrs, Direction dir);
    // Whether some deformer can reach the mesh: no vertex lies outside its bounds.
    bool AnyDeformerInReach() const;
    void Apply();

    MeshFilter* meshFilter_ = nullptr;
    MeshCollider* meshCollider_ = nullptr;
    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector3> _bVertices, _bNormals;
    std::vector<Vector2> _bUVs;
    std::vector<Color> _bColors;
    std::vector<int> _bTriangles;
    std::vector<Vector3> _localDeformerPosition;
    std::vector<Vector3> vertices_; // what the working mesh holds
    std::vector<Color> colors_;
    bool ownMesh_ = false, shownDents_ = false;
};

} // namespace furrow
