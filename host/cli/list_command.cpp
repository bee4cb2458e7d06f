// korvath list: every module of the plug-ins folder with its descriptor.
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "host/cli/commands.h"
#include "host/cli/module_report.h"
#include "host/cli/module_text.h"
#include "host/format_hex.h"
#include "host/module.h"

namespace korvath {
namespace {

// A module that fails to load does not stop the listing: the others are still shown, and the
// errors make the exit code kModuleError.
int RunList(const GlobalOptions& options, bool json) {
  if (!ApplyHostOptions(options)) return kUsageError;
  std::string folder = PluginsFolder(options);
  host::ScanResult scan = host::ScanFolder(folder);
  // Errors go to stderr, so stdout holds nothing but the JSON when a script asks for it.
  for (const std::string& e : scan.errors) std::cerr << "korvath: " << e << "\n";
  if (json) {
    // Starts as an array so that a folder without modules prints [] and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& m : scan.modules) out.push_back(DescribeModule(*m));
    std::cout << out.dump(2) << "\n";
  } else if (scan.modules.empty()) {
    std::cout << "no effect modules in " << folder << "\n";
  } else {
    for (const auto& m : scan.modules) {
      const host::Descriptor& d = m->Desc();
      std::cout << ModuleText(d.name) << "\n  match name: " << ModuleText(d.match_name) << "\n  category:   " << ModuleText(d.category)
                << "\n  version:    " << host::FormatVersion(d.version) << " (" << host::FormatHex(d.version) << ")"
                << "\n  flags:      " << host::FormatHex(d.global_out_flags) << "\n  file:       " << m->Path() << "\n";
    }
  }
  // An empty folder is no failure; only scan errors are.
  return scan.errors.empty() ? kOk : kModuleError;
}

}  // namespace

CLI::App* AddListCommand(CLI::App& app, const GlobalOptions& options, int* exit_code) {
  CLI::App* sub = app.add_subcommand("list", "List the effect modules of the plug-ins folder");
  auto json = std::make_shared<bool>(false);
  sub->add_flag("--json", *json, "Print JSON for scripts");
  // The flag is bound to the shared bool, which the callback keeps alive until parsing is done;
  // RunList then reads the parsed value.
  sub->callback([&options, exit_code, json] { *exit_code = RunList(options, *json); });
  return sub;
}

}  // namespace korvath
