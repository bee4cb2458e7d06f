// Parallel-for over the host's iterate_generic or over our own threads.
#include "textfx/common/threads/parallel_for.h"

#include <cmath>
#include <new>
#include <vector>

#include "platform/thread.h"
#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/entry/errors.h"

namespace Qor {

namespace {

// Splits a task into bands and runs them on the host's iteration callback, on threads started
// here, or inline when one band is enough. A Cadra_Thread start reads the shared band count,
// builds an AEHost for that one run and hands it a shim that calls the virtual run. Exceptions are
// turned into codes at the edge of a band and thrown again on the calling thread once the bands
// have ended.
std::atomic<A_long> g_band_count{0};

constexpr const char kThreadFailure[] = "An unknown error occurred in a thread.";

// Exit codes of a band on its own thread.
enum BandCode : unsigned {
  kBandDone = 0,
  kBandOutOfMemory = 1,
  kBandInterrupted = 2,
  kBandFailed = 3,
};

A_long ProcessorCount() { return static_cast<A_long>(platform::ProcessorCount()); }

struct Band {
  platform::Thread thread;
  ThreadTask task = nullptr;
  void* user = nullptr;
  A_long i = 0;
  A_long n = 0;
};

// Being noexcept, this must map every exception to a code; one that escaped would end the process.
// The calling thread also uses it for bands whose thread did not start, so both paths report
// alike.
unsigned RunBand(Band& band) noexcept {
  try {
    band.task(band.i, band.n, band.i, band.user);
    return kBandDone;
  } catch (const std::bad_alloc&) {
    return kBandOutOfMemory;
  } catch (const Interrupted&) {
    return kBandInterrupted;
  } catch (...) {
    return kBandFailed;
  }
}

unsigned BandMain(void* argument) { return RunBand(*static_cast<Band*>(argument)); }

// The probe of ONCE_PER_PROCESSOR: item 0 reports how many items the host runs.
PF_Err ProbeIterations(void* refcon, A_long, A_long i, A_long iterations) {
  // Only item 0 writes, so the count has a single writer even when items run at once.
  if (i == 0) *static_cast<A_long*>(refcon) = iterations;
  return PF_Err_NONE;
}

}  // namespace

void SetBandCount(A_long n) { g_band_count.store(n); }
A_long BandCount() { return g_band_count.load(); }

// ---- own threads ----

void Host::System::Thread::thread(ThreadTask task, void* user, A_long n) {
  if (n == 0) n = ProcessorCount();
  // Negative counts land here too. Run inline, the task's exceptions reach the caller with their
  // own type, not mapped through a code.
  if (n < 2) {
    task(0, 1, 0, user);
    return;
  }
  // Sized once: a started thread holds a pointer to its record.
  std::vector<Band> bands(static_cast<size_t>(n));
  for (A_long i = 0; i < n; ++i) {
    Band& band = bands[static_cast<size_t>(i)];
    band.task = task;
    band.user = user;
    band.i = i;
    band.n = n;
    // The record must be complete before this call, since the new thread may read it at once.
    band.thread.Start(BandMain, &band);
  }
  // A band whose thread did not start runs here, while the others run on.
  std::vector<unsigned> codes(bands.size(), kBandDone);
  for (size_t i = 0; i < bands.size(); ++i) {
    if (!bands[i].thread.Started()) codes[i] = RunBand(bands[i]);
  }
  unsigned last = kBandDone;
  for (size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].thread.Started()) {
      bands[i].thread.Join();
      codes[i] = bands[i].thread.ExitCode();
    }
    // Later bands overwrite earlier failures: codes 0, 1, 2, 0 leave 2, so Interrupted is thrown
    // and the out-of-memory of band 1 is dropped.
    if (codes[i] != kBandDone) last = codes[i];
  }
  switch (last) {
    case kBandDone:
      return;
    case kBandOutOfMemory:
      ThrowBadAllocation();
    case kBandInterrupted:
      throw Interrupted();
    default:
      throw Exception("Qor::Host::System::Thread::thread", kThreadFailure);
  }
}

// ---- the host's iteration ----

struct AEHost::HostRun {
  AEHost* holder;
  ThreadTask task;
  void* user;
};

AEHost::AEHost(PF_InData* in_data) : in_data_(in_data) {}

AEHost::~AEHost() {
  // The flag is set only after in_data_ and its basic suite were found non-null, so neither needs
  // a check here.
  if (world_suite_acquired_) in_data_->pica_basicP->ReleaseSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
}

const PF_WorldSuite2* AEHost::WorldSuite() {
  // A refusal is not remembered: the flag stays false, so the next call asks the host again.
  if (world_suite_acquired_ || in_data_ == nullptr || in_data_->pica_basicP == nullptr ||
      in_data_->appl_id == PF_FourCC("KeyG")) {
    return world_suite_;
  }
  const void* suite = nullptr;
  SPErr err = in_data_->pica_basicP->AcquireSuite(kPFWorldSuite, kPFWorldSuiteVersion2, &suite);
  if (err == kSPNoError && suite != nullptr) {
    world_suite_ = static_cast<const PF_WorldSuite2*>(suite);
    world_suite_acquired_ = true;
  } else if (err == kSPNoError) {
    // Acquired without a table: still ours to release.
    in_data_->pica_basicP->ReleaseSuite(kPFWorldSuite, kPFWorldSuiteVersion2);
  }
  return world_suite_;
}

bool AEHost::HostIterates() const {
  return in_data_ != nullptr && in_data_->version.major > 11 && in_data_->utils != nullptr &&
         in_data_->utils->iterate_generic != nullptr;
}

A_long AEHost::ResolveBandCount(A_long n) {
  if (n != 0) return n;
  if (cached_band_count_ != 0) return cached_band_count_;
  A_long count = 0;
  if (HostIterates()) {
    // The returned error is not needed, because a failed probe leaves count at 0 and the fallback
    // below takes over.
    in_data_->utils->iterate_generic(PF_Iterations_ONCE_PER_PROCESSOR, &count, ProbeIterations);
  }
  // Old hosts, hosts without the iteration, and a probe that saw no item: the machine's count.
  if (count < 1) count = ProcessorCount();
  cached_band_count_ = count;
  return count;
}

PF_Err AEHost::HostBand(void* refcon, A_long thread_index, A_long i, A_long iterations) {
  auto* run = static_cast<HostRun*>(refcon);
  try {
    run->task(i, iterations, thread_index, run->user);
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (const Interrupted&) {
    // Falls through to the return below. A band on another worker returns no error, so its
    // interruption is known only from status_.
    run->holder->status_.store(PF_Interrupt_CANCEL);
  } catch (...) {
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  // The caller's thread carries the interruption of any band back to the host.
  return thread_index == 0 ? run->holder->status_.load() : PF_Err_NONE;
}

void AEHost::thread(ThreadTask task, void* user, A_long n) {
  if (n < 0) n = 0;
  const A_long requested = n;
  // For a request of 0 the resolved count only decides whether to run inline; the host is still
  // given its own once-per-processor constant below.
  n = ResolveBandCount(n);
  if (n == 1) {
    task(0, 1, 0, user);
    return;
  }
  if (!HostIterates()) {
    Host::System::Thread::thread(task, user, n);
    return;
  }
  HostRun run{this, task, user};
  PF_Err err = in_data_->utils->iterate_generic(
      requested == 0 ? PF_Iterations_ONCE_PER_PROCESSOR : n, &run, HostBand);
  switch (err) {
    case PF_Err_NONE:
      // Catches an interruption that no band returned, such as one on worker 3 after worker 0 had
      // finished.
      if (status_.load() != PF_Err_NONE) throw Interrupted();
      return;
    case PF_Err_OUT_OF_MEMORY:
      ThrowBadAllocation();
    case PF_Interrupt_CANCEL:
      // Stored so that InterruptionStatus also reports a cancel that came from the host itself.
      status_.store(PF_Interrupt_CANCEL);
      throw Interrupted();
    default:
      throw Exception("AEHost::thread", kThreadFailure);
  }
}

// ---- environment and banded work ----

double Cadra_AE_Environ::Ceil(double v) const {
  if (in_data != nullptr && in_data->utils != nullptr && in_data->utils->ansi.ceil != nullptr) {
    return in_data->utils->ansi.ceil(v);
  }
  return std::ceil(v);
}

double Cadra_AE_Environ::Exp(double v) const {
  if (in_data != nullptr && in_data->utils != nullptr && in_data->utils->ansi.exp != nullptr) {
    return in_data->utils->ansi.exp(v);
  }
  return std::exp(v);
}

namespace {
// The cast is valid because start passes its this pointer as a Cadra_Thread, not as the derived
// type.
void RunCadraBand(A_long i, A_long n, A_long, void* user) { static_cast<Cadra_Thread*>(user)->run(i, n); }
}  // namespace

void Cadra_Thread::start(const Cadra_AE_Environ& environ) {
  AEHost host(environ.in_data);
  // The setting is read once here, so changing it later does not affect a run in progress. With 1,
  // the band runs on the calling thread.
  host.thread(RunCadraBand, this, BandCount());
}

}  // namespace Qor
