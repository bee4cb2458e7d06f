// The parallel-for of the text line: n bands of a task run on the host's worker threads
// (iterate_generic) or on threads of our own, every failure of a band coming back to the
// caller as std::bad_alloc, Qor::Interrupted or Qor::Exception.
#pragma once

#include <atomic>

#include "hostapi/pf_effect.h"

namespace Qor {

// One band of work: band i of n, run on worker thread thread_index (0 is the caller's
// thread on the host's pool; the band index on our own threads). The user data is shared
// by every band; the task partitions it.
using ThreadTask = void (*)(A_long i, A_long n, A_long thread_index, void* user);

// The process-wide band count that Cadra_Thread::start asks for; 0 lets the parallel-for
// choose one band per processor. The glyph painters set it to 1 before every blur.
void SetBandCount(A_long n);
A_long BandCount();

// A holder made for one parallel run on the host of in_data (null: no host, own threads).
class AEHost {
 public:
  explicit AEHost(PF_InData* in_data);
  ~AEHost();
  AEHost(const AEHost&) = delete;
  AEHost& operator=(const AEHost&) = delete;

  // Runs task over n bands (0: one band per processor as the host or the machine counts
  // them) and returns when every band has ended.
  void thread(ThreadTask task, void* user, A_long n);

  // "PF World Suite" v2, acquired on first use (never on 'KeyG', never without the basic
  // suite) and released by the destructor; null when the host refuses it.
  const PF_WorldSuite2* WorldSuite();

  // 0, or PF_Interrupt_CANCEL once a band has been interrupted.
  PF_Err InterruptionStatus() const { return status_.load(); }

 private:
  struct HostRun;
  static PF_Err HostBand(void* refcon, A_long thread_index, A_long i, A_long iterations);

  A_long ResolveBandCount(A_long n);
  bool HostIterates() const;

  PF_InData* in_data_;
  const PF_WorldSuite2* world_suite_ = nullptr;
  bool world_suite_acquired_ = false;
  A_long cached_band_count_ = 0;
  std::atomic<PF_Err> status_{0};
};

namespace Host::System {

// Bands on threads of our own, one thread a band.
struct Thread {
  // n = 0 means one band per processor. Below 2 the task runs inline as task(0, 1, 0, user).
  // A band whose thread cannot start runs on the calling thread. Every band ends before
  // this returns; the failure of the last failing band in band order is thrown.
  static void thread(ThreadTask task, void* user, A_long n);
};

}  // namespace Host::System

// The environment a blur or other banded work runs in: the call's PF_InData (its ANSI
// callbacks and its iterate_generic; null outside a host call) and the processor features.
struct Cadra_AE_Environ {
  PF_InData* in_data = nullptr;
  A_u_long features = 0;  // CpuFeatures() mask

  // The host's ANSI ceil and exp, or the C library's without a host.
  double Ceil(double v) const;
  double Exp(double v) const;
};

// Banded work: start runs run(band, bands) for every band through the parallel-for, with the
// band count setting. Bands must write disjoint data.
class Cadra_Thread {
 public:
  virtual ~Cadra_Thread() = default;
  // bands is the number of bands actually run, which a band uses to find its share.
  virtual void run(A_long band, A_long bands) = 0;
  void start(const Cadra_AE_Environ& environ);
};

}  // namespace Qor
