#pragma once
// The road of one extraction or download, without widgets: fetch a page, apply a
// pattern, and turn each match, in page order, into a row or a saved file. What a run
// finds is handed to callbacks in order, on the thread that runs it; the window side
// posts it on. A cancel flag stops a run between steps and aborts a transfer under way.
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/download.h"
#include "core/generation.h"
#include "core/http_client.h"

namespace velmora {

// The address to fetch for what the user typed: trimmed, with "http://" in front when no
// scheme was typed; nullopt for any other scheme or when no request can be made for it.
std::optional<std::string> webAddress(std::string_view typed);

// The check an address box gets before its job starts: `emptyMessage` for an empty box,
// a request for an http or https address for anything else that cannot be fetched.
std::optional<Outcome> checkAddress(const std::string& control, std::string_view typed,
                                    const std::string& emptyMessage);

// Message for a page that could not be fetched.
inline constexpr const char* kPageNotFetched = "页面获取失败，请检查是否输入正确";

struct Page {
  bool fetched = false;  // a complete answer with a success status and at least one byte
  int status = 0;
  std::string bytes;     // the body as received
  std::string text;      // the body as UTF-8, by its declared charset, else read as GBK
};

struct Match {
  std::string text;
  std::vector<std::string> groups;  // sub-matches from 1
  // Sub-match j (from 1); empty when there is no such group or it took no part.
  const std::string& group(int j) const;
};

// Every match of `pattern` in `subject` with the default flags (case-insensitive,
// multi-line, global), in subject order. Empty when nothing matches or the pattern is
// rejected.
std::vector<Match> findMatches(std::string_view pattern, std::string_view subject);

// A JavaScript string literal's inside, decoded: \" \\ \/ \b \f \n \r \t, \uXXXX
// (surrogate pairs joined, lone halves as U+FFFD), \xXX, and any other escaped
// character standing for itself.
std::string unescapeJsString(std::string_view escaped);
// The decoded string value of the first `"key":"..."` in a script or JSON text;
// nullopt when there is none or it is not closed.
std::optional<std::string> jsonStringField(std::string_view text, std::string_view key);

using Row = std::vector<std::string>;

struct DownloadItem {
  std::string url;
  std::string name;  // outside text: made safe before it names a file
};

struct DownloadSummary {
  int total = 0;
  int saved = 0;
  int failed = 0;
  bool cancelled = false;
};

class Extraction {
 public:
  // Fetches with the settings loaded at the time of each call.
  explicit Extraction(const std::atomic<bool>* cancel = nullptr);
  Extraction(HttpClient client, const std::atomic<bool>* cancel);

  bool cancelled() const { return cancel_ && cancel_->load(); }
  const HttpClient& client() const { return client_; }

  // A default GET, or the plain GET, of an address.
  Page page(std::string_view url) const;
  Page plainPage(std::string_view url) const;

  // One row per match: `makeRow` turns match i (from 1) into its row or into nothing
  // (later rows keep their own numbers); `onRow` receives the rows in order. Stops
  // between matches when cancelled. Returns the number of rows made.
  int rows(const std::vector<Match>& matches,
           const std::function<std::optional<Row>(int i, const Match&)>& makeRow,
           const std::function<void(int i, int total, Row)>& onRow) const;

  // One file per item, saved in `folder` under its safe name with `defaultExtension`
  // when its own is not allowed. A failure writes nothing. `onFile` hears of every
  // item, in order, after its download.
  DownloadSummary files(const std::vector<DownloadItem>& items, const std::filesystem::path& folder,
                        std::string_view defaultExtension,
                        const std::function<void(int j, int total, const DownloadResult&)>& onFile) const;

 private:
  HttpClient client_;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace velmora
