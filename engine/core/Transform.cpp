/*
 * Keeps object poses in a parent-child tree. The local position, rotation and scale are what is
 * stored; world values are cached and worked out on demand. World-space setters convert their
 * input through the parent and end in a local setter, which calls Invalidate to mark the subtree
 * stale, count the change and tell observers. SetParent also hands over to World, so that scene
 * and active state follow the new parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

// Does not stop at a transform that is already dirty, so each change reaches version_ and the
// observers even when nobody read the pose in between. An observer must not add or remove
// observers here, since the list is being walked.
void Transform::Invalidate() {
    dirty_ = true;
    hasChanged = true;
    ++version_;
    for (TransformObserver* o : observers_)
        o->TransformChanged(*this);
    for (Transform* c : children_)
        c->Invalidate();
}

void Transform::AddObserver(TransformObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Transform::RemoveObserver(TransformObserver* observer) { std::erase(observers_, observer); }

// Asking the parent first refreshes stale ancestors up the chain. The rotation is cached apart
// from the matrix because the matrix also carries scale.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? (Quaternion::Inverse(parent_->rotation()) * r).normalized() : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Invalidate();
}

// Multiplies local scales up the chain and ignores rotation: 2 under 3 under 0.5 gives 3 on that
// axis.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // Self turns about the object's own axes by multiplying on the right; World multiplies the
    // world rotation on the left.
    if (space == Space::Self)
        SetLocalRotation((localRotation_ * q).normalized());
    else
        SetRotation((q * rotation()).normalized());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space space) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    if (space == Space::Self)
        SetLocalRotation((localRotation_ * q).normalized());
    else
        SetRotation((q * rotation()).normalized());
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // World values must be read before the links change, as they depend on the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes 3. A parent scale of 0 cannot be
        // divided by, so 6 is kept.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    Invalidate();
    World& world = gameObject().world();
    // An object lives in its parent's scene, so that a scene load never
    // leaves a child of a kept object behind (or the other way round).
    if (parent_ && parent_->gameObject().scene())
        world.MoveToScene(gameObject(), *parent_->gameObject().scene());
    world.SetActive(gameObject(), gameObject().activeSelf()); // re-derive activeInHierarchy
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// Takes the first child matching each name and does not go back to try a sibling of the same name.
// An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == head) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == name) return c;
    // Direct children were checked first; now each child's subtree is searched in full before the
    // next one's.
    for (Transform* c : children_)
        if (Transform* t = c->FindDeep(name)) return t;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Taken out first, so index is the final place: with four siblings, 1 << 30 clamps to 3, the
    // last.
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::DetachChildren() {
    // SetParent removes entries from children_, so the loop needs a copy.
    auto copy = children_;
    for (Transform* c : copy)
        c->SetParent(nullptr);
}

} // namespace furrow
