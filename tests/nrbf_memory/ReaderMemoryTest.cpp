// The reader's promise: whatever the stream, what it builds stays within
// Limits::maxMemoryBytes. Counted here allocation by allocation, for streams
// whose few bytes stand for much more in memory, just under and over the limit.
#include "tests/nrbf/RawStream.h"

#include "nrbf/Reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) return nullptr;
    const std::size_t now = live += malloc_usable_size(p);
    std::size_t seen = peak;
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void Release(void* p) {
    if (!p) return;
    live -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

// Every plain form, so that no allocation passes by the count and every one
// is freed by the same allocator that made it.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using Bytes = std::vector<std::uint8_t>;
using furrow::testing::RawStream;

// n object[1] records, each referring to the next.
Bytes Chain(int n) {
    RawStream s;
    s.Header();
    for (int id = 1; id <= n; ++id)
        s.U8(16).I32(id).I32(1).U8(9).I32(id < n ? id + 1 : 1);
    return s.U8(11).Bytes();
}

// One object[] of n references to itself.
Bytes References(int n) {
    RawStream s;
    s.Header().U8(16).I32(1).I32(n);
    for (int i = 0; i < n; ++i)
        s.U8(9).I32(1);
    return s.U8(11).Bytes();
}

// One string[] of n empty strings.
Bytes Strings(int n) {
    RawStream s;
    s.Header().U8(17).I32(1).I32(n);
    for (int i = 0; i < n; ++i)
        s.U8(6).I32(i + 2).Str("");
    return s.U8(11).Bytes();
}

// A class of many members, each a null, and copies of it.
Bytes Classes(int members, int copies) {
    RawStream s;
    s.Header().U8(12).I32(1000000).Str("L").U8(5).I32(1).Str("C").I32(members);
    for (int i = 0; i < members; ++i)
        s.Str(std::to_string(i));
    for (int i = 0; i < members; ++i)
        s.U8(2);
    s.I32(1000000);
    for (int i = 0; i < members; ++i)
        s.U8(10);
    for (int c = 0; c < copies; ++c) {
        s.U8(1).I32(c + 2).I32(1);
        for (int i = 0; i < members; ++i)
            s.U8(10);
    }
    return s.U8(11).Bytes();
}

// n arrays of 1000 one-byte primitives.
Bytes Primitives(int n) {
    RawStream s;
    s.Header();
    for (int a = 1; a <= n; ++a) {
        s.U8(15).I32(a).I32(1000).U8(2);
        for (int i = 0; i < 1000; ++i)
            s.U8(1);
    }
    return s.U8(11).Bytes();
}

// n arrays of 1000 slots, all one null run.
Bytes NullRuns(int n) {
    RawStream s;
    s.Header();
    for (int a = 1; a <= n; ++a)
        s.U8(16).I32(a).I32(1000).U8(14).I32(1000);
    return s.U8(11).Bytes();
}

// A library with a long name, named by every member type of a class.
Bytes LibraryNames(int members) {
    RawStream s;
    s.Header().U8(12).I32(2).Str(std::string(1 << 14, 'L')).U8(5).I32(1).Str("C").I32(members);
    for (int i = 0; i < members; ++i)
        s.Str(std::to_string(i));
    for (int i = 0; i < members; ++i)
        s.U8(4);
    for (int i = 0; i < members; ++i)
        s.Str("D").I32(2);
    s.I32(2);
    for (int i = 0; i < members; ++i)
        s.U8(10);
    return s.U8(11).Bytes();
}

TEST(ReaderMemory, NoStreamTakesMoreThanTheLimitWhetherReadOrRefused) {
    nrbf::Limits limits;
    limits.maxMemoryBytes = 8u << 20;
    struct Shape {
        const char* name;
        std::function<Bytes(int)> make;
        int small, large; // read within the limit, refused by it
    };
    const Shape shapes[] = {
        {"chain of arrays", Chain, 2000, 40000},
        {"references", References, 5000, 200000},
        {"strings", Strings, 5000, 100000},
        {"classes of 4096 nulls", [](int n) { return Classes(4096, n); }, 2, 60},
        {"classes of 16 nulls", [](int n) { return Classes(16, n); }, 500, 20000},
        {"primitive arrays", Primitives, 10, 400},
        {"null runs", NullRuns, 10, 1000},
        {"library name copies", LibraryNames, 8, 4000},
    };
    for (const Shape& shape : shapes) {
        for (int n : {shape.small, shape.large}) {
            SCOPED_TRACE(std::string(shape.name) + " of " + std::to_string(n));
            const Bytes bytes = shape.make(n);
            const std::size_t before = live;
            peak = before;
            const bool ok = nrbf::Reader(limits).Read(bytes).Ok();
            EXPECT_EQ(ok, n == shape.small);
            EXPECT_LE(peak - before, limits.maxMemoryBytes);
        }
    }
}

TEST(ReaderMemory, TheDefaultLimitHoldsForALongChainOfArrays) {
    // 14.7 MB of arrays referring to one another once reached 668 MB.
    const Bytes bytes = Chain(1050000);
    const std::size_t before = live;
    peak = before;
    auto graph = nrbf::Reader().Read(bytes);
    ASSERT_FALSE(graph.Ok());
    EXPECT_NE(graph.Failure().message.find("bytes of memory"), std::string::npos) << graph.Failure().message;
    EXPECT_LE(peak - before, nrbf::Limits{}.maxMemoryBytes);
}

} // namespace
