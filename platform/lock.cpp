// Recursive lock over a recursive pthread mutex built inside the caller's record.
#include "platform/lock.h"

#include <pthread.h>

#include <new>

namespace platform {
namespace {

// The mutex is built inside the record's 64 bytes, so a platform where it is larger, or more
// strictly aligned, fails to compile here instead of overrunning the record.
static_assert(sizeof(pthread_mutex_t) <= sizeof(RecursiveLock::opaque));
static_assert(alignof(pthread_mutex_t) <= alignof(RecursiveLock));

pthread_mutex_t* MutexOf(RecursiveLock* lock) {
  // launder reaches the mutex that LockInit built in these bytes, so the pointer is usable only
  // between LockInit and LockDelete.
  return std::launder(reinterpret_cast<pthread_mutex_t*>(lock->opaque));
}

}  // namespace

void LockInit(RecursiveLock* lock) noexcept {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // Without this type, a second LockEnter by the thread that holds the lock could deadlock.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  auto* mutex = new (lock->opaque) pthread_mutex_t;
  pthread_mutex_init(mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void LockEnter(RecursiveLock* lock) noexcept { pthread_mutex_lock(MutexOf(lock)); }

bool LockTryEnter(RecursiveLock* lock) noexcept { return pthread_mutex_trylock(MutexOf(lock)) == 0; }

void LockLeave(RecursiveLock* lock) noexcept { pthread_mutex_unlock(MutexOf(lock)); }

void LockDelete(RecursiveLock* lock) noexcept { pthread_mutex_destroy(MutexOf(lock)); }

}  // namespace platform
