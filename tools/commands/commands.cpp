/*
 * Builds the one table of commands and turns loose key and text pairs into the complete values a
 * command's run expects. A command is looked up by id or title; formValues can supply values from
 * a saved form, and resolveInputs lays given values over the defaults and checks them.
 * valuesByControl goes the other way, from keys to control names. The builders at the end keep the
 * input fields in the shape these functions rely on.
 */
#include "tools/commands/commands.h"

#include <algorithm>

#include "core/settings.h"

namespace velmora {

const std::vector<Command>& commands() {
  // Built on the first call and constant afterwards, so the pointers returned by the lookups stay
  // valid. The add functions run during this initialisation and must not call commands()
  // themselves, since re-entering it is undefined.
  static const std::vector<Command> all = [] {
    std::vector<Command> out;
    addLayoutCommands(out);
    addWidgetCommands(out);
    addModuleCommands(out);
    addCarouselCommands(out);
    addLinkCommands(out);
    addExtractCommands(out);
    addDownloadCommands(out);
    return out;
  }();
  return all;
}

const Command* findCommand(std::string_view id) {
  for (const Command& c : commands())
    if (c.id == id) return &c;
  return nullptr;
}

const Command* findCommandByTitle(std::string_view title) {
  for (const Command& c : commands())
    if (c.title == title) return &c;
  return nullptr;
}

namespace {

// An empty result means the text was not recognised, while empty text itself counts as "0". The
// comparison is case-sensitive, so "True" is refused.
std::string flagValue(const std::string& text) {
  static const char* on[] = {"1", "true", "yes", "on"};
  static const char* off[] = {"0", "false", "no", "off", ""};
  for (const char* s : on)
    if (text == s) return "1";
  for (const char* s : off)
    if (text == s) return "0";
  return {};
}

}  // namespace

// Stops at the first bad key, leaving values only partly filled, so callers must check ok() before
// using them.
ResolvedInputs resolveInputs(const Command& command, const CommandValues& given) {
  ResolvedInputs r;
  for (const CommandInput& in : command.inputs) r.values[in.key] = in.fallback;
  for (const auto& [key, text] : given) {
    auto it = std::find_if(command.inputs.begin(), command.inputs.end(),
                           [&](const CommandInput& in) { return in.key == key; });
    if (it == command.inputs.end()) {
      r.error = "unknown key '" + key + "' for " + command.id + " (see: velmora-cli describe " + command.id + ")";
      return r;
    }
    std::string v = text;
    // Flags are handled before the allowed list, so that "yes" becomes "1" instead of being
    // refused. An open list is not enforced: a spacing of "15" passes although only 10 and 20 are
    // listed.
    if (it->flag) {
      v = flagValue(text);
      if (v.empty()) {
        r.error = "key '" + key + "' takes 1 or 0, not '" + text + "'";
        return r;
      }
    } else if (!it->allowed.empty() && !it->open &&
               std::find(it->allowed.begin(), it->allowed.end(), text) == it->allowed.end()) {
      std::string list;
      for (const std::string& a : it->allowed) list += (list.empty() ? "" : ", ") + a;
      r.error = "key '" + key + "' takes one of: " + list + "; not '" + text + "'";
      return r;
    }
    r.values[key] = v;
  }
  // Runs last so that a derived default sees the given values. It also sees derived values of
  // earlier inputs, but only the fallback of later ones, which makes the order of inputs matter.
  for (const CommandInput& in : command.inputs)
    if (in.derived && !given.count(in.key)) r.values[in.key] = in.derived(r.values);
  return r;
}

std::map<std::string, std::string> valuesByControl(const Command& command, const CommandValues& values) {
  std::map<std::string, std::string> out;
  for (const CommandInput& in : command.inputs)
  {
    auto it = values.find(in.key);
    if (it == values.end()) continue;
    if (!in.control.empty()) {
      out[in.control] = it->second;
      continue;
    }
    // Only the chosen button is entered; the others are left out rather than set to "0". For
    // slides = "3" the result holds 三屏单选框 = "1".
    for (std::size_t i = 0; i < in.radios.size() && i < in.allowed.size(); ++i)
      if (in.allowed[i] == it->second) out.insert_or_assign(in.radios[i], std::string("1"));
  }
  return out;
}

std::optional<CommandValues> formValues(const Command& command, const std::filesystem::path& file) {
  std::vector<std::string> keys;
  for (const SavedField& f : command.formFields) keys.push_back(f.key);
  const auto read = FormDataFile(file).read(command.formSection, keys);
  if (!read) return std::nullopt;
  CommandValues values;
  // Values are paired with fields by position, in the order the keys were requested; the double
  // bound guards against lists of different lengths.
  for (std::size_t i = 0; i < read->size() && i < command.formFields.size(); ++i) {
    const std::string& control = command.formFields[i].control;
    const std::string& text = (*read)[i].second;
    for (const CommandInput& in : command.inputs) {
      if (!in.control.empty() && in.control == control) {
        values[in.key] = text;
      } else {
        // A radio button is saved as "1" when it is the one chosen.
        for (std::size_t r = 0; r < in.radios.size(); ++r)
          if (in.radios[r] == control && text == "1") values[in.key] = in.allowed[r];
      }
    }
  }
  return values;
}

std::string sampleValue(const std::string& key) {
  const Settings& s = settings();
  return s.expandHosts(s.get("samples", key));
}

CommandInput textInput(std::string key, std::string control, std::string meaning, std::string fallback) {
  CommandInput in;
  in.key = std::move(key);
  in.control = std::move(control);
  in.meaning = std::move(meaning);
  in.fallback = std::move(fallback);
  return in;
}

CommandInput choiceInput(std::string key, std::string control, std::string meaning,
                         std::vector<std::string> allowed, std::string fallback, bool open) {
  CommandInput in = textInput(std::move(key), std::move(control), std::move(meaning), std::move(fallback));
  in.allowed = std::move(allowed);
  in.open = open;
  return in;
}

CommandInput radioInput(std::string key, std::string meaning,
                        std::vector<std::pair<std::string, std::string>> valueAndRadio, std::string fallback) {
  CommandInput in = textInput(std::move(key), {}, std::move(meaning), std::move(fallback));
  // Both lists grow together, so index i names a value and its button. The empty control sends
  // valuesByControl to its radio branch.
  for (auto& [v, radio] : valueAndRadio) {
    in.allowed.push_back(std::move(v));
    in.radios.push_back(std::move(radio));
  }
  return in;
}

CommandInput editionInput(std::string control) {
  return choiceInput("edition", std::move(control), "旺铺版本 (shop edition)", {"专业版", "天猫版", "基础版"}, "专业版");
}

CommandInput spacingInput(std::vector<std::string> listed) {
  // The final true marks the list as open.
  return choiceInput("spacing", "消除间距组合框", "消除模块上下间距 (module spacing to remove, px)", std::move(listed),
                     "10", true);
}

CommandInput flagInput(std::string key, std::string control, std::string meaning, bool fallback) {
  CommandInput in = textInput(std::move(key), std::move(control), std::move(meaning), fallback ? "1" : "0");
  in.allowed = {"1", "0"};
  in.flag = true;
  return in;
}

}  // namespace velmora
