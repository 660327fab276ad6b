#pragma once
#include "engine/core/Event.h"
#include "game/missions/ItemType.h"

namespace furrow {

// A mission item counter that reads like an int and announces every
// assignment, whether the value grows, stays or falls; listeners see the
// stored value.
class ItemCounter {
public:
    ItemCounter(Event<ItemType>& changed, ItemType kind) : changed_(changed), kind_(kind) {}
    ItemCounter(const ItemCounter&) = delete;

    operator int() const { return value_; }
    ItemType kind() const { return kind_; }

    ItemCounter& operator=(int value);
    // Copies the value, never the counter's kind.
    ItemCounter& operator=(const ItemCounter& other) { return *this = other.value_; }
    ItemCounter& operator+=(int quantity) { return *this = value_ + quantity; }

private:
    Event<ItemType>& changed_;
    ItemType kind_;
    int value_ = 0;
};

} // namespace furrow
