// Failure injection: a counter of the form "the N-th call from now fails".
#pragma once

#include <atomic>

namespace host {

// Counts one call down; true for the call that takes the counter from 1 to 0. A counter at
// 0 or below never fires.
inline bool CountdownFires(std::atomic<long>& counter) {
  long n = counter.load();
  while (n > 0) {
    if (counter.compare_exchange_weak(n, n - 1)) return n == 1;
  }
  return false;
}

// Latching form: fires on the N-th call and on every call after it, until reset to 0.
inline bool CountdownLatches(std::atomic<long>& counter) {
  long n = counter.load();
  while (n > 1) {
    if (counter.compare_exchange_weak(n, n - 1)) return false;
  }
  return n == 1;
}

}  // namespace host
