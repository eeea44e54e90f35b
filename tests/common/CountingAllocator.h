// Counts every allocation of the test program, for tests that prove a frame allocates nothing. It
// replaces the global operator new: include it in exactly one file of a program of its own.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace qm::test {
inline std::atomic<long> g_allocations{0};
}  // namespace qm::test

void* operator new(std::size_t n) {
  qm::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
