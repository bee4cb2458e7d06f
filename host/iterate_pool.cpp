#include "host/iterate_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace host {
namespace {

struct Job {
  A_long rows = 0;
  const std::function<PF_Err(A_long)>* row = nullptr;
  std::atomic<A_long> next{0};
  std::atomic<A_long> done{0};
  std::atomic<bool> stop{false};
  std::mutex error_mutex;
  A_long error_row = INT32_MAX;
  PF_Err error = 0;

  void Fail(A_long r, PF_Err err) {
    std::lock_guard<std::mutex> lock(error_mutex);
    if (r < error_row) {
      error_row = r;
      error = err;
    }
    stop = true;
  }
  // Runs rows until none is left or the work stopped.
  void Work() {
    for (;;) {
      if (stop.load()) return;
      A_long r = next.fetch_add(1);
      if (r >= rows) return;
      PF_Err err = (*row)(r);
      done.fetch_add(1);
      if (err != 0) Fail(r, err);
    }
  }
};

class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // False when the pool is busy with another job.
  bool TryBegin() { return !busy_.exchange(true); }
  void End() { busy_ = false; }

  // Offers job to up to helpers pooled threads.
  void Offer(Job* job, int helpers) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A new helper has seen every earlier job, so it joins this one.
    while (static_cast<int>(workers_.size()) < helpers)
      workers_.emplace_back([this, seen = generation_] { Loop(seen); });
    job_ = job;
    seats_ = helpers;
    ++generation_;
    wake_.notify_all();
  }
  // Withdraws the job and waits until no helper works on it.
  void Withdraw() {
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = nullptr;
    seats_ = 0;
    idle_.wait(lock, [this] { return active_ == 0; });
  }

 private:
  void Loop(unsigned long long seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || (generation_ != seen && job_ != nullptr && seats_ > 0); });
      if (quit_) return;
      seen = generation_;
      Job* job = job_;
      --seats_;
      ++active_;
      lock.unlock();
      job->Work();
      lock.lock();
      if (--active_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::thread> workers_;
  Job* job_ = nullptr;
  int seats_ = 0;
  int active_ = 0;
  unsigned long long generation_ = 0;
  bool quit_ = false;
  std::atomic<bool> busy_{false};
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

PF_Err RunRows(A_long rows, int threads, const std::function<PF_Err(A_long)>& row,
               const std::function<PF_Err(A_long)>& caller_step) {
  if (rows <= 0) return 0;
  Job job;
  job.rows = rows;
  job.row = &row;
  // The caller takes rows too, and alone checks abort and reports progress: once before any
  // row is handed out (so a stop is seen even when the helpers take every row), then before
  // each further row it takes.
  PF_Err first = caller_step ? caller_step(0) : 0;
  if (first != 0) return first;
  int helpers = std::max(0, std::min(threads, static_cast<int>(std::min<A_long>(rows, 1024))) - 1);
  Pool& pool = ThePool();
  bool pooled = helpers > 0 && pool.TryBegin();
  if (pooled) pool.Offer(&job, helpers);
  bool checked = true;
  for (;;) {
    if (job.stop.load()) break;
    A_long r = job.next.load();
    if (r >= rows) break;
    PF_Err step = !checked && caller_step ? caller_step(job.done.load()) : 0;
    checked = false;
    if (step != 0) {
      job.Fail(job.next.load(), step);
      break;
    }
    r = job.next.fetch_add(1);
    if (r >= rows) break;
    PF_Err err = row(r);
    job.done.fetch_add(1);
    if (err != 0) job.Fail(r, err);
  }
  if (pooled) {
    pool.Withdraw();
    pool.End();
  }
  std::lock_guard<std::mutex> lock(job.error_mutex);
  return job.error;
}

}  // namespace host
