// The parallel-for: how many bands run where, and how every failure of a band comes back.
#include "textfx/common/threads/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/basic_suite.h"
#include "host/host_state.h"
#include "platform/thread.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/threads/processor_features.h"

namespace {

using Qor::AEHost;

// A host with just enough callbacks to iterate. in_data points at this object's own utils, and a
// copy of in_data still does, so a test that changes the table copies both and points its copy at
// the new one.
struct FakeHost {
  PF_UtilCallbacks utils{};
  PF_InData in_data{};
  FakeHost() {
    host::InstallAnsiCallbacks(utils);
    host::InstallGenericIteration(utils);
    in_data.utils = &utils;
    in_data.version = {13, 2};
    in_data.appl_id = PF_FourCC("KRVH");
  }
};

// What each band of a run does.
enum class Act { kWork, kBadAlloc, kInterrupt, kThrow, kAbortHost };

// Shared by all the bands of one run. Everything a band writes is written under the lock, while
// acts is filled beforehand and only read. The tests look at the results after the run has
// returned, without locking.
struct Probe {
  std::vector<Act> acts;  // by band; missing bands work
  std::mutex lock;
  std::vector<int> runs;  // times each band ran
  std::set<A_long> band_counts;
  std::set<std::thread::id> threads;
  std::thread::id index0_thread;

  static void Task(A_long i, A_long n, A_long thread_index, void* user) {
    auto* p = static_cast<Probe*>(user);
    {
      std::lock_guard<std::mutex> guard(p->lock);
      // Whichever band comes first makes room for all n. Resizing moves the counts, so it has to
      // happen under the lock.
      if (p->runs.size() < static_cast<size_t>(n)) p->runs.resize(static_cast<size_t>(n));
      ++p->runs[static_cast<size_t>(i)];
      p->band_counts.insert(n);
      p->threads.insert(std::this_thread::get_id());
      if (thread_index == 0) p->index0_thread = std::this_thread::get_id();
    }
    // The run is recorded before the band acts, so a band that throws still counts as having run.
    // A band beyond the end of acts just works: with two acts and four bands, bands 2 and 3 do.
    Act act = static_cast<size_t>(i) < p->acts.size() ? p->acts[static_cast<size_t>(i)] : Act::kWork;
    switch (act) {
      case Act::kWork:
        return;
      case Act::kBadAlloc:
        throw std::bad_alloc();
      case Act::kInterrupt:
        throw Qor::Interrupted();
      case Act::kThrow:
        throw std::runtime_error("band failed");
      case Act::kAbortHost:
        // The band itself returns normally. The interruption has to come from the host's
        // iteration, unlike kInterrupt, where the band throws it.
        host::State().switches.abort_after = 1;  // the user presses stop
        return;
    }
  }
};

// The last two are both a Qor::Exception and differ only in the message: one is raised for the
// host's iteration, the other for the module's own threads.
enum class Outcome { kNone, kBadAlloc, kInterrupted, kHostException, kThreadException };

// Runs n bands and names what came out. There is no handler for std::runtime_error, so a band's
// own exception that got through untranslated would escape from here and fail the test.
Outcome RunAndCatch(AEHost& holder, Probe& probe, A_long n) {
  try {
    holder.thread(Probe::Task, &probe, n);
    return Outcome::kNone;
  } catch (const std::bad_alloc& e) {
    // The standard libraries word this text differently, so the check holds only if the exception
    // that arrives carries exactly these words.
    EXPECT_STREQ(e.what(), "bad allocation");
    return Outcome::kBadAlloc;
  } catch (const Qor::Interrupted&) {
    return Outcome::kInterrupted;
  } catch (const Qor::Exception& e) {
    if (std::strcmp(e.what(), "AEHost::thread: An unknown error occurred in a thread.") == 0)
      return Outcome::kHostException;
    EXPECT_STREQ(e.what(), "Qor::Host::System::Thread::thread: An unknown error occurred in a thread.");
    return Outcome::kThreadException;
  }
}

class ParallelForTest : public ::testing::Test {
 protected:
  // Both settings are global to the process and would reach the next test, so they are cleared
  // here even when an assertion has ended the test early.
  void TearDown() override {
    platform::FailThreadStartAt(0);
    host::State().switches.Reset();
  }
  FakeHost host_;
};

TEST_F(ParallelForTest, FailuresOfBandsComeBackAsOneException) {
  // The codes in the case names are 1 for out of memory, 2 for interrupted and 3 for another
  // exception. The highest code does not win: with 3 in band 0 and 2 in band 1 the outcome is an
  // interruption, and 1 then 2 and 2 then 1 give different results.
  enum Where { kOwnThreads, kHostIteration };
  struct Case {
    const char* name;
    Where where;
    std::vector<Act> acts;
    uint32_t fail_thread_start;  // the n-th own thread fails to start (0: none)
    long fail_item;              // the host fails at this item (-1: none)
    Outcome expected;
  } const cases[] = {
      {"own threads, all work", kOwnThreads, {}, 0, -1, Outcome::kNone},
      {"own threads, a band throws", kOwnThreads, {Act::kWork, Act::kThrow}, 0, -1, Outcome::kThreadException},
      {"own threads, a band runs out of memory", kOwnThreads, {Act::kWork, Act::kWork, Act::kBadAlloc}, 0, -1,
       Outcome::kBadAlloc},
      {"own threads, interrupted", kOwnThreads, {Act::kInterrupt}, 0, -1, Outcome::kInterrupted},
      // The last failing band in band order decides.
      {"own threads, codes 2 then 1", kOwnThreads, {Act::kInterrupt, Act::kBadAlloc}, 0, -1, Outcome::kBadAlloc},
      {"own threads, codes 1 then 2", kOwnThreads, {Act::kBadAlloc, Act::kInterrupt}, 0, -1, Outcome::kInterrupted},
      {"own threads, codes 3 then 2", kOwnThreads, {Act::kThrow, Act::kInterrupt}, 0, -1, Outcome::kInterrupted},
      // A thread that cannot start: its band runs on the caller, with its own outcome.
      {"own threads, a start fails", kOwnThreads, {}, 2, -1, Outcome::kNone},
      {"own threads, the inline band throws", kOwnThreads, {Act::kWork, Act::kThrow}, 2, -1,
       Outcome::kThreadException},
      {"own threads, the first start fails", kOwnThreads, {}, 1, -1, Outcome::kNone},
      {"host, all work", kHostIteration, {}, 0, -1, Outcome::kNone},
      {"host, a band throws", kHostIteration, {Act::kWork, Act::kThrow}, 0, -1, Outcome::kHostException},
      {"host, a band runs out of memory", kHostIteration, {Act::kWork, Act::kBadAlloc}, 0, -1, Outcome::kBadAlloc},
      {"host, band 0 interrupted", kHostIteration, {Act::kInterrupt}, 0, -1, Outcome::kInterrupted},
      {"host, a later band interrupted", kHostIteration, {Act::kWork, Act::kWork, Act::kInterrupt}, 0, -1,
       Outcome::kInterrupted},
      {"host, the user aborts", kHostIteration, {Act::kAbortHost}, 0, -1, Outcome::kInterrupted},
      {"host fails at an item", kHostIteration, {}, 0, 2, Outcome::kHostException},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes first, as it would wipe the thread count and the failing item set after it.
    host::State().switches.Reset();
    host::State().switches.threads = 3;
    host::State().switches.fail_iterate_item = c.fail_item;
    platform::FailThreadStartAt(c.fail_thread_start);
    // Without in data there is no host to iterate, which sends the bands to the module's own
    // threads.
    PF_InData* in_data = c.where == kHostIteration ? &host_.in_data : nullptr;
    // A new holder for each case, because the interruption status checked at the end belongs to
    // the holder and must not come from an earlier run.
    AEHost holder(in_data);
    Probe probe;
    probe.acts = c.acts;
    EXPECT_EQ(RunAndCatch(holder, probe, 4), c.expected);
    platform::FailThreadStartAt(0);
    // Checked for own threads only: a host may stop handing out items once one has failed, so some
    // bands may never run there.
    if (c.where == kOwnThreads) {
      // Every band ran exactly once, also those whose thread did not start.
      EXPECT_EQ(probe.runs, std::vector<int>(4, 1));
    }
    // The status is set only when the host's iteration was interrupted. A band that throws
    // Interrupted on an own thread gives the same exception but leaves the status at 0.
    EXPECT_EQ(holder.InterruptionStatus() != 0, c.expected == Outcome::kInterrupted && c.where == kHostIteration);
  }
}

TEST_F(ParallelForTest, AHostResultDecidesTheException) {
  // A host whose iterate_generic answers a fixed code without running anything.
  static PF_Err answer = 0;
  // Both structures are copied so that host_ keeps its working callback; the copied in data must
  // then be pointed at the changed table.
  PF_UtilCallbacks utils = host_.utils;
  utils.iterate_generic = [](A_long, void*, PF_IterateGenericFunc) { return answer; };
  PF_InData in_data = host_.in_data;
  in_data.utils = &utils;
  // Out of memory and cancel have exceptions of their own. Other failures, such as the plain 1,
  // become the general host exception.
  const struct {
    PF_Err code;
    Outcome expected;
  } cases[] = {{0, Outcome::kNone},
               {PF_Err_OUT_OF_MEMORY, Outcome::kBadAlloc},
               {PF_Interrupt_CANCEL, Outcome::kInterrupted},
               {PF_Err_INTERNAL_STRUCT_DAMAGED, Outcome::kHostException},
               {1, Outcome::kHostException}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    answer = c.code;
    AEHost holder(&in_data);
    Probe probe;
    // Three bands, not one: a single band runs inline and would never ask the host for its answer.
    EXPECT_EQ(RunAndCatch(holder, probe, 3), c.expected);
    EXPECT_EQ(holder.InterruptionStatus(), c.code == PF_Interrupt_CANCEL ? PF_Interrupt_CANCEL : 0);
  }
}

TEST_F(ParallelForTest, OneBandRunsInlineWithoutThreadsOrHost) {
  static int host_calls = 0;
  // Set again here because a static keeps its value when the test is repeated in the same process.
  host_calls = 0;
  PF_UtilCallbacks utils = host_.utils;
  utils.iterate_generic = [](A_long, void*, PF_IterateGenericFunc) -> PF_Err {
    ++host_calls;
    return PF_Err_NONE;
  };
  PF_InData in_data = host_.in_data;
  in_data.utils = &utils;
  for (PF_InData* where : {&in_data, static_cast<PF_InData*>(nullptr)}) {
    // A thread start would fail and lose the band; an inline band does not start one.
    platform::FailThreadStartAt(1);
    Probe probe;
    AEHost holder(where);
    holder.thread(Probe::Task, &probe, 1);
    EXPECT_EQ(probe.runs, std::vector<int>{1});
    // The set holds the caller's id and nothing else, so the band ran on this very thread.
    EXPECT_EQ(probe.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    Probe own;
    // The static function under the holder has to take the same shortcut when it is called
    // directly.
    Qor::Host::System::Thread::thread(Probe::Task, &own, 1);
    EXPECT_EQ(own.threads, std::set<std::thread::id>{std::this_thread::get_id()});
  }
  // Covers the pass that had a host with a working iterate_generic: it was there and still not
  // asked.
  EXPECT_EQ(host_calls, 0);
}

// An n of 0 leaves the choice to the code: 3, the host's thread count, from API 12 on with
// iterate_generic present, otherwise the number of processors. An n above 0 is taken as it is, so
// 5 bands run even on a pool of 3.
TEST_F(ParallelForTest, BandCountComesFromTheHostOrTheMachine) {
  const A_long processors = static_cast<A_long>(platform::ProcessorCount());
  host::State().switches.threads = 3;
  struct {
    const char* name;
    A_short major;
    bool iterate_generic;
    A_long n;
    A_long expected_bands;
    bool on_host_threads;
  } const cases[] = {
      {"API 13, n 0: the host's pool", 13, true, 0, 3, true},
      {"API 13, n 5", 13, true, 5, 5, true},
      {"API 12, n 0", 12, true, 0, 3, true},
      {"API 11: the machine, own threads", 11, true, 0, processors, false},
      {"API 13 without iterate_generic", 13, false, 0, processors, false},
      {"API 11, n 6", 11, true, 6, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PF_UtilCallbacks utils = host_.utils;
    // The version alone is not enough: with the callback null, even API 13 has to fall back to own
    // threads.
    if (!c.iterate_generic) utils.iterate_generic = nullptr;
    PF_InData in_data = host_.in_data;
    in_data.utils = &utils;
    in_data.version.major = c.major;
    Probe probe;
    AEHost holder(&in_data);
    holder.thread(Probe::Task, &probe, c.n);
    // A set with one element shows that all the bands were told the same count.
    EXPECT_EQ(probe.band_counts, std::set<A_long>{c.expected_bands});
    EXPECT_EQ(probe.runs, std::vector<int>(static_cast<size_t>(c.expected_bands), 1));
    if (c.on_host_threads) {
      // Thread index 0 is the calling thread on the host's pool.
      EXPECT_EQ(probe.index0_thread, std::this_thread::get_id());
    }
  }
}

TEST_F(ParallelForTest, CadraThreadStartUsesTheBandCountSetting) {
  // The counters are atomic because run may be entered by several threads at once.
  struct Rows : Qor::Cadra_Thread {
    std::atomic<int> calls{0};
    std::atomic<A_long> bands{0};
    void run(A_long, A_long n) override {
      ++calls;
      bands = n;
    }
  };
  Qor::Cadra_AE_Environ env{&host_.in_data, 0};
  for (A_long n : {1, 2, 5}) {
    // The count is a global setting and not an argument of start. TearDown does not touch it,
    // which is why the test ends by setting it back to 0.
    Qor::SetBandCount(n);
    Rows rows;
    rows.start(env);
    // Read straight after start, so start must not return before its last band has finished.
    EXPECT_EQ(rows.calls.load(), n);
    EXPECT_EQ(rows.bands.load(), n);
  }
  Qor::SetBandCount(0);
}

TEST_F(ParallelForTest, WorldSuiteIsAcquiredOnlyWhenAskedAndReleased) {
  // Static because the registration is not undone here and may outlast the test.
  static const PF_WorldSuite2 table{};
  // Registers the empty table only if no world suite is there yet, so one already registered is
  // kept.
  if (host::FindSuite(kPFWorldSuite, kPFWorldSuiteVersion2) == nullptr) {
    host::RegisterSuite(kPFWorldSuite, kPFWorldSuiteVersion2, &table);
  }
  host::State().accounting.Reset();
  PF_InData in_data = host_.in_data;
  in_data.pica_basicP = host::BasicSuite();
  {
    AEHost holder(&in_data);
    Probe probe;
    holder.thread(Probe::Task, &probe, 3);
    EXPECT_EQ(host::State().accounting.suites.load(), 0) << "a run alone acquires nothing";
    EXPECT_NE(holder.WorldSuite(), nullptr);
    // Asking again gives the same pointer and the count below stays at 1: the holder acquires the
    // suite once and keeps it until it is destroyed.
    EXPECT_EQ(holder.WorldSuite(), holder.WorldSuite());
    EXPECT_EQ(host::State().accounting.suites.load(), 1);
  }
  // Read after the block, when the holder's destructor has had to release the suite.
  EXPECT_EQ(host::State().accounting.Outstanding(), "");

  // Refused, on 'KeyG', and without a host: null, nothing held.
  host::State().switches.withheld_suites.insert(kPFWorldSuite);
  EXPECT_EQ(AEHost(&in_data).WorldSuite(), nullptr);
  // Cleared before the next check, so that a null there comes from the application id and not from
  // the withheld suite.
  host::State().switches.withheld_suites.clear();
  PF_InData keyg = in_data;
  keyg.appl_id = PF_FourCC("KeyG");
  EXPECT_EQ(AEHost(&keyg).WorldSuite(), nullptr);
  EXPECT_EQ(AEHost(nullptr).WorldSuite(), nullptr);
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

TEST(ProcessorFeaturesTest, ReadsThisProcessorWithoutFault) {
  A_u_long mask = Qor::CpuFeatures();
  // The features fill the low eight bits and nothing above them.
  EXPECT_EQ(mask & ~0xFFu, 0u);
  EXPECT_EQ(Qor::CpuFeatures(), mask);
#if defined(__x86_64__)
  // Every x86-64 processor has these, and its operating system saves SSE state.
  for (A_u_long bit : {0u, 2u, 5u, 6u}) EXPECT_NE(mask & (1u << bit), 0u) << Qor::CpuFeatureName(bit);
#endif
  // Listed in bit order: the name at position n belongs to bit n, so SSE2 at position 6 is mask
  // bit 0x40. Bit 8 is past the last name and gives null.
  const char* names[] = {"MMX", "Enhanced MMX", "CMOV", "3DNow!", "Enhanced 3DNow!", "SSE", "SSE2", "SSE3"};
  for (A_u_long bit = 0; bit < 8; ++bit) EXPECT_STREQ(Qor::CpuFeatureName(bit), names[bit]);
  EXPECT_EQ(Qor::CpuFeatureName(8), nullptr);
}

}  // namespace
