// Modal dialogs: a template of controls with the dialog's own ids and texts, a dialog
// procedure that receives an init event (with the caller's context) and a command event
// per control action, and the operations on controls. Nobody sits at these machines: the
// dialog runs only while a dialog driver (dialog_driver.h) plays the user; without one,
// DialogBoxParam fails at once with -1 and the procedure is never called.
// All calls on a dialog are made on the thread that runs it. Texts cross as UTF-16
// (char16_t, NUL-terminated) unless a name says Ansi (Windows-1252) or the template's
// UTF-8. Template coordinates are pixels.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/font_handle.h"
#include "platform/window.h"

namespace platform {

enum class ControlKind : uint32_t {
  kComboDropDownList = 1,  // a list to pick from; no typing
  kMultiLineEdit = 2,
  kAutoCheckBox = 3,       // a click toggles it, then sends the command
  kPushButton = 4,
  kStaticLabel = 5,
};

enum ControlStyle : uint32_t {
  kStyleSorted = 1u << 0,          // combo: AddString inserts in order, case ignored
  kStyleVerticalScroll = 1u << 1,  // edit
  kStyleWantReturn = 1u << 2,      // edit: Return types a line break
  kStyleDefaultButton = 1u << 3,   // push button pressed by Return
};

// Ids of the two standard buttons; the driver's default end (like the Escape key) is
// a command of kIdCancel.
inline constexpr int32_t kIdOk = 1;
inline constexpr int32_t kIdCancel = 2;
inline constexpr int32_t kIdStatic = -1;  // labels nobody addresses

struct DialogControl {
  int32_t id;
  ControlKind kind;
  const char* text;  // UTF-8 label or initial text; may be null
  uint32_t style;    // ControlStyle bits
  int32_t x, y, width, height;
};

struct DialogTemplate {
  int32_t resource_id;  // the dialog's resource id (1000 + the effect's offset for the text dialogs)
  const char* title;    // UTF-8
  const char* font_name;
  int32_t font_points;
  int32_t width, height;
  const DialogControl* controls;
  uint32_t control_count;
};

enum class DialogEventKind : uint32_t {
  kInit = 1,     // before the user acts; `context` is the caller's
  kCommand = 2,  // `control_id` and `notification`
};

enum ControlNotification : int32_t {
  kNotifyClicked = 0,
  kNotifySelectionChanged = 1,
  kNotifyTextChanged = 2,
};

struct DialogEvent {
  DialogEventKind kind;
  int32_t control_id;
  int32_t notification;
  void* context;
};

// Returns non-zero when it handled the event. It must not throw: exceptions do not cross
// into this library.
using DialogProc = intptr_t (*)(Window dialog, const DialogEvent* event);

// Runs the dialog modally: init event, then the driver plays the user. Returns the value
// given to EndDialog, or -1 when it could not run (no driver, bad template) or never
// ended (the driver returned, and the kIdCancel command it then gets did not end it).
KORVATH_PLATFORM_API intptr_t DialogBoxParam(const DialogTemplate* dialog_template, Window owner, DialogProc proc,
                                             void* context) noexcept;
KORVATH_PLATFORM_API bool EndDialog(Window dialog, intptr_t result) noexcept;
// The template the dialog was made from, or null.
KORVATH_PLATFORM_API const DialogTemplate* GetDialogTemplate(Window dialog) noexcept;
// Whether the control exists in an open dialog.
KORVATH_PLATFORM_API bool HasControl(Window dialog, int32_t id) noexcept;

// Combo boxes. Indices are 0-based; -1 means none or failure.
KORVATH_PLATFORM_API bool ComboReset(Window dialog, int32_t id) noexcept;
// Adds at the end, or in order (case ignored, after equal items) in a sorted combo.
KORVATH_PLATFORM_API int32_t ComboAddString(Window dialog, int32_t id, const char16_t* text) noexcept;
KORVATH_PLATFORM_API int32_t ComboAddStringAnsi(Window dialog, int32_t id, const char* text) noexcept;
// Inserts at `index` (-1: at the end), unsorted.
KORVATH_PLATFORM_API int32_t ComboInsertString(Window dialog, int32_t id, int32_t index, const char16_t* text) noexcept;
// The first item after `start` (-1: from the top), wrapping round, equal to the text as a
// whole (case ignored); -1 when none.
KORVATH_PLATFORM_API int32_t ComboFindStringExact(Window dialog, int32_t id, int32_t start,
                                                  const char16_t* text) noexcept;
// Selects item `index`; -1 or an index out of range clears the selection and returns -1.
KORVATH_PLATFORM_API int32_t ComboSetSelection(Window dialog, int32_t id, int32_t index) noexcept;
KORVATH_PLATFORM_API int32_t ComboGetSelection(Window dialog, int32_t id) noexcept;
KORVATH_PLATFORM_API int32_t ComboGetCount(Window dialog, int32_t id) noexcept;
// Length of item `index` in UTF-16 units, -1 for a bad index.
KORVATH_PLATFORM_API int32_t ComboGetItemTextLength(Window dialog, int32_t id, int32_t index) noexcept;
// Copies item `index` (cut to units - 1, NUL-terminated); returns its length, or -1.
KORVATH_PLATFORM_API int32_t ComboGetItemText(Window dialog, int32_t id, int32_t index, char16_t* buffer,
                                              int32_t units) noexcept;

// Control texts: an edit box's text, a button's or label's caption, a combo's selected
// item (read only). Setting a combo's text fails.
KORVATH_PLATFORM_API bool SetControlText(Window dialog, int32_t id, const char16_t* text) noexcept;
KORVATH_PLATFORM_API bool SetControlTextAnsi(Window dialog, int32_t id, const char* text) noexcept;
// Length in UTF-16 units (0 for a missing control).
KORVATH_PLATFORM_API int32_t GetControlTextLength(Window dialog, int32_t id) noexcept;
// Copies at most units - 1 units and a NUL; returns the number copied.
KORVATH_PLATFORM_API int32_t GetControlText(Window dialog, int32_t id, char16_t* buffer, int32_t units) noexcept;

// Check boxes.
KORVATH_PLATFORM_API bool CheckSet(Window dialog, int32_t id, bool checked) noexcept;
KORVATH_PLATFORM_API bool CheckGet(Window dialog, int32_t id) noexcept;

// A pointer-sized value kept with a control for its owner.
KORVATH_PLATFORM_API bool SetControlUserData(Window dialog, int32_t id, intptr_t value) noexcept;
KORVATH_PLATFORM_API intptr_t GetControlUserData(Window dialog, int32_t id) noexcept;

// The font a control draws with; null is the system font. The caller keeps ownership.
KORVATH_PLATFORM_API bool SetControlFont(Window dialog, int32_t id, Font font) noexcept;
KORVATH_PLATFORM_API Font GetControlFont(Window dialog, int32_t id) noexcept;

}  // namespace platform
