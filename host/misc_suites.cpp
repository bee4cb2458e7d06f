// Suites that the effects only acquire and release, never call: "PF World Suite" v2 and
// "AEGP File Import Manager Suite" v2 (whose presence picks the image tools' transfer-mode
// list). Their functions answer PF_Err_INVALID_CALLBACK, so a call shows up as an error
// instead of a crash.
#include "host/host_state.h"

namespace host {
namespace {

PF_Err NoNewWorld(PF_ProgPtr, A_long, A_long, PF_Boolean, A_long, PF_EffectWorld*) { return PF_Err_INVALID_CALLBACK; }
PF_Err NoDisposeWorld(PF_ProgPtr, PF_EffectWorld*) { return PF_Err_INVALID_CALLBACK; }
PF_Err NoPixelFormat(const PF_EffectWorld*, A_long*) { return PF_Err_INVALID_CALLBACK; }
PF_Err NoRegisterImportFlavor(const char*, A_long*) { return PF_Err_INVALID_CALLBACK; }

const PF_WorldSuite2 kWorldSuite = {NoNewWorld, NoDisposeWorld, NoPixelFormat};
const AEGP_FileImportManagerSuite2 kFileImportManagerSuite = {NoRegisterImportFlavor};

}  // namespace

void InstallMiscSuites() {
  RegisterSuite(kPFWorldSuite, kPFWorldSuiteVersion2, &kWorldSuite);
  RegisterSuite(kAEGPFileImportManagerSuite, kAEGPFileImportManagerSuiteVersion2, &kFileImportManagerSuite);
}

}  // namespace host
