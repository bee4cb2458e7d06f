// korvath demo: every module at its defaults, and a contact sheet of them all. Each module
// gets what a user gives an effect as it is applied: a text typed in its dialog with an
// installed font, and a mask drawn on the layer for its path parameters.
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/cli/commands.h"
#include "host/cli/contact_sheet.h"
#include "host/png_io.h"
#include "host/project.h"

namespace korvath {
namespace {

// The labels' font, from fonts-dejavu-core.
constexpr const char* kLabelFont = "DejaVu Sans";

struct DemoOptions {
  std::string out = "out/demo";
  double time = 1.0;  // seconds: animated effects have something to show by then
  int depth = 8;      // bits a channel of the comp
};

// A gentle S-curve across the default 320 × 240 layer, in layer pixels.
host::Mask DemoMask() {
  host::Mask mask;
  mask.id = 1;
  mask.name = "Mask 1";
  mask.closed = false;
  host::MaskKey key;
  key.vertices = {
      {40, 170, 40, 170, 110, 40},
      {280, 70, 210, 200, 280, 70},
  };
  mask.keys.push_back(key);
  return mask;
}

host::Project DemoProject(const host::Effect& effect, bool deep) {
  host::Project project;
  project.comp.deep = deep;
  project.dialog = {{"fonts", {{{"family", "DejaVu Sans"}, {"style", "Bold"}}}}, {"text", "Korvath"}};
  project.masks.push_back(DemoMask());
  for (const host::ParamDefinition& p : effect.Params())
    if (p.Def().param_type == PF_Param_PATH) project.params["#" + std::to_string(p.DiskId())] = 1;
  // Quillon types its text out over time: its default completion of 0 shows nothing.
  if (effect.Desc().match_name == "Velmora Quillon") project.params["Completion"] = 1;
  return project;
}

int RunDemo(const GlobalOptions& options, const DemoOptions& o) {
  if (!ApplyHostOptions(options)) return kUsageError;
  std::string folder = PluginsFolder(options);
  std::vector<std::string> files = host::ListModuleFiles(folder);
  if (files.empty()) {
    std::cout << "no effect modules in " << folder << ": nothing to show yet\n";
    return kOk;
  }
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  int code = kOk;
  std::vector<std::unique_ptr<host::World>> frames;
  std::vector<std::string> labels;
  for (const std::string& file : files) {
    std::string error;
    auto effect = host::Effect::Load(file, &error);
    if (!effect) {
      std::cerr << "korvath: " << error << "\n";
      code = kModuleError;
      continue;
    }
    PrintMessages(*effect);
    std::string name = effect->Desc().name;
    if (PF_Err err = effect->Start()) {
      std::cerr << "korvath: " << name << ": setup failed (error " << err << ")\n";
      code = kModuleError;
      continue;
    }
    host::Project project = DemoProject(*effect, o.depth == 16);
    host::OpenedProject opened = host::OpenProject(*effect, project);
    if (!opened.instance || !opened.error.empty()) {
      std::cerr << "korvath: " << name << ": " << opened.error << "\n";
      code = kModuleError;
      continue;
    }
    host::RenderResult r = opened.instance->Render(host::TicksFromSeconds(o.time, opened.instance->Time()));
    opened.instance.reset();
    effect->Shutdown();
    if (r.err || !r.output) {
      std::cerr << "korvath: " << name << ": not rendered (RENDER returned " << host::FormatError(r.err) << ")\n";
      code = kModuleError;
      continue;
    }
    std::string path = (std::filesystem::path(o.out) / (FileStem(name) + ".png")).string();
    if (!host::WritePng(*r.output, path, &error)) {
      std::cerr << "korvath: " << error << "\n";
      code = kModuleError;
      continue;
    }
    std::cout << path << "\n";
    frames.push_back(std::move(r.output));
    labels.push_back(name);
  }
  std::vector<const host::World*> tiles;
  for (const auto& f : frames) tiles.push_back(f.get());
  std::string font_error;
  std::unique_ptr<LabelFont> font = LabelFont::Open(kLabelFont, 13, &font_error);
  if (!font) std::cerr << "korvath: warning: the contact sheet has no labels: " << font_error << "\n";
  auto sheet = MakeContactSheet(tiles, labels, font.get(), 240, 180, 4);
  std::string sheet_path = (std::filesystem::path(o.out) / "contact_sheet.png").string();
  std::string error;
  if (!sheet || !host::WritePng(*sheet, sheet_path, &error)) {
    std::cerr << "korvath: " << (sheet ? error : "cannot allocate the contact sheet") << "\n";
    return kModuleError;
  }
  std::cout << sheet_path << "\n";
  return code;
}

}  // namespace

CLI::App* AddDemoCommand(CLI::App& app, const GlobalOptions& options, int* exit_code) {
  CLI::App* sub = app.add_subcommand("demo", "Render every module at its defaults (with a text and a mask), and a contact sheet");
  auto o = std::make_shared<DemoOptions>();
  sub->add_option("--out", o->out, "Output folder (default out/demo)");
  sub->add_option("--time", o->time, "Time to render, seconds (default 1)")->check(CLI::NonNegativeNumber);
  sub->add_option("--depth", o->depth, "Bits a channel of the comp (default 8)")->check(CLI::IsMember({8, 16}));
  sub->callback([&options, exit_code, o] { *exit_code = RunDemo(options, *o); });
  return sub;
}

}  // namespace korvath
