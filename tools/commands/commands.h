#pragma once
// Every tool that can run without a window, described as data: a stable ASCII id, the
// window's title, its inputs in the order the window asks for them (with the values an
// untouched form holds) and the road from those values to the tool's logic. The command
// line and the history read this table; the windows stay the only place that draws forms.
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_data_file.h"
#include "core/outcome.h"

namespace velmora {

class TemplateSource;

using CommandValues = std::map<std::string, std::string>;

struct CommandInput {
  std::string key;       // plain English, ASCII
  std::string control;   // objectName of the window's control it stands for
  std::string meaning;
  std::string fallback;  // what the untouched window holds
  std::vector<std::string> allowed;  // empty: any text
  bool flag = false;                 // a check box: "1" or "0"
  bool open = false;                 // `allowed` lists the usual values, others pass too
  // A choice the window makes with radio buttons: the button of each allowed value, in
  // the same order (`control` is then empty).
  std::vector<std::string> radios;
  // A default that depends on other values or on the clock (the window fills it in as it
  // opens, or when a choice changes); applied when the key is not given. `fallback` then
  // says what it is, for describe.
  std::function<std::string(const CommandValues&)> derived = {};
  bool clock = false;  // derived from the time of the run
};

// What a run may use beyond its inputs.
struct CommandContext {
  const TemplateSource& store;
  std::string outFolder;                                   // where files go (downloaders)
  std::function<void(const std::string&)> progress;       // one line per item
};

struct Command {
  std::string id;
  std::string title;  // the tool window's title, as the catalogue gives it
  std::vector<CommandInput> inputs;
  // Values complete (every key present, allowed values checked) -> the tool's outcome.
  std::function<Outcome(const CommandValues&, const CommandContext&)> run;
  // The saved form data file the window's save button writes (empty: none), its
  // section and fields; `--form` reads inputs from it through their controls.
  std::string formFile = {};
  std::string formSection = {};
  std::vector<SavedField> formFields = {};
  // Writes files into the folder given with --out (a downloader) rather than printing code.
  bool writesFiles = false;
};

const std::vector<Command>& commands();
const Command* findCommand(std::string_view id);
const Command* findCommandByTitle(std::string_view title);

// The given values over the defaults. Fails (with a message naming the key) on an
// unknown key or a value outside the allowed ones; check boxes take 1/0, true/false,
// yes/no, on/off.
struct ResolvedInputs {
  CommandValues values;
  std::string error;
  bool ok() const { return error.empty(); }
};
ResolvedInputs resolveInputs(const Command& command, const CommandValues& given);

// The values as the window's controls hold them, keyed by objectName: text for a text
// field or a list, "1"/"0" for a check box, and "1" for the chosen radio button.
std::map<std::string, std::string> valuesByControl(const Command& command, const CommandValues& values);

// Helpers for the family tables.
CommandInput textInput(std::string key, std::string control, std::string meaning, std::string fallback = {});
CommandInput choiceInput(std::string key, std::string control, std::string meaning,
                         std::vector<std::string> allowed, std::string fallback, bool open = false);
CommandInput radioInput(std::string key, std::string meaning,
                        std::vector<std::pair<std::string, std::string>> valueAndRadio, std::string fallback);
CommandInput flagInput(std::string key, std::string control, std::string meaning, bool fallback = false);
// The shop edition box most tools share ("专业版", "天猫版", "基础版"; 专业版 first).
CommandInput editionInput(std::string control = "旺铺版本组合框");
// The module spacing box: the listed values, and any number through its "自定义".
CommandInput spacingInput(std::vector<std::string> listed = {"10", "20"});
// A sample value of the settings' [samples] section, as the windows show them to start with.
std::string sampleValue(const std::string& key);

inline bool isOn(const CommandValues& v, const std::string& key) {
  auto it = v.find(key);
  return it != v.end() && it->second == "1";
}
inline const std::string& value(const CommandValues& v, const std::string& key) {
  static const std::string empty;
  auto it = v.find(key);
  return it == v.end() ? empty : it->second;
}

// The family tables.
void addLayoutCommands(std::vector<Command>& out);
void addWidgetCommands(std::vector<Command>& out);
void addLinkCommands(std::vector<Command>& out);
void addCarouselCommands(std::vector<Command>& out);
void addModuleCommands(std::vector<Command>& out);
void addDownloadCommands(std::vector<Command>& out);
void addExtractCommands(std::vector<Command>& out);

// The values a saved form data file holds for a command's inputs (through the controls
// its fields name); nullopt when the file cannot be read.
std::optional<CommandValues> formValues(const Command& command, const std::filesystem::path& file);

}  // namespace velmora
