#pragma once
// Saving fetched files, and the downloaders that fetch a page, find its pictures and save
// them. Only a complete answer with a success status and at least one byte is written,
// whole and atomically; anything else writes nothing, so an existing file of that name
// is kept.
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/outcome.h"

namespace velmora {

class HttpClient;
class Extraction;
struct Settings;

enum class DownloadStatus {
  Saved,
  NoAnswer,     // no complete answer (connection, time limit, cut-off body)
  ErrorStatus,  // the server answered with a status outside 2xx
  Empty,        // a success status with no bytes
  UnsafePath,   // the name would not land inside the chosen folder
  WriteFailed,  // the file could not be written
  Cancelled,
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::NoAnswer;
  int httpStatus = 0;
  std::filesystem::path path;  // where the file was (or would have been) written
  bool saved() const { return status == DownloadStatus::Saved; }
};

// A plain GET of `url`, its body written to `target` when the answer deserves it.
DownloadResult downloadToFile(const HttpClient& client, std::string_view url,
                              const std::filesystem::path& target,
                              const std::atomic<bool>* cancel = nullptr);

struct DownloadItem {
  std::string url;
  std::string name;  // outside text: made safe before it names a file
};

struct DownloadSummary {
  int total = 0;
  int saved = 0;
  int failed = 0;
  bool cancelled = false;
  bool writeFailed = false;  // the folder refused a file: the run stopped there
};

// Connections the downloaders use at once, from the settings ([network]
// download_connections, 4 when absent or not a number from 1 to 16).
int downloadConnections(const Settings& s);

// The file names a run writes, fixed before anything is fetched: each item's safe name
// (`defaultExtension` when its own is not allowed); a name already taken by an earlier
// item of the run gets the next free "_2", "_3"... so no picture replaces another.
std::vector<std::string> runFileNames(const std::vector<DownloadItem>& items, std::string_view defaultExtension);

// One file per item, saved in `folder` under its run file name. A failure writes
// nothing. `connections` transfers run at once (1: one after another); names do not
// depend on it. `onFile` hears of every finished item with the count finished so far,
// one call at a time; a cancel aborts every transfer under way, and those are neither
// saved nor counted as failed. A file the folder refuses stops the run.
DownloadSummary downloadFiles(const HttpClient& client, const std::vector<DownloadItem>& items,
                              const std::filesystem::path& folder, std::string_view defaultExtension,
                              const std::function<void(int done, int total, const DownloadResult&)>& onFile,
                              const std::atomic<bool>* cancel = nullptr, int connections = 1);

// ---------------------------------------------------------------------------------
// Downloaders as data. A downloader fetches a page (or takes the text it is given),
// may hop to a second document, rewrites the text in order, lists pictures and names
// them; runDownloader does the rest for every one of them.

// One step applied to a text, in order.
struct TextStep {
  enum class Kind {
    Replace,       // every `a` becomes `b`
    HttpSlashes,   // "//" + `a` starting a protocol-relative address becomes "http://" + `a`
    OneLine,       // line ends go, whatever their kind
    Between,       // the text between markers `a` and `b` (empty when either is missing)
    Match,         // sub-match `group` of the first match of pattern `a` (0: the whole match)
    JsonString,    // the decoded string value of key `a` in a script or JSON text
    CompleteAddress,  // "http:" in front of a protocol-relative address
    Append,        // `a` appended
    ScriptString,  // the decoded inside of the script string opened by `a` (its last
                   // character is the quote); the text unchanged when `a` is absent
  };
  Kind kind = Kind::Replace;
  std::string a, b;
  int group = 0;

  static TextStep replace(std::string from, std::string to) { return {Kind::Replace, std::move(from), std::move(to)}; }
  static TextStep remove(std::string what) { return {Kind::Replace, std::move(what), {}}; }
  static TextStep httpSlashes(std::string following = {}) { return {Kind::HttpSlashes, std::move(following), {}}; }
  static TextStep oneLine() { return {Kind::OneLine, {}, {}}; }
  static TextStep cut(std::string left, std::string right) { return {Kind::Between, std::move(left), std::move(right)}; }
  static TextStep match(std::string pattern, int group) { return {Kind::Match, std::move(pattern), {}, group}; }
  static TextStep jsonString(std::string key) { return {Kind::JsonString, std::move(key), {}}; }
  static TextStep completeAddress() { return {Kind::CompleteAddress, {}, {}}; }
  static TextStep append(std::string tail) { return {Kind::Append, std::move(tail), {}}; }
  static TextStep scriptString(std::string opener) { return {Kind::ScriptString, std::move(opener), {}}; }
};
std::string applySteps(std::string text, const std::vector<TextStep>& steps);

// "//" becomes "http://" only where it starts a protocol-relative address (never right
// after ":", so "https://x" stays), and only when `following` comes next.
std::string completeProtocolRelative(std::string_view text, std::string_view following = {});

enum class PageFetch { None, Get, PlainGet };

// How a picture's file is named: prefix + id + colour part + number + extension.
struct NameRule {
  enum class Number {
    UnderscoreZero,        // "_0" + n, whatever n ("_09", "_010")
    UnderscorePadded,      // "_0" + n below 10, else "_" + n
    Padded,                // "0" + n below 10, else n
    Zero,                  // "0" + n (after a colour name)
  };
  std::string prefix;
  bool withId = true;
  bool withColour = false;
  std::string colourLead;  // written before the colour name ("_" or nothing)
  Number number = Number::UnderscoreZero;
  bool extensionFromAddress = true;  // else always ".jpg"
};
// The extension a saved picture gets: the one on the address's path (before any query)
// when it is allowed, else ".jpg".
std::string pictureExtension(std::string_view url);
std::string pictureName(const NameRule& rule, std::string_view id, std::string_view colour, int n,
                        std::string_view url);

// One list of pictures: the part of the text it looks in, then a pattern with the
// address group (and a colour-name group), or every text between two markers.
struct PictureList {
  std::vector<TextStep> section;
  std::string pattern;
  int urlGroup = 1;
  int colourGroup = 0;
  std::string left, right;  // collectBetween when `pattern` is empty
  NameRule name;
  bool numberOnward = false;  // numbers continue after the lists before it
};

// A second document the pictures are found in: its address from the first text.
struct Hop {
  std::vector<TextStep> address;
  PageFetch fetch = PageFetch::Get;
};

// A file written beside the pictures from the final text (JD's description page).
struct SideFile {
  std::string prefix, suffix;  // name = prefix + id + suffix
  bool gbk = true;
};

struct Downloader {
  PageFetch fetch = PageFetch::PlainGet;
  std::vector<TextStep> pageSteps;    // applied to the page text
  std::optional<Hop> hop;
  std::vector<TextStep> hopSteps;     // applied to the second document
  bool idFromAddress = true;
  // The id from the address or the page text: the first choice that gives digits wins.
  std::vector<std::vector<TextStep>> id;
  std::vector<TextStep> clipboard;    // a piece of the final text handed back (empty: none)
  std::optional<SideFile> sideFile;
  std::vector<PictureList> lists;
  std::string doneText;               // the success text ("下载完毕！")
};

struct DownloadRun {
  bool fetched = false;   // the page (and any second document) arrived
  std::string id;
  std::string clipboard;  // the handed-back piece, when the downloader asks for one
  bool sideFileWritten = false;
  DownloadSummary summary;
};

// Runs a downloader for `address` (or on `text` when it fetches no page) into `folder`.
// `onFile` hears of every finished picture (see downloadFiles).
DownloadRun runDownloader(const Downloader& d, const Extraction& extraction, std::string_view address,
                          const std::filesystem::path& folder, int connections,
                          const std::function<void(int done, int total, const DownloadResult&)>& onFile,
                          std::string_view text = {});

// The final text of a run: `doneText` alone when every picture was saved, else with the
// counts; kPageNotFetched when the page could not be fetched; `nothingText` when the
// page held no pictures.
std::string downloadFinalText(const DownloadRun& run, std::string_view doneText,
                              std::string_view nothingText = "没有找到图片！");
std::string downloadFinalText(const DownloadSummary& summary, std::string_view doneText,
                              std::string_view nothingText = "没有找到图片！");

// Message for a folder the run could not write into.
inline constexpr const char* kFolderNotWritable = "无法写入保存目录，请重新选择目录";

// A rename stem typed by the user names files as it stands: no separator, ":" or "..".
bool safeRenameStem(std::string_view stem);

// The rename box's check before a run: an empty stem gives emptyMessage, an unsafe one
// says what it may not hold; both point at the box named control.
std::optional<Outcome> checkRenameStem(std::string_view control, std::string_view stem,
                                       std::string_view emptyMessage);

}  // namespace velmora
