// Caller-side RAII helpers for the recursive lock (header only): an owned lock that is
// initialised and deleted with its holder, and a guard that enters and leaves it.
#pragma once

#include "platform/lock.h"

namespace platform {

class OwnedLock {
 public:
  OwnedLock() noexcept { LockInit(&lock_); }
  ~OwnedLock() { LockDelete(&lock_); }
  OwnedLock(const OwnedLock&) = delete;
  OwnedLock& operator=(const OwnedLock&) = delete;

  RecursiveLock* get() noexcept { return &lock_; }

 private:
  RecursiveLock lock_;
};

class LockGuard {
 public:
  explicit LockGuard(RecursiveLock* lock) noexcept : lock_(lock) { LockEnter(lock_); }
  explicit LockGuard(OwnedLock& lock) noexcept : LockGuard(lock.get()) {}
  ~LockGuard() { LockLeave(lock_); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  RecursiveLock* lock_;
};

}  // namespace platform
