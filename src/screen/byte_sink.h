// Where the printer-side formatters put their bytes: a non-owning reference
// to any callable taking one byte (the print engine passes its PutByte).
// Pass it as a parameter only; it must not outlive what it refers to.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace corv {

class ByteSink {
 public:
  template <class F>
  requires std::invocable<F&, uint8_t> &&(!std::same_as<std::remove_cvref_t<F>, ByteSink>)
      ByteSink(F&& f)  // NOLINT(google-explicit-constructor): lambdas pass straight in
      : target_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* target, uint8_t b) {
          (*static_cast<std::remove_reference_t<F>*>(target))(b);
        }) {}

  void operator()(uint8_t b) const { call_(target_, b); }

 private:
  void* target_;
  void (*call_)(void*, uint8_t);
};

}  // namespace corv
