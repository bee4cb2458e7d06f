#include "imagefx/common/suites/suite_handler.h"

#include "imagefx/common/errors/ae_exception.h"

const std::array<SuiteHandler::SlotName, SuiteHandler::kSlots>& SuiteHandler::Slots() noexcept {
  // Names are byte-exact, odd spellings included ("PF iterate16 Suite", "AE Plugin Helper
  // Suite2", "PF ColorParamSuite").
  static constexpr std::array<SlotName, kSlots> kTable = {{
      {"AEGP Keyframe Suite", 4},  // 0
      {"AEGP Stream Suite", 8},  // 1
      {"AEGP Marker Suite", 1},  // 2
      {"AEGP Comp Suite", 9},  // 3
      {"AEGP Comp Suite", 11},  // 4
      {"AEGP Comp Suite", 14},  // 5
      {"AEGP Proj Suite", 2},  // 6
      {"AEGP Proj Suite", 5},  // 7
      {"AEGP Layer Suite", 8},  // 8
      {"AEGP Layer Suite", 10},  // 9
      {"AEGP Stream Suite", 7},  // 10
      {"AEGP Dynamic Stream Suite", 2},  // 11
      {"AEGP Dynamic Stream Suite", 3},  // 12
      {"AEGP Keyframe Suite", 3},  // 13
      {"AEGP Canvas Suite", 10},  // 14
      {"AEGP Canvas Suite", 11},  // 15
      {nullptr, 0},  // 16: reserved
      {"AEGP Camera Suite", 2},  // 17
      {"AEGP Register Suite", 2},  // 18
      {"AEGP Memory Suite", 1},  // 19
      {"AEGP Item Suite", 11},  // 20
      {"AEGP Item Suite", 10},  // 21
      {"AEGP Item Suite", 7},  // 22
      {"AEGP Item Suite", 3},  // 23
      {"AEGP Light Suite", 1},  // 24
      {"AEGP Light Suite", 2},  // 25
      {"AEGP Effect Suite", 1},  // 26
      {"AEGP Effect Suite", 2},  // 27
      {"AEGP Effect Suite", 3},  // 28
      {"AEGP Layer Mask Suite", 5},  // 29
      {"AEGP Mask Outline Suite", 3},  // 30
      {"AEGP Footage Suite", 7},  // 31
      {"AEGP Command Suite", 1},  // 32
      {"AEGP Utility Suite", 7},  // 33
      {"AEGP Render Suite", 1},  // 34
      {"AEGP Render Suite", 2},  // 35
      {"PF ANSI Suite", 1},  // 36
      {"PF Handle Suite", 1},  // 37
      {"PF Fill Matte Suite", 1},  // 38
      {"PF World Transform Suite", 1},  // 39
      {"AEGP QueryXform Suite", 4},  // 40
      {"AEGP Composite Suite", 2},  // 41
      {"PF World Suite", 1},  // 42
      {"AEGP PF Interface Suite", 1},  // 43
      {"PF Path Query Suite", 1},  // 44
      {"PF Path Data Suite", 1},  // 45
      {"PF Param Utils Suite", 1},  // 46
      {"PF AE App Suite", 2},  // 47
      {"PF AE App Suite", 5},  // 48
      {"PF AE Adv App Suite", 2},  // 49
      {"AEGP IO In Suite", 1},  // 50
      {"AEGP IO Out Suite", 1},  // 51
      {"AEGP IO Out Suite", 6},  // 52
      {nullptr, 0},  // 53: reserved
      {"AEGP Render Queue Suite", 1},  // 54
      {"AEGP Render Queue Item Suite", 3},  // 55
      {"AEGP Output Module Suite", 1},  // 56
      {"AEGP Output Module Suite", 2},  // 57
      {"AEGP File Import Manager Suite", 2},  // 58
      {"PF Sampling8 Suite", 1},  // 59
      {"PF Sampling16 Suite", 1},  // 60
      {"PF Iterate8 Suite", 1},  // 61
      {"PF iterate16 Suite", 1},  // 62
      {"PF iterateFloat Suite", 1},  // 63
      {"AEGP Collection Suite", 2},  // 64
      {"AEGP Text Document Suite", 1},  // 65
      {"AEGP Sound Data Suite", 1},  // 66
      {nullptr, 0},  // 67: reserved
      {"AEGP Text Layer Suite", 1},  // 68
      {"AEGP Artisan Util Suite", 1},  // 69
      {"AEGP World Suite", 2},  // 70
      {"AEGP Render Options Suite", 1},  // 71
      {"AEGP Tracker Suite", 1},  // 72
      {"AEGP Tracker Utility Suite", 1},  // 73
      {"AE Plugin Helper Suite2", 2},  // 74
      {"AEGP Layer Suite", 11},  // 75
      {nullptr, 0},  // 76: reserved
      {nullptr, 0},  // 77: reserved
      {"AEGP Layer Suite", 5},  // 78
      {"AEGP Layer Mask Suite", 2},  // 79
      {"AEGP Stream Suite", 4},  // 80
      {"AEGP Comp Suite", 4},  // 81
      {"AEGP Collection Suite", 1},  // 82
      {"AEGP Register Suite", 1},  // 83
      {"AEGP Keyframe Suite", 1},  // 84
      {"AEGP Mask Outline Suite", 2},  // 85
      {"PF AE Adv App Suite", 1},  // 86
      {"AEGP Utility Suite", 3},  // 87
      {"AEGP Render Options Suite", 2},  // 88
      {"AEGP Proj Suite", 7},  // 89
      {"AEGP Footage Suite", 10},  // 90
      {"AEGP Render Queue Item Suite", 4},  // 91
      {"AEGP Utility Suite", 10},  // 92
      {"PF Color Settings Suite", 3},  // 93
      {"PF Color Settings Suite", 1},  // 94
      {"PF AE Adv Item Suite", 1},  // 95
      {nullptr, 0},  // 96: reserved
      {"PF ColorParamSuite", 1},  // 97
      {nullptr, 0},  // 98: reserved
      {"PF SamplingFloat Suite", 1},  // 99
      {"AEGP Utility Suite", 11},  // 100
      {"PF Color16 Suite", 1},  // 101
  }};
  return kTable;
}

const std::array<std::uint8_t, 95>& SuiteHandler::ReleaseOrder() noexcept {
  // Every slot but the reserved 16, 53, 67, 76, 77, 96 and 98.
  static constexpr std::array<std::uint8_t, 95> kOrder = {{
      2, 8, 9, 1, 10, 80, 11, 12, 0, 13, 84, 3, 4, 5, 6, 7,
      14, 15, 17, 18, 20, 21, 22, 23, 43, 44, 19, 45, 46, 47, 48, 49,
      24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
      40, 41, 42, 50, 51, 52, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
      64, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75, 95, 78, 79, 81, 82,
      83, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 97, 99, 100, 101,
  }};
  return kOrder;
}

SuiteHandler::SuiteHandler(SPBasicSuite* pica) : pica_(pica) {
  if (pica_ == nullptr) ThrowSuiteNotFound();
}

SuiteHandler::~SuiteHandler() { Close(); }

void SuiteHandler::Close() noexcept {
  for (std::uint8_t slot : ReleaseOrder()) {
    if (suites_[slot] == nullptr) continue;
    const SlotName& s = Slots()[slot];
    if (pica_->ReleaseSuite) pica_->ReleaseSuite(s.name, s.version);  // result ignored
    suites_[slot] = nullptr;
  }
}

const void* SuiteHandler::Suite(int slot) {
  if (slot < 0 || slot >= kSlots || Slots()[slot].name == nullptr) ThrowSuiteNotFound();
  if (suites_[slot] != nullptr) return suites_[slot];
  const SlotName& s = Slots()[slot];
  const void* table = nullptr;
  if (pica_->AcquireSuite == nullptr || pica_->AcquireSuite(s.name, s.version, &table) != kSPNoError ||
      table == nullptr) {
    ThrowSuiteNotFound();
  }
  suites_[slot] = table;
  return table;
}
