/*
 * Replaces the global operators new and delete with versions that count requests and pass them on
 * to the C heap. Both the throwing and the nothrow forms of new end in Allocate, which raises one
 * shared atomic counter, and HeapAllocations() reads it. Releases leave the counter alone, so the
 * difference between two readings is the number of allocations asked for in between, on whatever
 * thread.
 */
#include "tests/fields/HeapAllocations.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<long> allocations{0};
// The strictest alignment malloc promises by itself; stricter requests go to aligned_alloc.
constexpr std::size_t kPlain = alignof(std::max_align_t);

// Every form below allocates here and frees with std::free, so that memory
// from any form of new may go to any form of delete the library picks (the
// sanitizers check that allocation and release match).
void* Allocate(std::size_t size, std::size_t align) noexcept {
    // Counted before the memory is requested, so a failed attempt counts as well.
    ++allocations;
    // malloc(0) may return null, which AllocateOrThrow would take for a lack of memory.
    if (size == 0) size = 1;
    if (align <= kPlain) return std::malloc(size);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 give 163 / 64 * 64 = 128.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* AllocateOrThrow(std::size_t size, std::size_t align) {
    if (void* p = Allocate(size, align)) return p;
    throw std::bad_alloc();
}

} // namespace

namespace furrow::testing {
long HeapAllocations() { return allocations.load(); }
} // namespace furrow::testing

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateOrThrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateOrThrow(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(align));
}

// The sized and aligned forms below ignore their extra arguments, since std::free needs just the
// pointer.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
