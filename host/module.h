// A loaded effect module (*.aex): its dlopen handle, its descriptor and its entry point.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostapi/pf_effect.h"

namespace host {

// The module's descriptor, copied out of the module at load time.
struct Descriptor {
  std::string kind;
  std::string name;
  std::string category;
  std::string match_name;
  std::string entry_point;
  A_u_long version = 0;
  A_u_long global_out_flags = 0;
  A_u_long global_out_flags2 = 0;
};

// "2.3.4 release 0" from a packed version word.
std::string FormatVersion(A_u_long version);

class Module {
 public:
  // Opens the module (RTLD_LOCAL | RTLD_NOW), reads its descriptor and finds its entry by
  // the descriptor's entry-point name. Null with *error naming the file and the problem.
  static std::unique_ptr<Module> Load(const std::string& path, std::string* error);
  // A module is never unloaded; a later Load of the same file opens a fresh copy.
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::string& Path() const { return path_; }
  const Descriptor& Desc() const { return desc_; }
  PF_EntryFunc Entry() const { return entry_; }
  // The dlopen handle (given to the module as its instance for RES_DLLINSTANCE).
  void* Handle() const { return handle_; }

 private:
  Module() = default;
  std::string path_;
  Descriptor desc_;
  PF_EntryFunc entry_ = nullptr;
  void* handle_ = nullptr;
};

struct ScanResult {
  std::vector<std::unique_ptr<Module>> modules;  // sorted by file name
  std::vector<std::string> errors;               // one line per refused file
};

// Loads every *.aex of folder. A missing folder is an error line, not an exception.
ScanResult ScanFolder(const std::string& folder);

// The *.aex files of folder, sorted (no loading).
std::vector<std::string> ListModuleFiles(const std::string& folder);

}  // namespace host
