// The open-file dialog, answered by the installed dialog driver.
#include "platform/file_dialog.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/dialog_driver_internal.h"
#include "platform/unicode.h"

namespace platform {

// Turns the path the installed driver names in UTF-8 into UTF-16 in the caller's buffer. The
// driver's answer must pass the flag checks and then the size check before this function writes to
// request->file, so a rejected path is never stored in part. Exceptions from allocation, path
// handling or conversion end as 0, since none may leave a noexcept function.
int32_t GetOpenFileName(OpenFileRequest* request) noexcept {
  if (request == nullptr || request->file == nullptr || request->file_units == 0) return 0;
  DialogDriver driver;
  if (!detail::InstalledDialogDriver(&driver) || driver.open_file == nullptr) return 0;
  try {
    constexpr uint32_t kPathBytes = 4096;
    std::string path(kPathBytes, '\0');
    if (driver.open_file(driver.user, request, path.data(), kPathBytes) != 1) return 0;
    path.resize(std::strlen(path.c_str()));  // the driver's NUL, or the whole buffer at worst
    if (path.empty()) return 0;
    namespace fs = std::filesystem;
    std::error_code error;
    if ((request->flags & kOpenFileFileMustExist) != 0 && !fs::is_regular_file(path, error)) return 0;
    if ((request->flags & kOpenFilePathMustExist) != 0) {
      // A bare name such as "notes.txt" has an empty parent, meaning the current directory, so
      // there is nothing to check.
      fs::path parent = fs::path(path).parent_path();
      if (!parent.empty() && !fs::is_directory(parent, error)) return 0;
    }
    const std::u16string wide = detail::Utf8ToUtf16(path);
    // Equality fails too, because the NUL needs a unit: a 10-unit path needs file_units of at
    // least 11.
    if (wide.size() >= request->file_units) return 0;  // the caller's buffer is too small
    std::memcpy(request->file, wide.data(), wide.size() * sizeof(char16_t));
    request->file[wide.size()] = u'\0';
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace platform
