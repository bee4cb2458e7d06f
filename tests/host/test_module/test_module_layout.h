// What the host's tests know of the test module: its parameter positions, its modes and the
// layout of its sequence data, global data and arbitrary values.
#pragma once

#include <cstdint>

namespace test_module {

// Host positions (index into params); disk ids equal them except where noted.
enum Param {
  kMode = 1,           // popup, see Mode
  kAmount = 2,         // slider 0..100, default 10
  kMix = 3,            // fixed slider 0..1, default 0.5
  kGain = 4,           // float slider 0..10, default 1
  kAngle = 5,          // angle, default 45
  kInvert = 6,         // check box, label "Invert the colours"
  kTint = 7,           // colour, default opaque red
  kCenter = 8,         // point, default 50 %, 50 %
  kOtherLayer = 9,     // layer, default this layer
  kMask = 10,          // path, default none
  kGroupStart = 11,    // "Group"
  kGroupedValue = 12,  // slider, CANNOT_TIME_VARY
  kHeldChoice = 13,    // popup "One|Two|Three", default 2
  kGroupEnd = 14,
  kData = 15,          // arbitrary data: floats, refcon 0xDEADBAD1
  kCustom = 16,        // no data: a custom control 100 x 15
  kLongName = 17,      // slider whose 32-byte name has no NUL; disk id 117
  kSupervised = 18,    // check box with SUPERVISE: USER_CHANGED_PARAM bumps Amount
  kExpand = 19,        // slider 0..100: FRAME_SETUP grows the output by this on each side
  kStepped = 20,       // fixed slider, CANNOT_INTERP
  kLongName2 = 21,     // same name as kLongName after the cut; disk id 121
  kNumParams = 22,
};

constexpr const char* kLongNameWritten = "A Name That Is Longer Than 31 Ch";   // 32 bytes, no NUL
constexpr const char* kLongName2Written = "A Name That Is Longer Than 31 Cx";  // 32 bytes, no NUL
constexpr const char* kLongNameKept = "A Name That Is Longer Than 31 C";       // what the host keeps

enum Mode {
  kCopy = 1,          // input to output, a 3 x 3 marker of Tint at Center; Invert inverts
  kLeak = 2,          // as kCopy, and leaks one 64-byte handle
  kFail = 3,          // 512 with "Render failed on purpose."
  kWarn = 4,          // as kCopy, with result 0 and "A warning from the test module."
  kHistory = 5,       // checks out Amount, Data and the layer at every frame up to now
  kAbort = 6,         // asks abort() once per row and returns its answer
  kHandles = 7,       // new, lock, resize, size, unlock, dispose; 512 on any surprise
  kPlatform = 8,      // get_platform_data for the instance and the main window
  kHostWorlds = 9,    // new_world, copy and dispose_world through the host
};

constexpr std::uint32_t kArbRefcon = 0xDEADBAD1u;

// The live sequence record (byte 0 is 0); it lives in a locked handle and checks that the
// handle never moved.
struct LiveRecord {
  std::uint8_t flat_marker;  // 0: live
  std::uint8_t pad[7];
  LiveRecord* self;
  std::int64_t setups;
  std::int64_t renders;
  std::int64_t dialogs;
  std::int64_t history_sum;  // sum of Amount over the last History render
};

// The flat form: version 1, then renders, dialogs (little-endian 64-bit). The handle is
// larger than the flat bytes; flat_sdata_size says how many count.
constexpr std::uint8_t kFlatVersion = 1;
constexpr std::size_t kFlatBytes = 17;
constexpr std::size_t kFlatHandleBytes = 32;

// KORVATH_TEST_MODULE holds comma-separated quirks: "flags" (GLOBAL_SETUP sets one flag more
// than the descriptor), "num_params" (reports one parameter less), "dialog" (SEQUENCE_SETUP
// asks for DO_DIALOG), "long_message" (ABOUT writes 300 characters), "leak_global"
// (GLOBAL_SETDOWN keeps its global data), "shallow" (GLOBAL_SETUP leaves out
// PF_OutFlag_DEEP_COLOR_AWARE and RENDER fails when any world it is given is deep).
constexpr const char* kQuirksVariable = "KORVATH_TEST_MODULE";

}  // namespace test_module
