#pragma once
// The road of one extraction or download, without widgets: fetch a page, apply a
// pattern, and turn each match, in page order, into a row or a saved file. What a run
// finds is handed to callbacks in order, on the thread that runs it; the window side
// posts it on. A cancel flag stops a run between steps and aborts a transfer under way.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http_client.h"
#include "core/utf8_text.h"

namespace velmora {

// Message for a page that could not be fetched.
inline constexpr const char* kPageNotFetched = "页面获取失败，请检查是否输入正确";

struct Page {
  bool fetched = false;  // a complete answer with a success status and at least one byte
  int status = 0;
  std::string bytes;     // the body as received, when the fetch kept it
  // The body as UTF-8, by its declared charset, else read as GBK; invalid bytes were
  // replaced by U+FFFD once, here, so matching it neither copies nor checks it again.
  Utf8Text text;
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

using Row = std::vector<std::string>;

// Rows handed on in blocks, so a list of thousands of rows costs a few queued calls and
// a few list updates, not one each. A block goes when it is full or when `interval` has
// passed since the last one (rows that each cost a fetch still show up as they come);
// `flush` hands on the rest at the end.
class RowBlocks {
 public:
  // `lastNumber` is the match number (from 1) of the block's last row.
  using Send = std::function<void(std::vector<Row> rows, int lastNumber)>;
  explicit RowBlocks(Send send, std::size_t blockSize = 200,
                     std::chrono::milliseconds interval = std::chrono::milliseconds(150));
  void add(int number, Row row);
  void flush();

 private:
  Send send_;
  std::size_t blockSize_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_;
  std::vector<Row> rows_;
  int lastNumber_ = 0;
};

class Extraction {
 public:
  // Fetches with the settings loaded at the time of each call.
  explicit Extraction(const std::atomic<bool>* cancel = nullptr);
  Extraction(HttpClient client, const std::atomic<bool>* cancel);

  bool cancelled() const { return cancel_ && cancel_->load(); }
  const std::atomic<bool>* cancelFlag() const { return cancel_; }
  const HttpClient& client() const { return client_; }

  // A default GET, or the plain GET, of an address. A page fetched for its text keeps
  // no bytes unless asked (a big page is then held once); the plain GET, which also
  // fetches pictures, keeps both unless told otherwise.
  Page page(std::string_view url, BodyUse keep = BodyUse::Text) const;
  Page plainPage(std::string_view url, BodyUse keep = BodyUse::Both) const;

  // One row per match: `makeRow` turns match i (from 1) into its row or into nothing
  // (later rows keep their own numbers); `onRow` receives the rows in order. Stops
  // between matches when cancelled. Returns the number of rows made.
  int rows(const std::vector<Match>& matches,
           const std::function<std::optional<Row>(int i, const Match&)>& makeRow,
           const std::function<void(int i, int total, Row)>& onRow) const;

 private:
  HttpClient client_;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace velmora
