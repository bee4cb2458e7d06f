// What an effect instance needs from outside its project (fonts, for the text effects), as a
// user checks a project before moving it to another machine: every dependency, and which of
// them this machine lacks.
#pragma once

#include <string>
#include <vector>

#include "host/effect.h"
#include "host/instance.h"
#include "host/project.h"

namespace host {

struct DependencyCheck {
  bool asked = false;  // the module announced I_HAVE_EXTERNAL_DEPENDENCIES
  CommandResult all_result;      // PF_DepCheckType_ALL_DEPENDENCIES
  CommandResult missing_result;  // PF_DepCheckType_MISSING_DEPENDENCIES
  std::vector<std::string> all;      // the lines of the ALL answer
  std::vector<std::string> missing;  // the lines of the MISSING answer
  std::string problem;  // why the project cannot be opened as it stands ("" when it can)
};

// Sends both checks when the module announces external dependencies.
DependencyCheck CheckDependencies(Instance& instance);

// The checks of a project's instance: opened on the started effect (values applied,
// sequence data restored or set up), checked, and set down again. When the dialog answers
// name fonts this machine lacks, those fonts are the dependencies (all missing) and
// `problem` says what could not be applied. False with *error when the instance could not
// be opened for another reason.
bool CheckProjectDependencies(Effect& effect, const Project& project, DependencyCheck* check, std::string* error);

// True when a line of the MISSING answer names the dependency: it holds the dependency, or
// the dependency without its last word (a family without its style), followed by ':' or
// the end of the line. The answers carry no structure, so a missing family that equals
// another family without its last word marks that one too; the MISSING lines are printed
// as they are besides.
bool NamedAsMissing(const std::string& dependency, const std::vector<std::string>& missing);

// The text `korvath deps` prints: one dependency a line, "  (missing)" after those that
// this machine lacks, then every line of the MISSING answer.
std::string FormatDependencies(const DependencyCheck& check);

}  // namespace host
