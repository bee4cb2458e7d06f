// The host's test double: a module that declares one parameter of each kind and uses every
// callback of the host's foundation (handles, sequence and global data, arbitrary data,
// checkouts at other times, abort and progress, suites, platform data), and that can be
// told by its "Mode" parameter to leak a handle or to fail.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostapi/pf_effect.h"
#include "tests/host/test_module/test_module_layout.h"

using namespace test_module;

// Answers the host's commands through the entry point at the end, which picks one handler for each
// command it knows. State lives in two handles: a global record, checked on entry, and the
// sequence data, which is either a locked live record or flat bytes behind a version number.
// EnsureLive turns whatever form it finds into a live record and is shared by setup, resetup,
// dialog and render; SequenceFlatten goes the other way. Quirks named in an environment variable
// make the module misbehave or change its flags, and failures with a text go through SetMessage.
PF_DEFINE_PIPL("Korvath Test Module", "Korvath", "Korvath Test Module", PF_Version(1, 0, 0, PF_Stage_RELEASE, 0),
               0x7008236);

namespace {

// The same number stands in the descriptor above, so the two have to change together. The "flags"
// quirk adds a bit at run time to make them disagree.
constexpr A_u_long kGlobalFlags = 0x7008236;
constexpr A_u_long kGlobalMagic = 0x4B544D47;  // "KTMG"

// Lives in a handle from global setup to global setdown. The magic shows on entry that the host
// passed back the right handle, and calls counts the entries made with it.
struct GlobalRecord {
  A_u_long magic;
  A_long calls;
};

bool HasQuirk(const char* name) {
  const char* q = std::getenv(kQuirksVariable);
  if (!q) return false;
  // The commas around both the list and the name make the match a whole word: "shallow,flags"
  // becomes ",shallow,flags," and is searched for ",flags,". A space after a comma would prevent a
  // match.
  std::string s = std::string(",") + q + ",";
  return s.find(std::string(",") + name + ",") != std::string::npos;
}

void SetMessage(PF_InData* in, PF_OutData* out, const char* text) {
  // A longer text is cut at the limit. The terminator can then land at index
  // PF_MAX_RETURN_MSG_LEN, so the buffer has to be one byte longer than that.
  std::size_t n = strnlen(text, PF_MAX_RETURN_MSG_LEN);
  std::memcpy(out->return_msg, text, n);
  out->return_msg[n] = 0;
  (void)in;
  // Adds the bit and keeps flags that were set earlier in the same command.
  out->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
}

// ---- pixels ----

template <typename P>
struct Max;
template <>
struct Max<PF_Pixel> {
  static constexpr unsigned kValue = 255;
};
template <>
struct Max<PF_Pixel16> {
  // White in a 16-bit world is 32768, not 65535, so inverting and scaling must use this value.
  static constexpr unsigned kValue = 32768;
};

template <typename P>
P* RowOf(PF_EffectWorld* w, A_long y) {
  // rowbytes counts bytes and includes padding, so the step is made on a char pointer. The row
  // number is widened first, which keeps the product from overflowing 32 bits in a large world.
  return reinterpret_cast<P*>(static_cast<char*>(w->data) + static_cast<std::ptrdiff_t>(y) * w->rowbytes);
}

template <typename P>
P FromColour(const PF_Pixel& c) {
  // Scales 0..255 to the depth's own range with rounding. At 16 bits 255 gives 32768 and 128 gives
  // (128 x 32768 + 127) / 255 = 16448; at 8 bits the value comes back unchanged.
  auto ch = [](A_u_char v) { return static_cast<decltype(P{}.red)>((v * Max<P>::kValue + 127) / 255); };
  return P{ch(c.alpha), ch(c.red), ch(c.green), ch(c.blue)};
}

// Copies the input into the output at (ox, oy), inverts when asked, and draws a 3 x 3
// marker at the centre point (x, y in output pixels).
template <typename P>
void CopyAndMark(PF_EffectWorld* in, PF_EffectWorld* out, A_long ox, A_long oy, bool invert, A_long mx, A_long my,
                 const PF_Pixel& tint) {
  for (A_long y = 0; y < in->height; ++y) {
    A_long dy = y + oy;
    // Rows that fall outside the output are skipped, as are columns below, so an offset or a
    // smaller output cannot write past the world.
    if (dy < 0 || dy >= out->height) continue;
    const P* s = RowOf<P>(in, y);
    P* d = RowOf<P>(out, dy);
    for (A_long x = 0; x < in->width; ++x) {
      A_long dx = x + ox;
      if (dx < 0 || dx >= out->width) continue;
      P p = s[x];
      // Alpha is left as it is; inverting it would make opaque pixels transparent.
      if (invert) {
        p.red = static_cast<decltype(p.red)>(Max<P>::kValue - p.red);
        p.green = static_cast<decltype(p.green)>(Max<P>::kValue - p.green);
        p.blue = static_cast<decltype(p.blue)>(Max<P>::kValue - p.blue);
      }
      d[dx] = p;
    }
  }
  // Drawn after the copy, so the marker keeps its tint and is not inverted. It is clipped pixel by
  // pixel: centred on (0, 0), four of its nine pixels remain.
  P mark = FromColour<P>(tint);
  for (A_long y = my - 1; y <= my + 1; ++y)
    for (A_long x = mx - 1; x <= mx + 1; ++x)
      if (x >= 0 && y >= 0 && x < out->width && y < out->height) RowOf<P>(out, y)[x] = mark;
}

// ---- sequence data ----

LiveRecord* NewLive(PF_InData* in, PF_Handle* out_h) {
  PF_Handle h = in->utils->host_new_handle(sizeof(LiveRecord));
  if (!h) return nullptr;
  // This lock is held for as long as the record is live, because the record stores its own address
  // and must not move.
  auto* r = static_cast<LiveRecord*>(in->utils->host_lock_handle(h));
  if (!r) {
    in->utils->host_dispose_handle(h);
    return nullptr;
  }
  // Zeroing also sets the first byte to 0, the mark by which the record is later recognised as
  // live.
  std::memset(r, 0, sizeof *r);
  // EnsureLive compares this with the address it finds, and so notices a host that moved a locked
  // block.
  r->self = r;
  *out_h = h;
  return r;
}

// Makes the instance's handle live (null: setup; flat: a new live record). Null on failure.
LiveRecord* EnsureLive(PF_InData* in, PF_OutData* out, PF_Err* err) {
  *err = PF_Err_NONE;
  PF_Handle h = in->sequence_data;
  PF_Handle live = nullptr;
  if (!h) {
    LiveRecord* r = NewLive(in, &live);
    if (!r) {
      *err = PF_Err_OUT_OF_MEMORY;
      return nullptr;
    }
    r->setups = 1;
    // Both sides are updated: code later in the same command reads the handle from in, and the
    // host takes it from out.
    in->sequence_data = out->sequence_data = live;
    return r;
  }
  auto* bytes = static_cast<std::uint8_t*>(*h);
  if (bytes[0] == 0) {
    auto* r = reinterpret_cast<LiveRecord*>(bytes);
    if (r->self != r) {
      SetMessage(in, out, "The sequence data moved while it was locked.");
      *err = PF_Err_INTERNAL_STRUCT_DAMAGED;
      return nullptr;
    }
    // The handle is handed back even when nothing changed, so out names the current data after
    // each successful call.
    out->sequence_data = h;
    return r;
  }
  // The handle may be larger than the flat data, so the size is a lower bound and not an exact
  // match.
  if (bytes[0] == kFlatVersion && in->utils->host_get_handle_size(h) >= kFlatBytes) {
    LiveRecord* r = NewLive(in, &live);
    if (!r) {
      *err = PF_Err_OUT_OF_MEMORY;
      return nullptr;
    }
    // Counters sit unaligned at offsets 1 and 9 behind the version byte. The setup count is not
    // stored and stays 0, which tells a resetup from a setup.
    std::memcpy(&r->renders, bytes + 1, 8);
    std::memcpy(&r->dialogs, bytes + 9, 8);
    // The flat handle goes only after the new record exists and is filled, so a failed allocation
    // leaves the stored data untouched.
    in->utils->host_dispose_handle(h);
    in->sequence_data = out->sequence_data = live;
    return r;
  }
  in->utils->host_dispose_handle(h);
  // Clearing both sides tells the host that the handle is gone; a stale one would be used or
  // disposed again.
  in->sequence_data = out->sequence_data = nullptr;
  SetMessage(in, out, "Unknown sequence data version.");
  *err = PF_Err_INTERNAL_STRUCT_DAMAGED;
  return nullptr;
}

PF_Err SequenceSetup(PF_InData* in, PF_OutData* out) {
  if (in->sequence_data) in->utils->host_dispose_handle(in->sequence_data);
  // With the handle cleared, EnsureLive takes its setup branch and counts one setup instead of
  // reviving old data.
  in->sequence_data = nullptr;
  PF_Err err;
  EnsureLive(in, out, &err);
  if (HasQuirk("dialog")) out->out_flags |= PF_OutFlag_SEND_DO_DIALOG;
  return err;
}

PF_Err SequenceFlatten(PF_InData* in, PF_OutData* out) {
  PF_Handle h = in->sequence_data;
  // No data is not an error, and neither is data that is already flat: the command may come twice
  // without harm to the bytes.
  if (!h) return PF_Err_NONE;
  auto* bytes = static_cast<std::uint8_t*>(*h);
  if (bytes[0] != 0) return PF_Err_NONE;  // already flat
  auto* r = reinterpret_cast<LiveRecord*>(bytes);
  PF_Handle flat = in->utils->host_new_handle(kFlatHandleBytes);
  if (!flat) return PF_Err_OUT_OF_MEMORY;
  auto* f = static_cast<std::uint8_t*>(in->utils->host_lock_handle(flat));
  if (!f) {
    in->utils->host_dispose_handle(flat);
    return PF_Err_OUT_OF_MEMORY;
  }
  // Fills the spare room behind the flat data with a visible pattern, so a host that stored the
  // whole handle would store these bytes too.
  std::memset(f, 0xEE, kFlatHandleBytes);
  f[0] = kFlatVersion;
  std::memcpy(f + 1, &r->renders, 8);
  std::memcpy(f + 9, &r->dialogs, 8);
  // Flat data holds no address of its own, so unlike the live record it need not stay locked.
  in->utils->host_unlock_handle(flat);
  in->utils->host_dispose_handle(h);
  in->sequence_data = out->sequence_data = flat;
  // Tells the host how many bytes count, which can be fewer than the handle holds.
  out->flat_sdata_size = kFlatBytes;
  return PF_Err_NONE;
}

PF_Err SequenceSetdown(PF_InData* in, PF_OutData* out) {
  // Works for both forms and for no data, since the contents are not looked at.
  if (in->sequence_data) in->utils->host_dispose_handle(in->sequence_data);
  in->sequence_data = out->sequence_data = nullptr;
  return PF_Err_NONE;
}

// ---- global data ----

// Static state of this load: a fresh load starts at 0 again.
int g_global_setups = 0;

PF_Err GlobalSetup(PF_InData* in, PF_OutData* out) {
  // The counter belongs to the loaded library, so a second setup is refused until the library has
  // been unloaded and loaded again.
  if (++g_global_setups > 1) {
    SetMessage(in, out, "GLOBAL_SETUP came twice in one load.");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  out->my_version = PF_Version(1, 0, 0, PF_Stage_RELEASE, 0);
  A_u_long flags = kGlobalFlags | (HasQuirk("flags") ? PF_OutFlag_PIX_INDEPENDENT : 0);
  // Comes after the base flags are put together, because it has to take a bit out of them again.
  if (HasQuirk("shallow")) flags &= ~static_cast<A_u_long>(PF_OutFlag_DEEP_COLOR_AWARE);
  out->out_flags = static_cast<A_long>(flags);
  if (HasQuirk("frames_in_order")) out->out_flags2 = PF_OutFlag2_FRAMES_IN_ORDER;
  PF_Handle h = in->utils->host_new_handle(sizeof(GlobalRecord));
  if (!h) return PF_Err_OUT_OF_MEMORY;
  auto* g = static_cast<GlobalRecord*>(in->utils->host_lock_handle(h));
  if (!g) {
    in->utils->host_dispose_handle(h);
    return PF_Err_OUT_OF_MEMORY;
  }
  g->magic = kGlobalMagic;
  g->calls = 0;
  // Published last, with the magic already in place, because the next entry checks it before doing
  // anything else.
  in->global_data = out->global_data = h;
  return PF_Err_NONE;
}

PF_Err GlobalSetdown(PF_InData* in, PF_OutData* out) {
  PF_Handle h = in->global_data;
  // With the quirk the handle stays with the host undisposed, so the host's leak check has
  // something to find.
  if (h && !HasQuirk("leak_global")) {
    auto* g = static_cast<GlobalRecord*>(*h);
    if (g->magic != kGlobalMagic) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    in->utils->host_dispose_handle(h);
    in->global_data = out->global_data = nullptr;
  }
  return PF_Err_NONE;
}

// ---- parameters ----

PF_Err ParamsSetup(PF_InData* in, PF_OutData* out) {
  // The first failure sticks: later calls of add return at once, and the error is returned at the
  // end.
  PF_Err err = PF_Err_NONE;
  A_long added = 0;
  // One buffer reused for every string: the host must copy at add_param.
  char buffer[128];
  auto add = [&](PF_ParamDef& def) {
    if (err) return;
    err = in->inter.add_param(in->effect_ref, -1, &def);
    if (!err) ++added;
    // Spoils the shared buffer after each parameter. A host that kept the pointer instead of the
    // text would show a row of X as the popup items or checkbox label.
    std::memset(buffer, 'X', sizeof buffer - 1);
    buffer[sizeof buffer - 1] = 0;
  };
  auto fresh = [&](PF_ParamType type, const char* name, A_long id) {
    PF_ParamDef def;
    // A zeroed definition means that fields not set below are 0, such as the lower limits of
    // Expand and Stepped.
    std::memset(&def, 0, sizeof def);
    def.param_type = type;
    def.uu.id = id;
    in->utils->ansi.strcpy(def.name, name);
    return def;
  };

  std::strcpy(buffer, "Copy|Leak a handle|Fail|Warn|History|Abort|Handles|Platform data|Host worlds");
  // The order of these additions matters. The same constants serve as disk ids here and as indices
  // into params elsewhere, so a parameter moved or inserted without changing them would make the
  // handlers read the wrong one.
  PF_ParamDef d = fresh(PF_Param_POPUP, "Mode", kMode);
  // Has to equal the number of items between the bars in the string above, nine here.
  d.u.pd.num_choices = 9;
  d.u.pd.dephault = kCopy;
  d.u.pd.value = kCopy;
  d.u.pd.u.namesptr = buffer;
  add(d);

  d = fresh(PF_Param_SLIDER, "Amount", kAmount);
  d.u.sd.valid_min = d.u.sd.slider_min = 0;
  d.u.sd.valid_max = d.u.sd.slider_max = 100;
  d.u.sd.value = d.u.sd.dephault = 10;
  add(d);

  d = fresh(PF_Param_FIX_SLIDER, "Mix", kMix);
  d.u.fd.valid_min = d.u.fd.slider_min = 0;
  d.u.fd.valid_max = d.u.fd.slider_max = PF_Fixed_ONE;
  // Fixed-point values carry 16 fraction bits, so the default is one half, shown as 50 percent.
  d.u.fd.value = d.u.fd.dephault = PF_Fixed_ONE / 2;
  d.u.fd.precision = 1;
  d.u.fd.display_flags = PF_ValueDisplayFlag_PERCENT;
  add(d);

  d = fresh(PF_Param_FLOAT_SLIDER, "Gain", kGain);
  d.u.fs_d.valid_min = d.u.fs_d.slider_min = 0;
  d.u.fs_d.valid_max = d.u.fs_d.slider_max = 10;
  d.u.fs_d.value = d.u.fs_d.dephault = 1;
  d.u.fs_d.precision = 1;
  d.u.fs_d.display_flags = 0x20;
  d.u.fs_d.curve_tolerance = 0.05f;
  add(d);

  d = fresh(PF_Param_ANGLE, "Angle", kAngle);
  d.u.ad.value = d.u.ad.dephault = 45 * PF_Fixed_ONE;
  add(d);

  std::strcpy(buffer, "Invert the colours");
  d = fresh(PF_Param_CHECKBOX, "Invert", kInvert);
  d.u.bd.u.nameptr = buffer;
  add(d);

  d = fresh(PF_Param_COLOR, "Tint", kTint);
  // The channel order is alpha, red, green, blue: this is opaque red.
  d.u.cd.value = d.u.cd.dephault = PF_Pixel{255, 255, 0, 0};
  add(d);

  d = fresh(PF_Param_POINT, "Center", kCenter);
  d.u.td.x_dephault = 50 << 16;  // percent of the layer × 65536
  d.u.td.y_dephault = 50 << 16;
  add(d);

  d = fresh(PF_Param_LAYER, "Other Layer", kOtherLayer);
  d.u.ld.dephault = PF_LayerDefault_MYSELF;
  add(d);

  d = fresh(PF_Param_PATH, "Mask", kMask);
  add(d);

  // Starts a group that runs to the matching end below. Both markers take an index of their own,
  // although they hold no value.
  d = fresh(PF_Param_GROUP_START, "Group", kGroupStart);
  d.flags = PF_ParamFlag_START_COLLAPSED;
  add(d);

  d = fresh(PF_Param_SLIDER, "Grouped Value", kGroupedValue);
  d.flags = PF_ParamFlag_CANNOT_TIME_VARY;
  d.u.sd.valid_min = d.u.sd.slider_min = -1000;
  d.u.sd.valid_max = d.u.sd.slider_max = 1000;
  d.u.sd.value = d.u.sd.dephault = 7;
  add(d);

  std::strcpy(buffer, "One|Two|Three");
  d = fresh(PF_Param_POPUP, "Held Choice", kHeldChoice);
  d.u.pd.num_choices = 3;
  // Popup values count from 1, so 2 selects "Two".
  d.u.pd.value = d.u.pd.dephault = 2;
  d.u.pd.u.namesptr = buffer;
  add(d);

  d = fresh(PF_Param_GROUP_END, "", kGroupEnd);
  add(d);

  d = fresh(PF_Param_ARBITRARY_DATA, "Data", kData);
  d.flags = PF_ParamFlag_START_COLLAPSED;
  d.ui_flags = PF_PUI_NO_ECW_UI;
  d.u.arb_d.id = kData;
  // A tag carried in a pointer-sized field. It is not dereferenced, just compared when the host
  // asks for a new value.
  d.u.arb_d.refconPV = reinterpret_cast<void*>(static_cast<std::uintptr_t>(kArbRefcon));
  // After an earlier failure add would ignore the definition and nobody would take the handle, so
  // none is made.
  if (!err) {
    PF_Handle h = in->utils->host_new_handle(4);
    if (!h) return PF_Err_OUT_OF_MEMORY;
    std::memset(*h, 0, 4);
    // The default is one float of zero. It goes to the host with the definition and is not
    // disposed here.
    d.u.arb_d.dephault = h;
    d.u.arb_d.value = nullptr;
  }
  add(d);

  d = fresh(PF_Param_NO_DATA, "Custom Control", kCustom);
  d.ui_flags = PF_PUI_CONTROL;
  d.ui_width = 100;
  d.ui_height = 15;
  add(d);

  // The id differs from the position in the list, so a host that mixes up ids and indices is
  // caught. The name is written below because the string copy in fresh needs a terminator.
  d = fresh(PF_Param_SLIDER, "", 117);
  std::memcpy(d.name, kLongNameWritten, sizeof d.name);  // all 32 bytes, no NUL
  d.u.sd.valid_max = d.u.sd.slider_max = 10;
  d.u.sd.value = d.u.sd.dephault = 1;
  add(d);

  std::strcpy(buffer, "Bump Amount");
  d = fresh(PF_Param_CHECKBOX, "Supervised", kSupervised);
  d.flags = PF_ParamFlag_SUPERVISE;
  d.u.bd.u.nameptr = buffer;
  add(d);

  d = fresh(PF_Param_SLIDER, "Expand", kExpand);
  d.u.sd.valid_max = d.u.sd.slider_max = 100;
  add(d);

  d = fresh(PF_Param_FIX_SLIDER, "Stepped", kStepped);
  d.flags = PF_ParamFlag_CANNOT_INTERP;
  d.u.fd.valid_max = d.u.fd.slider_max = 100 * PF_Fixed_ONE;
  add(d);

  d = fresh(PF_Param_SLIDER, "", 121);
  // The second name without a terminator. Cut to fit, it reads the same as the first, so the id is
  // what tells the two apart.
  std::memcpy(d.name, kLongName2Written, sizeof d.name);
  d.u.sd.valid_max = d.u.sd.slider_max = 10;
  d.u.sd.value = d.u.sd.dephault = 2;
  add(d);

  // The input layer takes index 0 and is not added here, hence the + 1: 21 additions give 22. The
  // quirk reports 21 to make the count wrong.
  out->num_params = added + 1 - (HasQuirk("num_params") ? 1 : 0);
  return err;
}

// ---- arbitrary data: an array of floats, flattened big-endian ----

PF_Err NewFloats(PF_InData* in, std::size_t count, PF_Handle* out) {
  PF_Handle h = in->utils->host_new_handle(count * 4);
  if (!h) return PF_Err_OUT_OF_MEMORY;
  // Zero bytes are the float 0, so a new array is valid before anything is written into it.
  std::memset(*h, 0, count * 4);
  *out = h;
  return PF_Err_NONE;
}

float* FloatsOf(PF_Handle h) { return static_cast<float*>(*h); }

PF_Err Arbitrary(PF_InData* in, PF_ArbParamsExtra* e) {
  PF_UtilCallbacks* u = in->utils;
  // Just the request for a new value depends on this tag; the others work on handles they are
  // given.
  bool ours = reinterpret_cast<std::uintptr_t>(e->refconPV) == kArbRefcon;
  switch (e->which_function) {
    case PF_Arbitrary_NEW_FUNC:
      if (!ours) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      return NewFloats(in, 1, e->u.new_func_params.arbPH);
    case PF_Arbitrary_DISPOSE_FUNC:
      u->host_dispose_handle(e->u.dispose_func_params.arbH);
      return PF_Err_NONE;
    case PF_Arbitrary_COPY_FUNC: {
      PF_Handle src = e->u.copy_func_params.src_arbH;
      A_u_longlong size = u->host_get_handle_size(src);
      PF_Handle h = u->host_new_handle(size);
      if (!h) return PF_Err_OUT_OF_MEMORY;
      // A byte copy into a new handle, so later changes to one value do not reach the other.
      std::memcpy(*h, *src, size);
      *e->u.copy_func_params.dst_arbPH = h;
      return PF_Err_NONE;
    }
    case PF_Arbitrary_FLAT_SIZE_FUNC:
      *e->u.flat_size_func_params.flat_data_sizePLu =
          static_cast<A_u_long>(u->host_get_handle_size(e->u.flat_size_func_params.arbH));
      return PF_Err_NONE;
    case PF_Arbitrary_FLATTEN_FUNC: {
      PF_Handle h = e->u.flatten_func_params.arbH;
      A_u_longlong size = u->host_get_handle_size(h);
      // The size must be exactly what the size request reported; a larger buffer would keep
      // unwritten bytes at its end.
      if (e->u.flatten_func_params.buf_sizeLu != size) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      auto* dst = static_cast<std::uint8_t*>(e->u.flatten_func_params.flat_dataPV);
      for (A_u_longlong k = 0; k + 4 <= size; k += 4) {
        std::uint32_t v;
        std::memcpy(&v, static_cast<std::uint8_t*>(*h) + k, 4);
        // Writes the highest byte first whatever the machine's own order: 1.0 has the bits
        // 3F800000 and is stored as 3F 80 00 00.
        for (int b = 0; b < 4; ++b) dst[k + static_cast<A_u_longlong>(b)] = static_cast<std::uint8_t>(v >> (24 - 8 * b));
      }
      return PF_Err_NONE;
    }
    case PF_Arbitrary_UNFLATTEN_FUNC: {
      A_u_long size = e->u.unflatten_func_params.buf_sizeLu;
      // A length that is not a whole number of floats is refused before memory is taken.
      if (size % 4) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      PF_Handle h;
      PF_Err err = NewFloats(in, size / 4, &h);
      if (err) return err;
      auto* src = static_cast<const std::uint8_t*>(e->u.unflatten_func_params.flat_dataPV);
      for (A_u_long k = 0; k + 4 <= size; k += 4) {
        // Puts the four bytes together in the same order as the flatten, highest first, so a round
        // trip gives identical bits.
        std::uint32_t v = std::uint32_t(src[k]) << 24 | std::uint32_t(src[k + 1]) << 16 | std::uint32_t(src[k + 2]) << 8 |
                          src[k + 3];
        std::memcpy(static_cast<std::uint8_t*>(*h) + k, &v, 4);
      }
      *e->u.unflatten_func_params.arbPH = h;
      return PF_Err_NONE;
    }
    case PF_Arbitrary_INTERP_FUNC: {
      PF_Handle l = e->u.interp_func_params.left_arbH, r = e->u.interp_func_params.right_arbH;
      std::size_t nl = u->host_get_handle_size(l) / 4, nr = u->host_get_handle_size(r) / 4;
      // The result is as long as the longer side, and missing elements count as 0. Halfway between
      // {4} and {2, 6} the result is {3, 3}.
      std::size_t n = nl > nr ? nl : nr;
      PF_Handle h;
      PF_Err err = NewFloats(in, n, &h);
      if (err) return err;
      double t = e->u.interp_func_params.tF;
      for (std::size_t k = 0; k < n; ++k) {
        double a = k < nl ? FloatsOf(l)[k] : 0, b = k < nr ? FloatsOf(r)[k] : 0;
        FloatsOf(h)[k] = static_cast<float>((1 - t) * a + t * b);
      }
      *e->u.interp_func_params.interpPH = h;
      return PF_Err_NONE;
    }
    case PF_Arbitrary_COMPARE_FUNC: {
      // Values are ordered by the sum of their floats, so arrays with different contents can be
      // equal: {1, 2} and {3} both sum to 3.
      auto sum = [&](PF_Handle h) {
        double s = 0;
        for (std::size_t k = 0; k < u->host_get_handle_size(h) / 4; ++k) s += FloatsOf(h)[k];
        return s;
      };
      double a = sum(e->u.compare_func_params.a_arbH), b = sum(e->u.compare_func_params.b_arbH);
      *e->u.compare_func_params.compareP = a == b ? PF_ArbCompare_EQUAL : a < b ? PF_ArbCompare_LESS : PF_ArbCompare_MORE;
      return PF_Err_NONE;
    }
    case PF_Arbitrary_PRINT_SIZE_FUNC:
    case PF_Arbitrary_PRINT_FUNC:
      // Differs from the result for an unknown request below, so a caller can tell the two cases
      // apart.
      return 515;
    default:
      return 518;
  }
}

// ---- UI ----

PF_Err UpdateUi(PF_InData* in, PF_ParamIndex index, const PF_ParamDef& def) {
  // A host without suites, or without this one, is no error: the parameters keep their old look
  // and the command succeeds.
  if (!in->pica_basicP) return PF_Err_NONE;
  const void* suite = nullptr;
  if (in->pica_basicP->AcquireSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1, &suite) || !suite)
    return PF_Err_NONE;
  PF_Err err = static_cast<const PF_ParamUtilsSuite1*>(suite)->PF_UpdateParamUI(in->effect_ref, index, &def);
  // Released before the result is returned, so a failed update does not leave the suite acquired.
  in->pica_basicP->ReleaseSuite(kPFParamUtilsSuite, kPFParamUtilsSuiteVersion1);
  return err;
}

PF_Err UserChangedParam(PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_UserChangedParamExtra* e) {
  (void)out;
  if (!e || e->param_index != kSupervised) return PF_Err_NONE;
  // The value is changed in the host's own array, and the change flag on the next line reports it.
  params[kAmount]->u.sd.value += 1;
  params[kAmount]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
  // Interface changes are made on a copy, so they reach the host through the suite and not through
  // params.
  PF_ParamDef gain = *params[kGain];
  gain.ui_flags = params[kSupervised]->u.bd.value ? (gain.ui_flags | PF_PUI_DISABLED) : (gain.ui_flags & ~PF_PUI_DISABLED);
  PF_Err err = UpdateUi(in, kGain, gain);
  if (err) return err;
  PF_ParamDef amount = *params[kAmount];
  // Widens the slider's track, while valid_max in the copy stays as it was.
  amount.u.sd.slider_max = 200;
  in->utils->ansi.strcpy(amount.name, "Amount (bumped)");
  return UpdateUi(in, kAmount, amount);
}

PF_Err UpdateParamsUi(PF_InData* in, PF_ParamDef* params[]) {
  PF_ParamDef mix = *params[kMix];
  // Mix can be used while Invert is ticked and is greyed out otherwise. The other flag bits are
  // kept.
  mix.ui_flags = params[kInvert]->u.bd.value ? (mix.ui_flags & ~PF_PUI_DISABLED) : (mix.ui_flags | PF_PUI_DISABLED);
  return UpdateUi(in, kMix, mix);
}

PF_Err Dependencies(PF_InData* in, PF_ExtDependenciesExtra* e) {
  if (e->check_type != PF_DepCheckType_ALL_DEPENDENCIES) return PF_Err_NONE;
  const char* text = "Korvath Test Module needs nothing\n";
  // One byte more for the terminator that the string copy writes. The handle is passed on in the
  // reply and not disposed here.
  PF_Handle h = in->utils->host_new_handle(std::strlen(text) + 1);
  if (!h) return PF_Err_OUT_OF_MEMORY;
  std::strcpy(static_cast<char*>(*h), text);
  e->dependencies_strH = h;
  return PF_Err_NONE;
}

// ---- frames ----

PF_Err FrameSetup(PF_InData* in, PF_OutData* out, PF_ParamDef* params[]) {
  PF_ParamDef layer;
  PF_Err err = in->inter.checkout_param(in->effect_ref, 0, in->current_time, in->time_step, in->time_scale, &layer);
  if (err) return err;
  // Noted before the check-in, because the checked-out data must not be used after it. Checking in
  // comes before the test, so the failing path returns the layer too.
  bool ok = layer.u.ld.data != nullptr;
  in->inter.checkin_param(in->effect_ref, &layer);
  if (!ok) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  A_long e = params[kExpand]->u.sd.value;
  if (e > 0) {
    // The amount goes on both sides, the origin moves by one: with Expand at 10 a width of 100
    // becomes 120 and the origin moves by 10.
    out->width += 2 * e;
    out->height += 2 * e;
    out->origin.h = static_cast<A_short>(out->origin.h + e);
    out->origin.v = static_cast<A_short>(out->origin.v + e);
  }
  return PF_Err_NONE;
}

PF_Err History(PF_InData* in, PF_OutData* out, LiveRecord* rec) {
  // A step of 0 would divide by zero, so it counts as the first frame. With a step of 1 and a
  // current time of 2, the loop visits times 0, 1 and 2.
  A_long frames = in->time_step > 0 ? in->current_time / in->time_step : 0;
  std::int64_t sum = 0;
  for (A_long k = 0; k <= frames; ++k) {
    A_long t = k * in->time_step;
    PF_ParamDef amount, layer, data;
    PF_Err err = in->inter.checkout_param(in->effect_ref, kAmount, t, in->time_step, in->time_scale, &amount);
    if (err) return err;
    sum += amount.u.sd.value;
    in->inter.checkin_param(in->effect_ref, &amount);
    err = in->inter.checkout_param(in->effect_ref, 0, t, in->time_step, in->time_scale, &layer);
    if (err) return err;
    bool ok = layer.u.ld.data != nullptr && !(HasQuirk("shallow") && PF_WorldIsDeep(&layer.u.ld));
    in->inter.checkin_param(in->effect_ref, &layer);
    err = in->inter.checkout_param(in->effect_ref, kData, t, in->time_step, in->time_scale, &data);
    if (err) return err;
    ok = ok && data.u.arb_d.value != nullptr;
    in->inter.checkin_param(in->effect_ref, &data);
    // The test waits until all three checkouts of this pass are returned, so missing data does not
    // leave one open.
    if (!ok) {
      SetMessage(in, out, "A checkout gave no data.");
      return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
  }
  // Written once the whole range has been read, so a failed run keeps the previous sum.
  if (rec) rec->history_sum = sum;
  return PF_Err_NONE;
}

PF_Err Handles(PF_InData* in, PF_OutData* out) {
  PF_UtilCallbacks* u = in->utils;
  PF_Handle h = u->host_new_handle(100);
  if (!h) return PF_Err_OUT_OF_MEMORY;
  const char* problem = nullptr;
  auto* p = static_cast<std::uint8_t*>(u->host_lock_handle(h));
  // A lock has to give a block aligned to 16 bytes, and the handle itself must point to the same
  // place.
  if (!p || reinterpret_cast<std::uintptr_t>(p) % 16 != 0 || *h != p) problem = "lock gave a bad pointer";
  if (!problem) {
    for (int k = 0; k < 100; ++k) p[k] = static_cast<std::uint8_t>(k);
    // Unlocked first, because the resize may have to move the block.
    u->host_unlock_handle(h);
    if (u->host_resize_handle) {
      // The handle is passed by address, so the host may replace it; the code below uses the value
      // it finds afterwards.
      if (u->host_resize_handle(1000, &h) != PF_Err_NONE) problem = "resize failed";
      else if (u->host_get_handle_size(h) != 1000) problem = "resize gave the wrong size";
      else {
        p = static_cast<std::uint8_t*>(u->host_lock_handle(h));
        // The first 100 bytes have to survive the growth to 1000.
        for (int k = 0; p && k < 100; ++k)
          if (p[k] != k) problem = "resize lost bytes";
        u->host_unlock_handle(h);
      }
    }
  }
  // Problems found above are just noted, so the handle is disposed on success and failure alike
  // before the result is reported.
  u->host_dispose_handle(h);
  if (problem) {
    SetMessage(in, out, problem);
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  return PF_Err_NONE;
}

template <typename P>
PF_Err Render(PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_Err err = PF_Err_NONE;
  // Brings flat data back to life if needed, so a render does not depend on a resetup having come
  // first.
  LiveRecord* rec = EnsureLive(in, out, &err);
  if (err) return err;
  // Counted before the mode is looked at, so failed and aborted renders count as well.
  if (rec) ++rec->renders;
  A_long mode = params[kMode]->u.pd.value;
  PF_EffectWorld* input = &params[0]->u.ld;
  // An 8-bit module must not see a deep world, so input, output and the other layer are tested
  // before a pixel is touched.
  if (HasQuirk("shallow") && (PF_WorldIsDeep(input) || PF_WorldIsDeep(output) ||
                              PF_WorldIsDeep(&params[kOtherLayer]->u.ld))) {
    SetMessage(in, out, "A 16-bit world reached an 8-bit module.");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  switch (mode) {
    case kFail:
      SetMessage(in, out, "Render failed on purpose.");
      return PF_Err_INTERNAL_STRUCT_DAMAGED;
    case kLeak:
      // The new handle is dropped on purpose, and the frame is then drawn as usual, so the leak is
      // the one thing wrong.
      if (!in->utils->host_new_handle(64)) return PF_Err_OUT_OF_MEMORY;
      break;
    case kHistory:
      err = History(in, out, rec);
      break;
    case kAbort:
      for (A_long y = 0; y < output->height && !err; ++y) {
        // Asked once per row. The first non-zero answer from abort or progress ends the loop and
        // becomes the result of the render.
        err = in->inter.abort(in->effect_ref);
        if (!err) err = in->inter.progress(in->effect_ref, y, output->height);
      }
      break;
    case kHandles:
      err = Handles(in, out);
      break;
    case kPlatform: {
      void* instance = nullptr;
      void* window = nullptr;
      err = in->utils->get_platform_data(in->effect_ref, PF_PlatData_RES_DLLINSTANCE, &instance);
      if (!err) err = in->utils->get_platform_data(in->effect_ref, PF_PlatData_MAIN_WND, &window);
      if (!err && (!instance || !window)) {
        SetMessage(in, out, "No platform data.");
        err = PF_Err_INTERNAL_STRUCT_DAMAGED;
      }
      break;
    }
    case kHostWorlds: {
      PF_UtilCallbacks* u = in->utils;
      // Hosts may lack these callbacks, so all three are checked before the first is used.
      if (!u->new_world || !u->dispose_world || !u->copy) {
        SetMessage(in, out, "The host has no world callbacks.");
        return PF_Err_INVALID_CALLBACK;
      }
      PF_EffectWorld w;
      std::memset(&w, 0, sizeof w);
      // The scratch world takes the depth of the input, so the copies below need no conversion.
      A_long flags = PF_WorldIsDeep(input) ? PF_NewWorldFlag_DEEP_PIXELS : 0;
      err = u->new_world(in->effect_ref, input->width, input->height, flags, &w);
      if (err) return err;
      err = u->copy(in->effect_ref, input, &w, nullptr, nullptr);
      if (!err) err = u->copy(in->effect_ref, &w, output, nullptr, nullptr);
      // Disposed even when a copy failed. The copy's error is returned first, since it is the
      // cause. This mode leaves here, without the marker and the inversion.
      PF_Err e2 = u->dispose_world(in->effect_ref, &w);
      return err ? err : e2;
    }
    default:
      break;
  }
  if (err) return err;

  // The centre point as the module reads it: pixels of the downsampled layer on current
  // hosts, fractions of the layer below 12.1 (except 'PrMr').
  double cx = params[kCenter]->u.td.x_value / 65536.0, cy = params[kCenter]->u.td.y_value / 65536.0;
  // Version 12.0 still gives fractions and 12.1 gives pixels, so the minor number matters for
  // major 12 alone.
  bool fractions = (in->version.major < 12 || (in->version.major == 12 && in->version.minor < 1)) &&
                   in->appl_id != PF_FourCC("PrMr");
  if (fractions) {
    // 0.5 of a 100-pixel layer becomes 50, the same pixel a newer host gives directly.
    cx *= input->width;
    cy *= input->height;
  }
  // Half the growth, so the layer sits in the middle: 120 against 100 gives 10, which matches what
  // FrameSetup added to the origin. An output that is not larger gives 0.
  A_long ox = output->width > input->width ? (output->width - input->width) / 2 : 0;
  A_long oy = output->height > input->height ? (output->height - input->height) / 2 : 0;
  // The centre is in layer pixels and gets the same offset as the picture: (50, 30) is drawn at
  // (60, 40) when the buffer grew by 10 on each side. Fractions of a pixel are dropped.
  CopyAndMark<P>(input, output, ox, oy, params[kInvert]->u.bd.value != 0, static_cast<A_long>(cx) + ox,
                 static_cast<A_long>(cy) + oy, params[kTint]->u.cd.value);
  // A module whose frames depend on the renders before them: the count shows in a pixel.
  if (HasQuirk("frames_in_order") && rec && output->width > 0 && output->height > 0)
    static_cast<P*>(output->data)->red = static_cast<decltype(P::red)>(rec->renders);
  // Comes after the frame is drawn and leaves the result at no error, so the host gets both a
  // picture and a message.
  if (mode == kWarn) {
    char text[64];
    in->utils->ansi.sprintf(text, "A warning from the %s.", "test module");
    SetMessage(in, out, text);
  }
  return PF_Err_NONE;
}

}  // namespace

PF_ENTRY_DECL {
  PF_Err err = PF_Err_NONE;
  if (in_data->global_data) {
    auto* g = static_cast<GlobalRecord*>(*in_data->global_data);
    // The record is absent before global setup and after global setdown, so the check and the
    // count apply between those two.
    if (g->magic != kGlobalMagic) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    ++g->calls;
  }
  switch (cmd) {
    case PF_Cmd_ABOUT:
      if (HasQuirk("long_message")) {
        // Past the buffer, as a careless module does (the compiler must not see the size).
        void* (*volatile set)(void*, int, std::size_t) = std::memset;
        set(out_data->return_msg, 'x', 299);
        set(out_data->return_msg + 299, 0, 1);
      } else {
        in_data->utils->ansi.strcpy(out_data->return_msg, "Korvath Test Module, the host's own test double.");
      }
      break;
    case PF_Cmd_GLOBAL_SETUP: err = GlobalSetup(in_data, out_data); break;
    case PF_Cmd_GLOBAL_SETDOWN: err = GlobalSetdown(in_data, out_data); break;
    case PF_Cmd_PARAMS_SETUP: err = ParamsSetup(in_data, out_data); break;
    case PF_Cmd_SEQUENCE_SETUP: err = SequenceSetup(in_data, out_data); break;
    // The returned record is not needed: the new handle is already in out_data, and err tells
    // whether it worked.
    case PF_Cmd_SEQUENCE_RESETUP: EnsureLive(in_data, out_data, &err); break;
    case PF_Cmd_SEQUENCE_FLATTEN: err = SequenceFlatten(in_data, out_data); break;
    case PF_Cmd_SEQUENCE_SETDOWN: err = SequenceSetdown(in_data, out_data); break;
    case PF_Cmd_DO_DIALOG: {
      LiveRecord* r = EnsureLive(in_data, out_data, &err);
      // Null means that err is set and there is no record to count in.
      if (r) ++r->dialogs;
      out_data->out_flags |= PF_OutFlag_FORCE_RERENDER;
      break;
    }
    case PF_Cmd_FRAME_SETUP: err = FrameSetup(in_data, out_data, params); break;
    case PF_Cmd_RENDER:
      // The output world decides which pixel type the whole render uses, so input and output must
      // have the same depth.
      err = PF_WorldIsDeep(output) ? Render<PF_Pixel16>(in_data, out_data, params, output)
                                   : Render<PF_Pixel>(in_data, out_data, params, output);
      break;
    case PF_Cmd_USER_CHANGED_PARAM:
      err = UserChangedParam(in_data, out_data, params, static_cast<PF_UserChangedParamExtra*>(extra));
      break;
    case PF_Cmd_UPDATE_PARAMS_UI: err = UpdateParamsUi(in_data, params); break;
    case PF_Cmd_GET_EXTERNAL_DEPENDENCIES:
      err = Dependencies(in_data, static_cast<PF_ExtDependenciesExtra*>(extra));
      break;
    case PF_Cmd_ARBITRARY_CALLBACK: err = Arbitrary(in_data, static_cast<PF_ArbParamsExtra*>(extra)); break;
    // A command the module does not know succeeds without doing anything, so a host may send new
    // ones.
    default: break;
  }
  return err;
}
