// The dialog driver: what plays the user of dialogs. The host installs one that answers
// from a project; tests install a scripted one. While a dialog runs, the driver reads and
// sets controls (dialog.h) and acts as the user would with the User* calls, each of which
// changes the control and sends the dialog procedure its command. It also answers the
// open-file dialog with a path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/file_dialog.h"

namespace platform {

struct DialogDriver {
  void* user;
  // Called once per dialog after its init event. When it returns and the dialog is still
  // open, the dialog gets the command kIdCancel (the Escape key).
  void (*run_dialog)(void* user, Window dialog, const DialogTemplate* dialog_template);
  // Stores a NUL-terminated UTF-8 path in `path` (size `path_bytes`) and returns 1, or
  // returns 0 for Cancel. May be null: every open-file dialog is then cancelled.
  int32_t (*open_file)(void* user, const OpenFileRequest* request, char* path, uint32_t path_bytes);
};

// Installs a copy of `driver` for the whole process (null removes it); the one installed
// before is copied to `previous` when given (all null when there was none).
KORVATH_PLATFORM_API void SetDialogDriver(const DialogDriver* driver, DialogDriver* previous) noexcept;

// The user's actions; false when the dialog is closed or the control cannot take it.
// Push button: the command. Auto check box: toggles, then the command.
KORVATH_PLATFORM_API bool UserClick(Window dialog, int32_t id) noexcept;
// Combo: selects the item, then the command with kNotifySelectionChanged.
KORVATH_PLATFORM_API bool UserSelectItem(Window dialog, int32_t id, int32_t index) noexcept;
// Combo: selects the item equal to the text (ComboFindStringExact), as UserSelectItem.
KORVATH_PLATFORM_API bool UserSelectText(Window dialog, int32_t id, const char16_t* text) noexcept;
// Edit box: replaces its text, then the command with kNotifyTextChanged.
KORVATH_PLATFORM_API bool UserTypeText(Window dialog, int32_t id, const char16_t* text) noexcept;

// Caller-side conveniences (header only).
inline std::string ControlTextUtf8(Window dialog, int32_t id) {
  std::u16string text(static_cast<size_t>(GetControlTextLength(dialog, id)) + 1, u'\0');
  int32_t copied = GetControlText(dialog, id, text.data(), static_cast<int32_t>(text.size()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return ToUtf8(text);
}
inline bool UserSelectTextUtf8(Window dialog, int32_t id, std::string_view text) {
  return UserSelectText(dialog, id, FromUtf8(text).c_str());
}
inline bool UserTypeTextUtf8(Window dialog, int32_t id, std::string_view text) {
  return UserTypeText(dialog, id, FromUtf8(text).c_str());
}

// A driver written as a C++ object; Install() makes it the process's driver until the
// object dies, and restores the one before.
class DialogDriverObject {
 public:
  DialogDriverObject() = default;
  virtual ~DialogDriverObject() { Uninstall(); }
  DialogDriverObject(const DialogDriverObject&) = delete;
  DialogDriverObject& operator=(const DialogDriverObject&) = delete;

  virtual void RunDialog(Window dialog, const DialogTemplate* dialog_template) = 0;
  // The path to open (UTF-8), or an empty string for Cancel.
  virtual std::string OpenFile(const OpenFileRequest* /*request*/) { return {}; }

  void Install() noexcept {
    if (installed_) return;
    DialogDriver driver{this, &RunThunk, &OpenFileThunk};
    SetDialogDriver(&driver, &previous_);
    installed_ = true;
  }
  void Uninstall() noexcept {
    if (!installed_) return;
    const bool had_previous = previous_.run_dialog != nullptr || previous_.open_file != nullptr;
    SetDialogDriver(had_previous ? &previous_ : nullptr, nullptr);
    installed_ = false;
  }

 private:
  static void RunThunk(void* user, Window dialog, const DialogTemplate* dialog_template) {
    try {
      static_cast<DialogDriverObject*>(user)->RunDialog(dialog, dialog_template);
    } catch (...) {
      // a failing script ends like a user who walked away: the dialog is cancelled
    }
  }
  static int32_t OpenFileThunk(void* user, const OpenFileRequest* request, char* path, uint32_t path_bytes) {
    try {
      std::string chosen = static_cast<DialogDriverObject*>(user)->OpenFile(request);
      if (chosen.empty() || chosen.size() >= path_bytes) return 0;
      chosen.copy(path, chosen.size());
      path[chosen.size()] = '\0';
      return 1;
    } catch (...) {
      return 0;
    }
  }

  DialogDriver previous_{};
  bool installed_ = false;
};

}  // namespace platform
