// A move-only callable taking the elapsed seconds, for scheduler callbacks. Callables of up to
// kInlineBytes (a captured `this` with a member-function pointer, a std::function, a few
// references) live inside the object, so scheduling one allocates nothing; larger ones are boxed
// on the heap.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace stage {

// A callback of the elapsed seconds; see the top of this file.
class TickFunction {
 public:
  // Callables up to this size are stored without allocating.
  static constexpr std::size_t kInlineBytes = 48;

  // No callback.
  TickFunction() = default;
  TickFunction(std::nullptr_t) {}  // NOLINT: stands for "no callback", like a null pointer
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TickFunction> &&
                                              std::is_invocable_v<std::decay_t<F>&, float>>>
  TickFunction(F&& callable) {  // NOLINT: converts implicitly, as std::function does
    using Stored = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Stored> || is_std_function<Stored>::value) {
      if (callable == nullptr) return;  // an empty std::function or a null function pointer
    }
    // The alignments are equal for some stored types, not for others.
    // NOLINTNEXTLINE(misc-redundant-expression)
    if constexpr (sizeof(Stored) <= kInlineBytes && alignof(Stored) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Stored>) {
      ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
      ops_ = &inline_ops<Stored>;
    } else {
      *reinterpret_cast<Stored**>(storage_) = new Stored(std::forward<F>(callable));
      ops_ = &boxed_ops<Stored>;
    }
  }
  // Moving leaves `other` empty.
  TickFunction(TickFunction&& other) noexcept { take(other); }
  TickFunction& operator=(TickFunction&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  TickFunction& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  TickFunction(const TickFunction&) = delete;
  TickFunction& operator=(const TickFunction&) = delete;
  ~TickFunction() { reset(); }

  // True when a callback is held.
  explicit operator bool() const { return ops_ != nullptr; }
  // Calls the callback; it must be held.
  void operator()(float seconds) { ops_->call(storage_, seconds); }

 private:
  template <class T>
  struct is_std_function : std::false_type {};
  template <class R, class... A>
  struct is_std_function<std::function<R(A...)>> : std::true_type {};

  struct Ops {
    void (*call)(void* storage, float seconds);
    void (*move)(void* from, void* to);  // move-constructs into `to` and destroys `from`
    void (*destroy)(void* storage);
  };
  template <class S>
  static constexpr Ops inline_ops = {[](void* s, float t) { (*static_cast<S*>(s))(t); },
                                     [](void* from, void* to) {
                                       ::new (to) S(std::move(*static_cast<S*>(from)));
                                       static_cast<S*>(from)->~S();
                                     },
                                     [](void* s) { static_cast<S*>(s)->~S(); }};
  template <class S>
  static constexpr Ops boxed_ops = {
      [](void* s, float t) { (**static_cast<S**>(s))(t); },
      [](void* from, void* to) { *static_cast<S**>(to) = *static_cast<S**>(from); },
      [](void* s) { delete *static_cast<S**>(s); }};

  void take(TickFunction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void reset() {
    if (ops_ == nullptr) return;
    const Ops* ops = ops_;
    ops_ = nullptr;
    ops->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace stage
