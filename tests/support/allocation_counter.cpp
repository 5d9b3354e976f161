// Global operator new / delete that count allocations while asked to and otherwise behave like
// the standard ones (malloc and free underneath).
#include "allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_count{0};

// With BENCH_ALLOCATION_STACKS set, every counted allocation writes its call stack to standard
// error (without allocating), to find what a frame allocates.
void print_stack() {
  static const bool wanted = std::getenv("BENCH_ALLOCATION_STACKS") != nullptr;
  static thread_local bool inside = false;
  if (!wanted || inside) return;
  inside = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  constexpr char kRule[] = "-- allocation\n";
  (void)!write(STDERR_FILENO, kRule, sizeof kRule - 1);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  inside = false;
}

void* allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    print_stack();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocate_nothrow(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

namespace bc_test {

void count_allocations(bool on) {
  g_counting.store(on, std::memory_order_relaxed);
}
long allocations_counted() {
  return g_count.load(std::memory_order_relaxed);
}
void reset_allocation_count() {
  g_count.store(0, std::memory_order_relaxed);
}

}  // namespace bc_test

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate_nothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate_nothrow(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
