/*
 * Downloads files over HTTP into a folder, and drives whole picture-collecting runs described by
 * data. runDownloader fetches a page, or two with a hop, cuts the text with applySteps, builds
 * addresses and names from the picture lists and hands them to downloadFiles. That gives
 * HttpClient::plainStream one request at a time from fileGet, whose callbacks share a FileTransfer
 * that writes the body and settles the result. Results come back through `heard`, which keeps the
 * counts that downloadFinalText turns into a message. Cancelling is a shared atomic flag, read
 * between files and when each one ends.
 */
#include "core/download.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/extraction.h"
#include "core/file_io.h"
#include "core/http_client.h"
#include "core/paths.h"
#include "core/safe_file_name.h"
#include "core/script_strings.h"
#include "core/settings.h"
#include "core/text_util.h"

namespace velmora {

namespace {

// One file of a run. Its body goes straight to a temporary file beside the target,
// opened at the first byte of a success answer, so a transfer holds one buffer whatever
// the file's size; only a complete answer is renamed into place.
// libcurl hands a body on in pieces of up to its buffer's size; small ones are gathered
// here, so a picture costs one write per 256 KB rather than one per piece.
constexpr std::size_t kWriteBuffer = 256 * 1024;

// Buffers of finished transfers wait here for the next file of the run: a run of
// thousands of small pictures would otherwise pay a fresh allocation, and the first
// touch of its pages, per file. Every transfer's callbacks come on the run's thread.
thread_local std::vector<std::string> spareBuffers;
// Bounds what a thread keeps between files to 16 buffers of 256 KB, 4 MB in all; further ones are
// freed.
constexpr std::size_t kMaxSpareBuffers = 16;

std::string takeBuffer() {
  if (spareBuffers.empty()) {
    std::string b;
    b.reserve(kWriteBuffer);
    return b;
  }
  std::string b = std::move(spareBuffers.back());
  spareBuffers.pop_back();
  return b;
}

// Keeps a buffer only if it has the full capacity, so a transfer that never took one adds nothing
// to the spares. clear() leaves the capacity in place, and the last line leaves `b` empty in
// either case.
void giveBack(std::string& b) {
  if (b.capacity() >= kWriteBuffer && spareBuffers.size() < kMaxSpareBuffers) {
    b.clear();
    spareBuffers.push_back(std::move(b));
  }
  b = std::string();
}

// Lives in a shared_ptr held by both callbacks of its request. take() runs for each piece of the
// body, then settle() once at the end.
struct FileTransfer {
  std::filesystem::path target;
  std::optional<AtomicFileWriter> file;
  std::string buffer;  // the transfer's one buffer: never more than kWriteBuffer
  long long bytes = 0;
  bool writeFailed = false;

  bool writeOut(std::string_view bytes) {
    // The writer is created on the first write, so an error answer or an empty body leaves no
    // temporary file.
    if (!file) file.emplace(target);
    const bool written = file->write(bytes);
    if (!written) writeFailed = true;
    return written;
  }

  bool flush() {
    if (buffer.empty()) return true;
    const bool written = writeOut(buffer);
    buffer.clear();
    return written;
  }

  bool take(int status, std::string_view piece) {
    // An error page is read and dropped rather than cut off, so its connection stays usable.
    if (status < 200 || status > 299) return true;
    // Counts bytes received, not bytes written, so settle() can tell an empty body from one still
    // waiting in the buffer.
    bytes += static_cast<long long>(piece.size());
    // Flushing before the piece is added keeps the bytes in order and the buffer within its limit.
    // With 200 KB held and 100 KB arriving, the 200 KB go out first; the new piece is under half
    // the buffer's size, so it is then gathered. A piece goes straight to the file only when
    // nothing is waiting ahead of it.
    if (buffer.size() + piece.size() > kWriteBuffer && !flush()) return false;
    // A large piece goes out as it is rather than through a copy.
    if (buffer.empty() && piece.size() >= kWriteBuffer / 2) return writeOut(piece);
    // (A string's own capacity is never 0: the size says whether it is one of ours yet.)
    if (buffer.capacity() < kWriteBuffer) buffer = takeBuffer();
    buffer.append(piece);
    return true;
  }

  // The failure rules, in order; only a saved file is renamed into place.
  DownloadResult settle(int status, bool ok, bool cancelled) {
    // writeFailed is tested before `ok` because take() returns false on a failed write, and a
    // transfer broken off for that reason should be reported as a disk problem, not as a missing
    // answer. By the time commit() is reached `bytes` is above 0, so either an earlier write or
    // this flush has created `file`.
    DownloadResult r;
    r.path = target;
    r.httpStatus = status;
    if (cancelled) r.status = DownloadStatus::Cancelled;
    else if (writeFailed) r.status = DownloadStatus::WriteFailed;
    else if (!ok) r.status = DownloadStatus::NoAnswer;
    else if (status < 200 || status > 299) r.status = DownloadStatus::ErrorStatus;
    else if (bytes == 0) r.status = DownloadStatus::Empty;
    else if (!flush() || !file->commit()) r.status = DownloadStatus::WriteFailed;
    else r.status = DownloadStatus::Saved;
    file.reset();  // an uncommitted temporary file goes with it
    giveBack(buffer);
    return r;
  }
};

// The callbacks own the FileTransfer, but `cancel` and whatever `onResult` refers to are only
// borrowed and must outlive the request. The last argument of onDone is ignored; cancelling is
// judged from the flag itself.
StreamedGet fileGet(std::string_view url, const std::filesystem::path& target, const std::atomic<bool>* cancel,
                    std::function<void(const DownloadResult&)> onResult) {
  auto t = std::make_shared<FileTransfer>();
  t->target = target;
  StreamedGet get;
  get.url = std::string(url);
  get.onBody = [t](int status, std::string_view piece) { return t->take(status, piece); };
  get.onDone = [t, cancel, onResult = std::move(onResult)](int status, bool ok, bool) {
    onResult(t->settle(status, ok, cancel && cancel->load()));
  };
  return get;
}

}  // namespace

DownloadResult downloadToFile(const HttpClient& client, std::string_view url,
                              const std::filesystem::path& target, const std::atomic<bool>* cancel) {
  DownloadResult result;
  result.path = target;
  if (cancel && cancel->load()) {
    result.status = DownloadStatus::Cancelled;
    return result;
  }
  // Makes the source below give one request and then nullopt, which ends the stream. The callback
  // writes into the local `result`, so it has to run before plainStream returns.
  bool given = false;
  client.plainStream(
      [&]() -> std::optional<StreamedGet> {
        if (std::exchange(given, true)) return std::nullopt;
        return fileGet(url, target, cancel, [&result](const DownloadResult& r) { result = r; });
      },
      1, cancel);
  // A flag raised during the call overrides whatever the callback stored.
  if (cancel && cancel->load()) result.status = DownloadStatus::Cancelled;
  return result;
}

// Falls back to 4 for a missing, overlong or out-of-range setting: "12" gives 12, while "0" and
// "17" give 4. The limit of two characters also keeps stoi from overflowing.
int downloadConnections(const Settings& s) {
  const std::string text = trim(s.get("network", "download_connections"));
  if (text.empty() || text.size() > 2 || digitsOnly(text).empty()) return 4;
  const int n = std::stoi(text);
  return n >= 1 && n <= 16 ? n : 4;
}

// Gives one name per item in the same order, which downloadFiles relies on when it pairs
// targets[j] with items[j]. Names are compared after safeFileName, since two different names may
// become equal there.
std::vector<std::string> runFileNames(const std::vector<DownloadItem>& items, std::string_view defaultExtension) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  names.reserve(items.size());
  for (const DownloadItem& item : items) {
    const std::string safe = safeFileName(item.name, defaultExtension);
    std::string name = safe;
    // Counts up from the first form of the name each time, so a third duplicate gets number 3 on
    // `safe` rather than a second number added to an already numbered name.
    for (int n = 2; taken.count(name); ++n) name = numberedFileName(safe, n);
    taken.insert(name);
    names.push_back(std::move(name));
  }
  return names;
}

// Must stay on the stack until plainStream has finished, because the request callbacks refer to
// its locals. Results are counted in the order in which transfers end, so `done` says how many are
// finished and not which item it was.
DownloadSummary downloadFiles(const HttpClient& client, const std::vector<DownloadItem>& items,
                              const std::filesystem::path& folder, std::string_view defaultExtension,
                              const std::function<void(int, int, const DownloadResult&)>& onFile,
                              const std::atomic<bool>* cancel, int connections) {
  DownloadSummary summary;
  summary.total = static_cast<int>(items.size());
  const std::vector<std::string> names = runFileNames(items, defaultExtension);
  auto cancelled = [cancel] { return cancel && cancel->load(); };

  // Every callback comes on this thread, one at a time: no locks.
  bool stop = false;  // a refused file stops the run: the folder is the same for all
  int done = 0;
  // A result that arrives once the run is cancelled is neither counted nor passed to onFile, so
  // saved + failed may be less than total. A write failure is counted as failed and also closes
  // the source of new requests.
  auto heard = [&](const DownloadResult& result) {
    if (result.status == DownloadStatus::Cancelled || cancelled()) {
      summary.cancelled = true;
      return;
    }
    if (result.status == DownloadStatus::WriteFailed) {
      summary.writeFailed = true;
      stop = true;
    }
    if (result.saved()) ++summary.saved;
    else ++summary.failed;
    ++done;
    if (onFile) onFile(done, summary.total, result);
  };
  // Resolved for the whole run at once; an empty entry marks a name for which pathsInside gave no
  // path.
  const std::vector<std::optional<std::filesystem::path>> targets = pathsInside(folder, names);
  std::size_t next = 0;
  auto nextGet = [&]() -> std::optional<StreamedGet> {
    // Transfers under way when the run stops still finish and are counted.
    while (!stop && !cancelled() && next < items.size()) {
      const std::size_t j = next++;
      // An item without a target is reported as UnsafePath without a request, and the loop moves
      // on to the next one. Returning nullopt here instead would end the run early.
      if (const auto& target = targets[j]) return fileGet(items[j].url, *target, cancel, heard);
      DownloadResult unsafe;
      unsafe.status = DownloadStatus::UnsafePath;
      heard(unsafe);
    }
    return std::nullopt;
  };
  // The inner max matters for an empty list: with total 0 the upper bound would fall below the
  // lower one, which std::clamp does not allow. A run of 3 files with 16 connections asked for
  // uses 3.
  client.plainStream(nextGet, std::clamp(connections, 1, std::max(1, summary.total)), cancel);
  if (cancelled()) summary.cancelled = true;
  return summary;
}

// ---------------------------------------------------------------------------------

std::string completeProtocolRelative(std::string_view text, std::string_view following) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find("//", from);
    if (at == std::string_view::npos) break;
    // Looks at the original text, so a "//" that already follows a scheme's colon is copied
    // unchanged. With `following` "img", a quote followed by //img1 gets "http:" put in, while
    // //css stays as it is. An empty `following` fits every pair of slashes.
    const bool afterScheme = at > 0 && text[at - 1] == ':';
    const bool fits = text.substr(at + 2, following.size()) == following;
    out.append(text.substr(from, at - from));
    out += !afterScheme && fits ? "http://" : "//";
    from = at + 2;
  }
  out.append(text.substr(from));
  return out;
}

// Runs the steps in order, each on the text the previous one left. A failed search does not have
// the same result in each kind: Match and JsonString leave an empty text, while ScriptString
// leaves the text unchanged when its mark is missing.
std::string applySteps(std::string text, const std::vector<TextStep>& steps) {
  for (const TextStep& step : steps) {
    switch (step.kind) {
      case TextStep::Kind::Replace:
        // An empty search text has no meaningful place to match, so the step is skipped.
        if (!step.a.empty()) text = replaceAll(std::move(text), step.a, step.b);
        break;
      case TextStep::Kind::HttpSlashes:
        text = completeProtocolRelative(text, step.a);
        break;
      case TextStep::Kind::OneLine:
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        break;
      case TextStep::Kind::Between:
        text = between(text, step.a, step.b);
        break;
      case TextStep::Kind::Match: {
        const std::vector<Match> m = findMatches(step.a, text);
        // Group 0 stands for the whole match; only the first match is used.
        text = m.empty() ? std::string() : step.group == 0 ? m.front().text : m.front().group(step.group);
        break;
      }
      case TextStep::Kind::JsonString:
        text = jsonStringField(text, step.a).value_or("");
        break;
      case TextStep::Kind::CompleteAddress:
        if (text.rfind("//", 0) == 0) text = "http:" + text;
        break;
      case TextStep::Kind::Append:
        text += step.a;
        break;
      case TextStep::Kind::ScriptString: {
        // step.a must end with the quote that opens the string, because that same character is
        // taken as the closing one. With the mark x=" and the text x="a\"b"; the scan steps over
        // the backslash and the quote after it, stops at the last quote and unescapes a\"b.
        const std::size_t at = step.a.empty() ? std::string::npos : text.find(step.a);
        if (at == std::string::npos) break;
        const char quote = step.a.back();
        const std::size_t start = at + step.a.size();
        std::size_t end = start;
        while (end < text.size() && text[end] != quote) end += text[end] == '\\' ? 2 : 1;
        // A backslash as the last character moves `end` one past the text, hence the min. A string
        // that is never closed runs to the end of the text.
        text = unescapeJsString(std::string_view(text).substr(start, std::min(end, text.size()) - start));
        break;
      }
    }
  }
  return text;
}

std::string pictureExtension(std::string_view url) {
  // The query and fragment go first, since they may hold dots and slashes of their own. The host
  // is skipped next so that its last label is not read as an extension: an address with only a
  // host gives ".jpg". A path ending in /a.b/pic.png?v=1.2 gives ".png".
  std::string_view path = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = path.find("//");
  if (scheme != std::string_view::npos) {
    const std::size_t slash = path.find('/', scheme + 2);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  const std::size_t lastSlash = path.rfind('/');
  const std::string_view last = lastSlash == std::string_view::npos ? path : path.substr(lastSlash + 1);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string_view::npos || dot + 1 >= last.size()) return ".jpg";
  const std::string_view ext = last.substr(dot + 1);
  return allowedExtension(ext) ? "." + std::string(ext) : ".jpg";
}

// Joins prefix, id, colour, number and extension in that order. The result need not be unique or
// fit for a file system; downloadFiles sees to both through runFileNames.
std::string pictureName(const NameRule& rule, std::string_view id, std::string_view colour, int n,
                        std::string_view url) {
  std::string name = rule.prefix;
  if (rule.withId) name += id;
  if (rule.withColour) {
    name += rule.colourLead;
    name += colour;
  }
  const std::string number = std::to_string(n);
  // For n = 3 the four forms give _03, _03, 03 and 03; for n = 12 they give _012, _12, 12 and 012.
  // The two Zero forms put a 0 before any number, the Padded ones only below 10.
  switch (rule.number) {
    case NameRule::Number::UnderscoreZero: name += "_0" + number; break;
    case NameRule::Number::UnderscorePadded: name += (n < 10 ? "_0" : "_") + number; break;
    case NameRule::Number::Padded: name += (n < 10 ? "0" : "") + number; break;
    case NameRule::Number::Zero: name += "0" + number; break;
  }
  name += rule.extensionFromAddress ? pictureExtension(url) : std::string(".jpg");
  return name;
}

namespace {

// Tries each list of steps on the original text and takes the first that leaves digits, so the
// order of `choices` is their priority. Empty when none does.
std::string idFrom(std::string_view text, const std::vector<std::vector<TextStep>>& choices) {
  for (const auto& steps : choices)
    if (std::string id = digitsOnly(applySteps(std::string(text), steps)); !id.empty()) return id;
  return {};
}

Page fetchWith(const Extraction& extraction, PageFetch how, std::string_view url) {
  return how == PageFetch::Get ? extraction.page(url) : extraction.plainPage(url, BodyUse::Text);
}

// The error of create_directories is not looked at, because the checks that follow judge the
// folder as it now stands. Adding entries to a directory needs both write and search permission,
// hence W_OK together with X_OK.
bool folderWritable(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

// An early return leaves `fetched` false, which downloadFinalText reports as a page that could not
// be fetched. The id has to be known before the side file and the pictures are named, and the
// folder is checked before either is written.
DownloadRun runDownloader(const Downloader& d, const Extraction& extraction, std::string_view address,
                          const std::filesystem::path& folder, int connections,
                          const std::function<void(int, int, const DownloadResult&)>& onFile,
                          std::string_view given) {
  DownloadRun run;
  std::string text;
  if (d.fetch == PageFetch::None) {
    // With no page to fetch, the caller's `given` text takes the page's place and runs through the
    // same steps.
    text = std::string(given);
    run.fetched = true;
  } else {
    const Page page = fetchWith(extraction, d.fetch, address);
    if (!page.fetched) return run;
    text = page.text;
  }
  text = applySteps(std::move(text), d.pageSteps);
  if (d.hop) {
    const std::string next = applySteps(text, d.hop->address);
    // Returns a fresh DownloadRun rather than `run`, whose `fetched` is already true when the text
    // was given by the caller.
    if (next.empty() || extraction.cancelled()) return {};
    const Page second = fetchWith(extraction, d.hop->fetch, next);
    if (!second.fetched) return {};
    // Has to come before the next line, which replaces the first page's text with the second's:
    // the id is read from the page that led to the hop.
    if (!d.idFromAddress) run.id = idFrom(text, d.id);
    text = applySteps(second.text, d.hopSteps);
  } else if (!d.idFromAddress) {
    run.id = idFrom(text, d.id);
  }
  run.fetched = true;
  if (d.idFromAddress) run.id = idFrom(address, d.id);
  if (!d.clipboard.empty()) run.clipboard = applySteps(text, d.clipboard);

  // `fetched` is already true here, so the final message names the folder and not the page. The
  // clipboard text is kept as well, since it does not depend on the folder.
  if (!folderWritable(folder)) {
    run.summary.writeFailed = true;
    return run;
  }
  if (d.sideFile && !text.empty()) {
    const std::string name = safeFileName(d.sideFile->prefix + run.id + d.sideFile->suffix, ".html");
    if (auto target = pathInside(folder, name))
      run.sideFileWritten = writeFileAtomic(*target, d.sideFile->gbk ? fromUtf8(text) : text);
  }

  std::vector<DownloadItem> items;
  // The highest number used so far. If the first list has 5 pictures, a second one with
  // numberOnward starts at 6; a list without it starts at 1 again, and the max below keeps its
  // smaller count from lowering the mark.
  int numbered = 0;
  for (const PictureList& list : d.lists) {
    const std::string section = applySteps(text, list.section);
    std::vector<std::pair<std::string, std::string>> found;  // address, colour
    if (!list.pattern.empty()) {
      // A colourGroup of 0 means the pattern has no colour, so the whole match is not taken for
      // one.
      for (const Match& m : findMatches(list.pattern, section))
        found.emplace_back(m.group(list.urlGroup), list.colourGroup ? m.group(list.colourGroup) : std::string());
    } else {
      for (std::string& url : collectBetween(section, list.left, list.right)) found.emplace_back(std::move(url), "");
    }
    int n = list.numberOnward ? numbered : 0;
    for (auto& [url, colour] : found) {
      ++n;
      // The steps may leave addresses without a scheme, and the request needs a full one.
      std::string fetchUrl = url.rfind("//", 0) == 0 ? "http:" + url : url;
      items.push_back({std::move(fetchUrl), pictureName(list.name, run.id, colour, n, url)});
    }
    numbered = std::max(numbered, n);
  }
  run.summary = downloadFiles(extraction.client(), items, folder, ".jpg", onFile, extraction.cancelFlag(), connections);
  return run;
}

// The write failure is tested first because runDownloader sets it with total still 0, which would
// otherwise read as nothing found. With 10 files, 8 saved and 2 failed, both counts follow
// doneText. A cancelled run with 3 of 10 saved and none failed shows its counts too, since saved
// differs from total.
std::string downloadFinalText(const DownloadSummary& summary, std::string_view doneText, std::string_view nothingText) {
  if (summary.writeFailed) return kFolderNotWritable;
  if (summary.total == 0) return std::string(nothingText);
  if (summary.failed == 0 && summary.saved == summary.total) return std::string(doneText);
  return std::string(doneText) + "成功" + std::to_string(summary.saved) + "张，失败" +
         std::to_string(summary.failed) + "张";
}

// Asks about the page before the summary, because a run without a page has an empty summary that
// would read as nothing found.
std::string downloadFinalText(const DownloadRun& run, std::string_view doneText, std::string_view nothingText) {
  if (!run.fetched) return kPageNotFetched;
  return downloadFinalText(run.summary, doneText, nothingText);
}

// Refuses ".." anywhere, so "a..b" is turned down too, while single dots pass. An empty stem
// passes here, so checkRenameStem tests for that first.
bool safeRenameStem(std::string_view stem) {
  return stem.find_first_of("/\\:") == std::string_view::npos && stem.find("..") == std::string_view::npos;
}

// nullopt means the stem is accepted; otherwise the Outcome carries `control`, the field the
// message belongs to.
std::optional<Outcome> checkRenameStem(std::string_view control, std::string_view stem,
                                       std::string_view emptyMessage) {
  if (stem.empty()) return Outcome::invalid(std::string(control), std::string(emptyMessage));
  if (!safeRenameStem(stem))
    return Outcome::invalid(std::string(control), "文件名不能包含 / \\ : 或 ..，请重新输入！");
  return std::nullopt;
}

}  // namespace velmora
