// korvath deps PROJECT: prints the external dependencies of a project's effect instance
// (the fonts of a text effect), marking those this machine lacks, as a user checks a
// project before sending it to another machine.
#pragma once

#include <CLI/CLI.hpp>

#include "host/cli/cli_common.h"

namespace korvath {

// The subcommand; *exit_code is set when it runs: kOk when the checks ran (also when
// something is missing: the report marks it), kModuleError when the project, its module
// or a check failed.
CLI::App* AddDepsCommand(CLI::App& app, const GlobalOptions& options, int* exit_code);

}  // namespace korvath
