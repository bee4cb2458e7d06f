// Module loading: dlopen, descriptor, entry point.
#include "host/module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace host {
namespace {

// Descriptor strings are read with a bound, so a damaged record cannot run away.
std::string CopyField(const char* s) {
  if (!s) return {};
  return std::string(s, strnlen(s, 1024));
}

// Files this process has opened once. A module is never unloaded: its static data (and a
// C++ runtime of its own, as the image tools carry) stays reachable, and its thread-local and
// static destructors run at exit as they expect. A second load of the same file opens a fresh
// copy, so that the module starts again from its static initialisers (the image tools detect
// the host once per load).
std::mutex& OpenedMutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& Opened() {
  static auto* opened = new std::set<std::string>;
  return *opened;
}

// dlopen of path, or of a private copy of it when it is already loaded.
void* OpenFresh(const std::string& path, std::string* why) {
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(path, ec).string();
  if (ec) key = path;
  bool again;
  {
    std::lock_guard<std::mutex> lock(OpenedMutex());
    again = !Opened().insert(key).second;
  }
  std::string file = path;
  std::string copy_dir;
  if (again) {
    char dir_template[] = "/tmp/korvath-module-XXXXXX";
    if (!mkdtemp(dir_template)) {
      *why = "cannot make a folder for a fresh copy";
      return nullptr;
    }
    copy_dir = dir_template;
    file = copy_dir + "/" + std::filesystem::path(path).filename().string();
    std::filesystem::copy_file(path, file, ec);
    if (ec) {
      std::filesystem::remove_all(copy_dir, ec);
      *why = "cannot copy the module for a fresh load";
      return nullptr;
    }
  }
  dlerror();
  void* handle = dlopen(file.c_str(), RTLD_LOCAL | RTLD_NOW);
  if (!handle) {
    const char* e = dlerror();
    *why = e ? e : "unknown error";
  }
  // The mapping outlives the file.
  if (!copy_dir.empty()) std::filesystem::remove_all(copy_dir, ec);
  return handle;
}

}  // namespace

std::string FormatVersion(A_u_long v) {
  static const char* const kStages[] = {"develop", "alpha", "beta", "release"};
  return std::to_string(v >> 19) + "." + std::to_string((v >> 15) & 0xF) + "." + std::to_string((v >> 11) & 0xF) +
         " " + kStages[(v >> 9) & 3] + " " + std::to_string(v & 0x1FF);
}

std::unique_ptr<Module> Module::Load(const std::string& path, std::string* error) {
  std::string why;
  void* handle = OpenFresh(path, &why);
  if (!handle) {
    *error = path + ": cannot load the module: " + why;
    return nullptr;
  }
  auto fail = [&](const std::string& problem) {
    *error = path + ": " + problem;
    return nullptr;
  };
  auto* pipl = static_cast<const PF_PiPLRecord*>(dlsym(handle, PF_PIPL_SYMBOL));
  if (!pipl) return fail("refused: the module has no descriptor (symbol " PF_PIPL_SYMBOL ")");
  if (pipl->magic != PF_PIPL_MAGIC) return fail("refused: the descriptor is damaged (bad magic)");
  if (pipl->abi != PF_PIPL_ABI)
    return fail("refused: the descriptor has layout " + std::to_string(pipl->abi) + ", this host reads " +
                std::to_string(PF_PIPL_ABI));
  std::unique_ptr<Module> m(new Module);
  m->path_ = path;
  m->desc_.kind = CopyField(pipl->kind);
  m->desc_.name = CopyField(pipl->name);
  m->desc_.category = CopyField(pipl->category);
  m->desc_.match_name = CopyField(pipl->match_name);
  m->desc_.entry_point = CopyField(pipl->entry_point);
  m->desc_.version = pipl->version;
  m->desc_.global_out_flags = pipl->global_out_flags;
  m->desc_.global_out_flags2 = pipl->global_out_flags2;
  if (m->desc_.kind != "eFKT") return fail("refused: the descriptor's kind is \"" + m->desc_.kind + "\", not an effect");
  if (m->desc_.match_name.empty()) return fail("refused: the descriptor has no match name");
  if (m->desc_.entry_point.empty()) return fail("refused: the descriptor names no entry point");
  void* entry = dlsym(handle, m->desc_.entry_point.c_str());
  if (!entry) return fail("refused: the module has no entry point \"" + m->desc_.entry_point + "\"");
  m->entry_ = reinterpret_cast<PF_EntryFunc>(entry);
  m->handle_ = handle;
  return m;
}

// The module stays mapped (see Opened).
Module::~Module() = default;

std::vector<std::string> ListModuleFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().extension() == ".aex") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

ScanResult ScanFolder(const std::string& folder) {
  ScanResult r;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    r.errors.push_back(folder + ": no such plug-ins folder");
    return r;
  }
  for (const std::string& f : ListModuleFiles(folder)) {
    std::string error;
    auto m = Module::Load(f, &error);
    if (m)
      r.modules.push_back(std::move(m));
    else
      r.errors.push_back(error);
  }
  return r;
}

}  // namespace host
