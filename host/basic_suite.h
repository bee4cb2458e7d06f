// The basic suite handed to modules as in_data->pica_basicP: acquires and releases suites by
// name and version, refusing unknown and withheld ones, and counts acquires against releases.
#pragma once

#include <map>
#include <string>

#include "hostapi/pf_suites.h"

namespace host {

SPBasicSuite* BasicSuite();

// Acquires not yet released, by "name vN" (for leak reports and tests).
std::map<std::string, long> OutstandingSuites();
// Forgets every outstanding acquire (Accounting::Reset).
void ResetSuiteCounts();

}  // namespace host
