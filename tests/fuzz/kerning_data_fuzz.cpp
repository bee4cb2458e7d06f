// Kerning Data of the four effects that have it: two flat values (the input split at its first
// byte) as keyframes, so that a render between them interpolates; UNFLATTEN, INTERP, a
// render at each key and between, FLATTEN on saving, and the saved values load again and save
// the same.
#include <nlohmann/json.hpp>

#include "host/base64.h"
#include "host/project.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

nlohmann::json Flat(const std::string& bytes) { return {{"flat", host::Base64Encode(bytes)}}; }

// The saved "Kerning Data" of an instance (null when it cannot be saved).
nlohmann::json SavedKerning(host::Instance& instance) {
  host::Project base;
  nlohmann::json saved;
  std::string error;
  if (!host::ProjectToJson(instance, base, &saved, &error)) return nullptr;
  return saved["effect"]["params"]["Kerning Data"];
}

std::unique_ptr<host::Instance> SetUpInstance(host::Effect& effect) {
  auto instance = fuzz::NewInstance(effect);
  fuzz::Require(instance != nullptr, "no instance");
  const std::string stored = fuzz::StoredText(std::string_view("AVA To\0Wa", 9));
  fuzz::Require(instance->Restore(&stored) == PF_Err_NONE, "an instance does not set up");
  return instance;
}

void Drive(host::Effect& effect, const std::string& left, const std::string& right) {
  auto instance = SetUpInstance(effect);
  std::string error;
  const int index = instance->FindParam("Kerning Data", &error);
  fuzz::Require(index > 0, "no Kerning Data");
  if (!instance->SetKeys(index, {{0.0, Flat(left)}, {0.5, Flat(right)}}, &error)) return;  // refused
  for (A_long frame : {0, 2, 5, 7}) instance->RenderFrame(frame);

  const nlohmann::json saved = SavedKerning(*instance);
  if (saved.is_null()) return;
  auto again = SetUpInstance(effect);
  std::vector<std::pair<double, nlohmann::json>> keys;
  for (const auto& key : saved["keys"]) keys.emplace_back(key["time"].get<double>(), key["value"]);
  fuzz::Require(again->SetKeys(index, keys, &error), "saved Kerning Data does not load again");
  again->RenderFrame(3);
  fuzz::Require(SavedKerning(*again) == saved, "reloaded Kerning Data saves other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = std::min<std::size_t>(data[0], size - 1);
  const std::string left = fuzz::Bytes(data + 1, split), right = fuzz::Bytes(data + 1 + split, size - 1 - split);
  for (const char* name : {"Glintara", "Quillon", "Phosvel", "Morphel"}) {
    host::Effect& effect = fuzz::Started(name);
    const fuzz::Holdings before = fuzz::Now();
    Drive(effect, left, right);
    fuzz::RequireNothingNew(before, "an instance with Kerning Data keys");
  }
  return 0;
}
