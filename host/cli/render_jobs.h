// Frames rendered concurrently: each job renders on a thread of its own with an instance of
// its own (so one instance still renders on one thread at a time), a little ahead of the
// caller, which receives the frames strictly in order and writes them while the jobs render
// the next ones.
#pragma once

#include <functional>
#include <vector>

#include "host/instance.h"

namespace korvath {

// Renders frames 0..count-1 (frame k at time_of(k)) with jobs jobs and calls deliver(k,
// result) on the calling thread for k = 0, 1, 2, ... in order. Job j first asks
// instance_of(j) for its instance, on its own thread (job 0's is given: first), so the jobs
// set up side by side while the first renders; a job without one (null) ends. deliver
// returning false stops the run: no further frame is delivered. Returns false when stopped.
bool RenderFramesInOrder(host::Instance& first, int jobs, const std::function<host::Instance*(int job)>& instance_of,
                         long count, const std::function<A_long(long k)>& time_of,
                         const std::function<bool(long k, host::RenderResult& result)>& deliver);

}  // namespace korvath
