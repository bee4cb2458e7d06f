// Module exit for the module's own copy of the C++ runtime: the runtime keeps a reserve
// buffer for exceptions thrown when memory is short, taken from malloc at load and never
// given back by itself. A module can be unloaded and loaded again, so it frees the reserve
// as it unloads (through the runtime's own release hook, which leak checkers use too).
// Linked into each image-tool module only, next to module_operator_new.cpp.

namespace __gnu_cxx {
void __freeres() noexcept;
}  // namespace __gnu_cxx

namespace {

struct RuntimeReserveRelease {
  ~RuntimeReserveRelease() { __gnu_cxx::__freeres(); }
} g_release_at_unload;

}  // namespace
