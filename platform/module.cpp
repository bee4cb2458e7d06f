// Module base through the dynamic loader.
#include "platform/module.h"

#include <dlfcn.h>

namespace platform {

const void* ModuleBaseOf(const void* address) noexcept {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

}  // namespace platform
