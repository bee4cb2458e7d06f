// The threads behind the iterate callbacks: rows of one iteration are handed out in order
// to the calling thread and to pooled helper threads, which stay alive between calls. Only
// the calling thread talks to the host's progress and abort callbacks. A second iteration
// that starts while the pool is busy (a nested call from a pixel function, or another
// host thread) runs on its own calling thread alone.
#pragma once

#include <functional>

#include "hostapi/pf_types.h"

namespace host {

// Runs row(r) for r in 0..rows-1 on up to threads threads (the caller included). Before
// each row the caller takes, caller_step(rows_done) may end the work with a non-zero
// result. The result is that of the lowest row that failed (a failed caller_step counts
// for the row the caller was about to take), or 0.
PF_Err RunRows(A_long rows, int threads, const std::function<PF_Err(A_long row)>& row,
               const std::function<PF_Err(A_long rows_done)>& caller_step);

}  // namespace host
