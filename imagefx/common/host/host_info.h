// Facts about the host, detected once per loaded module on the entry's first call: the
// application id, the effect API version, whether mask paths are supported and whether
// "AEGP File Import Manager Suite" v2 exists (it decides the transfer-mode list).
#pragma once

#include "hostapi/pf_effect.h"

struct HostInfo {
  A_long applId = PF_FourCC("FXTC");
  A_long versionMajor = 12;
  A_long versionMinor = 2;
  bool detected = false;
  bool hasFileImportManager2 = false;
  bool supportsPaths = true;
  bool setUpDone = false;
};

// The module's record (read-only outside the set-up).
const HostInfo& CurrentHostInfo() noexcept;

// Runs once per module (the first call of the entry, whatever the command): hands the
// host's handle callbacks to the heap and detects the host.
void FirstCallSetUp(PF_InData* in_data) noexcept;
// Fills the record from in_data, probing the host's suites; never throws.
void DetectHost(PF_InData* in_data) noexcept;

bool HostSupportsPaths() noexcept;
A_long HostApplicationId() noexcept;
A_long HostVersionMajor() noexcept;
A_long HostVersionMinor() noexcept;
bool HostHasFileImportManager2() noexcept;
