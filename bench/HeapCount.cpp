#include "HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> taken{0};
}  // namespace

std::uint64_t HeapBlocksTaken() {
    return taken.load(std::memory_order_relaxed);
}

// Kept out of line: inlined into a caller, the pairing of this new with the free in delete is
// not seen and the compiler warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    taken.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
