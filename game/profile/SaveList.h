#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace furrow {

// A list that tracks what the platform's generic list serialises besides its
// items: the capacity of the backing array (0, then 4, doubling) and the
// version, which counts modifications. Changing an element in place through
// operator[] is not a modification of the list, as with a list of objects.
template <class T> class SaveList {
public:
    SaveList() = default;

    // A list as read back from a save. Precondition: items.size() <= capacity.
    static SaveList Restore(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
        if (capacity < 0 || items.size() > static_cast<std::size_t>(capacity))
            throw std::invalid_argument("SaveList: more items than capacity");
        SaveList list;
        list.items_ = std::move(items);
        list.capacity_ = capacity;
        list.version_ = version;
        return list;
    }

    void Add(T item) {
        if (items_.size() == static_cast<std::size_t>(capacity_))
            capacity_ = capacity_ == 0 ? 4 : (capacity_ > kMaxCapacity / 2 ? kMaxCapacity : capacity_ * 2);
        items_.push_back(std::move(item));
        Touch();
    }
    void Set(std::size_t index, T item) {
        items_.at(index) = std::move(item);
        Touch();
    }
    void RemoveAt(std::size_t index) {
        if (index >= items_.size()) throw std::out_of_range("SaveList::RemoveAt");
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        Touch();
    }
    // Keeps the capacity.
    void Clear() {
        items_.clear();
        Touch();
    }

    T& operator[](std::size_t index) { return items_[index]; }
    const T& operator[](std::size_t index) const { return items_[index]; }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t Version() const { return version_; }
    const std::vector<T>& Items() const { return items_; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const SaveList&) const = default;

private:
    // The platform's largest array length.
    static constexpr std::int32_t kMaxCapacity = 0x7FEFFFFF;

    // The version wraps around like the platform's unchecked int.
    void Touch() { version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u); }

    std::vector<T> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

} // namespace furrow
