// The framework lock: one module-wide recursive lock (AE_CriticalSection) that guards the
// host-handle heap and the hand-over of the host's handle callbacks.
#pragma once

#include "platform/lock.h"

class AE_CriticalSection {
 public:
  AE_CriticalSection() noexcept;
  virtual ~AE_CriticalSection();
  AE_CriticalSection(const AE_CriticalSection&) = delete;
  AE_CriticalSection& operator=(const AE_CriticalSection&) = delete;

  // Once the lock is deleted (module exit) Enter and Leave do nothing: only the unloading
  // thread runs then, and late frees from other static destructors must still work.
  void Enter() noexcept;
  void Leave() noexcept;

 private:
  platform::RecursiveLock lock_;
  bool alive_ = false;
};

// The module's one instance; it exists from static initialisation to module exit.
AE_CriticalSection& FrameworkLock() noexcept;

// Holds the framework lock for a scope.
class AE_Lock {
 public:
  AE_Lock() noexcept { FrameworkLock().Enter(); }
  ~AE_Lock() { FrameworkLock().Leave(); }
  AE_Lock(const AE_Lock&) = delete;
  AE_Lock& operator=(const AE_Lock&) = delete;
};
