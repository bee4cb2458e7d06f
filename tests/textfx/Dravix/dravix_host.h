// What the Dravix tests share: loading the module on a host identity, an instance whose
// dialog picks DejaVu Sans and a text, and where a rendered frame holds coverage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"

namespace dravix_test {

// Loads Dravix.aex as a fresh copy for the identity and switches of host::State() and starts it.
std::unique_ptr<host::Effect> StartDravix(std::string* error);

// Dialog answers: DejaVu Sans Book, text, and "Whole Lines" on (one stream carries one line).
nlohmann::json DejaVuAnswers(const std::string& text);

// A set-up instance with those answers (null answers: the dialog is not run).
std::unique_ptr<host::Instance> NewInstance(host::Effect& effect, const host::CompSettings& comp,
                                            const nlohmann::json& answers, std::vector<host::Mask> masks = {});

// The bounding box of the pixels whose alpha is above threshold (0..255 or 0..32768), and
// their count; empty when none.
struct Coverage {
  long count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  bool Empty() const { return count == 0; }
};
Coverage CoverageOf(const host::World& world, int threshold = 0);

}  // namespace dravix_test
