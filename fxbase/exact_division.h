// Integer division by one divisor used many times, as a multiplication by its reciprocal:
// the quotient is the one C++ gives (truncated toward zero), for |numerator| < 2^40 and
// 0 < divisor < 2^20. The product with the rounded reciprocal is within one of the
// quotient; one step either way makes it exact.
#pragma once

#include <cstdint>

namespace fxbase {

class ExactDivider {
 public:
  ExactDivider() = default;  // divides by 1
  explicit ExactDivider(std::int64_t divisor)
      : divisor_(divisor), reciprocal_(1.0 / static_cast<double>(divisor)) {}

  std::int64_t Divide(std::int64_t numerator) const {
    if (numerator < 0) return -DivideNonNegative(-numerator);
    return DivideNonNegative(numerator);
  }

 private:
  std::int64_t DivideNonNegative(std::int64_t n) const {
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) * reciprocal_);
    if (q * divisor_ > n) --q;
    else if ((q + 1) * divisor_ <= n) ++q;
    return q;
  }

  std::int64_t divisor_ = 1;
  double reciprocal_ = 1.0;
};

}  // namespace fxbase
