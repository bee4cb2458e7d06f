/*
 * Checks how the five font slots of a text effect are reported as external dependencies, at three
 * levels. The first tests call the describing function directly on font records, the next ones
 * load the built plug-in and ask through the host, and the last checks how a missing-font message
 * is matched to a dependency line. The plug-in tests share one stored image that names an
 * installed and an absent font, and they need the process-wide handle accounting reset before the
 * module loads and read after it is gone.
 */
#include "textfx/common/fonts/external_dependencies.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "font_fixtures.h"
#include "host/base64.h"
#include "host/dependencies.h"
#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"
#include "tests/support/test_paths.h"

namespace {

using Qor::DependencyAnswer;
using Qor::FontRecord;

// An empty initialiser leaves both pointers null, which stands for a slot nobody filled.
struct Slot {
  const char* family;
  const char* style;
};

TEST(DescribeFontDependencies, AllListsFamilyAndStylePerSlot) {
  struct Case {
    Slot slots[5];
    // Expected text, used as the trace label too. Slots without a family add no line and no blank
    // line: with only slots 1 and 4 filled the result is "Gap\nLast Italic", and a null or empty
    // style leaves no trailing space after the family.
    std::string text;
  };
  const Case cases[] = {
      {{{"Arial", "Bold"}, {"Times New Roman", "Regular"}, {}, {}, {}}, "Arial Bold\nTimes New Roman Regular"},
      {{{}, {"Gap", nullptr}, {}, {}, {"Last", "Italic"}}, "Gap\nLast Italic"},
      // A style left in an empty slot names nothing.
      {{{"", "Bold"}, {"Only", ""}, {}, {}, {}}, "Only"},
      {{{}, {}, {}, {}, {}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FontRecord fonts[5];
    for (int i = 0; i < 5; ++i) fonts[i].Set(c.slots[i].family, c.slots[i].style);
    const DependencyAnswer answer = Qor::DescribeFontDependencies(fonts, PF_DepCheckType_ALL_DEPENDENCIES);
    EXPECT_EQ(answer.err, PF_Err_NONE);
    EXPECT_TRUE(answer.has_text) << "ALL always answers, an empty text too";
    EXPECT_EQ(answer.text, c.text);
  }
}

TEST(DescribeFontDependencies, MissingWithNothingMissingAndOtherTypes) {
  FontRecord fonts[5];  // all empty: nothing to open, nothing missing
  DependencyAnswer answer = Qor::DescribeFontDependencies(fonts, PF_DepCheckType_MISSING_DEPENDENCIES);
  EXPECT_EQ(answer.err, PF_Err_NONE);
  // No text at all is a different answer from an empty text: a missing check with nothing to
  // report leaves has_text false, while the NONE type below sets it with an empty string.
  EXPECT_FALSE(answer.has_text);

  // A filled slot shows that the empty answer for NONE comes from the requested type and not from
  // empty records.
  fonts[0].Set("Arial", "Bold");
  answer = Qor::DescribeFontDependencies(fonts, PF_DepCheckType_NONE);
  EXPECT_TRUE(answer.has_text);
  EXPECT_EQ(answer.text, "");
}

// A stored instance of version 6 naming an installed and a missing font.
std::string StoredImage() {
  // version 6, option bits 1, 8-bit text, two fonts
  std::string image("\x06\x01\x00\x00\x00\x00\x00\x02", 8);
  // Family and style alternate, each closed by a zero byte, so the two fonts counted in the last
  // header byte take four strings. The zero is appended separately because adding a C string stops
  // before its terminator.
  for (const char* name : {"DejaVu Sans", "Book", "Missing Family", "Regular"}) {
    image += name;
    image += '\0';
  }
  // The text comes last and has no terminator, so it runs to the end of the image.
  image += "Hi";
  return image;
}

TEST(FontExternalDependencies, HostAsksForAllAndMissing) {
  font_fixtures::ScopedEnvironment env;  // the machine's own fonts
  env.Unset("KORVATH_REGISTRY");
  env.Unset("KORVATH_WINDOWS_DIR");
  env.Unset("KORVATH_FONTS_DIR");
  // The accounting is shared by the whole process; without the reset, handles left by an earlier
  // test would show up in the check at the end.
  host::State().accounting.Reset();
  {
    std::string error;
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Glintara.aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    ASSERT_EQ(effect->Start(), PF_Err_NONE);
    // Declared after the effect, so at the end of the block the instance is destroyed first and
    // the module it came from second.
    auto instance = host::Instance::Create(*effect, host::CompSettings{}, host::LayerSource{}, {}, &error);
    ASSERT_NE(instance, nullptr) << error;
    const std::string image = StoredImage();
    ASSERT_EQ(instance->Restore(&image), PF_Err_NONE);

    std::string text;
    host::CommandResult r = instance->GetExternalDependencies(PF_DepCheckType_ALL_DEPENDENCIES, &text);
    EXPECT_EQ(r.err, PF_Err_NONE);
    EXPECT_EQ(text, "DejaVu Sans Book\nMissing Family Regular");

    r = instance->GetExternalDependencies(PF_DepCheckType_MISSING_DEPENDENCIES, &text);
    EXPECT_EQ(r.err, PF_Err_NONE);
    // The message carries the family alone, without the style "Regular" that the full list shows,
    // and the installed font is absent from it.
    EXPECT_EQ(text, "Unable to find font Missing Family: cannot open resource");

    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
  // Read outside the block, when the destructors of instance and effect have run as well.
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

// What `korvath deps` prints for a project naming both fonts.
TEST(FontExternalDependencies, ProjectCheckMarksTheMissingFont) {
  font_fixtures::ScopedEnvironment env;
  env.Unset("KORVATH_REGISTRY");
  env.Unset("KORVATH_WINDOWS_DIR");
  env.Unset("KORVATH_FONTS_DIR");
  host::State().accounting.Reset();
  font_fixtures::TempFolder folder;
  // The image holds zero bytes, so it goes into the JSON string as base64.
  font_fixtures::WriteText(folder / "project.json",
                           R"({"effect": {"match_name": "Velmora Glintara", "sequence_data": ")" +
                               host::Base64Encode(StoredImage()) + "\"}}");

  host::Project project;
  std::string error;
  ASSERT_TRUE(host::LoadProjectFile(folder / "project.json", &project, &error)) << error;
  {
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Glintara.aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    ASSERT_EQ(effect->Start(), PF_Err_NONE);
    host::DependencyCheck check;
    ASSERT_TRUE(host::CheckProjectDependencies(*effect, project, &check, &error)) << error;
    // The report lists every dependency first, with a mark on the missing one, and then repeats
    // the effect's own messages below a heading.
    EXPECT_EQ(host::FormatDependencies(check),
              "DejaVu Sans Book\n"
              "Missing Family Regular  (missing)\n"
              "missing on this machine:\n"
              "  Unable to find font Missing Family: cannot open resource\n");
    effect->Shutdown();
  }
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

TEST(FontExternalDependencies, MissingMarksMatchFamilyAndStyle) {
  // The message has no style while the dependency line may have one, so "Gone Sans Bold" has to
  // match the family "Gone Sans". A plain prefix test would not do: "Gone Sans Mono Bold" begins
  // the same way but is another family, and "Gone" is only part of the name.
  const std::vector<std::string> missing = {"Unable to find font Gone Sans: cannot open resource"};
  EXPECT_TRUE(host::NamedAsMissing("Gone Sans Bold", missing));
  EXPECT_TRUE(host::NamedAsMissing("Gone Sans", missing));
  EXPECT_FALSE(host::NamedAsMissing("Gone Sans Mono Bold", missing));
  EXPECT_FALSE(host::NamedAsMissing("Gone", missing));
  EXPECT_FALSE(host::NamedAsMissing("DejaVu Sans Book", missing));
}

}  // namespace
