/*
 * Answers the host's question about font dependencies. The handler finds the live sequence record,
 * has its font slots turned into an answer of text and error code, and copies the text into a host
 * handle. Text and error are independent, so the host may get both.
 */
#include "textfx/common/fonts/external_dependencies.h"

#include <cstring>
#include <new>

#include "textfx/common/entry/handlers.h"
#include "textfx/common/sequence/sequence_data.h"

namespace Qor {
namespace {

void AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
}

// A new host handle holding text and a NUL; null when the host gives none.
PF_Handle NewTextHandle(const PF_InData* in_data, const std::string& text) {
  const PF_UtilCallbacks* utils = in_data->utils;
  PF_Handle handle = utils->host_new_handle(text.size() + 1);
  if (handle == nullptr) return nullptr;
  void* data = utils->host_lock_handle(handle);
  // The handle is disposed of here, as the caller sees only null and could not free it.
  if (data == nullptr) {
    utils->host_dispose_handle(handle);
    return nullptr;
  }
  std::memcpy(data, text.c_str(), text.size() + 1);
  utils->host_unlock_handle(handle);
  return handle;
}

}  // namespace

DependencyAnswer DescribeFontDependencies(std::span<FontRecord> fonts, PF_DepCheckType check_type) {
  DependencyAnswer answer;
  switch (check_type) {
    case PF_DepCheckType_ALL_DEPENDENCIES:
      answer.has_text = true;
      for (const FontRecord& font : fonts) {
        // A style without a family names nothing.
        if (font.family.empty()) continue;
        // Family "Arial" with style "Bold" gives "Arial Bold"; with no style, just "Arial".
        AppendLine(answer.text, font.style.empty() ? font.family : font.family + " " + font.style);
      }
      break;
    case PF_DepCheckType_MISSING_DEPENDENCIES:
      for (FontRecord& font : fonts) {
        try {
          // Called only for its exception: a thrown string is the message to list. Running out of
          // memory is noted in err and the loop goes on, so later fonts are still checked.
          font.Face();
        } catch (const std::string& message) {
          AppendLine(answer.text, message);
        } catch (const std::bad_alloc&) {
          answer.err = PF_Err_OUT_OF_MEMORY;
        }
      }
      answer.has_text = !answer.text.empty();
      break;
    default:
      answer.has_text = true;
      break;
  }
  return answer;
}

PF_Err ExternalDependencies(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                            PF_ExtDependenciesExtra* extra) {
  if (extra == nullptr) return PF_Err_NONE;
  // Cleared first, so that the early returns below leave the host a null handle rather than an old
  // value.
  extra->dependencies_strH = nullptr;
  if (in_data->sequence_data == nullptr) return PF_Err_NONE;
  SequenceData* record = LiveSequenceData(in_data);
  if (record == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;  // a stored image, not live
  if (in_data->global_data != nullptr) record->AttachHolder(in_data);

  const DependencyAnswer answer = DescribeFontDependencies(record->fonts, extra->check_type);
  PF_Err err = answer.err;
  if (answer.has_text) {
    extra->dependencies_strH = NewTextHandle(in_data, answer.text);
    if (extra->dependencies_strH == nullptr) err = PF_Err_OUT_OF_MEMORY;
  }
  return err;
}

}  // namespace Qor
