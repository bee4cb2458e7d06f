/*
 * Keeps one module-wide record of the host, filled by FirstCallSetUp and read through the small
 * accessors. Until the set-up has run, they return the defaults of HostInfo. Optional features are
 * found by asking for their suites, where an exception means the feature is absent.
 */
#include "imagefx/common/host/host_info.h"

#include "imagefx/common/suites/suite_handler.h"
#include "imagefx/common/memory/host_handle_heap.h"

namespace {
// constinit guarantees constant initialisation, so the defaults are in place before any dynamic
// initialiser of the module runs.
constinit HostInfo g_host;
}  // namespace

const HostInfo& CurrentHostInfo() noexcept { return g_host; }

void FirstCallSetUp(PF_InData* in_data) noexcept {
  if (g_host.setUpDone) return;
  HostHandleHeap::SetCallbacks(in_data);
  DetectHost(in_data);
  g_host.setUpDone = true;
}

void DetectHost(PF_InData* in_data) noexcept {
  if (in_data == nullptr) return;
  g_host.applId = in_data->appl_id;
  g_host.versionMajor = in_data->version.major;
  g_host.versionMinor = in_data->version.minor;
  g_host.detected = true;
  // Each detection starts from the defaults, so the record describes this host alone.
  g_host.hasFileImportManager2 = false;
  g_host.supportsPaths = true;

  // Two separate tests, as the transfer-mode list expects: 13.2 fails the second.
  if (g_host.versionMajor >= 12 && g_host.versionMinor >= 10) {
    try {
      SuiteHandler suites(in_data->pica_basicP);
      g_host.hasFileImportManager2 = suites.FileImportManagerSuite() != nullptr;
    } catch (...) {
      // Caught here because an exception leaving this noexcept function would end the process.
      g_host.hasFileImportManager2 = false;
    }
  }

  // These hosts are settled without a probe, so the path suite is not requested from them.
  if (g_host.applId == PF_FourCC("KeyG") || g_host.applId == PF_FourCC("PrMr") || g_host.versionMajor < 12) {
    g_host.supportsPaths = false;
    return;
  }
  try {
    SuiteHandler suites(in_data->pica_basicP);
    // Only whether this throws matters; on success supportsPaths keeps the true set above.
    suites.PathQuerySuite();
  } catch (...) {
    g_host.supportsPaths = false;
  }
}

bool HostSupportsPaths() noexcept { return g_host.supportsPaths; }
A_long HostApplicationId() noexcept { return g_host.applId; }
A_long HostVersionMajor() noexcept { return g_host.versionMajor; }
A_long HostVersionMinor() noexcept { return g_host.versionMinor; }
bool HostHasFileImportManager2() noexcept { return g_host.hasFileImportManager2; }
