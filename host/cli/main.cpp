// korvath: the headless host's command line (list, info, render, demo).
#include <iostream>

#include "host/cli/commands.h"
#include "host/cli/deps_command.h"

int main(int argc, char** argv) {
  CLI::App app{"korvath: renders Korvath's effect modules without a host application"};
  app.require_subcommand(1);
  // Lets global options follow the subcommand, as in "korvath list --plugins DIR". Subcommands
  // inherit this when they are created, so it must be set before they are added.
  app.fallthrough();
  korvath::GlobalOptions options;
  korvath::AddGlobalOptions(app, options);
  int exit_code = korvath::kOk;
  korvath::AddListCommand(app, options, &exit_code);
  korvath::AddInfoCommand(app, options, &exit_code);
  korvath::AddRenderCommand(app, options, &exit_code);
  korvath::AddDemoCommand(app, options, &exit_code);
  korvath::AddDepsCommand(app, options, &exit_code);
  try {
    // Runs the chosen subcommand's callback, which sets exit_code.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help requests derive from ParseError, so they must be caught before it to keep their exit
    // code of 0.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return korvath::kUsageError;
  }
  return exit_code;
}
