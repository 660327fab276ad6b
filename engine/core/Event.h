#pragma once
#include "engine/core/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace furrow {

// An ordered list of listeners. A listener is identified by its target and
// member function; when the same pair was added more than once, removing it
// removes the one added last. Invoking calls a snapshot of the list: listeners added or removed
// by a listener take effect from the next invocation. Listeners whose target
// object was destroyed are skipped.
template <class... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T> void Add(T* target, void (T::*fn)(Args...)) {
        Listener l = Make(target, fn);
        l.call = [target, fn](Args... a) { (target->*fn)(a...); };
        Detach();
        list_->push_back(std::move(l));
    }
    template <class T> void Remove(T* target, void (T::*fn)(Args...)) { RemoveKey(Make(target, fn)); }

    void Add(void (*fn)(Args...)) {
        Listener l = Make<void>(nullptr, fn);
        l.call = fn;
        Detach();
        list_->push_back(std::move(l));
    }
    void Remove(void (*fn)(Args...)) { RemoveKey(Make<void>(nullptr, fn)); }

    // A callable listener owned by a target; removed with RemoveAll(owner).
    template <class T> void AddCallback(const T* owner, std::function<void(Args...)> fn) {
        Listener l;
        l.target = owner;
        if constexpr (std::is_base_of_v<Object, T>) l.alive = owner->liveness();
        l.call = std::move(fn);
        Detach();
        list_->push_back(std::move(l));
    }
    void RemoveAll(const void* target) {
        Detach();
        std::erase_if(*list_, [&](const Listener& l) { return l.target == target; });
    }
    void Clear() {
        Detach();
        list_->clear();
    }

    std::size_t Count() const { return list_->size(); }
    bool Empty() const { return list_->empty(); }

    void Invoke(Args... args) const {
        if (list_->empty()) return;
        auto snapshot = list_; // shared: a listener changing the list makes a copy
        for (const Listener& l : *snapshot) {
            if (l.alive && !*l.alive) continue;
            l.call(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Listener {
        const void* target = nullptr;
        std::array<unsigned char, 16> fn{};
        bool keyed = false;
        std::shared_ptr<Object*> alive;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Listener>;

    template <class T, class F> static Listener Make(T* target, F fn) {
        static_assert(sizeof(F) <= 16);
        Listener l;
        l.target = target;
        l.keyed = true;
        std::memcpy(l.fn.data(), &fn, sizeof(F));
        if constexpr (std::is_base_of_v<Object, T>) l.alive = static_cast<const Object*>(target)->liveness();
        return l;
    }
    void RemoveKey(const Listener& key) {
        Detach();
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (it->keyed && it->target == key.target && it->fn == key.fn) {
                list_->erase(std::next(it).base());
                return;
            }
        }
    }
    // Copy on write, so that a running invocation keeps its snapshot.
    void Detach() {
        if (list_.use_count() > 1) list_ = std::make_shared<List>(*list_);
    }

    std::shared_ptr<List> list_ = std::make_shared<List>();
};

} // namespace furrow
