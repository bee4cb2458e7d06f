// Allocation failure of the text line: std::bad_alloc whose text is "bad allocation", and
// byte counts computed in 64 bits whose overflow counts as the same failure.
#pragma once

#include <cstdint>
#include <limits>
#include <new>

namespace Qor {

class BadAllocation : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

[[noreturn]] inline void ThrowBadAllocation() { throw BadAllocation(); }

// count × size in bytes; a negative operand or a product past int64 is a bad allocation.
inline int64_t CheckedBytes(int64_t count, int64_t size) {
  int64_t bytes = 0;
  if (count < 0 || size < 0 || __builtin_mul_overflow(count, size, &bytes)) ThrowBadAllocation();
  return bytes;
}

// a + b in bytes, with the same rule.
inline int64_t CheckedAddBytes(int64_t a, int64_t b) {
  int64_t bytes = 0;
  if (a < 0 || b < 0 || __builtin_add_overflow(a, b, &bytes)) ThrowBadAllocation();
  return bytes;
}

}  // namespace Qor
