#include "imagefx/common/memory/ae_critical_section.h"

AE_CriticalSection::AE_CriticalSection() noexcept {
  platform::LockInit(&lock_);
  alive_ = true;
}

AE_CriticalSection::~AE_CriticalSection() {
  alive_ = false;
  platform::LockDelete(&lock_);
}

void AE_CriticalSection::Enter() noexcept {
  if (alive_) platform::LockEnter(&lock_);
}

void AE_CriticalSection::Leave() noexcept {
  if (alive_) platform::LockLeave(&lock_);
}

AE_CriticalSection& FrameworkLock() noexcept {
  // Built on first use, so an allocation made by another static initialiser finds it ready.
  static AE_CriticalSection lock;
  return lock;
}

namespace {
// Makes sure the lock exists once the module's static initialisation has run.
[[maybe_unused]] const AE_CriticalSection& kTouchAtLoad = FrameworkLock();
}  // namespace
