// Process-wide state of the headless host: the identity it plays, its switches, the
// accounting of everything modules hold, and the seams through which the host's services
// (worlds, iteration, sampling, compositing, suites) reach the instance that calls them.
#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hostapi/pf_effect.h"

namespace host {

// The application the host plays. Any id other than the special ones ('PrMr', 'KeyG',
// 'AVX1', 'AVX2', 'FXMO', 'FXPG') is a full-featured host, by version.
struct Identity {
  A_long appl_id = PF_FourCC("KRVH");
  A_short major = 13;
  A_short minor = 2;
};

// Switches that play hosts without some feature, and failure injection for tests.
struct Switches {
  bool has_basic_suite = true;
  bool has_resize_handle = true;
  bool has_iterate_generic = true;
  std::set<std::string> withheld_suites;  // suite names AcquireSuite refuses
  int threads = 0;                        // iterate pool size; 0 = processor count, 1 = serial
  std::atomic<long> fail_handle_at{0};    // the N-th host_new_handle from now fails (0: never)
  std::atomic<long> fail_lock_at{0};      // the N-th host_lock_handle from now fails
  std::atomic<long> abort_after{0};       // the N-th abort() from now and every later one answer 517 (0: never)
  std::atomic<long> fail_add_param_at{0};   // the N-th add_param from now answers 4 (0: never)
  std::atomic<long> fail_checkout_at{0};    // the N-th checkout_param from now answers 4 (0: never)
  std::atomic<long> fail_new_world_at{0};   // the N-th new_world from now answers 4 (0: never)
  std::atomic<long long> handle_bytes_limit{0};  // new and resized handles fail beyond these live bytes (0: no limit)
  std::atomic<long> fail_iterate_item{-1};  // iterate_generic fails at this item (-1: never)

  // Back to a full-featured host with no failure injected.
  void Reset();
};

// Everything a module holds from the host. After the last setdown and after the host has
// disposed what it keeps itself, every count must be 0.
struct Accounting {
  std::atomic<long> handles{0};          // live handles from host_new_handle
  std::atomic<long> locked_handles{0};   // handles locked more often than unlocked
  std::atomic<long> worlds{0};           // new_world without dispose_world
  std::atomic<long> param_checkouts{0};  // checkout_param without checkin_param
  std::atomic<long> path_checkouts{0};   // checkout_path without checkin_path
  std::atomic<long> suites{0};           // AcquireSuite without ReleaseSuite
  std::atomic<long long> handle_bytes{0};       // bytes held in live handles

  // "" when nothing is outstanding, else a line naming each kind and count.
  std::string Outstanding() const;
  void Reset();
};

// A mask on the layer: vertices with absolute tangent positions, in layer pixels at full
// resolution; keyframed by time in seconds (one key: a static mask).
struct MaskVertex {
  double x = 0, y = 0;
  double in_x = 0, in_y = 0;    // incoming control point
  double out_x = 0, out_y = 0;  // outgoing control point
};
struct MaskKey {
  double time = 0;  // seconds
  std::vector<MaskVertex> vertices;
};
struct Mask {
  PF_PathID id = 0;
  std::string name;
  bool closed = true;
  std::vector<MaskKey> keys;
};

struct HostState {
  Identity identity;
  Switches switches;
  Accounting accounting;
};

// The one host of this process.
HostState& State();

// What a callback that carries an effect_ref reaches: the instance making the call.
class CallContext {
 public:
  virtual ~CallContext() = default;
  virtual PF_InData* InData() = 0;
  virtual const std::vector<Mask>& Masks() const = 0;
  // Applies a PF_UpdateParamUI call to the parameter at host position index.
  virtual PF_Err UpdateParamUI(PF_ParamIndex index, const PF_ParamDef* def) = 0;
};

}  // namespace host

// The record behind the opaque PF_ProgPtr that modules pass back to every callback.
struct PF_ProgressInfo {
  host::CallContext* context;
};

namespace host {

inline CallContext* ContextOf(PF_ProgPtr effect_ref) {
  return effect_ref ? effect_ref->context : nullptr;
}

// Suites served by the basic suite, by name and version. Services register theirs once.
void RegisterSuite(const char* name, A_long version, const void* table);
const void* FindSuite(const std::string& name, A_long version);

// Each service fills its part of the utility table or registers its suites; the host calls
// these once when it builds its callback tables.
void InstallHandleCallbacks(PF_UtilCallbacks& utils);    // handles (host/handles.cpp)
void InstallAnsiCallbacks(PF_UtilCallbacks& utils);      // ANSI maths and strings
void InstallWorldCallbacks(PF_UtilCallbacks& utils);     // new/dispose/copy/fill/blend/transfer/transform
void InstallIterateCallbacks(PF_UtilCallbacks& utils);   // iterate, iterate16, origin forms
void InstallGenericIteration(PF_UtilCallbacks& utils);   // iterate_generic
void InstallSamplingCallbacks(PF_UtilCallbacks& utils);  // subpixel and area sampling
void InstallPathSuites();                                // "PF Path Query Suite", "PF Path Data Suite"
void InstallParamUtilsSuite();                           // "PF Param Utils Suite"
void InstallMiscSuites();                                // "PF World Suite", "AEGP File Import Manager Suite"

}  // namespace host
