/*
 * Loads a project file, starts the effect it names under the project's host identity, and prints
 * what the instance depends on. The identity has to be in the shared host state before the effect
 * is loaded, with the command line's options applied over it. The effect is shut down as soon as
 * the check has run, and the report is then written from the collected result. The report goes to
 * stdout and failures go to stderr.
 */
#include "host/cli/deps_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "host/dependencies.h"
#include "host/host_state.h"
#include "host/project.h"

namespace korvath {
namespace {

int RunDeps(const GlobalOptions& options, const std::string& path) {
  host::Project project;
  std::string error;
  // A project that cannot be read, or whose dependencies cannot be checked, counts as a usage
  // error; a module that fails to load or start counts as a module error.
  if (!host::LoadProjectFile(path, &project, &error)) {
    std::cerr << "korvath: " << error << "\n";
    return kUsageError;
  }
  // The project's host first; the command line overrides it.
  if (project.identity) host::State().identity = *project.identity;
  if (!ApplyHostOptions(options)) return kUsageError;

  std::unique_ptr<host::Effect> effect = LoadEffect(options, project.match_name);
  if (!effect) return kModuleError;
  if (PF_Err err = effect->Start()) {
    std::cerr << "korvath: " << effect->Desc().name << " did not start (error " << host::FormatError(err) << ")\n";
    effect->Shutdown();
    return kModuleError;
  }
  host::DependencyCheck check;
  const bool checked = host::CheckProjectDependencies(*effect, project, &check, &error);
  // Shut down before the result is looked at, so the returns below need no cleanup of their own.
  effect->Shutdown();
  if (!checked) {
    std::cerr << "korvath: " << path << ": " << error << "\n";
    return kUsageError;
  }
  std::cout << host::FormatDependencies(check);
  if (!check.problem.empty()) std::cerr << "korvath: " << path << ": " << check.problem << "\n";
  int code = kOk;
  // The two queries are reported separately, so a failure of one does not hide the other's.
  if (check.all_result.err != PF_Err_NONE) {
    std::cerr << "korvath: listing the dependencies failed with " << host::FormatError(check.all_result.err) << "\n";
    code = kModuleError;
  }
  if (check.missing_result.err != PF_Err_NONE) {
    std::cerr << "korvath: checking for missing dependencies failed with "
              << host::FormatError(check.missing_result.err) << "\n";
    code = kModuleError;
  }
  // Something this machine lacks means the project will not render as made.
  if (!check.missing.empty()) code = kModuleError;
  return code;
}

}  // namespace

CLI::App* AddDepsCommand(CLI::App& app, const GlobalOptions& options, int* exit_code) {
  CLI::App* sub = app.add_subcommand(
      "deps", "List what a project's effect instance needs from this machine (fonts), marking what is missing");
  // The callback owns the option's value, so it lives as long as the subcommand.
  auto path = std::make_shared<std::string>();
  sub->add_option("project", *path, "Project file (JSON)")->required();
  // The callback runs during parsing and holds options by reference, so the caller must keep
  // options and exit_code alive until then.
  sub->callback([&options, exit_code, path] { *exit_code = RunDeps(options, *path); });
  return sub;
}

}  // namespace korvath
