// Counts heap allocations at the malloc level while asked to: every malloc, calloc, realloc and
// aligned allocation of the counting thread, whether it comes from our code, the standard
// library's operator new or a C library underneath (SDL_ttf, FreeType, HarfBuzz). Linked into a
// program, this file defines the C allocation functions, which take precedence over the C
// library's for every shared library the program loads (the same interposition a preloaded
// library uses), and forwards them to glibc's own entry points. Under AddressSanitizer, which
// owns malloc, the sanitizer's allocation hook counts instead.
#include "allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BC_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BC_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

#if defined(BC_COUNT_BY_SANITIZER_HOOK)
// The sanitizer runtime's hook installer (its header is not packaged with every compiler); the
// reserved name is the runtime's own.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// Only the thread that switched counting on counts: a window's driver threads allocate on their
// own schedule and are not the frame's doing.
thread_local bool t_counting __attribute__((tls_model("initial-exec"))) = false;
thread_local bool t_inside __attribute__((tls_model("initial-exec"))) = false;
std::atomic<long> g_count{0};

// With BENCH_ALLOCATION_STACKS set, every counted allocation writes its call stack to standard
// error (without counting what printing it allocates), to find what a frame allocates.
void print_stack() {
  static const bool wanted = std::getenv("BENCH_ALLOCATION_STACKS") != nullptr;
  if (!wanted) return;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  constexpr char kRule[] = "-- allocation\n";
  (void)!write(STDERR_FILENO, kRule, sizeof kRule - 1);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
}

void note_allocation() {
  if (!t_counting || t_inside) return;
  t_inside = true;
  g_count.fetch_add(1, std::memory_order_relaxed);
  print_stack();
  t_inside = false;
}

void* allocate(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocate_nothrow(std::size_t size) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace bc_test {

void count_allocations(bool on) {
  t_counting = on;
}
long allocations_counted() {
  return g_count.load(std::memory_order_relaxed);
}
void reset_allocation_count() {
  g_count.store(0, std::memory_order_relaxed);
}

}  // namespace bc_test

#if defined(BC_COUNT_BY_SANITIZER_HOOK)

extern "C" {
static void on_sanitizer_malloc(const volatile void*, std::size_t) {
  note_allocation();
}
static void on_sanitizer_free(const volatile void*) {}
}

namespace {
// Installed before main, so every allocation the counting thread makes goes through it.
[[maybe_unused]] const int g_hooks_installed =
    __sanitizer_install_malloc_and_free_hooks(on_sanitizer_malloc, on_sanitizer_free);
}  // namespace

#else

// glibc's own allocator, under the names it exports for exactly this use (reserved names, on
// purpose).
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void __libc_free(void* p) noexcept;
// NOLINTEND(bugprone-reserved-identifier)

void* malloc(std::size_t size) noexcept {
  note_allocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  note_allocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  note_allocation();
  return __libc_realloc(p, size);
}
void free(void* p) noexcept {
  __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  note_allocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  note_allocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  note_allocation();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}

#endif

// operator new and delete go to malloc and free, where the counting happens.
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
