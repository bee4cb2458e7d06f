// korvath render PROJECT|EFFECT: frames of a project (or of an effect at its defaults) to PNG.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/cli/commands.h"
#include "host/cli/progress_bar.h"
#include "host/cli/render_jobs.h"
#include "host/png_io.h"
#include "host/project.h"
#include "platform/thread.h"

namespace korvath {
namespace {

struct RenderOptions {
  std::string target;
  std::string frames;
  std::string time;
  std::string size;
  int depth = 0;
  std::vector<std::string> sets;
  std::string out = "out/{name}_{frame}.png";
  std::string save;
  int jobs = 0;  // 0: processors / iterate threads
};

bool ParseLong(const std::string& s, long* v) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  *v = std::stol(s);
  return true;
}

bool ParseFrames(const std::string& text, long* first, long* last) {
  std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseLong(text, first)) return false;
    *last = *first;
    return true;
  }
  return ParseLong(text.substr(0, dash), first) && ParseLong(text.substr(dash + 1), last) && *last >= *first;
}

bool ParseSize(const std::string& text, A_long* w, A_long* h) {
  std::size_t x = text.find('x');
  long a, b;
  if (x == std::string::npos || !ParseLong(text.substr(0, x), &a) || !ParseLong(text.substr(x + 1), &b)) return false;
  if (a < 1 || b < 1 || a > 30000 || b > 30000) return false;
  *w = static_cast<A_long>(a);
  *h = static_cast<A_long>(b);
  return true;
}

std::string OutPath(const std::string& pattern, const std::string& name, long frame) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%04ld", frame);
  std::string s = pattern;
  for (std::size_t p; (p = s.find("{name}")) != std::string::npos;) s.replace(p, 6, name);
  for (std::size_t p; (p = s.find("{frame}")) != std::string::npos;) s.replace(p, 7, digits);
  return s;
}

// --set NAME=VALUE on an instance; kOk or kUsageError (with a message).
int ApplySets(host::Instance& inst, const std::vector<std::string>& sets) {
  std::string error;
  for (const std::string& set : sets) {
    std::size_t eq = set.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "korvath: --set: expected NAME=VALUE, got \"" << set << "\"\n";
      return kUsageError;
    }
    std::string value = set.substr(eq + 1);
    nlohmann::json j = nlohmann::json::parse(value, nullptr, false);
    if (j.is_discarded()) j = value;  // a popup item or a colour text
    if (!inst.SetValue(set.substr(0, eq), j, &error)) {
      std::cerr << "korvath: --set " << error << "\n";
      return kUsageError;
    }
  }
  return kOk;
}

// A job beyond the first: a fresh load of the module (statics and global data of its own)
// with its instance opened as the first was. Null instance when it cannot be made.
struct ExtraJob {
  std::unique_ptr<host::Effect> effect;
  host::OpenedProject opened;

  host::Instance* Open(const std::string& module_path, const host::Project& project,
                       const std::vector<std::string>& sets) {
    std::string error;
    effect = host::Effect::Load(module_path, &error);
    if (!effect) return nullptr;
    // The first job has shown what loading and setting up say; repeats would only be noise.
    if (effect->Start() == PF_Err_NONE) {
      opened = host::OpenProject(*effect, project);
      if (opened.instance && opened.error.empty() && ApplySets(*opened.instance, sets) == kOk) {
        PrintMessages(*effect);
        return opened.instance.get();
      }
    }
    return nullptr;
  }
  ~ExtraJob() {
    opened.instance.reset();
    if (effect) effect->Shutdown();
  }
};

// Frames rendered at once: --jobs, else the processors divided by the iterate threads of a
// job; 1 for a module whose frames depend on the frames before them.
int JobCount(const GlobalOptions& options, const RenderOptions& o, const host::Effect& effect, long frames) {
  if (!effect.FramesIndependent()) {
    if (o.jobs > 1)
      std::cerr << "korvath: note: " << effect.Desc().name << " renders its frames in order; using one job\n";
    return 1;
  }
  const long processors = std::max(1u, platform::ProcessorCount());
  long jobs = o.jobs > 0 ? o.jobs : processors / std::max(1, options.threads > 0 ? options.threads : 1);
  return static_cast<int>(std::clamp<long>(std::min(jobs, frames), 1, 256));
}

bool IsProjectPath(const std::string& target) {
  return target.size() > 5 && target.substr(target.size() - 5) == ".json";
}

int RunRender(const GlobalOptions& options, const RenderOptions& o) {
  host::Project project;
  bool from_project = IsProjectPath(o.target);
  std::string error;
  if (from_project) {
    if (!host::LoadProjectFile(o.target, &project, &error)) {
      std::cerr << "korvath: " << error << "\n";
      return kUsageError;
    }
    if (project.identity) host::State().identity = *project.identity;
  }
  if (!ApplyHostOptions(options)) return kUsageError;
  if (!o.size.empty() && !ParseSize(o.size, &project.comp.width, &project.comp.height)) {
    std::cerr << "korvath: --size: expected WxH, for example 320x240\n";
    return kUsageError;
  }
  if (o.depth) project.comp.deep = o.depth == 16;
  long first = 0, last = 0;
  bool at_time = !o.time.empty();
  double seconds = 0;
  if (!o.frames.empty() && !ParseFrames(o.frames, &first, &last)) {
    std::cerr << "korvath: --frames: expected A-B or A (frame numbers from 0)\n";
    return kUsageError;
  }
  if (at_time) {
    char* end = nullptr;
    seconds = std::strtod(o.time.c_str(), &end);
    // Times before 0 are refused: every frame replays from frame 0.
    if (*end != '\0' || !(seconds >= 0) || !std::isfinite(seconds)) {
      std::cerr << "korvath: --time: expected seconds >= 0\n";
      return kUsageError;
    }
  }

  auto effect = LoadEffect(options, from_project ? project.match_name : o.target);
  if (!effect) return kModuleError;
  if (PF_Err err = effect->Start()) {
    std::cerr << "korvath: " << effect->Desc().name << ": setup failed (error " << err << ")\n";
    return kModuleError;
  }
  std::string name = FileStem(effect->Desc().name);
  host::OpenedProject opened = host::OpenProject(*effect, project);
  if (!opened.instance || !opened.error.empty()) {
    std::cerr << "korvath: " << (from_project ? o.target + ": " : "") << opened.error << "\n";
    return opened.bad_project ? kUsageError : kModuleError;
  }
  host::Instance& inst = *opened.instance;
  if (int code = ApplySets(inst, o.sets); code != kOk) return code;

  // Every frame's time must fit the 32-bit tick count.
  if (inst.TimeOfFrame(static_cast<A_long>(last)) == INT32_MAX) {
    std::cerr << "korvath: --frames: frame " << last << " is beyond the time range\n";
    return kUsageError;
  }
  long count = at_time ? 1 : last - first + 1;
  auto time_of = [&](long k) {
    return at_time ? host::TicksFromSeconds(seconds, inst.Time()) : inst.TimeOfFrame(static_cast<A_long>(first + k));
  };
  const int jobs = JobCount(options, o, *effect, count);
  // Without --threads the processors are shared out among the jobs.
  if (options.threads == 0)
    host::State().switches.threads = static_cast<int>(std::max(1u, platform::ProcessorCount() / jobs));
  std::vector<ExtraJob> extra(static_cast<std::size_t>(jobs));
  auto instance_of = [&](int j) { return extra[static_cast<std::size_t>(j)].Open(effect->Mod().Path(), project, o.sets); };

  int code = kOk;
  ProgressBar bar(count);
  RenderFramesInOrder(inst, jobs, instance_of, count, time_of, [&](long k, host::RenderResult& r) {
    long frame = host::FrameOfTime(time_of(k), inst.Time().time_step);
    if (r.err || !r.output) {
      std::cerr << "korvath: " << effect->Desc().name << ": frame " << frame << " not written (RENDER returned "
                << r.err << (r.message.empty() ? "" : ": " + r.message) << ")\n";
      code = kModuleError;
      return false;
    }
    std::string path = OutPath(o.out, name, frame);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The writer compresses on every processor, beside the jobs rendering the next frames.
    if (!host::WritePng(*r.output, path, &error, static_cast<int>(platform::ProcessorCount()))) {
      std::cerr << "korvath: " << error << "\n";
      code = kModuleError;
      return false;
    }
    bar.Step(k + 1);
    return true;
  });
  extra.clear();
  if (code == kOk && !o.save.empty() && !host::SaveProject(inst, project, o.save, &error)) {
    std::cerr << "korvath: " << error << "\n";
    code = kModuleError;
  }
  opened.instance.reset();
  effect->Shutdown();
  std::string left = host::State().accounting.Outstanding();
  if (!left.empty()) std::cerr << "korvath: warning: " << effect->Desc().name << " left " << left << "\n";
  return code;
}

}  // namespace

CLI::App* AddRenderCommand(CLI::App& app, const GlobalOptions& options, int* exit_code) {
  CLI::App* sub = app.add_subcommand("render", "Render frames of a project (.json) or of an effect to PNG");
  auto o = std::make_shared<RenderOptions>();
  sub->add_option("target", o->target, "A project file (.json), or an effect's match name or name")->required();
  auto* frames = sub->add_option("--frames", o->frames, "Frames A-B or A, from 0 (default 0)");
  auto* time = sub->add_option("--time", o->time, "One frame at this time in seconds");
  frames->excludes(time);
  sub->add_option("--size", o->size, "Comp size WxH (generated layers)");
  sub->add_option("--depth", o->depth, "Bits a channel")->check(CLI::IsMember({8, 16}));
  sub->add_option("--set", o->sets, "NAME=VALUE: a parameter by name or #id (repeatable); VALUE is JSON or text");
  sub->add_option("--out", o->out, "Output path; {name} and {frame} are replaced (default out/{name}_{frame}.png)");
  sub->add_option("--save-project,--save", o->save, "Save the instance as a project file after rendering");
  sub->add_option("--jobs", o->jobs, "Frames rendered at once, one instance each (default: processors / --threads)")
      ->check(CLI::Range(1, 256));
  sub->callback([&options, exit_code, o] { *exit_code = RunRender(options, *o); });
  return sub;
}

}  // namespace korvath
