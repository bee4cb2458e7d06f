// The module descriptor (our form of the PiPL resource), read by the host before the first
// call: kind, name, category, match name, entry point, version and global out-flags.
#pragma once

#include "hostapi/pf_types.h"

#define PF_PIPL_MAGIC 0x4C504950u  // "PIPL"
#define PF_PIPL_ABI 1u
#define PF_PIPL_SYMBOL "PF_PiPL"

typedef struct PF_PiPLRecord {
  A_u_long magic;            // PF_PIPL_MAGIC
  A_u_long abi;              // PF_PIPL_ABI
  const char* kind;          // "eFKT": an effect
  const char* name;          // shown in the effect menu
  const char* category;      // "Korvath"
  const char* match_name;    // stored in projects
  const char* entry_point;   // "PluginEntry"
  A_u_long version;          // PF_Version(...)
  A_u_long global_out_flags; // must equal what GLOBAL_SETUP ORs in
  A_u_long global_out_flags2;
} PF_PiPLRecord;

#ifdef __cplusplus
#define PF_PIPL_EXTERN_C extern "C"
#else
#define PF_PIPL_EXTERN_C
#endif

// Defines the module's descriptor; use once per module at file scope.
#define PF_DEFINE_PIPL(NAME, CATEGORY, MATCH_NAME, VERSION, GLOBAL_OUT_FLAGS)                    \
  PF_PIPL_EXTERN_C __attribute__((visibility("default"))) const PF_PiPLRecord PF_PiPL = {        \
      PF_PIPL_MAGIC, PF_PIPL_ABI, "eFKT", NAME, CATEGORY, MATCH_NAME, "PluginEntry", VERSION,  \
      GLOBAL_OUT_FLAGS, 0}
