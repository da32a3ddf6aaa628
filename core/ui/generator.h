#pragma once
// What a generator window hands ToolWindow::setupGenerator: a prepare that copies the form
// (on the GUI thread) into a generation that runs on any thread, and how the outcome is
// delivered. The button and the live preview pane run the same prepare, so the pane shows
// what the button delivers.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/outcome.h"

class QPlainTextEdit;

namespace velmora::ui {

// One run of the generator: owns copies of the form's values, runs on any thread.
using Generation = std::function<Outcome()>;
// Copies the form (GUI thread) into a Generation.
using PrepareGeneration = std::function<Generation()>;

// Built by its setters: GeneratorOptions().offThread(caption).checkFirst(check).
struct GeneratorOptions {
  // Also shows the delivered code (the clipboard gets it in any case).
  QPlainTextEdit* outputBox = nullptr;
  // Not empty: the generation runs off the GUI thread and the button shows this caption
  // until it ends.
  QString busyCaption;
  // Checks run on the GUI thread before anything else: a refusal is delivered at once
  // (with its focus) and nothing runs. The generation repeats them, so the pane agrees.
  std::function<std::optional<Outcome>()> check;
  // Sees each outcome of the button just before it is delivered (e.g. to show the tab of
  // a control about to be focused).
  std::function<void(const Outcome&)> beforeDelivery;

  GeneratorOptions& showIn(QPlainTextEdit* box) {
    outputBox = box;
    return *this;
  }
  GeneratorOptions& offThread(QString caption) {
    busyCaption = std::move(caption);
    return *this;
  }
  GeneratorOptions& checkFirst(std::function<std::optional<Outcome>()> checks) {
    check = std::move(checks);
    return *this;
  }
  GeneratorOptions& beforeDelivering(std::function<void(const Outcome&)> hook) {
    beforeDelivery = std::move(hook);
    return *this;
  }
};

}  // namespace velmora::ui
