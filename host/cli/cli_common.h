// What every korvath command shares: the plug-ins folder, the host identity options, finding
// an effect by name, printing the host's and modules' messages, and exit codes.
#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "host/effect.h"

namespace korvath {

enum ExitCode { kOk = 0, kModuleError = 1, kUsageError = 2 };

struct GlobalOptions {
  std::string plugins;  // --plugins, else $KORVATH_PLUGINS, else <build>/plugins
  std::string host_id;  // --host KeyG
  std::string api;      // --api 13.2
  int threads = 0;      // --threads N
  bool no_resize_handle = false;
  bool no_iterate_generic = false;
  bool no_basic_suite = false;
  std::vector<std::string> withhold;  // --withhold "PF Path Query Suite"
};

void AddGlobalOptions(CLI::App& app, GlobalOptions& options);
// Applies the identity and switches to host::State(); false (with a message on stderr) when
// an option is malformed. Project identities are applied first and options override them.
bool ApplyHostOptions(const GlobalOptions& options);
std::string PluginsFolder(const GlobalOptions& options);

// The module whose match name or name is `name` (or a path to an .aex), loaded and with
// messages printed to stderr. Null with a message on stderr.
std::unique_ptr<host::Effect> LoadEffect(const GlobalOptions& options, const std::string& name);
// Prints the effect's messages to stderr as they come.
void PrintMessages(host::Effect& effect);
// The effect's name as a file-name part: letters, digits, '-' and '_'.
std::string FileStem(const std::string& name);

}  // namespace korvath
