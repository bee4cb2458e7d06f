// Parameter lookup by name, label or disk id.
#include "host/param_lookup.h"

#include <cstdlib>

#include "host/name_match.h"

namespace host {
namespace {

// The texts a parameter answers to.
std::vector<std::string> NamesOf(const ParamDefinition& p) {
  std::vector<std::string> names;
  if (!p.Name().empty()) names.push_back(p.Name());
  if (p.Type() == PF_Param_CHECKBOX && !p.Label().empty() && p.Label() != p.Name()) names.push_back(p.Label());
  return names;
}

std::string Candidate(const ParamDefinition& p) {
  std::string shown = p.Name().empty() ? p.Label() : p.Name();
  return "#" + std::to_string(p.DiskId()) + " (" + ParamKindName(p.Type()) + " \"" + shown + "\")";
}

}  // namespace

int FindParamByKey(const std::vector<ParamDefinition>& params, const std::string& key, std::string* error) {
  const int count = static_cast<int>(params.size());
  if (!key.empty() && key[0] == '#') {
    char* end = nullptr;
    long id = std::strtol(key.c_str() + 1, &end, 10);
    if (key.size() < 2 || *end != '\0') {
      *error = "\"" + key + "\" is not a disk id (#number)";
      return -1;
    }
    std::vector<int> found;
    for (int i = 1; i < count; ++i)
      if (params[i].DiskId() == id && KindHasValue(params[i].Type())) found.push_back(i);
    if (found.size() == 1) return found[0];
    *error = found.empty() ? "no parameter with disk id " + key
                           : "disk id " + key + " names " + std::to_string(found.size()) + " parameters";
    return -1;
  }
  // Exact matches win over matches that ignore case.
  for (bool ignore_case : {false, true}) {
    std::vector<int> found;
    for (int i = 1; i < count; ++i) {
      if (!KindHasValue(params[i].Type())) continue;
      for (const std::string& n : NamesOf(params[i])) {
        if (ignore_case ? SameNameIgnoringCase(n, key) : n == key) {
          found.push_back(i);
          break;
        }
      }
    }
    if (found.size() == 1) return found[0];
    if (found.size() > 1) {
      *error = "\"" + key + "\" names " + std::to_string(found.size()) + " parameters: ";
      for (std::size_t k = 0; k < found.size(); ++k) *error += (k ? ", " : "") + Candidate(params[found[k]]);
      *error += "; name one by its disk id (#id)";
      return -1;
    }
  }
  std::vector<std::string> names;
  for (int i = 1; i < count; ++i)
    if (KindHasValue(params[i].Type()))
      for (const std::string& n : NamesOf(params[i])) names.push_back(n);
  std::vector<std::string> closest = ClosestNames(key, names);
  *error = "no parameter \"" + key + "\"" + (closest.empty() ? "" : "; did you mean " + QuotedList(closest) + "?") +
           " (korvath info lists them)";
  return -1;
}

std::string ParamAddress(const std::vector<ParamDefinition>& params, int position) {
  std::string ignored;
  for (const std::string& n : NamesOf(params[static_cast<std::size_t>(position)]))
    if (FindParamByKey(params, n, &ignored) == position) return n;
  return "#" + std::to_string(params[static_cast<std::size_t>(position)].DiskId());
}

}  // namespace host
