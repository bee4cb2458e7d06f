// The "Kerning Data" arbitrary-data callbacks, one table of cases over host handles: every
// function, foreign refcons, wrong and truncated sizes, lock and allocation failures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "host/handles.h"
#include "host/host_state.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/kerning/kerning_data.h"

namespace {

using Floats = std::vector<float>;

// Only the selector is set here. Each helper then fills the member of the union u that belongs to
// its selector, and Call sets the refcon last, so a case never has to.
PF_ArbParamsExtra Extra(PF_FunctionSelector which) {
  PF_ArbParamsExtra e{};
  e.which_function = which;
  return e;
}

// The host side of one case: in data, out data and the handles made for it. The in data points at
// the utils_ member of the same object, so a copy of an ArbHost would still call through the first
// one's table. Inputs come from Make and results go through Take, and both end up in made_, which
// the destructor empties.
class ArbHost {
 public:
  ArbHost() {
    // The switches and the accounting are shared by the whole process. Both start afresh, so a
    // failure armed by the case before cannot hit this one and the handle counts start from zero.
    host::State().switches.Reset();
    host::State().accounting.Reset();
    host::InstallHandleCallbacks(utils_);
    in.utils = &utils_;
  }
  // Disposes of the handles but leaves the accounting as it is, because the test reads it after
  // this object is gone to find what the callback leaked.
  ~ArbHost() {
    for (PF_Handle h : made_) host::DisposeHandle(h);
    host::State().switches.Reset();
  }
  // A handle holding these floats; null stands for no handle.
  PF_Handle Make(const Floats* values) {
    // Null and an empty vector are different inputs: null gives no handle at all, while kEmpty
    // gives a real handle of size 0.
    if (values == nullptr) return nullptr;
    PF_Handle h = host::NewHandle(values->size() * 4);
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (!values->empty()) std::memcpy(*h, values->data(), values->size() * 4);
    // The fixture keeps ownership of its inputs. A callback that disposed of one would have it
    // disposed of a second time at the end.
    made_.push_back(h);
    return h;
  }
  // Takes a handle the callback gave (disposed at the end).
  std::string Take(PF_Handle h) {
    // "none" is a null handle and "empty" a handle of size 0, so the expected texts can tell a
    // refusal from a value without pairs.
    if (h == nullptr) return "none";
    made_.push_back(h);
    std::ostringstream out;
    const auto size = host::HandleSize(h);
    if (size == 0) return "empty";
    // Whole floats come first, separated by spaces, then the bytes left over. A handle of 6 bytes
    // holding 1.0 and two zero bytes gives 6 / 4 = 1 float and the bytes at 4 and 5: "1 +00 +00".
    // One zero byte alone gives " +00", with the leading space.
    for (A_u_longlong i = 0; i < size / 4; ++i) out << (i ? " " : "") << static_cast<const float*>(*h)[i];
    // Bytes that make no whole float, shown in hex.
    for (A_u_longlong i = size / 4 * 4; i < size; ++i)
      out << " +" << std::hex << std::setw(2) << std::setfill('0') << int(static_cast<const unsigned char*>(*h)[i]);
    return out.str();
  }
  PF_Err Call(PF_ArbParamsExtra& e, bool ours = true) {
    // Overwrites whatever refcon was there. The foreign value only has to differ from
    // kKerningRefcon.
    e.refconPV = ours ? reinterpret_cast<void*>(Qor::kKerningRefcon) : reinterpret_cast<void*>(0x1234);
    // Cleared before the call, so a message found afterwards was written by this call and not by
    // an earlier one.
    out.return_msg[0] = '\0';
    return Qor::KerningArbCallback(&in, &out, nullptr, nullptr, &e);
  }

  PF_InData in{};
  PF_OutData out{};

 private:
  PF_UtilCallbacks utils_{};
  std::vector<PF_Handle> made_;
};

std::string Hex(const std::string& bytes) {
  std::ostringstream out;
  // The loop variable is unsigned because a plain char may be signed: 0xC0 would then widen to a
  // negative int and print as FFFFFFC0. The width lasts for one output only and has to be set for
  // each byte.
  for (unsigned char c : bytes) out << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << int(c);
  return out.str();
}

// kTwoOnes and kTwo differ in length but have the same sum, 2, which is what the "equal sums" case
// needs.
const Floats kOne = {1.0f}, kTwoOnes = {1.0f, 1.0f}, kOneTwo = {1.0f, 2.0f}, kThree = {3.0f}, kTwo = {2.0f},
             kEmpty = {}, kMixed = {1.5f, -2.0f}, kThreeFive = {3.0f, 5.0f};

PF_Err New(ArbHost& h, bool ours, std::string* got) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_NEW_FUNC);
  // Starts as null, so a callback that fails without storing a handle reads back as "none". The
  // other helpers with a handle result do the same.
  PF_Handle out = nullptr;
  e.u.new_func_params.arbPH = &out;
  PF_Err err = h.Call(e, ours);
  *got = h.Take(out);
  return err;
}
// Makes the very next handle allocation fail. Make allocates through the same host, so arm this
// after the inputs exist.
void FailNextHandle() { host::State().switches.fail_handle_at = 1; }

PF_Err Copy(ArbHost& h, const Floats* src, bool ours, std::string* got, bool fail_handle = false) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_COPY_FUNC);
  PF_Handle out = nullptr;
  e.u.copy_func_params = {h.Make(src), &out};
  // Armed between Make and the call. Any earlier and the source handle would take the failure in
  // place of the callback's own allocation, and Make would write through the result.
  if (fail_handle) FailNextHandle();
  PF_Err err = h.Call(e, ours);
  *got = h.Take(out);
  return err;
}
PF_Err FlatSize(ArbHost& h, const Floats& v, std::string* got) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_FLAT_SIZE_FUNC);
  A_u_long size = 0;
  e.u.flat_size_func_params = {h.Make(&v), &size};
  PF_Err err = h.Call(e);
  *got = std::to_string(size);
  return err;
}
PF_Err Flatten(ArbHost& h, const Floats& v, A_u_long buf_size, bool ours, std::string* got) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_FLATTEN_FUNC);
  // Filled with 0x55 so that a byte the callback leaves unwritten shows in the hex. With zeros,
  // the default value's "00000000" would pass even if nothing had been written.
  std::string buf(buf_size, '\x55');
  e.u.flatten_func_params = {h.Make(&v), buf_size, buf.data()};
  PF_Err err = h.Call(e, ours);
  *got = err ? "" : Hex(buf);
  return err;
}
PF_Err Unflatten(ArbHost& h, const std::string& bytes, bool ours, std::string* got) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_UNFLATTEN_FUNC);
  PF_Handle out = nullptr;
  e.u.unflatten_func_params = {static_cast<A_u_long>(bytes.size()), bytes.data(), &out};
  PF_Err err = h.Call(e, ours);
  *got = h.Take(out);
  // A message is appended to the value, and no expected text contains " / ", so the cases run
  // through this helper also require that no message is set, even on failure.
  if (h.out.return_msg[0] != '\0') *got += std::string(" / ") + h.out.return_msg;
  return err;
}
PF_Err Interp(ArbHost& h, const Floats* l, const Floats* r, double t, bool ours, std::string* got) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_INTERP_FUNC);
  PF_Handle out = nullptr;
  e.u.interp_func_params = {h.Make(l), h.Make(r), t, &out};
  PF_Err err = h.Call(e, ours);
  *got = h.Take(out);
  return err;
}
PF_Err Compare(ArbHost& h, const Floats* a, const Floats* b, bool ours, std::string* got) {
  PF_ArbParamsExtra e = Extra(PF_Arbitrary_COMPARE_FUNC);
  // -1 is none of the expected results 0, 1 and 2, so a result left untouched fails the case.
  PF_ArbCompareResult result = -1;
  e.u.compare_func_params = {h.Make(a), h.Make(b), &result};
  PF_Err err = h.Call(e, ours);
  *got = std::to_string(result);
  return err;
}
// Leaves u unfilled: the functions tried this way are expected to answer with an error code alone.
PF_Err Function(ArbHost& h, PF_FunctionSelector which, std::string* got) {
  PF_ArbParamsExtra e = Extra(which);
  got->clear();
  return h.Call(e);
}
void FailNextLock() { host::State().switches.fail_lock_at = 1; }
// One row of the table: run makes the call, returns its error and stores the result as text, to be
// compared with err and got.
struct Case {
  const char* name;
  std::function<PF_Err(ArbHost&, std::string*)> run;
  PF_Err err;
  std::string got;
};

using S = std::string;
// The length is given because the data contains zero bytes. Built from the bare literal, the
// string would stop at the first of them, after two bytes.
const std::string kBigEndianOneMinusTwo("\x3F\x80\x00\x00\xC0\x00\x00\x00", 8);

// A foreign refcon is an error for new, flatten and unflatten, gives no handle and no error for
// copy and interp, and does not matter to compare. Interp takes missing pairs as 0: {1, 2} to {3}
// at 0.5 is 1 + 2 * 0.5 = 2 and 2 - 2 * 0.5 = 1, and {1} to {3, 5} at 0.25 is 1.5 and 1.25. A side
// that is empty or absent is not zeros, though: the other side comes back unchanged, 3 and not
// 1.5. Compare weighs the sums: 0 for equal, 1 for less, 2 for more.
const Case kCases[] = {
    {"new", [](ArbHost& h, S* g) { return New(h, true, g); }, PF_Err_NONE, "0"},
    {"new, foreign", [](ArbHost& h, S* g) { return New(h, false, g); }, PF_Err_INTERNAL_STRUCT_DAMAGED, "none"},
    {"new, no handle", [](ArbHost& h, S* g) { FailNextHandle(); return New(h, true, g); }, PF_Err_OUT_OF_MEMORY, "none"},
    {"new, no lock", [](ArbHost& h, S* g) { FailNextLock(); return New(h, true, g); }, PF_Err_OUT_OF_MEMORY, "none"},
    {"dispose", [](ArbHost& h, S* g) {
       PF_ArbParamsExtra e = Extra(PF_Arbitrary_DISPOSE_FUNC);
       // Not made with Make, because here the callback has to dispose of the handle. If it did
       // not, the handle would still be counted as outstanding after the case.
       e.u.dispose_func_params.arbH = host::NewHandle(4);
       *g = "";
       return h.Call(e);
     }, PF_Err_NONE, ""},
    {"copy", [](ArbHost& h, S* g) { return Copy(h, &kMixed, true, g); }, PF_Err_NONE, "1.5 -2"},
    {"copy of nothing", [](ArbHost& h, S* g) { return Copy(h, nullptr, true, g); }, PF_Err_NONE, "0"},
    {"copy of an empty value", [](ArbHost& h, S* g) { return Copy(h, &kEmpty, true, g); }, PF_Err_NONE, "empty"},
    {"copy, foreign", [](ArbHost& h, S* g) { return Copy(h, &kMixed, false, g); }, PF_Err_NONE, "none"},
    {"copy, no handle", [](ArbHost& h, S* g) { return Copy(h, &kMixed, true, g, true); }, PF_Err_OUT_OF_MEMORY, "none"},
    {"flat size", [](ArbHost& h, S* g) { return FlatSize(h, kOneTwo, g); }, PF_Err_NONE, "8"},
    {"flatten empty", [](ArbHost& h, S* g) { return Flatten(h, kEmpty, 0, true, g); }, PF_Err_NONE, ""},
    {"flatten default", [](ArbHost& h, S* g) { const Floats zero = {0.0f}; return Flatten(h, zero, 4, true, g); }, PF_Err_NONE, "00000000"},
    {"flatten", [](ArbHost& h, S* g) { const Floats v = {1.0f, -2.0f}; return Flatten(h, v, 8, true, g); }, PF_Err_NONE, "3F800000C0000000"},
    {"flatten, short buffer", [](ArbHost& h, S* g) { return Flatten(h, kOneTwo, 7, true, g); }, PF_Err_INTERNAL_STRUCT_DAMAGED, ""},
    {"flatten, long buffer", [](ArbHost& h, S* g) { return Flatten(h, kOne, 8, true, g); }, PF_Err_INTERNAL_STRUCT_DAMAGED, ""},
    {"flatten, foreign", [](ArbHost& h, S* g) { return Flatten(h, kOne, 4, false, g); }, PF_Err_INTERNAL_STRUCT_DAMAGED, ""},
    {"flatten, no lock", [](ArbHost& h, S* g) { PF_Handle v = h.Make(&kOne); FailNextLock();
       PF_ArbParamsExtra e = Extra(PF_Arbitrary_FLATTEN_FUNC); char buf[4];
       e.u.flatten_func_params = {v, 4, buf}; g->clear(); return h.Call(e); }, PF_Err_BAD_CALLBACK_PARAM, ""},
    {"unflatten", [](ArbHost& h, S* g) { return Unflatten(h, kBigEndianOneMinusTwo, true, g); }, PF_Err_NONE, "1 -2"},
    {"unflatten, empty", [](ArbHost& h, S* g) { return Unflatten(h, "", true, g); }, PF_Err_NONE, "empty"},
    // A size that is not whole floats keeps its size: size / 4 floats, then zeros.
    {"unflatten, truncated", [](ArbHost& h, S* g) { return Unflatten(h, kBigEndianOneMinusTwo.substr(0, 6), true, g); },
     PF_Err_NONE, "1 +00 +00"},
    {"unflatten, one byte", [](ArbHost& h, S* g) { return Unflatten(h, "\x3F", true, g); }, PF_Err_NONE, " +00"},
    {"unflatten, no buffer", [](ArbHost& h, S* g) {
       PF_ArbParamsExtra e = Extra(PF_Arbitrary_UNFLATTEN_FUNC); PF_Handle out = nullptr;
       // The size claims 8 bytes but there is no buffer, so a callback that trusted the size alone
       // would read through null.
       e.u.unflatten_func_params = {8, nullptr, &out}; PF_Err err = h.Call(e); *g = h.Take(out); return err; },
     PF_Err_INTERNAL_STRUCT_DAMAGED, "none"},
    {"unflatten, no lock", [](ArbHost& h, S* g) { FailNextLock(); return Unflatten(h, kBigEndianOneMinusTwo, true, g); },
     PF_Err_BAD_CALLBACK_PARAM, "none"},
    {"unflatten, foreign", [](ArbHost& h, S* g) { return Unflatten(h, kBigEndianOneMinusTwo, false, g); }, PF_Err_INTERNAL_STRUCT_DAMAGED, "none"},
    {"interp, longer left", [](ArbHost& h, S* g) { return Interp(h, &kOneTwo, &kThree, 0.5, true, g); }, PF_Err_NONE, "2 1"},
    {"interp, longer right", [](ArbHost& h, S* g) { return Interp(h, &kOne, &kThreeFive, 0.25, true, g); }, PF_Err_NONE, "1.5 1.25"},
    {"interp, empty left", [](ArbHost& h, S* g) { return Interp(h, &kEmpty, &kThree, 0.5, true, g); }, PF_Err_NONE, "3"},
    {"interp, both empty", [](ArbHost& h, S* g) { return Interp(h, &kEmpty, &kEmpty, 0.5, true, g); }, PF_Err_NONE, "empty"},
    {"interp, no right", [](ArbHost& h, S* g) { return Interp(h, &kOneTwo, nullptr, 0.5, true, g); }, PF_Err_NONE, "1 2"},
    {"interp, foreign", [](ArbHost& h, S* g) { return Interp(h, &kOne, &kThree, 0.5, false, g); }, PF_Err_NONE, "none"},
    {"compare, equal sums", [](ArbHost& h, S* g) { return Compare(h, &kTwoOnes, &kTwo, true, g); }, PF_Err_NONE, "0"},
    {"compare, less", [](ArbHost& h, S* g) { return Compare(h, nullptr, &kOne, true, g); }, PF_Err_NONE, "1"},
    {"compare, more, refcon ignored", [](ArbHost& h, S* g) { return Compare(h, &kThree, &kTwo, false, g); }, PF_Err_NONE, "2"},
    {"compare, no lock", [](ArbHost& h, S* g) { PF_Handle a = h.Make(&kOne); PF_Handle b = h.Make(&kOne); FailNextLock();
       PF_ArbParamsExtra e = Extra(PF_Arbitrary_COMPARE_FUNC); PF_ArbCompareResult r = -1;
       // Both values exist before the lock failure is armed, so the failure meets the callback.
       // Only the error is compared; r is not read.
       e.u.compare_func_params = {a, b, &r}; g->clear(); return h.Call(e); }, PF_Err_UNRECOGNIZED_PARAM_TYPE, ""},
    {"print size", [](ArbHost& h, S* g) { return Function(h, PF_Arbitrary_PRINT_SIZE_FUNC, g); }, PF_Err_INVALID_CALLBACK, ""},
    {"print", [](ArbHost& h, S* g) { return Function(h, PF_Arbitrary_PRINT_FUNC, g); }, PF_Err_INVALID_CALLBACK, ""},
    {"scan", [](ArbHost& h, S* g) { return Function(h, PF_Arbitrary_SCAN_FUNC, g); }, PF_Err_CANNOT_PARSE_KEYFRAME_TEXT, ""},
    {"unknown function", [](ArbHost& h, S* g) { return Function(h, 11, g); }, PF_Err_INTERNAL_STRUCT_DAMAGED, ""},
};

TEST(KerningArbCallback, AnswersEveryFunction) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    {
      // Lives in a block of its own, so its destructor has run before the accounting is read
      // below. Inside the block the fixture's own handles would still count as outstanding.
      ArbHost h;
      std::string got;
      EXPECT_EQ(c.run(h, &got), c.err);
      EXPECT_EQ(got, c.got);
    }
    EXPECT_EQ(host::State().accounting.Outstanding(), "");
  }
}

TEST(KerningData, SetValueGrowsWithZerosAndIgnoresPairsBelowOne) {
  ArbHost h;
  // made_ keeps the handle as Make returned it, while SetValue gets the address of v. The disposal
  // at the end counts on v still being that same handle after it has grown.
  PF_Handle v = h.Make(&kOne);
  // The index counts from 0, so writing at 4 into a value of one float makes five: 1, 0, 0, 0, 7.
  EXPECT_EQ(Qor::KerningData::SetValue(&h.in, &v, 4, 7.0f), PF_Err_NONE);
  // An index below 0 is no error and changes nothing: the count below is still 5 and no 9 appears.
  EXPECT_EQ(Qor::KerningData::SetValue(&h.in, &v, -1, 9.0f), PF_Err_NONE);
  // Declared after h and so destroyed before it: the lock is gone by the time the handle is
  // disposed of.
  Qor::KerningLock lock(&h.in, v);
  ASSERT_EQ(lock.Data().Count(), 5u);
  // Index 5 is one past the end and reads as 0, as does -1 below.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lock.Data().ValueAt(i), i == 0 ? 1.0f : i == 4 ? 7.0f : 0.0f) << i;
  EXPECT_EQ(lock.Data().ValueAt(-1), 0.0f);
}

}  // namespace
