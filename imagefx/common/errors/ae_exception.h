// The image tools' errors: AEException (a host result code and a message of at most 254
// characters), SuiteNotFound (code 13) and AEFinish (code 0: end the command quietly).
// Thrown by value, caught by reference.
#pragma once

#include <string_view>

#include "hostapi/pf_effect.h"

class AEException {
 public:
  static constexpr int kMessageStorage = 256;
  static constexpr int kMessageMax = 254;  // characters kept

  AEException() noexcept;                          // code 1, "Unknown Error"
  explicit AEException(std::string_view message) noexcept;  // code 1
  AEException(PF_Err code, std::string_view message) noexcept;
  AEException(const AEException& other) noexcept;
  AEException& operator=(const AEException& other) noexcept;
  virtual ~AEException();

  // At most kMessageMax characters and a NUL.
  char message[kMessageStorage];
  PF_Err code;

 private:
  void SetMessage(std::string_view text) noexcept;
};

class SuiteNotFound : public AEException {
 public:
  SuiteNotFound() noexcept;  // code 13, "Suite not found"
};

class AEFinish : public AEException {
 public:
  AEFinish() noexcept;  // code 0, empty message
};

[[noreturn]] void ThrowSuiteNotFound();

// Framework error codes that are not host results.
enum : PF_Err {
  kAEErr_Framework = 1,
  kAEErr_SuiteNotFound = 13,
};
