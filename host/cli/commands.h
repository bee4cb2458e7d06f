// The korvath commands: each adds its subcommand to the program and runs it.
#pragma once

#include <CLI/CLI.hpp>

#include "host/cli/cli_common.h"

namespace korvath {

// Each returns the subcommand; *exit_code is set when it runs.
CLI::App* AddListCommand(CLI::App& app, const GlobalOptions& options, int* exit_code);
CLI::App* AddInfoCommand(CLI::App& app, const GlobalOptions& options, int* exit_code);
CLI::App* AddRenderCommand(CLI::App& app, const GlobalOptions& options, int* exit_code);
CLI::App* AddDemoCommand(CLI::App& app, const GlobalOptions& options, int* exit_code);

}  // namespace korvath
