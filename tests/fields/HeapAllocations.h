#pragma once

namespace furrow::testing {

// How many times the program has allocated from the heap so far. The fields
// tests replace every form of the global operator new and delete to count,
// so that a test can show a pass makes no allocation.
long HeapAllocations();

} // namespace furrow::testing
