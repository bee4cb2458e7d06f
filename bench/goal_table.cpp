// The benchmark program's main: runs every benchmark (medians of repeated runs), prints
// Google Benchmark's own report, then the goal table and the count of goals met.
#include "bench/goal_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/thread.h"

// The C library's variable, declared outside the namespace so that it names the global one. It
// hands this process's environment to the child in RunProgramMode.
extern char** environ;

namespace korvath_bench {
namespace {

// A static inside a function is built at the first call. Other files add rows from their own
// static initialisers, whose order across files is not fixed, so a plain global might not exist
// yet.
std::vector<GoalRow>& Rows() {
  static std::vector<GoalRow> rows;
  return rows;
}

double ToMilliseconds(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return value * 1e-6;
    case benchmark::kMicrosecond: return value * 1e-3;
    case benchmark::kMillisecond: return value;
    case benchmark::kSecond: return value * 1e3;
  }
  return value;
}

// Keeps the median of every benchmark (or its single run) while the console shows the rest.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A run with an error stores no time, so a row without another result for that name prints
      // as "not measured".
      if (run.error_occurred) continue;
      // function_name leaves out the suffixes for arguments, repetitions and real time, so it
      // equals the name given at registration. Benchmarks that differ just in their arguments
      // share one key here.
      const std::string& name = run.run_name.function_name;
      const double ms = ToMilliseconds(run.GetAdjustedRealTime(), run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians[name] = ms;
      } else if (!medians.count(name)) {
        medians[name] = ms;  // replaced by the median when there are repetitions
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

// Picks the unit by size: 250 gives "250 ms", 2.5 gives "2.50 ms" and 0.25 gives "250.0 µs".
std::string Ms(double ms) {
  char text[32];
  if (ms >= 100) std::snprintf(text, sizeof text, "%.0f ms", ms);
  else if (ms >= 1) std::snprintf(text, sizeof text, "%.2f ms", ms);
  else std::snprintf(text, sizeof text, "%.1f µs", ms * 1e3);
  return text;
}

void PrintTable(const std::map<std::string, double>& medians) {
  std::vector<GoalRow> rows = Rows();
  // Stable, so rows of equal order stay as they were registered. The sort works on a copy.
  std::stable_sort(rows.begin(), rows.end(), [](const GoalRow& a, const GoalRow& b) { return a.order < b.order; });
  std::printf("\nKorvath speed goals, 1920 x 1080 unless said, %d cores, medians of repeated runs\n", Cores());
  std::printf("%-56s %11s %11s  %-30s %8s  %-18s %s\n", "work", "ours", "anchor", "anchor is", "figure", "goal", "met");
  int met = 0, total = 0;
  for (const GoalRow& row : rows) {
    // Counted before the check for missing times, so a row left out by a benchmark filter still
    // adds to the total.
    ++total;
    auto ours = medians.find(row.ours);
    auto anchor = row.anchor.empty() ? medians.end() : medians.find(row.anchor);
    const bool have_anchor = row.anchor.empty() || anchor != medians.end();
    if (ours == medians.end() || !have_anchor) {
      std::printf("%-56s %11s %11s  %-30s %8s  %-18s %s\n", row.work.c_str(), "-", "-", row.anchor_text.c_str(), "-",
                  row.goal_text.c_str(), "not measured");
      continue;
    }
    const double anchor_ms = row.anchor.empty() ? row.anchor_ms : anchor->second;
    // Without its own formula a row shows a ratio: 30 ms against a 25 ms budget gives 1.2.
    const double figure = row.figure ? row.figure(ours->second, anchor_ms) : ours->second / anchor_ms;
    // A zero anchor time can make the ratio infinite or NaN. Without the finite check, infinity
    // would pass a goal of the "at least" kind.
    const bool ok = std::isfinite(figure) && (row.at_most ? figure <= row.goal : figure >= row.goal);
    met += ok ? 1 : 0;
    std::printf("%-56s %11s %11s  %-30s %8.3f  %-18s %s\n", row.work.c_str(), Ms(ours->second).c_str(),
                Ms(anchor_ms).c_str(), row.anchor_text.c_str(), figure, row.goal_text.c_str(), ok ? "yes" : "NO");
  }
  std::printf("\n%d of %d goals met\n", met, total);
}

std::map<std::string, int (*)()>& Modes() {
  static std::map<std::string, int (*)()> modes;
  return modes;
}

}  // namespace

bool AddProgramMode(const std::string& flag, int (*run)()) {
  Modes()[flag] = run;
  return true;
}

// Starts this same executable with the flag as its one argument, the form that main accepts as a
// mode, and blocks until the child ends.
bool RunProgramMode(const std::string& flag) {
  char self[] = "/proc/self/exe";
  std::string arg = flag;
  char* argv[] = {self, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A child killed by a signal counts as failed, as does a non-zero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AddGoalRow(GoalRow row) {
  Rows().push_back(std::move(row));
  return true;
}

// Leaves anchor and figure empty, so PrintTable divides our time by anchor_ms: 20 ms of a 25 ms
// budget is 0.8 and meets the goal of 1.
void AddBudgetRow(int order, const std::string& work, const std::string& ours, double budget_ms) {
  GoalRow row;
  row.work = work;
  row.ours = ours;
  row.anchor_ms = budget_ms;
  row.anchor_text = "time budget";
  row.goal = 1.0;
  row.goal_text = "<= " + std::to_string(static_cast<int>(budget_ms)) + " ms";
  row.order = order;
  AddGoalRow(row);
}

void Repeat(benchmark::internal::Benchmark* b, int repetitions, double min_time) {
  // Real time is needed because work on other threads or in child processes does not show in the
  // main thread's CPU time.
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(repetitions)->ReportAggregatesOnly(true);
  // The library takes either a minimum time or a fixed iteration count for a benchmark, not both.
  if (min_time > 0) b->MinTime(min_time);
  else b->Iterations(1);
}

double Efficiency(double ours_ms, double anchor_ms, double threads) { return anchor_ms / (ours_ms * threads); }

int Cores() { return static_cast<int>(platform::ProcessorCount()); }

}  // namespace korvath_bench

int main(int argc, char** argv) {
  // Modes are checked before Initialize, as the library would report their flags as unrecognised.
  // A mode's return value becomes the exit code that RunProgramMode reads.
  if (argc == 2) {
    auto mode = korvath_bench::Modes().find(argv[1]);
    if (mode != korvath_bench::Modes().end()) return mode->second();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  korvath_bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  korvath_bench::PrintTable(reporter.medians);
  return 0;
}
