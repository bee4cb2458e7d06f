#include "host/iterate_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "host/host_state.h"

namespace host {
namespace {

// Helpers the pool keeps at most, whatever the iterations ask for.
constexpr int kMaxHelpers = 256;

struct Job {
  A_long rows = 0;
  const std::function<PF_Err(A_long)>* row = nullptr;
  std::atomic<A_long> next{0};
  std::atomic<A_long> done{0};
  std::atomic<bool> stop{false};
  std::mutex error_mutex;
  A_long error_row = INT32_MAX;
  PF_Err error = 0;
  // Guarded by the pool's mutex: helper places still open, helpers working on it.
  int seats = 0;
  int active = 0;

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

  // Offers job to up to helpers pooled threads.
  void Offer(Job* job, int helpers) {
    std::lock_guard<std::mutex> lock(mutex_);
    job->seats = helpers;
    jobs_.push_back(job);
    int wanted = 0;
    for (const Job* j : jobs_) wanted += j->seats;
    wanted = std::min(wanted + busy_, kMaxHelpers);
    while (static_cast<int>(workers_.size()) < wanted) workers_.emplace_back([this] { Loop(); });
    wake_.notify_all();
  }
  // Withdraws the job and waits until no helper works on it.
  void Withdraw(Job* job) {
    std::unique_lock<std::mutex> lock(mutex_);
    jobs_.erase(std::find(jobs_.begin(), jobs_.end(), job));
    idle_.wait(lock, [job] { return job->active == 0; });
  }

 private:
  Job* Seated() {
    for (Job* j : jobs_)
      if (j->seats > 0 && j->next.load() < j->rows && !j->stop.load()) return j;
    return nullptr;
  }
  void Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Job* job = nullptr;
      wake_.wait(lock, [&] { return quit_ || (job = Seated()) != nullptr; });
      if (quit_) return;
      --job->seats;
      ++job->active;
      ++busy_;
      lock.unlock();
      job->Work();
      lock.lock();
      --busy_;
      if (--job->active == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::thread> workers_;
  std::vector<Job*> jobs_;
  int busy_ = 0;  // helpers working on some job
  bool quit_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

int IterateThreads() {
  int n = State().switches.threads;
  if (n <= 0) n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return n;
}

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
  if (helpers > 0) pool.Offer(&job, helpers);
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
  if (helpers > 0) pool.Withdraw(&job);
  std::lock_guard<std::mutex> lock(job.error_mutex);
  return job.error;
}

void SpreadRows(A_long top, A_long bottom, std::int64_t pixels_a_row, const std::function<void(A_long, A_long)>& rows) {
  if (bottom <= top) return;
  const std::int64_t count = static_cast<std::int64_t>(bottom) - top;
  const int threads = IterateThreads();
  // A few blocks a thread even out uneven rows; a block below this much work costs more to
  // hand out than it gains, so small areas stay on the caller.
  constexpr std::int64_t kMinPixelsABlock = 32768;
  const std::int64_t pixels = count * std::max<std::int64_t>(pixels_a_row, 1);
  std::int64_t blocks = std::min<std::int64_t>({threads * std::int64_t(4), count, pixels / kMinPixelsABlock});
  if (threads <= 1 || blocks <= 1) {
    rows(top, bottom);
    return;
  }
  const std::function<PF_Err(A_long)> block = [&](A_long b) -> PF_Err {
    A_long first = static_cast<A_long>(top + count * b / blocks);
    A_long end = static_cast<A_long>(top + count * (b + 1) / blocks);
    rows(first, end);
    return 0;
  };
  RunRows(static_cast<A_long>(blocks), threads, block, nullptr);
}

}  // namespace host
