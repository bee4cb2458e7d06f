// Host memory handles: a pointer to a pointer whose first word always points at the data.
// Data is 16-byte aligned, sizes are 64-bit, a locked handle never moves, and an unlocked
// handle moves whenever it is resized (so stale pointers show up in tests).
#pragma once

#include <cstdint>

#include "hostapi/pf_types.h"

namespace host {

// The same operations the module gets through in_data->utils, for the host's own use
// (sequence data loaded from a project, dependency strings, arbitrary values).
PF_Handle NewHandle(A_u_longlong size);
void* LockHandle(PF_Handle h);
void UnlockHandle(PF_Handle h);
void DisposeHandle(PF_Handle h);
A_u_longlong HandleSize(PF_Handle h);
PF_Err ResizeHandle(A_u_longlong new_size, PF_Handle* h);

// True for a live handle made by this host.
bool IsHandle(PF_Handle h);
// Lock count of a live handle (0 when unlocked or not a handle).
int HandleLockCount(PF_Handle h);

}  // namespace host
