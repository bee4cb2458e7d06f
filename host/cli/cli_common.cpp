// Shared parts of the korvath commands.
#include "host/cli/cli_common.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "host/host_state.h"
#include "host/identity.h"
#include "host/name_match.h"

namespace korvath {

void AddGlobalOptions(CLI::App& app, GlobalOptions& o) {
  app.add_option("--plugins", o.plugins, "Folder of *.aex modules (default $KORVATH_PLUGINS, else build/plugins)");
  app.add_option("--host", o.host_id, "Application id the host plays, four characters (default KRVH)");
  app.add_option("--api", o.api, "Effect API version the host plays, major.minor (default 13.2)");
  app.add_option("--threads", o.threads, "Threads of the iterate callbacks (1: serial; default: processors)")
      ->check(CLI::Range(1, 256));
  app.add_flag("--no-resize-handle", o.no_resize_handle, "Play a host without host_resize_handle");
  app.add_flag("--no-iterate-generic", o.no_iterate_generic, "Play a host without iterate_generic");
  app.add_flag("--no-basic-suite", o.no_basic_suite, "Play a host without the basic suite");
  app.add_option("--withhold", o.withhold, "A suite name the host refuses to give (repeatable)");
}

bool ApplyHostOptions(const GlobalOptions& o) {
  host::HostState& s = host::State();
  if (!o.host_id.empty() && !host::ParseApplId(o.host_id, &s.identity.appl_id)) {
    std::cerr << "korvath: --host: an application id is four characters, for example KeyG\n";
    return false;
  }
  if (!o.api.empty() && !host::ParseApiVersion(o.api, &s.identity.major, &s.identity.minor)) {
    std::cerr << "korvath: --api: a version is major.minor, for example 13.2 or 12.10\n";
    return false;
  }
  s.switches.threads = o.threads;
  if (o.no_resize_handle) s.switches.has_resize_handle = false;
  if (o.no_iterate_generic) s.switches.has_iterate_generic = false;
  if (o.no_basic_suite) s.switches.has_basic_suite = false;
  for (const std::string& w : o.withhold) s.switches.withheld_suites.insert(w);
  return true;
}

std::string PluginsFolder(const GlobalOptions& o) {
  if (!o.plugins.empty()) return o.plugins;
  if (const char* env = std::getenv("KORVATH_PLUGINS"); env && *env) return env;
  // The program lives in <build>/host/cli; the modules in <build>/plugins.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return (exe.parent_path().parent_path().parent_path() / "plugins").string();
  return "build/plugins";
}

void PrintMessages(host::Effect& effect) {
  std::string name = effect.Desc().name;
  effect.on_message = [name](const host::Message& m) {
    const char* kind = m.kind == host::Message::Kind::kError ? "error" : m.kind == host::Message::Kind::kWarning ? "warning" : "note";
    std::cerr << "korvath: " << kind << ": " << name << " (" << host::CommandName(m.cmd) << "): " << m.text << "\n";
  };
}

std::unique_ptr<host::Effect> LoadEffect(const GlobalOptions& o, const std::string& name) {
  std::string error;
  if (name.size() > 4 && name.substr(name.size() - 4) == ".aex") {
    auto effect = host::Effect::Load(name, &error);
    if (!effect) std::cerr << "korvath: " << error << "\n";
    if (effect) PrintMessages(*effect);
    return effect;
  }
  std::string folder = PluginsFolder(o);
  std::vector<std::string> files = host::ListModuleFiles(folder);
  std::vector<std::string> names;
  // The exact name first, then the first module that has the name without regard to case.
  std::unique_ptr<host::Module> found, folded;
  for (const std::string& file : files) {
    auto module = host::Module::Load(file, &error);
    if (!module) continue;
    const host::Descriptor& d = module->Desc();
    if (d.match_name == name || d.name == name) {
      found = std::move(module);
      break;
    }
    names.insert(names.end(), {d.name, d.match_name});
    if (!folded && (host::SameNameIgnoringCase(d.match_name, name) || host::SameNameIgnoringCase(d.name, name)))
      folded = std::move(module);
  }
  if (!found) found = std::move(folded);
  if (found) {
    auto effect = std::make_unique<host::Effect>(std::move(found));
    PrintMessages(*effect);
    return effect;
  }
  std::vector<std::string> closest = host::ClosestNames(name, names);
  std::cerr << "korvath: no effect \"" << name << "\" in " << folder
            << (closest.empty() ? "" : "; did you mean " + host::QuotedList(closest) + "?") << " (see korvath list)\n";
  return nullptr;
}

std::string FileStem(const std::string& name) {
  std::string s;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    s += ok ? c : '_';
  }
  return s.empty() ? "effect" : s;
}

}  // namespace korvath
