// The host's mask-path suites ("PF Path Query Suite" and "PF Path Data Suite", version 1):
// what tests can see of them beyond the accounting (path checkouts live there).
#pragma once

namespace host {

// Segment preparations (PF_PathSegPrepPtr) handed out and not yet cleaned up. A module
// that leaves one behind leaks it.
long LivePathPreps();
// Calls of PF_PathGetSegLength since the process started (modules cache segment lengths).
long PathSegLengthCalls();

}  // namespace host
