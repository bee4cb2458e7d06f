// The sequence data of a real text module through the host: a fresh instance's stored form,
// and a project saved and loaded again keeping the instance's text, fonts and options.
#include <gtest/gtest.h>

#include <string>

#include "host/project.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string Str(const std::string& s) { return s + std::string(1, '\0'); }

class SequenceProjectTest : public host_test::HostTest {};

TEST_F(SequenceProjectTest, FreshGlintaraStoresItsDefaults) {
  auto effect = StartEffect(host_test::PluginsFolder() + "/Glintara.aex");
  ASSERT_NE(effect, nullptr);
  // The record as sequence setup leaves it, before the dialog that follows it has run (OK
  // there would clear the default font, which this machine does not have).
  std::string error;
  auto inst = host::Instance::Create(*effect, {}, {}, {}, &error);
  ASSERT_NE(inst, nullptr) << error;
  inst->run_dialog_on_setup = false;
  ASSERT_EQ(inst->Setup(), PF_Err_NONE);
  std::string bytes;
  bool has = false;
  ASSERT_EQ(inst->StoreSequenceData(&bytes, &has), PF_Err_NONE);
  ASSERT_TRUE(has);
  EXPECT_EQ(bytes, std::string("\x06\x01\0\0\0\0\0\x01", 8) + Str("Times New Roman") + Str("Regular"));
  inst.reset();
  effect->Shutdown();
}

// Five fonts, 16-bit text and option bits in every byte survive save and load; the instance
// that comes back is live (its fonts are listed) and stores the same bytes again.
TEST_F(SequenceProjectTest, SavedProjectKeepsTheInstanceState) {
  auto effect = StartEffect(host_test::PluginsFolder() + "/Glintara.aex");
  ASSERT_NE(effect, nullptr);
  const std::string image = std::string("\x06\xA5\x5A\xFF\x81\x01\0\x05", 8) + Str("DejaVu Sans") + Str("Bold") +
                            Str("Z\xC3\xA4hm") + Str("") + Str("") + Str("Orphan") + Str("DejaVu Serif") +
                            Str("Italic") + Str("Last") + Str("Regular") +
                            std::string("\x00\x48\x00\x69\x00\x00\x30\x42\xD8\x3D\xDE\x00", 12);
  std::string error;
  auto inst = host::Instance::Create(*effect, {}, {}, {}, &error);
  ASSERT_NE(inst, nullptr) << error;
  ASSERT_EQ(inst->Restore(&image), PF_Err_NONE);

  std::string stored;
  bool has = false;
  ASSERT_EQ(inst->StoreSequenceData(&stored, &has), PF_Err_NONE);
  EXPECT_EQ(stored, image);  // a read image writes back byte for byte

  const std::string path = host_test::MakeTempFolder("sequence-project") + "/project.json";
  host::Project base;
  base.match_name = "Velmora Glintara";
  ASSERT_TRUE(host::SaveProject(*inst, base, path, &error)) << error;
  inst.reset();

  host::Project loaded;
  ASSERT_TRUE(host::LoadProjectFile(path, &loaded, &error)) << error;
  ASSERT_TRUE(loaded.sequence_data.has_value());
  EXPECT_EQ(*loaded.sequence_data, image);
  host::OpenedProject opened = host::OpenProject(*effect, loaded);
  ASSERT_NE(opened.instance, nullptr) << opened.error;
  EXPECT_EQ(opened.error, "");

  std::string fonts;
  EXPECT_EQ(opened.instance->GetExternalDependencies(PF_DepCheckType_ALL_DEPENDENCIES, &fonts).err, PF_Err_NONE);
  EXPECT_EQ(fonts, "DejaVu Sans Bold\nZ\xC3\xA4hm\nDejaVu Serif Italic\nLast Regular");
  ASSERT_EQ(opened.instance->StoreSequenceData(&stored, &has), PF_Err_NONE);
  EXPECT_EQ(stored, image);
  opened.instance.reset();
  effect->Shutdown();
}

TEST_F(SequenceProjectTest, NewerStoredDataIsRefusedWithoutLeaks) {
  auto effect = StartEffect(host_test::PluginsFolder() + "/Glintara.aex");
  ASSERT_NE(effect, nullptr);
  host::Project project;
  project.match_name = "Velmora Glintara";
  project.sequence_data = std::string("\x07\x01\0\0\0\0\0\0", 8);
  host::OpenedProject opened = host::OpenProject(*effect, project);
  EXPECT_NE(opened.error.find("SEQUENCE_RESETUP failed with 512"), std::string::npos) << opened.error;
  if (opened.instance) {
    EXPECT_EQ(opened.instance->SequenceData(), nullptr);
  }
  opened.instance.reset();
  effect->Shutdown();
}

}  // namespace
