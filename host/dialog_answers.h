// The project's answers for an effect's dialog, played as the user during DO_DIALOG: a
// platform dialog driver that picks fonts, types or loads the text, sets check boxes and the
// option list and ends with OK or Cancel. Answers that do not fit the dialog are reported as
// warnings and the dialog is cancelled.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/dialog_driver.h"

namespace host {

class Effect;

// The driver itself (tests may use it without an effect).
class DialogAnswersDriver : public platform::DialogDriverObject {
 public:
  // answers: null (OK with nothing changed) or an object (README, "Dialog answers").
  explicit DialogAnswersDriver(nlohmann::json answers) : answers_(std::move(answers)) {}
  void RunDialog(platform::Window dialog, const platform::DialogTemplate* dialog_template) override;
  std::string OpenFile(const platform::OpenFileRequest* request) override;
  // What did not fit the dialog, in order.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  bool Play(platform::Window dialog, const platform::DialogTemplate& dialog_template);
  void Problem(std::string text) { problems_.push_back("dialog answers: " + std::move(text)); }

  nlohmann::json answers_;
  std::string pending_file_;
  bool file_asked_ = false;
  std::vector<std::string> problems_;
};

// Installs a driver playing answers for its lifetime; its problems become warnings of effect.
class ScopedDialogAnswers {
 public:
  ScopedDialogAnswers(const nlohmann::json& answers, Effect& effect);
  ~ScopedDialogAnswers();
  ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
  ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;

 private:
  DialogAnswersDriver driver_;
  Effect& effect_;
};

}  // namespace host
