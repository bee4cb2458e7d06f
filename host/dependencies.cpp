/*
 * Asks an effect instance for its external dependencies and turns the free-text answers into lists
 * and a printable report. CheckProjectDependencies opens a project on an effect the caller has
 * started, then hands the instance to CheckDependencies, unless fonts missing at opening already
 * settle the answer. FormatDependencies matches the two lists through NamedAsMissing.
 */
#include "host/dependencies.h"

#include <sstream>

namespace host {
namespace {

// Accepts LF and CRLF endings and drops empty lines, so an empty answer gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// name occurs in line followed by ':' or the end of the line.
bool Names(const std::string& line, const std::string& name) {
  // Tries every occurrence: in "Foo Sans Bold, Foo Sans: none" the first "Foo Sans" is followed by
  // a space, the second by ':' and matches.
  for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (end == line.size() || line[end] == ':') return true;
  }
  return false;
}

}  // namespace

DependencyCheck CheckDependencies(Instance& instance) {
  DependencyCheck check;
  check.asked = (instance.Fx().OutFlags() & PF_OutFlag_I_HAVE_EXTERNAL_DEPENDENCIES) != 0;
  // Without the flag no command is sent, and both results keep their initial values.
  if (!check.asked) return check;
  std::string text;
  check.all_result = instance.GetExternalDependencies(PF_DepCheckType_ALL_DEPENDENCIES, &text);
  check.all = Lines(text);
  check.missing_result = instance.GetExternalDependencies(PF_DepCheckType_MISSING_DEPENDENCIES, &text);
  check.missing = Lines(text);
  return check;
}

bool CheckProjectDependencies(Effect& effect, const Project& project, DependencyCheck* check, std::string* error) {
  OpenedProject opened = OpenProject(effect, project);
  // Tested before opened.error, because this case counts as an answer and returns true even with
  // an error text, which goes into problem.
  if (!opened.missing_fonts.empty()) {
    // The instance kept its default fonts when the dialog could not apply the answers; the
    // fonts that matter are the ones the project asked for.
    check->asked = true;
    check->all = opened.missing_fonts;
    check->missing = opened.missing_fonts;
    check->problem = opened.error;
    return true;
  }
  if (!opened.error.empty()) {
    *error = opened.error;
    return false;
  }
  *check = CheckDependencies(*opened.instance);
  return true;
}

bool NamedAsMissing(const std::string& dependency, const std::vector<std::string>& missing) {
  // For "Foo Sans Bold" the last space is at 8, so "Foo Sans" is tried as well.
  const size_t space = dependency.rfind(' ');
  for (const std::string& line : missing) {
    if (Names(line, dependency)) return true;
    if (space != std::string::npos && space > 0 && Names(line, dependency.substr(0, space))) return true;
  }
  return false;
}

std::string FormatDependencies(const DependencyCheck& check) {
  std::ostringstream out;
  if (!check.asked) {
    out << "no external dependencies\n";
    return out.str();
  }
  if (check.all.empty()) out << "no external dependencies\n";
  for (const std::string& dependency : check.all) {
    out << dependency;
    if (NamedAsMissing(dependency, check.missing)) out << "  (missing)";
    out << '\n';
  }
  if (!check.missing.empty()) {
    out << "missing on this machine:\n";
    for (const std::string& line : check.missing) out << "  " << line << '\n';
  }
  return out.str();
}

}  // namespace host
