#pragma once
// What one run of a tool comes to, and the ordered field checks that can stop it.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The icon of the message box that carries an outcome's message.
enum class Icon { None, Information, Warning, Question, Critical };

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
  Icon icon = Icon::None;

  bool delivered() const { return kind == Kind::Delivered; }
  static Outcome deliver(std::string text, std::string message, std::string title = {}) {
    return Outcome{Kind::Delivered, std::move(text), std::move(message), std::move(title), {}, false, Icon::None};
  }
  static Outcome invalid(std::string control, std::string message, std::string title = {},
                         bool clear = false, Icon icon = Icon::None) {
    return Outcome{Kind::Invalid, {}, std::move(message), std::move(title), std::move(control), clear, icon};
  }
  static Outcome failed(std::string message, std::string title = {}, Icon icon = Icon::None) {
    return Outcome{Kind::Failed, {}, std::move(message), std::move(title), {}, false, icon};
  }
  static Outcome info(std::string message, std::string title = {}, Icon icon = Icon::None) {
    return Outcome{Kind::Info, {}, std::move(message), std::move(title), {}, false, icon};
  }
  // "警告！" with the stop icon, and "提示！" with the information icon: the two titled
  // error boxes several tools use.
  static Outcome warning(std::string control, std::string message) {
    return invalid(std::move(control), std::move(message), "警告！", false, Icon::Critical);
  }
  static Outcome notice(std::string message) {
    return failed(std::move(message), "提示！", Icon::Information);
  }
};

// One check on one field, in the order the tool gives.
struct FieldCheck {
  enum class Rule {
    NotEmpty,    // "请输入…" when the text is empty (spaces count as filled)
    HoldsCode,   // content must hold "<"; else the field is emptied
    Holds,       // the text must contain `needle`
    Lacks,       // the text must not contain `needle`
    NotNegative, // the text read as a number must not be below 0; empty counts as negative
    AtLeast,     // the text read as a number must be at least `bound`
    Fails,       // always fails (a condition the tool worked out itself)
  };
  std::string control;
  std::string text;
  Rule rule = Rule::NotEmpty;
  std::string message;
  std::string title;
  std::string needle;
  double bound = 0;
  bool fail = false;   // Fails: whether it fails
  bool clear = false;  // empty the field when it fails
  Icon icon = Icon::None;
};

inline FieldCheck fieldCheck(FieldCheck::Rule rule, std::string control, std::string text, std::string message,
                             std::string title = {}) {
  FieldCheck c;
  c.rule = rule;
  c.control = std::move(control);
  c.text = std::move(text);
  c.message = std::move(message);
  c.title = std::move(title);
  return c;
}
inline FieldCheck required(std::string control, std::string text, std::string message) {
  return fieldCheck(FieldCheck::Rule::NotEmpty, std::move(control), std::move(text), std::move(message));
}
// The generation-time code-form check: "内容为代码形式哦！" titled "内容出错！".
inline FieldCheck holdsCode(std::string control, std::string text) {
  return fieldCheck(FieldCheck::Rule::HoldsCode, std::move(control), std::move(text), "内容为代码形式哦！", "内容出错！");
}
inline FieldCheck mustHold(std::string control, std::string text, std::string needle, std::string message,
                           std::string title = {}) {
  FieldCheck c = fieldCheck(FieldCheck::Rule::Holds, std::move(control), std::move(text), std::move(message), std::move(title));
  c.needle = std::move(needle);
  return c;
}
inline FieldCheck mustLack(std::string control, std::string text, std::string needle, std::string message,
                           std::string title = {}) {
  FieldCheck c = fieldCheck(FieldCheck::Rule::Lacks, std::move(control), std::move(text), std::move(message), std::move(title));
  c.needle = std::move(needle);
  return c;
}
inline FieldCheck notNegative(std::string control, std::string text, std::string message) {
  return fieldCheck(FieldCheck::Rule::NotNegative, std::move(control), std::move(text), std::move(message));
}
inline FieldCheck atLeast(std::string control, std::string text, double bound, std::string message) {
  FieldCheck c = fieldCheck(FieldCheck::Rule::AtLeast, std::move(control), std::move(text), std::move(message));
  c.bound = bound;
  return c;
}
// A check the tool decided itself; `failing` false lets it pass.
inline FieldCheck failsWhen(bool failing, std::string control, std::string message, std::string title = {}) {
  FieldCheck c = fieldCheck(FieldCheck::Rule::Fails, std::move(control), {}, std::move(message), std::move(title));
  c.fail = failing;
  return c;
}

// The first failing check as an Invalid outcome, or nullopt when all pass.
std::optional<Outcome> firstFailure(const std::vector<FieldCheck>& checks);

}  // namespace velmora
