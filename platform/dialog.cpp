// Modal dialogs run by the dialog driver, and their controls.
#include "platform/dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_driver.h"
#include "platform/dialog_driver_internal.h"
#include "platform/live_objects_internal.h"
#include "platform/unicode.h"
#include "platform/window_internal.h"

namespace platform {
namespace detail {

// Runs a modal dialog without a screen: DialogBoxParam builds a control list from the template,
// registers a window that points to it, sends the init event and hands the dialog to the installed
// driver. The driver and the dialog procedure then work on the same controls through the functions
// below, which look the control up afresh by window and id. Functions that set a value only store
// it, while the User* calls also send the procedure a command. EndDialog merely marks the dialog
// as ended; the window is torn down when control returns to DialogBoxParam.
struct Control {
  int32_t id = kIdStatic;
  ControlKind kind = ControlKind::kStaticLabel;
  uint32_t style = 0;
  std::u16string text;
  std::vector<std::u16string> items;
  int32_t selection = -1;
  bool checked = false;
  intptr_t user_data = 0;
  Font font = nullptr;
};

// Owned by the DialogBoxParam call that runs the dialog. The controls vector is filled before the
// window is registered and does not grow afterwards, so Control pointers stay valid while the
// procedure runs. The result counts only once ended is true.
struct DialogState {
  const DialogTemplate* dialog_template = nullptr;
  DialogProc proc = nullptr;
  std::vector<Control> controls;
  bool ended = false;
  intptr_t result = 0;
};

}  // namespace detail

namespace {

using detail::Control;
using detail::DialogState;

// Checks that the window is open before reading through the handle. An ended dialog still has its
// state until it is unregistered, so its controls can be read and set after EndDialog.
DialogState* StateOf(Window dialog) {
  if (!detail::IsOpenWindow(dialog)) return nullptr;
  return dialog->dialog;
}

// With duplicate ids the first control in template order wins. Labels carrying kIdStatic cannot be
// reached, since that id is refused before the search.
Control* Find(Window dialog, int32_t id) {
  DialogState* state = StateOf(dialog);
  if (state == nullptr || id == kIdStatic) return nullptr;
  for (auto& control : state->controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

Control* FindCombo(Window dialog, int32_t id) {
  Control* control = Find(dialog, id);
  return control != nullptr && control->kind == ControlKind::kComboDropDownList ? control : nullptr;
}

// Stricter than StateOf: user actions need a dialog that has not ended, not merely one that still
// exists.
bool Open(Window dialog) {
  DialogState* state = StateOf(dialog);
  return state != nullptr && !state->ended;
}

// Calls the procedure directly, so it has finished, and may have ended the dialog, by the time
// this returns. Once the dialog has ended, further events are dropped and give 0.
intptr_t Send(Window dialog, const DialogEvent& event) {
  DialogState* state = StateOf(dialog);
  if (state == nullptr || state->ended) return 0;
  return state->proc(dialog, &event);
}

void SendCommand(Window dialog, int32_t id, int32_t notification) {
  Send(dialog, DialogEvent{DialogEventKind::kCommand, id, notification, nullptr});
}

int32_t ToIndex(size_t i) { return i > static_cast<size_t>(INT32_MAX) ? -1 : static_cast<int32_t>(i); }

int32_t AddItem(Control* combo, std::u16string text) {
  if (combo == nullptr) return -1;
  size_t at = combo->items.size();
  if ((combo->style & kStyleSorted) != 0) {
    // upper_bound finds the first item greater than the text, which puts a new item after its
    // equals: adding "PEAR" to "apple", "Pear", "zoo" gives index 2. This relies on the list
    // already being in order.
    auto it = std::upper_bound(combo->items.begin(), combo->items.end(), text,
                               [](const std::u16string& a, const std::u16string& b) {
                                 return detail::CompareIgnoringCase(a, b) < 0;
                               });
    at = static_cast<size_t>(it - combo->items.begin());
  }
  combo->items.insert(combo->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
  // Keeps the same item selected when the new one lands at or before it: with selection 1, an
  // insert at 1 moves the selection to 2, while an insert at 2 leaves it alone.
  if (combo->selection >= 0 && static_cast<size_t>(combo->selection) >= at) ++combo->selection;
  return ToIndex(at);
}

// One unit is reserved for the NUL: "hello" into 4 units stores "hel" and returns 3. With no
// buffer or no room, nothing is written and the result is 0.
int32_t CopyText(const std::u16string& text, char16_t* buffer, int32_t units) {
  if (buffer == nullptr || units <= 0) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(units) - 1);
  if (n > 0) std::memcpy(buffer, text.data(), n * sizeof(char16_t));
  buffer[n] = u'\0';
  return static_cast<int32_t>(n);
}

// A combo's text is derived from its selection, empty when nothing is selected; its own text field
// is not consulted. The string is returned by value, so this can throw and the noexcept callers
// wrap it in a try block.
std::u16string TextOf(const Control& control) {
  if (control.kind == ControlKind::kComboDropDownList) {
    if (control.selection < 0 || static_cast<size_t>(control.selection) >= control.items.size()) return {};
    return control.items[static_cast<size_t>(control.selection)];
  }
  return control.text;
}

}  // namespace

intptr_t DialogBoxParam(const DialogTemplate* dialog_template, Window owner, DialogProc proc, void* context) noexcept {
  if (dialog_template == nullptr || proc == nullptr ||
      (dialog_template->control_count > 0 && dialog_template->controls == nullptr)) {
    return -1;
  }
  DialogDriver driver;
  // The driver is copied out once, so replacing the installed driver while this dialog runs
  // affects later dialogs, not this one.
  if (!detail::InstalledDialogDriver(&driver) || driver.run_dialog == nullptr) return -1;
  // Declared in this order so that the window, which holds a raw pointer to the state, is
  // destroyed first.
  std::unique_ptr<DialogState> state;
  std::unique_ptr<WindowRecord> window;
  try {
    state = std::make_unique<DialogState>();
    state->dialog_template = dialog_template;
    state->proc = proc;
    for (uint32_t i = 0; i < dialog_template->control_count; ++i) {
      const DialogControl& source = dialog_template->controls[i];
      Control control;
      control.id = source.id;
      control.kind = source.kind;
      control.style = source.style;
      if (source.text != nullptr) control.text = detail::Utf8ToUtf16(source.text);
      state->controls.push_back(std::move(control));
    }
    window = std::make_unique<WindowRecord>();
    window->rect = Rect{0, 0, std::max(dialog_template->width, 0), std::max(dialog_template->height, 0)};
    window->owner = detail::IsOpenWindow(owner) ? owner : nullptr;
    window->dialog = state.get();
    // Registration comes last in the block, so an allocation that fails earlier leaves no
    // registered window behind, and the two owners free what was built.
    detail::RegisterWindow(window.get());
  } catch (...) {
    return -1;
  }
  detail::ObjectCreated();
  Window dialog = window.get();
  Send(dialog, DialogEvent{DialogEventKind::kInit, 0, 0, context});
  // The procedure may already have ended the dialog during init; the driver is then not called at
  // all.
  if (!state->ended) driver.run_dialog(driver.user, dialog, dialog_template);
  // A driver that returns without ending the dialog counts as a cancel. The procedure must answer
  // this command with EndDialog, or the result below is -1.
  if (!state->ended) SendCommand(dialog, kIdCancel, kNotifyClicked);
  const intptr_t result = state->ended ? state->result : -1;
  detail::UnregisterWindow(dialog);
  detail::ObjectDestroyed();
  return result;
}

// The first call wins: a later one returns false and leaves the stored result unchanged. It does
// not unwind anything, so the procedure and the driver carry on until they return by themselves.
bool EndDialog(Window dialog, intptr_t result) noexcept {
  DialogState* state = StateOf(dialog);
  if (state == nullptr || state->ended) return false;
  state->ended = true;
  state->result = result;
  return true;
}

const DialogTemplate* GetDialogTemplate(Window dialog) noexcept {
  DialogState* state = StateOf(dialog);
  return state != nullptr ? state->dialog_template : nullptr;
}

bool HasControl(Window dialog, int32_t id) noexcept { return Find(dialog, id) != nullptr; }

bool ComboReset(Window dialog, int32_t id) noexcept {
  Control* combo = FindCombo(dialog, id);
  if (combo == nullptr) return false;
  combo->items.clear();
  combo->selection = -1;
  return true;
}

int32_t ComboAddString(Window dialog, int32_t id, const char16_t* text) noexcept {
  if (text == nullptr) return -1;
  try {
    return AddItem(FindCombo(dialog, id), std::u16string(text));
  } catch (...) {
    return -1;
  }
}

int32_t ComboAddStringAnsi(Window dialog, int32_t id, const char* text) noexcept {
  if (text == nullptr) return -1;
  try {
    return AddItem(FindCombo(dialog, id), detail::AnsiToUtf16(text));
  } catch (...) {
    return -1;
  }
}

int32_t ComboInsertString(Window dialog, int32_t id, int32_t index, const char16_t* text) noexcept {
  Control* combo = FindCombo(dialog, id);
  // An index equal to the item count is accepted and appends, just as -1 does.
  if (combo == nullptr || text == nullptr || index < -1 || (index >= 0 && static_cast<size_t>(index) > combo->items.size())) {
    return -1;
  }
  try {
    size_t at = index == -1 ? combo->items.size() : static_cast<size_t>(index);
    combo->items.insert(combo->items.begin() + static_cast<std::ptrdiff_t>(at), std::u16string(text));
    if (combo->selection >= 0 && static_cast<size_t>(combo->selection) >= at) ++combo->selection;
    return ToIndex(at);
  } catch (...) {
    return -1;
  }
}

int32_t ComboFindStringExact(Window dialog, int32_t id, int32_t start, const char16_t* text) noexcept {
  Control* combo = FindCombo(dialog, id);
  if (combo == nullptr || text == nullptr || combo->items.empty()) return -1;
  const size_t count = combo->items.size();
  // The search begins after start and reaches start itself last: with 3 items and start 1 the
  // order is 2, 0, 1. For start 2, first becomes 3 and the modulo below wraps it to 0.
  size_t first = (start < 0 || static_cast<size_t>(start) >= count) ? 0 : static_cast<size_t>(start) + 1;
  for (size_t k = 0; k < count; ++k) {
    size_t i = (first + k) % count;
    if (detail::CompareIgnoringCase(combo->items[i], text) == 0) return ToIndex(i);
  }
  return -1;
}

int32_t ComboSetSelection(Window dialog, int32_t id, int32_t index) noexcept {
  Control* combo = FindCombo(dialog, id);
  if (combo == nullptr) return -1;
  if (index < 0 || static_cast<size_t>(index) >= combo->items.size()) {
    combo->selection = -1;
    return -1;
  }
  combo->selection = index;
  return index;
}

int32_t ComboGetSelection(Window dialog, int32_t id) noexcept {
  Control* combo = FindCombo(dialog, id);
  return combo != nullptr ? combo->selection : -1;
}

int32_t ComboGetCount(Window dialog, int32_t id) noexcept {
  Control* combo = FindCombo(dialog, id);
  return combo != nullptr ? ToIndex(combo->items.size()) : -1;
}

int32_t ComboGetItemTextLength(Window dialog, int32_t id, int32_t index) noexcept {
  Control* combo = FindCombo(dialog, id);
  if (combo == nullptr || index < 0 || static_cast<size_t>(index) >= combo->items.size()) return -1;
  return ToIndex(combo->items[static_cast<size_t>(index)].size());
}

int32_t ComboGetItemText(Window dialog, int32_t id, int32_t index, char16_t* buffer, int32_t units) noexcept {
  Control* combo = FindCombo(dialog, id);
  if (combo == nullptr || index < 0 || static_cast<size_t>(index) >= combo->items.size()) return -1;
  const std::u16string& item = combo->items[static_cast<size_t>(index)];
  CopyText(item, buffer, units);
  // Returns the full length even when the copy was cut, unlike GetControlText: "hello" into 4
  // units stores "hel" but returns 5, so a caller can notice the cut.
  return ToIndex(item.size());
}

bool SetControlText(Window dialog, int32_t id, const char16_t* text) noexcept {
  Control* control = Find(dialog, id);
  if (control == nullptr || control->kind == ControlKind::kComboDropDownList) return false;
  try {
    // The new string is built before it replaces the old one, so a failed allocation keeps the
    // previous text. Null clears the text.
    control->text = text != nullptr ? std::u16string(text) : std::u16string();
    return true;
  } catch (...) {
    return false;
  }
}

bool SetControlTextAnsi(Window dialog, int32_t id, const char* text) noexcept {
  Control* control = Find(dialog, id);
  if (control == nullptr || control->kind == ControlKind::kComboDropDownList) return false;
  try {
    control->text = text != nullptr ? detail::AnsiToUtf16(text) : std::u16string();
    return true;
  } catch (...) {
    return false;
  }
}

int32_t GetControlTextLength(Window dialog, int32_t id) noexcept {
  Control* control = Find(dialog, id);
  if (control == nullptr) return 0;
  try {
    return ToIndex(TextOf(*control).size());
  } catch (...) {
    return 0;
  }
}

int32_t GetControlText(Window dialog, int32_t id, char16_t* buffer, int32_t units) noexcept {
  Control* control = Find(dialog, id);
  // A missing control still yields an empty, terminated string, so the caller's buffer is not left
  // unset when it has room.
  if (control == nullptr) return CopyText(std::u16string(), buffer, units);
  try {
    return CopyText(TextOf(*control), buffer, units);
  } catch (...) {
    return 0;
  }
}

bool CheckSet(Window dialog, int32_t id, bool checked) noexcept {
  Control* control = Find(dialog, id);
  if (control == nullptr || control->kind != ControlKind::kAutoCheckBox) return false;
  control->checked = checked;
  return true;
}

bool CheckGet(Window dialog, int32_t id) noexcept {
  Control* control = Find(dialog, id);
  return control != nullptr && control->kind == ControlKind::kAutoCheckBox && control->checked;
}

bool SetControlUserData(Window dialog, int32_t id, intptr_t value) noexcept {
  Control* control = Find(dialog, id);
  if (control == nullptr) return false;
  control->user_data = value;
  return true;
}

intptr_t GetControlUserData(Window dialog, int32_t id) noexcept {
  Control* control = Find(dialog, id);
  return control != nullptr ? control->user_data : 0;
}

bool SetControlFont(Window dialog, int32_t id, Font font) noexcept {
  Control* control = Find(dialog, id);
  if (control == nullptr) return false;
  control->font = font;
  return true;
}

Font GetControlFont(Window dialog, int32_t id) noexcept {
  Control* control = Find(dialog, id);
  return control != nullptr ? control->font : nullptr;
}

bool UserClick(Window dialog, int32_t id) noexcept {
  Control* control = Find(dialog, id);
  if (!Open(dialog) || control == nullptr) return false;
  if (control->kind == ControlKind::kAutoCheckBox) {
    // Toggled before the command goes out, so that the procedure reads the new state with
    // CheckGet.
    control->checked = !control->checked;
  } else if (control->kind != ControlKind::kPushButton) {
    return false;
  }
  // The result tells that the click was delivered, not that the procedure handled it; its return
  // value is dropped.
  SendCommand(dialog, id, kNotifyClicked);
  return true;
}

bool UserSelectItem(Window dialog, int32_t id, int32_t index) noexcept {
  Control* combo = FindCombo(dialog, id);
  // A user cannot pick an item that is not there: the selection stays as it was.
  if (!Open(dialog) || combo == nullptr || index < 0 || static_cast<size_t>(index) >= combo->items.size()) {
    return false;
  }
  combo->selection = index;
  // Sent even when the item was already selected. ComboSetSelection sends nothing, so a procedure
  // can change a selection without triggering itself.
  SendCommand(dialog, id, kNotifySelectionChanged);
  return true;
}

bool UserSelectText(Window dialog, int32_t id, const char16_t* text) noexcept {
  // A text that is not found gives -1, which UserSelectItem rejects, so the selection stays and no
  // command is sent.
  return UserSelectItem(dialog, id, ComboFindStringExact(dialog, id, -1, text));
}

bool UserTypeText(Window dialog, int32_t id, const char16_t* text) noexcept {
  Control* control = Find(dialog, id);
  if (!Open(dialog) || control == nullptr || control->kind != ControlKind::kMultiLineEdit) return false;
  // The text is stored first and the command follows only on success, so the procedure sees the
  // new text when it is called.
  if (!SetControlText(dialog, id, text)) return false;
  SendCommand(dialog, id, kNotifyTextChanged);
  return true;
}

}  // namespace platform
