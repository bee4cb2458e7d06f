// Project files (JSON): one comp with its layer and masks and one effect instance with its
// parameter values or keyframes, its dialog answers and its stored sequence data. The format
// is described in README.md ("Project files").
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/instance.h"

namespace host {

struct Project {
  std::optional<Identity> identity;  // "host": the host the project was saved on
  CompSettings comp;
  LayerSource layer;
  std::vector<Mask> masks;
  std::string match_name;
  nlohmann::json params = nlohmann::json::object();  // by name or "#id": value or {"keys": [...]}
  nlohmann::json dialog;                              // answers for the dialog driver (null: none)
  std::optional<std::string> sequence_data;           // the stored (flat) bytes
  std::string folder;                                 // relative layer paths are read from here
};

// Checks and reads a project. On failure *error names the field and the problem, for
// example "comp.frame_rate: must be > 0 (got 0)".
bool ParseProject(const nlohmann::json& j, Project* project, std::string* error);
// Reads a project file; *error starts with the file's path.
bool LoadProjectFile(const std::string& path, Project* project, std::string* error);

struct OpenedProject {
  std::unique_ptr<Instance> instance;
  std::string error;
  bool bad_project = false;  // the project's fault (a value); else the module's
  // Fonts the dialog answers asked for that this machine lacks (then bad_project).
  std::vector<std::string> missing_fonts;
  // Things the project holds that opening it ignored (shown as warnings).
  std::vector<std::string> ignored;
};
// The instance of a project: the layer made, the values applied, then SEQUENCE_RESETUP with
// the stored sequence data (or SEQUENCE_SETUP and the dialog played from the answers when
// there is none). Dialog answers that cannot be applied are the project's fault. The effect
// must be started.
OpenedProject OpenProject(Effect& effect, const Project& project);

// The project as a host saves it: sequence data flattened (then resetup), arbitrary values
// flattened, every parameter by name (or "#id" when its name is not unique), numbers the
// module set beyond the valid range as {"stored": v}, and the dialog answers only when no
// sequence data is stored. File paths are written relative to folder (the folder the file
// goes to) when it is given.
bool ProjectToJson(Instance& instance, const Project& base, nlohmann::json* out, std::string* error,
                   const std::string& folder = "");
bool SaveProject(Instance& instance, const Project& base, const std::string& path, std::string* error);

}  // namespace host
