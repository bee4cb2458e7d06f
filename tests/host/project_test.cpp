// Project files: a project round-trips through save and load, and bad files get messages
// that name the field.
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/handles.h"
#include "host/project.h"
#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace host_test {
namespace {

using namespace test_module;
using nlohmann::json;
using ::testing::HasSubstr;

// Starts from one valid project in JSON, then saves and reloads it or breaks one part of it and
// checks the message. ParseProject turns the JSON into a Project without a module; OpenProject
// then builds an instance on the running test module, and SaveProject writes that instance back to
// a file. Mistakes therefore surface at two stages: wrong shape or type at the parse, and wrong
// names, items or ranges at the open, where the module's parameters are known. The fixture gives a
// test its own module and its own temporary folder.
json SampleProject() {
  return json::parse(R"({
    "comp": {"width": 64, "height": 48, "frame_rate": 24, "duration": 1.5, "depth": 16},
    "layer": {"source": "solid", "color": [10, 20, 30, 255]},
    "masks": [
      {"id": 3, "name": "Curve", "closed": false,
       "vertices": [{"x": 1, "y": 2, "out": [5, 2]}, {"x": 20, "y": 30, "in": [15, 30]}]},
      {"id": 4, "keys": [{"time": 0, "vertices": [{"x": 0, "y": 0}]},
                         {"time": 1, "vertices": [{"x": 10, "y": 10}]}]}
    ],
    "effect": {
      "match_name": "Korvath Test Module",
      "params": {
        "Amount": {"keys": [{"time": 0, "value": 5}, {"frame": 24, "value": 45}]},
        "Mode": "Warn",
        "Center": [12.5, 20],
        "Tint": [1, 2, 3, 4],
        "Invert": true,
        "#117": 3,
        "Mask": 3,
        "Data": {"keys": [{"time": 0, "value": {"flat": "P4AAAA=="}}, {"time": 1, "value": {"flat": "QEAAAAAAAAA="}}]}
      },
      "dialog": {"text": "Hello", "fonts": ["DejaVu Sans"]}
    }
  })");
}

class Projects : public HostTest {
 protected:
  // The base fixture is set up before the module starts, so the module finds the host state in
  // place.
  void SetUp() override {
    HostTest::SetUp();
    effect_ = StartTestModule();
    dir_ = MakeTempFolder("project");
  }
  void TearDown() override {
    // Instances are locals of the test bodies and are gone by now, so the effect can be dropped,
    // and this happens while the base fixture is still up.
    effect_.reset();
    std::filesystem::remove_all(dir_);
    HostTest::TearDown();
  }
  std::unique_ptr<host::Effect> effect_;
  std::string dir_;
};

// Instance a comes from the sample and b from the file a was saved to; the test compares the two,
// then saves both again and compares the text.
TEST_F(Projects, RoundTripsThroughSaveAndLoad) {
  host::Project p;
  std::string error;
  ASSERT_TRUE(host::ParseProject(SampleProject(), &p, &error)) << error;
  host::OpenedProject a = host::OpenProject(*effect_, p);
  ASSERT_TRUE(a.instance) << a.error;
  ASSERT_EQ(a.error, "");
  // Three renders raise the module's counter to 3, which gives the sequence data a value that a
  // fresh setup would not have.
  for (int f = 0; f < 3; ++f) ASSERT_EQ(a.instance->RenderFrame(f).err, PF_Err_NONE);
  std::string path = dir_ + "/saved.json";
  ASSERT_TRUE(host::SaveProject(*a.instance, p, path, &error)) << error;

  host::Project q;
  ASSERT_TRUE(host::LoadProjectFile(path, &q, &error)) << error;
  ASSERT_TRUE(q.sequence_data) << "saving stores the flattened sequence data";
  EXPECT_EQ(q.sequence_data->size(), kFlatBytes);
  // Clears the log so that it holds just the commands sent while b is opened.
  effect_->ClearCommandLog();
  host::OpenedProject b = host::OpenProject(*effect_, q);
  ASSERT_TRUE(b.instance) << b.error;
  EXPECT_THAT(effect_->CommandLog(), ::testing::Contains(PF_Cmd_SEQUENCE_RESETUP));
  EXPECT_THAT(effect_->CommandLog(), ::testing::Not(::testing::Contains(PF_Cmd_SEQUENCE_SETUP)));
  // The cast is valid because the resetup turned the flat bytes back into a live record; on flat
  // data it would read the wrong layout.
  auto* rec = static_cast<const LiveRecord*>(*b.instance->SequenceData());
  // b has not rendered yet, so the 3 can come only from the stored bytes.
  EXPECT_EQ(rec->renders, 3);

  // Every value at several times is the same in both instances.
  for (int i = 1; i < kNumParams; ++i) {
    // The sample's keys lie at 0 s and 1 s (frame 24 at 24 frames a second is 1 s), so these times
    // fall on both keys, between them and after the last one.
    for (double t : {0.0, 0.4, 1.0, 1.2}) {
      PF_ParamDef da, db;
      bool ta = false, tb = false;
      // One tick value serves both instances, which relies on the reloaded comp keeping its time
      // scale.
      A_long ticks = host::TicksFromSeconds(t, a.instance->Time());
      ASSERT_EQ(a.instance->ValueAt(i, ticks, &da, &ta), PF_Err_NONE);
      ASSERT_EQ(b.instance->ValueAt(i, ticks, &db, &tb), PF_Err_NONE);
      if (da.param_type == PF_Param_ARBITRARY_DATA) {
        // The two instances own separate handles, so size and bytes are compared, not the handles.
        ASSERT_EQ(host::HandleSize(da.u.arb_d.value), host::HandleSize(db.u.arb_d.value));
        EXPECT_EQ(std::memcmp(*da.u.arb_d.value, *db.u.arb_d.value, host::HandleSize(da.u.arb_d.value)), 0);
        // The flag from ValueAt tells whether this value was made for the call and has to be
        // released; a value without it is left alone.
        if (ta) a.instance->ReleaseArb(i, da.u.arb_d.value);
        if (tb) b.instance->ReleaseArb(i, db.u.arb_d.value);
      } else if (host::KindHasValue(da.param_type) && da.param_type != PF_Param_LAYER) {
        host::ParamValue va = host::ReadFromDef(da, a.instance->Points());
        host::ParamValue vb = host::ReadFromDef(db, b.instance->Points());
        // Exact comparison, with no tolerance: a number that lost digits on its way through the
        // file fails here.
        EXPECT_TRUE(va.i == vb.i && va.f == vb.f && va.x == vb.x && va.y == vb.y &&
                    std::memcmp(&va.colour, &vb.colour, sizeof va.colour) == 0)
            << "parameter " << i << " at " << t;
      }
    }
  }
  EXPECT_EQ(b.instance->Comp().frame_rate, 24);
  EXPECT_TRUE(b.instance->Comp().deep);
  EXPECT_EQ(b.instance->InputWorld().Width(), 64);
  ASSERT_EQ(b.instance->Masks().size(), 2u);
  EXPECT_FALSE(b.instance->Masks()[0].closed);
  // The sample writes "out": [5, 2] on a vertex at x = 1, and out_x is 5, not 4: tangents are kept
  // as positions, not as offsets from the vertex. The mask was given plain vertices without keys,
  // and they arrive as its first key.
  EXPECT_EQ(b.instance->Masks()[0].keys[0].vertices[0].out_x, 5);
  EXPECT_EQ(b.instance->Masks()[1].keys.size(), 2u);
  EXPECT_TRUE(b.instance->dialog_answers.is_null()) << "the stored sequence data holds what the dialog made";

  // Saving the loaded project again gives the same file.
  json ja, jb;
  ASSERT_TRUE(host::ProjectToJson(*a.instance, p, &ja, &error)) << error;
  ASSERT_TRUE(host::ProjectToJson(*b.instance, q, &jb, &error)) << error;
  // The json type keeps object members sorted by name, so the dumps do not depend on the order in
  // which the fields were added.
  EXPECT_EQ(ja.dump(), jb.dump());
  EXPECT_TRUE(ja["effect"]["params"].contains("#117")) << "names alike after the cut are stored by disk id";
}

// These faults are found by ParseProject alone, before a module is asked. The messages give the
// full path to the field, with list positions counted from 0, as in masks[1].id for the second
// mask.
TEST_F(Projects, BadFilesNameTheFieldAndTheProblem) {
  struct Case {
    // Objects are merged member by member but a list replaces the old list whole, so a "masks"
    // patch leaves none of the sample's masks.
    const char* patch;  // merged into the sample
    const char* message;
  } cases[] = {
      {R"({"comp": {"frame_rate": 0}})", "comp.frame_rate: must be > 0"},
      {R"({"comp": {"frame_rate": -24}})", "comp.frame_rate: must be > 0"},
      {R"({"comp": {"depth": 12}})", "comp.depth: must be 8 or 16"},
      {R"({"comp": {"width": "wide"}})", "comp.width: expected a number"},
      {R"({"comp": {"widht": 3}})", "comp.widht: unknown field"},
      {R"({"layer": {"source": "video"}})", "layer.source: must be"},
      {R"({"layer": {"source": "png"}})", "layer.path: a png layer needs a path"},
      {R"({"masks": [{"vertices": [{"x": 1}]}]})", "masks[0].vertices[0]: a vertex needs x and y"},
      {R"({"masks": [{"id": 1, "vertices": []}, {"id": 1, "vertices": []}]})", "masks[1].id: two masks have id 1"},
      {R"({"effect": {"match_name": 7}})", "effect.match_name: expected a string"},
      {R"({"effect": {"sequence_data": "***"}})", "effect.sequence_data: not base64"},
      {R"({"effect": {"params": {"Amount": {"keys": [{"time": -1, "value": 3}]}}}})",
       "effect.params.Amount.keys[0].time: must be >= 0"},
      {R"({"effect": {"params": {"Amount": {"keys": []}}}})", "effect.params.Amount.keys: expected a list"},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case keeps one patch from hiding or causing the error of the next.
    json j = SampleProject();
    j.merge_patch(json::parse(c.patch));
    host::Project p;
    std::string error;
    EXPECT_FALSE(host::ParseProject(j, &p, &error)) << c.patch;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.patch;
  }
}

// The JSON here is well formed and passes the parse; opening fails because the values do not fit
// the module. bad_project marks the file as the cause. Amount is declared with 0..100, so 1000 is
// refused, and Grouped Value may not vary in time, so a single key is already too much.
TEST_F(Projects, BadValuesAreTheProjectsFault) {
  struct Case {
    const char* params;
    const char* message;
  } cases[] = {
      {R"({"Nope": 1})", "effect.params.Nope: no parameter \"Nope\""},
      {R"({"Amount": 1000})", "effect.params.Amount: 1000 is outside the valid range 0..100"},
      {R"({"Mode": "Dance"})", "effect.params.Mode: \"Dance\" is not one of the items"},
      {R"({"Grouped Value": {"keys": [{"time": 0, "value": 1}]}})", "cannot vary in time"},
      {R"({"A Name That Is Longer Than 31 C": 1})", "name one by its disk id (#id)"},
      {R"({"Group": 1})", "no parameter \"Group\""},
  };
  for (const Case& c : cases) {
    json j = SampleProject();
    // Replaces the whole parameter object instead of merging, so the faulty entry is the one thing
    // OpenProject can complain about.
    j["effect"]["params"] = json::parse(c.params);
    host::Project p;
    std::string error;
    ASSERT_TRUE(host::ParseProject(j, &p, &error)) << error;
    host::OpenedProject o = host::OpenProject(*effect_, p);
    EXPECT_FALSE(o.instance);
    EXPECT_TRUE(o.bad_project);
    EXPECT_THAT(o.error, HasSubstr(c.message)) << c.params;
  }
}

TEST_F(Projects, LoadingReportsThePathAndJsonErrors) {
  std::string path = dir_ + "/broken.json", error;
  // The temporary stream closes at the end of this statement, so the cut-off text is on disk
  // before the load reads it.
  std::ofstream(path) << "{ \"comp\": ";
  host::Project p;
  EXPECT_FALSE(host::LoadProjectFile(path, &p, &error));
  EXPECT_THAT(error, HasSubstr(path + ": not JSON"));
  // Nothing creates this file in the test's new folder, so the failure is in opening it, not in
  // parsing it.
  EXPECT_FALSE(host::LoadProjectFile(dir_ + "/missing.json", &p, &error));
  EXPECT_THAT(error, HasSubstr("cannot open"));
}

}  // namespace
}  // namespace host_test
