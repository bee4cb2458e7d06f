// The text line's exceptions: Qor::Exception (place and text), Qor::Interrupted (the user
// stopped the work) and QorSuites::ErrAE (a host call failed, with the host's code).
// At the entry every one of them ends as "Unknown internal error" with 512.
#pragma once

#include <exception>
#include <string>

#include "hostapi/pf_effect.h"

namespace Qor {

class Exception : public std::exception {
 public:
  // The message is the place, ": " and the text.
  Exception(const std::string& place, const std::string& text) : message_(place + ": " + text) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Thrown when the host's abort check asks to stop.
class Interrupted : public std::exception {
 public:
  const char* what() const noexcept override { return "Interrupted"; }
};

}  // namespace Qor

namespace QorSuites {

// A failed host call: code is the host's result (516 for a missing suite).
class ErrAE : public std::exception {
 public:
  explicit ErrAE(PF_Err code) : code_(code) {}
  PF_Err code() const noexcept { return code_; }
  const char* what() const noexcept override { return "host call failed"; }

 private:
  PF_Err code_;
};

}  // namespace QorSuites
