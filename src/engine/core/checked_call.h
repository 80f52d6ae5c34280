#pragma once
// An operation scheduled from C++ as the member function itself rather than by its name: the
// compiler checks that it exists and takes no argument, and it needs no reflection entry. Names
// stay for what a scene file schedules or binds.
#include <any>

namespace engine {

class Component;

class CheckedCall {
 public:
  CheckedCall() = default;
  template <class C>
  explicit CheckedCall(void (C::*member)()) : member_(member), run_(&Run<C>), same_(&Same<C>) {}

  explicit operator bool() const { return run_ != nullptr; }
  // `target` is a C; Component::Schedule makes sure of it before the call is queued.
  void operator()(Component& target) const { run_(target, member_); }
  bool operator==(const CheckedCall& other) const { return run_ && other.run_ && same_(member_, other.member_); }

 private:
  template <class C>
  static void Run(Component& target, const std::any& member) {
    (static_cast<C&>(target).*std::any_cast<void (C::*)()>(member))();
  }
  template <class C>
  static bool Same(const std::any& a, const std::any& b) {
    const auto* x = std::any_cast<void (C::*)()>(&a);
    const auto* y = std::any_cast<void (C::*)()>(&b);
    return x && y && *x == *y;
  }

  std::any member_;
  void (*run_)(Component&, const std::any&) = nullptr;
  bool (*same_)(const std::any&, const std::any&) = nullptr;
};

}  // namespace engine
