// The table of suites the basic suite serves, by name and version.
#include <map>
#include <mutex>
#include <utility>

#include "host/host_state.h"

namespace host {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::pair<std::string, A_long>, const void*> suites;
};

// Never destroyed: modules may acquire or release suites from their static destructors.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

void RegisterSuite(const char* name, A_long version, const void* table) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.suites[{name, version}] = table;
}

const void* FindSuite(const std::string& name, A_long version) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.suites.find({name, version});
  return it == r.suites.end() ? nullptr : it->second;
}

}  // namespace host
