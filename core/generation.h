#pragma once
// The road of one generation, without widgets: ordered checks, a template source,
// ordered fills, and an outcome that the window delivers.
#include <optional>
#include <string>
#include <vector>

#include "core/fill.h"

namespace velmora {

class TemplateStore;

struct Outcome {
  enum class Kind {
    Delivered,  // text goes to the output box and the clipboard, then the message
    Invalid,    // a field failed its check: message, then focus `control`
    Failed,     // nothing generated (a template missing or damaged): message only
    Info,       // a message only, nothing failed (e.g. a notice about an option)
  };
  Kind kind = Kind::Failed;
  std::string text;
  std::string message;
  std::string title;       // empty: the default title
  std::string control;     // objectName of the field to focus (Invalid)
  bool clearControl = false;

  bool delivered() const { return kind == Kind::Delivered; }
  static Outcome deliver(std::string text, std::string message) {
    return Outcome{Kind::Delivered, std::move(text), std::move(message), {}, {}, false};
  }
  static Outcome invalid(std::string control, std::string message, std::string title = {},
                         bool clear = false) {
    return Outcome{Kind::Invalid, {}, std::move(message), std::move(title), std::move(control), clear};
  }
  static Outcome failed(std::string message, std::string title = {}) {
    return Outcome{Kind::Failed, {}, std::move(message), std::move(title), {}, false};
  }
};

// One check on one field, in the order the tool gives.
struct FieldCheck {
  enum class Rule {
    NotEmpty,    // "请输入…" when the text is empty (spaces count as filled)
    HoldsCode,   // content must hold "<"; else the field is emptied
  };
  std::string control;
  std::string text;
  Rule rule = Rule::NotEmpty;
  std::string message;
  std::string title;
};

inline FieldCheck required(std::string control, std::string text, std::string message) {
  return FieldCheck{std::move(control), std::move(text), FieldCheck::Rule::NotEmpty, std::move(message), {}};
}
// The generation-time code-form check: "内容为代码形式哦！" titled "内容出错！".
inline FieldCheck holdsCode(std::string control, std::string text) {
  return FieldCheck{std::move(control), std::move(text), FieldCheck::Rule::HoldsCode,
                    "内容为代码形式哦！", "内容出错！"};
}

// The first failing check as an Invalid outcome, or nullopt when all pass.
std::optional<Outcome> firstFailure(const std::vector<FieldCheck>& checks);

// A template-file generator as data: the files that must all exist, the chosen file,
// the ordered fills and the texts. runTemplateJob is the one engine that runs them.
struct TemplateJob {
  std::vector<std::string> requiredFiles;
  std::string file;
  std::vector<Fill> fills;
  std::string missingMessage;  // "…数据缺失！"
  std::string successMessage;
};

Outcome runTemplateJob(const TemplateStore& store, const TemplateJob& job);

}  // namespace velmora
