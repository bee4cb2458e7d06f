/*
 * Gives the image tools' exceptions a result code and a text stored in a fixed buffer inside the
 * object, so creating or copying one allocates nothing and still works when memory has run out.
 * The constructors and the assignment fill the buffer through SetMessage.
 */
#include "imagefx/common/errors/ae_exception.h"

#include <algorithm>
#include <cstring>

AEException::AEException() noexcept : code(kAEErr_Framework) { SetMessage("Unknown Error"); }

AEException::AEException(std::string_view text) noexcept : code(kAEErr_Framework) { SetMessage(text); }

AEException::AEException(PF_Err c, std::string_view text) noexcept : code(c) { SetMessage(text); }

AEException::AEException(const AEException& other) noexcept : code(other.code) { SetMessage(other.message); }

AEException& AEException::operator=(const AEException& other) noexcept {
  if (this != &other) {
    code = other.code;
    SetMessage(other.message);
  }
  return *this;
}

AEException::~AEException() = default;

void AEException::SetMessage(std::string_view text) noexcept {
  // Zeroing the tail also ends the text: 254 characters leave bytes 254 and 255 at 0.
  std::size_t n = std::min<std::size_t>(text.size(), kMessageMax);
  std::memcpy(message, text.data(), n);
  std::memset(message + n, 0, sizeof message - n);
}

SuiteNotFound::SuiteNotFound() noexcept : AEException(kAEErr_SuiteNotFound, "Suite not found") {}

AEFinish::AEFinish() noexcept : AEException(PF_Err_NONE, "") {}

void ThrowSuiteNotFound() { throw SuiteNotFound(); }
