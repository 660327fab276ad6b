/*
 * Numbers objects from 1 and nulls the shared liveness slot on destruction, which empties each Ref
 * to the object.
 */
#include "engine/core/Object.h"

namespace furrow {

std::uint64_t Object::nextId_ = 1;

Object::Object() : alive_(std::make_shared<Object*>(this)), id_(nextId_++) {}

Object::~Object() { *alive_ = nullptr; }

} // namespace furrow
