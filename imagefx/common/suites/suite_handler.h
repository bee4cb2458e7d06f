// SuiteHandler: the table through which the image tools reach the host's optional suites.
// Each of its 102 slots (seven reserved) names one suite and version; a suite is acquired
// on first use, kept for the table's life and released by the same name and version, in a
// fixed order, when the table is closed or destroyed.
#pragma once

#include <array>
#include <cstdint>

#include "hostapi/pf_effect.h"

class SuiteHandler {
 public:
  static constexpr int kSlots = 102;

  struct SlotName {
    const char* name;  // null for a reserved slot
    A_long version;
  };
  // The slot table, byte-exact, and the release order (the 95 used slots).
  static const std::array<SlotName, kSlots>& Slots() noexcept;
  static const std::array<std::uint8_t, 95>& ReleaseOrder() noexcept;

  // A null basic suite throws SuiteNotFound.
  explicit SuiteHandler(SPBasicSuite* pica);
  SuiteHandler(const SuiteHandler&) = delete;
  SuiteHandler& operator=(const SuiteHandler&) = delete;
  virtual ~SuiteHandler();

  // Releases every acquired suite in the release order and clears its slot, so a later
  // Close or the destructor releases nothing twice.
  void Close() noexcept;

  // The function table of slot, acquired on first use; a refused acquisition (non-zero
  // result or a null table) or a reserved or unknown slot throws SuiteNotFound.
  const void* Suite(int slot);

  const PF_PathQuerySuite1* PathQuerySuite() { return static_cast<const PF_PathQuerySuite1*>(Suite(44)); }
  const PF_PathDataSuite1* PathDataSuite() { return static_cast<const PF_PathDataSuite1*>(Suite(45)); }
  const PF_ParamUtilsSuite1* ParamUtilsSuite() { return static_cast<const PF_ParamUtilsSuite1*>(Suite(46)); }
  const AEGP_FileImportManagerSuite2* FileImportManagerSuite() {
    return static_cast<const AEGP_FileImportManagerSuite2*>(Suite(58));
  }

  // True while slot holds an acquired suite.
  bool Holds(int slot) const noexcept { return slot >= 0 && slot < kSlots && suites_[slot] != nullptr; }

 private:
  SPBasicSuite* pica_;
  std::array<const void*, kSlots> suites_{};
};
