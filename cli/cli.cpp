/*
 * Turns a list of argument words into one of five verbs that list, describe and run tools without
 * the window, or read the history back. Running a single tool and running a batch file share one
 * path: text values are collected by key, resolved against the tool's inputs, handed to the tool,
 * and the outcome becomes an exit code. Delivered output is also written to the history under the
 * tool's window title and control names. Results go to one stream, while messages, progress and
 * failures go to the other, so the results can be piped.
 */
#include "cli/cli.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/file_io.h"
#include "core/form_data_file.h"
#include "core/paths.h"
#include "core/safe_file_name.h"
#include "core/template_store.h"
#include "history/history.h"
#include "tools/commands/commands.h"

namespace velmora {
namespace {

// The verbs and exit codes are spelled out here as plain text, so a new verb in runCli or a
// changed exit code has to be entered here by hand as well.
constexpr const char* kUsage =
    "usage: velmora-cli list\n"
    "       velmora-cli describe ID\n"
    "       velmora-cli run ID [key=value | key@=FILE]... [--form FILE.ini] [--out FOLDER]\n"
    "       velmora-cli batch FILE.jsonl --out FOLDER\n"
    "       velmora-cli history [--tool ID] [--search TEXT] [--limit N]\n"
    "\n"
    "run prints the tool's output on standard output (a downloader saves into --out FOLDER,\n"
    "one progress line per file on standard error). key@=FILE takes the value from a file.\n"
    "batch reads one job per line: {\"tool\": ID, \"inputs\": {...}, \"name\": FILE NAME}.\n"
    "exit codes: 0 done, 2 a tool's own check failed, 1 any other error.\n";

// The length is passed explicitly, so text holding a zero byte is converted whole instead of
// stopping there.
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string u8(const QString& s) { return s.toUtf8().toStdString(); }

// The code starts as an error, so runTool can return early with only `error` set and still report
// failure. `error` and `outcome.message` stay apart because failureText prefers the first and adds
// a field key only to the second.
struct Run {
  int code = kExitError;
  Outcome outcome;
  std::string error;  // a message of the command line itself
  CommandValues values;
};

// The key a window control stands for, for messages that name the field to correct.
std::string keyOfControl(const Command& c, const std::string& control) {
  // An input matches by its own control or by one of its radio buttons. The test for an empty name
  // matters: inputs without a control hold an empty string, so a message naming no field would
  // otherwise be pinned on the first of them.
  for (const CommandInput& in : c.inputs) {
    if (!control.empty() && in.control == control) return in.key;
    if (std::find(in.radios.begin(), in.radios.end(), control) != in.radios.end()) return in.key;
  }
  return {};
}

Run runTool(const Command& command, const CommandValues& given, const std::string& outFolder, std::ostream& err) {
  Run r;
  // Resolving comes before the template store is made, so a wrong key or value is reported without
  // the tool being started.
  ResolvedInputs resolved = resolveInputs(command, given);
  if (!resolved.ok()) {
    r.error = resolved.error;
    return r;
  }
  // The resolved values are kept, not the given ones, because record later stores what the tool
  // really ran with, and failureText may be needed even if the run throws.
  r.values = resolved.values;
  try {
    // The store is made inside the try, so an exception while reading the settings ends as a
    // one-line error just like one thrown by the tool. In a batch this lets the remaining jobs go
    // on.
    const TemplateStore store = TemplateStore::fromSettings();
    const CommandContext context{store, outFolder, [&err](const std::string& line) { err << line << "\n"; }};
    r.outcome = command.run(r.values, context);
  } catch (const std::exception& e) {
    r.error = std::string("the tool stopped: ") + e.what();
    return r;
  }
  switch (r.outcome.kind) {
    case Outcome::Kind::Delivered:
    case Outcome::Kind::Info: r.code = kExitOk; break;
    case Outcome::Kind::Invalid: r.code = kExitCheckFailed; break;
    case Outcome::Kind::Failed: r.code = kExitError; break;
  }
  return r;
}

// What went wrong, in one line: the command line's own words, or the tool's message
// with the key of the field it names.
std::string failureText(const Command& command, const Run& r) {
  if (!r.error.empty()) return r.error;
  std::string text = r.outcome.message;
  // Line breaks become spaces because batch reports one line per job. A tool message about a
  // control whose input has the key `width` comes out as `width: ` followed by the message.
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  const std::string key = keyOfControl(command, r.outcome.control);
  return key.empty() ? text : key + ": " + text;
}

// The inputs as the window's controls hold them, for the history (and for reopening
// the tool with them).
QJsonObject historyInputs(const Command& command, const CommandValues& values) {
  // The order of the branches decides the stored form: a flag with a control becomes a JSON
  // boolean, a radio group becomes one boolean per button, and other inputs with a control become
  // text. Inputs with neither control nor radios are left out.
  QJsonObject o;
  for (const CommandInput& in : command.inputs) {
    auto it = values.find(in.key);
    if (it == values.end()) continue;
    if (in.flag && !in.control.empty()) {
      o.insert(qs(in.control), it->second == "1");
    } else if (!in.radios.empty()) {
      // `radios` and `allowed` are read in parallel, so an input with radio buttons needs an
      // allowed value at the same position for each button. With allowed values a, b and the value
      // b, the first button is stored as false and the second as true.
      for (std::size_t i = 0; i < in.radios.size(); ++i) o.insert(qs(in.radios[i]), in.allowed[i] == it->second);
    } else if (!in.control.empty()) {
      o.insert(qs(in.control), qs(it->second));
    }
  }
  return o;
}

// A failure to record is only a warning: the output has already been delivered by then, so the
// exit code stays as it was.
void record(History& history, const Command& command, const Run& r, std::ostream& err) {
  if (!history.notice().isEmpty()) err << u8(history.notice()) << "\n";
  if (!history.add(qs(command.title), QString::fromLatin1(kHistoryCli), historyInputs(command, r.values),
                   qs(r.outcome.text)))
    err << "velmora-cli: the output was not recorded in the history (" << u8(history.databasePath()) << ")\n";
}

int list(std::ostream& out) {
  for (const Command& c : commands()) out << c.id << "\t" << c.title << "\n";
  return kExitOk;
}

// The tool a verb names as its first argument; nullptr (with the message given) when
// the arguments name none.
const Command* namedTool(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() < 2) {
    err << kUsage;
    return nullptr;
  }
  const Command* c = findCommand(args[1]);
  if (!c) err << "velmora-cli: no tool '" << args[1] << "' (velmora-cli list shows them)\n";
  return c;
}

// A default as one table cell: a list of lines or a long picture address (an inline
// picture runs to thousands of characters) is cut, saying how much there is.
std::string shownDefault(const std::string& fallback) {
  if (fallback.empty()) return "(empty)";
  // Lines are counted on the full text before it is cut to its first line. A default of `a`, `b`
  // and `c` on three lines is shown as `a … (3 lines)`.
  const std::size_t lineCount = std::size_t(std::count(fallback.begin(), fallback.end(), '\n')) + 1;
  const QString first = qs(fallback.substr(0, fallback.find_first_of("\r\n")));
  std::string shown = u8(first.left(100));
  // Up to 100 characters are shown whole; longer text drops to 60 plus its length, so 2500
  // characters become the first 60 and `… (2500 characters)`. Cutting the QString rather than the
  // UTF-8 bytes keeps multi-byte Chinese characters from being split.
  if (first.size() > 100) shown = u8(first.left(60)) + "… (" + std::to_string(first.size()) + " characters)";
  if (lineCount > 1) shown += " … (" + std::to_string(lineCount) + " lines)";
  return shown;
}

int describe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Command* c = namedTool(args, err);
  if (!c) return kExitError;
  out << c->id << "\t" << c->title << "\n";
  out << "key\tmeaning\tdefault\tallowed values\n";
  for (const CommandInput& in : c->inputs) {
    std::string allowed;
    for (const std::string& a : in.allowed) allowed += (allowed.empty() ? "" : "|") + a;
    if (in.open) allowed += "|any number";
    if (allowed.empty()) allowed = "any text";
    out << in.key << "\t" << in.meaning << "\t" << shownDefault(in.fallback) << "\t" << allowed << "\n";
  }
  if (!c->formFile.empty())
    out << "--form FILE.ini reads the tool's saved form data (the window saves it as " << c->formFile << ")\n";
  return kExitOk;
}

// key=value, or key@=FILE for a value kept in a file (a long HTML block).
bool parseValue(const std::string& arg, CommandValues& values, std::string& error) {
  // Only the first equals sign separates key from value, so a value may contain more of them, as
  // web addresses do. Refusing position 0 rules out an empty key and also keeps the look at
  // `arg[eq - 1]` below within the string.
  const std::size_t eq = arg.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "expected key=value, not '" + arg + "'";
    return false;
  }
  if (arg[eq - 1] == '@') {
    const std::string file = arg.substr(eq + 1);
    const auto text = readFile(pathFromUtf8(file));
    if (!text) {
      error = "cannot read " + file;
      return false;
    }
    // The key ends before the @ sign: in `title@=a.txt` the equals sign is at 6, so the first 5
    // characters, `title`, are the key. The file's text is taken as it is, including a final line
    // break.
    values[arg.substr(0, eq - 1)] = *text;
  } else {
    values[arg.substr(0, eq)] = arg.substr(eq + 1);
  }
  return true;
}

// The values of the tool's saved form data file.
bool readForm(const Command& c, const std::string& file, CommandValues& values, std::string& error) {
  if (c.formFile.empty()) {
    error = c.id + " keeps no saved form data";
    return false;
  }
  // Existence is tested separately so that a mistyped path gets a different message from a file
  // that is there but cannot be read.
  std::error_code ec;
  if (!std::filesystem::exists(pathFromUtf8(file), ec)) {
    error = "no file " + file;
    return false;
  }
  const auto read = formValues(c, pathFromUtf8(file));
  if (!read) {
    error = "cannot read " + file;
    return false;
  }
  // This replaces the whole map, so with several --form options the last one counts and nothing is
  // merged.
  values = *read;
  return true;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Command* c = namedTool(args, err);
  if (!c) return kExitError;
  // Form values and typed values are gathered in separate maps, so a typed key wins wherever
  // --form stands among the arguments.
  CommandValues form, given;
  std::string error, folder;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 >= args.size()) error = "--out needs a folder";
      else folder = args[++i];
    } else if (args[i] == "--form") {
      // The empty branch is deliberate: readForm has already put its message in `error`, and the
      // check after this chain reports it, as it does for parseValue.
      if (i + 1 >= args.size()) error = "--form needs a file";
      else if (!readForm(*c, args[++i], form, error)) {}
    } else {
      parseValue(args[i], given, error);
    }
    if (!error.empty()) {
      err << "velmora-cli: " << error << "\n";
      return kExitError;
    }
  }
  // This is checked before the tool starts, so a downloader does no work without a place to save.
  if (c->writesFiles && folder.empty()) {
    err << "velmora-cli: " << c->id << " saves files: give the folder with --out FOLDER\n";
    return kExitError;
  }
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(pathFromUtf8(folder), ec);
  }
  // Keys typed on the command line win over the saved form.
  for (const auto& [k, v] : given) form[k] = v;
  const Run r = runTool(*c, form, folder, err);
  if (r.code != kExitOk) {
    err << "velmora-cli: " << failureText(*c, r) << "\n";
    return r.code;
  }
  // Three endings count as success: files saved, text delivered, or just a message. The last
  // prints the message and leaves no history entry.
  if (r.outcome.delivered() && c->writesFiles) {
    err << r.outcome.message << "\n";
    History history;
    record(history, *c, r, err);
  } else if (r.outcome.delivered()) {
    // The text is written exactly as the tool made it, with no line break added, so redirecting it
    // to a file gives the same bytes. The flush puts it out before the message that follows on the
    // other stream.
    out << r.outcome.text;
    out.flush();
    // The tool's own word on it ("生成成功！", "总共获取5个模块ID") goes beside the output.
    if (!r.outcome.message.empty()) err << r.outcome.message << "\n";
    History history;
    record(history, *c, r, err);
  } else if (!r.outcome.message.empty()) {
    err << r.outcome.message << "\n";
  }
  return kExitOk;
}

// Values reach the tools as text, as if typed: true becomes `1`, the form historyInputs compares
// flags with, and 750 becomes `750`. Fifteen digits keep a 12-digit item number out of exponent
// notation. Null, arrays and objects become empty text.
std::string jsonText(const QJsonValue& v) {
  if (v.isString()) return u8(v.toString());
  if (v.isBool()) return v.toBool() ? "1" : "0";
  if (v.isDouble()) return u8(QString::number(v.toDouble(), 'g', 15));
  return {};
}

int batch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file, folder;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) folder = args[++i];
    else if (file.empty()) file = args[i];
    else {
      err << kUsage;
      return kExitError;
    }
  }
  if (file.empty() || folder.empty()) {
    err << kUsage;
    return kExitError;
  }
  std::ifstream in(pathFromUtf8(file), std::ios::binary);
  if (!in) {
    err << "velmora-cli: cannot read " << file << "\n";
    return kExitError;
  }
  const std::filesystem::path outDir = pathFromUtf8(folder);
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // The folder itself is tested rather than the result of creating it, so one that already exists
  // passes and a plain file of that name is refused.
  if (!std::filesystem::is_directory(outDir, ec)) {
    err << "velmora-cli: cannot make the folder " << folder << "\n";
    return kExitError;
  }

  History history;
  std::set<std::string> used;
  std::vector<int> failed;
  int done = 0, lineNo = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines are counted before they are skipped, so the reported numbers match the line
    // numbers an editor shows.
    ++lineNo;
    // The file is opened in binary mode, so Windows line endings leave a carriage return here,
    // which would otherwise make a blank line look filled.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // A failed job is noted and the loop goes on; the collected line numbers feed the summary and
    // the exit code.
    auto fail = [&](const std::string& why) {
      err << "line " << lineNo << ": failed: " << why << "\n";
      failed.push_back(lineNo);
    };
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
      fail(parse.error != QJsonParseError::NoError ? "not valid JSON (" + u8(parse.errorString()) + ")"
                                                   : "not a JSON object");
      continue;
    }
    const QJsonObject job = doc.object();
    const std::string id = u8(job.value(QStringLiteral("tool")).toString());
    const Command* c = findCommand(id);
    if (!c) {
      fail(id.empty() ? "no \"tool\"" : "no tool '" + id + "'");
      continue;
    }
    const QJsonValue inputs = job.value(QStringLiteral("inputs"));
    // A job may leave `inputs` out and then runs with no given values, but an explicit null is
    // refused, since it is neither undefined nor an object.
    if (!inputs.isUndefined() && !inputs.isObject()) {
      fail("\"inputs\" is not an object");
      continue;
    }
    CommandValues given;
    const QJsonObject o = inputs.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) given[u8(it.key())] = jsonText(it.value());
    const Run r = runTool(*c, given, folder, err);
    // Stricter than the run verb: a tool that ends well but delivers nothing counts as failed
    // here, since there would be no file to show for the job.
    if (r.code != kExitOk || !r.outcome.delivered()) {
      fail(r.code != kExitOk ? failureText(*c, r) : "no output (" + r.outcome.message + ")");
      continue;
    }
    if (c->writesFiles) {  // a downloader has put its files in the folder itself
      record(history, *c, r, err);
      err << "line " << lineNo << ": " << r.outcome.message << "\n";
      ++done;
      continue;
    }
    // The file name comes from the job, so it goes through the safe-name rules and
    // must land inside the folder; two jobs of one name get numbered files.
    std::string wanted = u8(job.value(QStringLiteral("name")).toString());
    if (wanted.empty()) wanted = std::to_string(lineNo) + "-" + c->id;
    const std::string base = safeFileName(wanted, "txt");
    std::string name = base;
    // Numbering starts at 2 because the first job keeps the plain name. Only names used in this
    // batch are looked at, not files already in the folder.
    for (int n = 2; used.count(name); ++n) name = numberedFileName(base, n);
    const auto target = pathInside(outDir, name);
    if (!target || !writeFileAtomic(*target, r.outcome.text)) {
      fail("cannot write " + name);
      continue;
    }
    // The name is claimed only after the write succeeds, so a failed job does not use it up, and
    // the history entry follows for the same reason.
    used.insert(name);
    record(history, *c, r, err);
    err << "line " << lineNo << ": " << name << "\n";
    ++done;
  }
  out << "done " << done << ", failed " << failed.size();
  if (!failed.empty()) {
    out << " (lines";
    for (std::size_t i = 0; i < failed.size(); ++i) out << (i ? ", " : " ") << failed[i];
    out << ")";
  }
  out << "\n";
  // One failed job makes the whole batch an error, and a tool's own failed check gets no separate
  // code here as it does in run.
  return failed.empty() ? kExitOk : kExitError;
}

int historyList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  QString tool, search;
  int limit = 50;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--tool" && hasValue) {
      const std::string id = args[++i];
      const Command* c = findCommand(id);
      // History entries are stored under the tool's title, so an id has to be translated before
      // filtering; text that is no known id is passed on as a title.
      tool = c ? qs(c->title) : qs(id);  // a window title works as well
    } else if (args[i] == "--search" && hasValue) {
      search = qs(args[++i]);
    } else if (args[i] == "--limit" && hasValue) {
      bool ok = false;
      limit = qs(args[++i]).toInt(&ok);
      if (!ok || limit < 1) {
        err << "velmora-cli: --limit takes a number from 1\n";
        return kExitError;
      }
    } else {
      err << kUsage;
      return kExitError;
    }
  }
  History history;
  if (!history.notice().isEmpty()) err << u8(history.notice()) << "\n";
  if (!history.isOpen()) {
    err << "velmora-cli: the history cannot be opened (" << u8(history.databasePath()) << ": " << u8(history.error())
        << ")\n";
    return kExitError;
  }
  for (const HistoryEntry& e : history.list(tool, search, limit)) {
    // The stored title is turned back into an id for printing, so it can be used with the other
    // verbs. An entry whose title matches no current command shows the title itself.
    const Command* c = findCommandByTitle(u8(e.tool));
    // Only the first line of the output is shown, to keep one entry per row; trimming also removes
    // a carriage return left at its end.
    QString first = e.output.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (first.size() > 100) first = first.left(100) + QStringLiteral("…");
    out << u8(e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << "\t" << u8(e.source) << "\t"
        << (c ? c->id : u8(e.tool)) << "\t" << u8(first) << "\n";
  }
  return kExitOk;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The first element must be the verb, not the program's name. Asking for help is a success on
  // the output stream, while giving no arguments prints the same text as an error.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? kExitError : kExitOk;
  }
  const std::string& verb = args[0];
  if (verb == "list") return list(out);
  if (verb == "describe") return describe(args, out, err);
  if (verb == "run") return run(args, out, err);
  if (verb == "batch") return batch(args, out, err);
  if (verb == "history") return historyList(args, out, err);
  err << "velmora-cli: unknown command '" << verb << "'\n" << kUsage;
  return kExitError;
}

}  // namespace velmora
