// korvath info EFFECT: the about text and every declared parameter.
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "host/cli/commands.h"
#include "host/cli/module_report.h"
#include "host/cli/module_text.h"
#include "host/cli/param_report.h"
#include "host/param_lookup.h"
#include "host/identity.h"

namespace korvath {
namespace {

struct InfoOptions {
  std::string effect;
  bool json = false;
};

// Failures of About, Start and Shutdown do not stop the report: it prints what the effect declared
// up to then, and the exit code tells of the failure at the end.
int RunInfo(const GlobalOptions& options, const InfoOptions& o) {
  if (!ApplyHostOptions(options)) return kUsageError;
  auto effect = LoadEffect(options, o.effect);
  if (!effect) return kModuleError;
  std::string about;
  host::CommandResult a = effect->About(&about);
  // Comes before the flags, version and parameters are read below; its error is kept for the end.
  PF_Err err = effect->Start();
  const host::Descriptor& d = effect->Desc();
  if (o.json) {
    nlohmann::json j = DescribeModule(effect->Mod());
    j["host"] = {{"id", host::FormatApplId(effect->HostIdentity().appl_id)},
                 {"api", host::FormatApiVersion(effect->HostIdentity().major, effect->HostIdentity().minor)}};
    // The JSON library's dump() throws on a string that is not valid UTF-8, so the module's ANSI
    // text is converted before it goes in.
    j["about"] = ModuleText(about);
    j["out_flags"] = effect->OutFlags();
    j["my_version"] = effect->MyVersion();
    j["num_params"] = effect->DeclaredNumParams();
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < effect->Params().size(); ++i) {
      nlohmann::json p = DescribeParam(static_cast<int>(i), effect->Params()[i]);
      // What --set and project files name it by.
      if (i > 0 && host::KindHasValue(effect->Params()[i].Type()))
        p["key"] = ModuleText(host::ParamAddress(effect->Params(), static_cast<int>(i)));
      params.push_back(p);
    }
    j["params"] = params;
    std::cout << j.dump(2) << "\n";
  } else {
    std::cout << ModuleText(d.name) << " (" << ModuleText(d.match_name) << ", " << host::FormatVersion(d.version) << ")\n";
    std::cout << ModuleText(about) << "\n\n";
    std::cout << "parameters (num_params " << effect->DeclaredNumParams() << "):\n";
    bool needs_id = false;
    for (std::size_t i = 0; i < effect->Params().size(); ++i) {
      const host::ParamDefinition& p = effect->Params()[i];
      // An address that starts with '#' is a disk id, used where the name does not single out the
      // parameter. Such lines get a mark, and the note explaining it is printed once after the
      // list.
      bool by_id = i > 0 && host::KindHasValue(p.Type()) &&
                   host::ParamAddress(effect->Params(), static_cast<int>(i))[0] == '#';
      needs_id = needs_id || by_id;
      std::cout << "  " << ParamLine(static_cast<int>(i), p) << (by_id ? "  [#id]" : "") << "\n";
    }
    if (needs_id) std::cout << "[#id]: the name is not unique; name the parameter by its disk id, for example --set '#7=...'\n";
  }
  // Runs after a failed Start too, and its own error counts towards the exit code.
  PF_Err down = effect->Shutdown();
  if (a.err || err || down) {
    // Only the first error in call order is shown: About, then Start, then Shutdown.
    std::cerr << "korvath: " << d.name << ": setup failed (error " << (a.err ? a.err : err ? err : down) << ")\n";
    return kModuleError;
  }
  return kOk;
}

}  // namespace

CLI::App* AddInfoCommand(CLI::App& app, const GlobalOptions& options, int* exit_code) {
  CLI::App* sub = app.add_subcommand("info", "Show an effect's about text and its parameters");
  auto o = std::make_shared<InfoOptions>();
  sub->add_option("effect", o->effect, "Match name or name of the effect (or a path to its .aex)")->required();
  sub->add_flag("--json", o->json, "Print JSON for scripts");
  // The options above are bound to fields of o, so the callback's shared copy keeps them alive
  // until parsing is done.
  sub->callback([&options, exit_code, o] { *exit_code = RunInfo(options, *o); });
  return sub;
}

}  // namespace korvath
