#pragma once

#include <cstdint>

/// Heap blocks the program has asked for so far. A benchmark program built with HeapCount.cpp
/// has its operator new replaced by one that counts, so a frame can say how many it took.
std::uint64_t HeapBlocksTaken();
