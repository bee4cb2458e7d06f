// The table that `make bench` ends with: each row names the benchmark that times our work
// and the one that times its anchor in the same run, how their medians make the row's
// figure, and the goal that figure must meet.
#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace korvath_bench {

struct GoalRow {
  std::string work;    // what is measured, as the table shows it
  std::string ours;    // benchmark name timing our work
  std::string anchor;  // benchmark name timing the anchor; empty: a fixed anchor time
  double anchor_ms = 0;  // the fixed anchor (a time budget) when anchor is empty
  std::string anchor_text;  // what the anchor is
  // The row's figure from the medians in milliseconds; default ours / anchor.
  std::function<double(double ours_ms, double anchor_ms)> figure;
  bool at_most = true;  // the goal is figure <= goal (else figure >= goal)
  double goal = 1.0;
  std::string goal_text;
  int order = 0;  // rows print in ascending order
};

// The settings every benchmark of the table runs with: milliseconds of real time, the
// median and spread of `repetitions` runs of at least min_time seconds each (0: one
// iteration a repetition, for slow work).
void Repeat(benchmark::internal::Benchmark* b, int repetitions, double min_time);

// Adds a row; returns true so that a file can register its rows from a static initialiser.
bool AddGoalRow(GoalRow row);

// Adds a row whose anchor is a time budget: the figure is our time over the budget, at most 1.
void AddBudgetRow(int order, const std::string& work, const std::string& ours, double budget_ms);

// The figure of an efficiency: one-thread time over n-thread time, over n.
double Efficiency(double ours_ms, double anchor_ms, double threads);

// Processors the rows with threads use (the machine's count).
int Cores();

// A mode of the benchmark program itself (`korvath-benchmarks FLAG`): run() is all the
// program does, for work that must start in a process of its own. Returns true.
bool AddProgramMode(const std::string& flag, int (*run)());
// Runs this program in the mode and waits; false when it could not run or failed.
bool RunProgramMode(const std::string& flag);

}  // namespace korvath_bench
