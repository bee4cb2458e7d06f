// The threads behind the iterate callbacks and the world operations: rows of one iteration
// are handed out in order to the calling thread and to pooled helper threads, which stay
// alive between calls. Only the calling thread talks to the host's progress and abort
// callbacks. Several iterations may run at once (concurrent frames, or a nested call from a
// pixel function); each calling thread always works on its own rows, so an iteration ends
// even when every helper is busy elsewhere.
#pragma once

#include <cstdint>
#include <functional>

#include "hostapi/pf_types.h"

namespace host {

// Threads an iteration may use: the host's thread switch, or the processor count (>= 1).
int IterateThreads();

// Runs row(r) for r in 0..rows-1 on up to threads threads (the caller included). Before
// each row the caller takes, caller_step(rows_done) may end the work with a non-zero
// result. The result is that of the lowest row that failed (a failed caller_step counts
// for the row the caller was about to take), or 0.
PF_Err RunRows(A_long rows, int threads, const std::function<PF_Err(A_long row)>& row,
               const std::function<PF_Err(A_long rows_done)>& caller_step);

// Calls rows(first, end) over disjoint blocks that cover top..bottom-1, spread over
// IterateThreads() threads when the work is large enough to gain (pixels_a_row: the size
// of a row's work in pixels). For work where each row writes only its own pixels.
void SpreadRows(A_long top, A_long bottom, std::int64_t pixels_a_row,
                const std::function<void(A_long first, A_long end)>& rows);

}  // namespace host
