// The project's answers for an effect's dialog, played as the user during DO_DIALOG: a
// platform dialog driver that picks fonts, types or loads the text, sets check boxes and the
// option list and ends with OK or Cancel. Answers that do not fit the dialog cancel it, and
// the caller gets what did not fit.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/dialog_driver.h"

namespace host {

// The driver itself (tests may use it without an effect).
class DialogAnswersDriver : public platform::DialogDriverObject {
 public:
  // answers: null (OK with nothing changed) or an object (README, "Dialog answers").
  explicit DialogAnswersDriver(nlohmann::json answers) : answers_(std::move(answers)) {}
  void RunDialog(platform::Window dialog, const platform::DialogTemplate* dialog_template) override;
  std::string OpenFile(const platform::OpenFileRequest* request) override;
  // What did not fit the dialog, in order.
  const std::vector<std::string>& Problems() const { return problems_; }
  // The fonts ("Family Style", or the family alone) the answers asked for and this machine lacks.
  const std::vector<std::string>& MissingFonts() const { return missing_fonts_; }

 private:
  bool Play(platform::Window dialog, const platform::DialogTemplate& dialog_template);
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  nlohmann::json answers_;
  std::string pending_file_;
  bool file_asked_ = false;
  std::vector<std::string> problems_;
  std::vector<std::string> missing_fonts_;
};

// Installs a driver playing answers for its lifetime; at its end its problems and missing
// fonts are stored through the pointers.
class ScopedDialogAnswers {
 public:
  ScopedDialogAnswers(const nlohmann::json& answers, std::vector<std::string>* problems,
                      std::vector<std::string>* missing_fonts);
  ~ScopedDialogAnswers();
  ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
  ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;

 private:
  DialogAnswersDriver driver_;
  std::vector<std::string>* problems_;
  std::vector<std::string>* missing_fonts_;
};

}  // namespace host
