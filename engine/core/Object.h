#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace furrow {

// Base of everything that lives in a scene. The liveness token lets weak
// references (Ref<T>, event listeners) notice that an object was destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Object*>& liveness() const { return alive_; }

private:
    std::shared_ptr<Object*> alive_;
    std::uint64_t id_;
    static std::uint64_t nextId_;
};

// A weak reference to a scene object or component: empty once the target is
// destroyed, like a designer's reference in the editor.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        alive_ = p ? static_cast<const Object*>(p)->liveness() : nullptr;
    }
    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Comparisons go through the pointer: a destroyed target equals null.
    operator T*() const { return get(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Object*> alive_;
};

} // namespace furrow
