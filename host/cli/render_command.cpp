// korvath render PROJECT|EFFECT: frames of a project (or of an effect at its defaults) to PNG.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>

#include "host/cli/commands.h"
#include "host/cli/output_pattern.h"
#include "host/cli/progress_bar.h"
#include "host/cli/render_jobs.h"
#include "host/json_text.h"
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

// One frame to render: its time in comp ticks, its number and its file.
struct PlannedFrame {
  A_long time = 0;
  long frame = 0;
  std::string path;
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
  if (a < 1 || b < 1 || a > host::kMaxCompSide || b > host::kMaxCompSide) return false;
  *w = static_cast<A_long>(a);
  *h = static_cast<A_long>(b);
  return true;
}

bool IsProjectPath(const std::string& target) {
  return target.size() > 5 && target.substr(target.size() - 5) == ".json";
}

// Which frames, and which file each goes to: --time (one frame), --frames A-B, or the whole
// comp. False with *error (a usage error) when they cannot be rendered as asked; a range past
// the comp's end is only a warning.
bool PlanFrames(const RenderOptions& o, const host::Instance& inst, const std::string& name,
                std::vector<PlannedFrame>* plan, std::string* error) {
  OutputPattern pattern;
  if (!pattern.Parse(o.out, error)) {
    *error = "--out: " + *error;
    return false;
  }
  const host::TimeBase& tb = inst.Time();
  const long comp_frames = inst.FrameCount();
  long first = 0, last = comp_frames - 1;
  A_long single_time = 0;
  bool at_time = !o.time.empty();
  if (at_time) {
    char* end = nullptr;
    double seconds = std::strtod(o.time.c_str(), &end);
    // Times before 0 are refused: every frame replays from frame 0.
    if (*end != '\0' || !(seconds >= 0) || !std::isfinite(seconds)) {
      *error = "--time: expected seconds >= 0";
      return false;
    }
    double ticks = seconds * tb.time_scale;
    if (!(ticks < double(INT32_MAX - tb.time_step))) {
      *error = "--time: " + o.time + " s is beyond the time range (at most " +
               std::to_string(static_cast<long long>((INT32_MAX - tb.time_step) / tb.time_scale)) +
               " s at this frame rate)";
      return false;
    }
    single_time = host::TicksFromSeconds(seconds, tb);
    first = last = host::FrameOfTime(single_time, tb.time_step);
  } else if (!o.frames.empty() && !ParseFrames(o.frames, &first, &last)) {
    *error = "--frames: expected A-B or A (frame numbers from 0)";
    return false;
  }
  // Every frame's time must fit the 32-bit tick count.
  if (inst.TimeOfFrame(static_cast<A_long>(last)) == INT32_MAX) {
    *error = "--frames: frame " + std::to_string(last) + " is beyond the time range";
    return false;
  }
  if (last > first && !pattern.HasFrameField()) {
    *error = "--out: \"" + o.out + "\" has no frame number ({frame}, {frame:N}, %04d or ####), so " +
             std::to_string(last - first + 1) + " frames would overwrite one file; add one, or pick a frame " +
             "with --frames or --time";
    return false;
  }
  if (last >= comp_frames)
    std::cerr << "korvath: warning: " << (at_time ? "--time " + o.time : "--frames " + o.frames)
              << " goes past the comp's end (its frames are 0-" << comp_frames - 1 << ")\n";
  plan->clear();
  for (long f = first; f <= last; ++f) {
    PlannedFrame p;
    p.frame = f;
    p.time = at_time ? single_time : inst.TimeOfFrame(static_cast<A_long>(f));
    p.path = pattern.Path(name, f);
    plan->push_back(std::move(p));
  }
  return true;
}

// Writes a rendered frame to its file. False with *error.
bool WriteFrame(host::Instance& inst, const PlannedFrame& frame, const host::RenderResult& r,
                std::string* error) {
  if (r.err || !r.output) {
    *error = inst.Fx().Desc().name + ": frame " + std::to_string(frame.frame) + " not written (RENDER returned " +
             host::FormatError(r.err) + (r.message.empty() ? "" : ": " + r.message) + ")";
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(frame.path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // The writer compresses on every processor, beside the jobs rendering the next frames.
  return host::WritePng(*r.output, frame.path, error, static_cast<int>(platform::ProcessorCount()));
}

// --set NAME=VALUE, in order. False with a message on stderr.
bool ApplySets(host::Instance& inst, const std::vector<std::string>& sets) {
  std::string error;
  for (const std::string& set : sets) {
    std::size_t eq = set.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "korvath: --set: expected NAME=VALUE, got \"" << set << "\"\n";
      return false;
    }
    std::string value = set.substr(eq + 1);
    nlohmann::json j;
    std::string ignored;
    if (!host::ParseJsonText(value, &j, &ignored)) j = value;  // a popup item or a colour text
    // As a user sets it: a supervised parameter tells the module.
    std::string key = set.substr(0, eq);
    int index = inst.FindParam(key, &error);
    if (index < 0 || !inst.UserSetsValue(index, j, &error)) {
      std::cerr << "korvath: --set " << (index < 0 ? error : key + ": " + error) << "\n";
      return false;
    }
  }
  return true;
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
      // Loading and global setup run side by side; opening the instance does not: the dialog
      // answers are played through the one dialog driver of the process.
      static std::mutex opening;
      std::lock_guard<std::mutex> lock(opening);
      opened = host::OpenProject(*effect, project);
      if (opened.instance && opened.error.empty() && ApplySets(*opened.instance, sets)) {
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
  long jobs = o.jobs > 0 ? o.jobs : processors / (options.threads > 0 ? options.threads : 1);
  return static_cast<int>(std::clamp<long>(std::min(jobs, frames), 1, 256));
}

std::string Summary(const std::vector<PlannedFrame>& plan, double seconds) {
  char took[32];
  std::snprintf(took, sizeof took, "%.2f s", seconds);
  if (plan.size() == 1) return "korvath: wrote 1 frame (" + plan[0].path + ") in " + took;
  return "korvath: wrote " + std::to_string(plan.size()) + " frames (" + plan.front().path + " ... " +
         plan.back().path + ") in " + took;
}

int RunRender(const GlobalOptions& options, const RenderOptions& o) {
  auto started = std::chrono::steady_clock::now();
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

  auto effect = LoadEffect(options, from_project ? project.match_name : o.target);
  if (!effect) return kModuleError;
  if (PF_Err err = effect->Start()) {
    std::cerr << "korvath: " << effect->Desc().name << ": setup failed (error " << host::FormatError(err) << ")\n";
    return kModuleError;
  }
  std::string name = FileStem(effect->Desc().name);
  host::OpenedProject opened = host::OpenProject(*effect, project);
  // Every way out sets the effect down and says what it left behind.
  auto finish = [&](int code) {
    opened.instance.reset();
    effect->Shutdown();
    std::string left = host::State().accounting.Outstanding();
    if (!left.empty()) std::cerr << "korvath: warning: " << effect->Desc().name << " left " << left << "\n";
    return code;
  };
  if (!opened.instance || !opened.error.empty()) {
    std::cerr << "korvath: " << (from_project ? o.target + ": " : "") << opened.error << "\n";
    return finish(opened.bad_project ? kUsageError : kModuleError);
  }
  for (const std::string& note : opened.ignored) std::cerr << "korvath: warning: " << note << "\n";
  host::Instance& inst = *opened.instance;
  if (!ApplySets(inst, o.sets)) return finish(kUsageError);
  std::vector<PlannedFrame> plan;
  if (!PlanFrames(o, inst, name, &plan, &error)) {
    std::cerr << "korvath: " << error << "\n";
    return finish(kUsageError);
  }

  const long count = static_cast<long>(plan.size());
  const int jobs = JobCount(options, o, *effect, count);
  // Without --threads the processors are shared out among the jobs.
  if (options.threads == 0)
    host::State().switches.threads = static_cast<int>(std::max(1u, platform::ProcessorCount() / jobs));
  std::vector<ExtraJob> extra(static_cast<std::size_t>(jobs));
  auto instance_of = [&](int j) { return extra[static_cast<std::size_t>(j)].Open(effect->Mod().Path(), project, o.sets); };
  auto time_of = [&](long k) { return plan[static_cast<std::size_t>(k)].time; };

  int code = kOk;
  ProgressBar bar(count);
  RenderFramesInOrder(inst, jobs, instance_of, count, time_of, [&](long k, host::RenderResult& r) {
    if (!WriteFrame(inst, plan[static_cast<std::size_t>(k)], r, &error)) {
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
  code = finish(code);
  if (code == kOk)
    std::cout << Summary(plan, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count())
              << "\n";
  return code;
}

}  // namespace

CLI::App* AddRenderCommand(CLI::App& app, const GlobalOptions& options, int* exit_code) {
  CLI::App* sub = app.add_subcommand("render", "Render frames of a project (.json) or of an effect to PNG");
  auto o = std::make_shared<RenderOptions>();
  sub->add_option("target", o->target, "A project file (.json), or an effect's match name or name")->required();
  auto* frames = sub->add_option("--frames", o->frames, "Frames A-B or A, from 0 (default: the whole comp)");
  auto* time = sub->add_option("--time", o->time, "One frame at this time in seconds");
  frames->excludes(time);
  sub->add_option("--size", o->size, "Comp size WxH (generated layers)");
  sub->add_option("--depth", o->depth, "Bits a channel")->check(CLI::IsMember({8, 16}));
  sub->add_option("--set", o->sets, "NAME=VALUE: a parameter by name or #id (repeatable); VALUE is JSON or text");
  sub->add_option("-o,--out", o->out,
                  "Output path; {name} is the effect, the frame number is {frame} (4 digits), {frame:N}, %0Nd or "
                  "#### (default out/{name}_{frame}.png)");
  sub->add_option("--save-project,--save", o->save, "Save the instance as a project file after rendering");
  sub->add_option("--jobs", o->jobs, "Frames rendered at once, one instance each (default: processors / --threads)")
      ->check(CLI::Range(1, 256));
  sub->callback([&options, exit_code, o] { *exit_code = RunRender(options, *o); });
  return sub;
}

}  // namespace korvath
