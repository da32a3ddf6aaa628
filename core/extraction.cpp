/*
 * Turns fetched answers into pages, page text into matches, and matches into rows for a callback.
 * The strings findMatches returns are handed to rows, which numbers them from 1 in page order.
 * RowBlocks gathers rows for a receiver; whoever feeds it must call flush after the last add, or
 * the tail stays unsent. The cancel flag is held by pointer, so its owner must keep it alive as
 * long as the Extraction.
 */
#include "core/extraction.h"

#include "core/pattern_matcher.h"
#include "core/text_util.h"

namespace velmora {

namespace {

Page pageFrom(HttpResult answer) {
  Page p;
  p.status = answer.status;
  // Asks bodySize, since body may be empty when the fetch kept only the text.
  p.fetched = answer.ok && answer.status >= 200 && answer.status <= 299 && answer.bodySize > 0;
  // An error page's text is passed on too, so callers must test fetched, not whether text is
  // empty.
  if (answer.ok) {
    // Both were decoded or kept while the body arrived: nothing is copied here.
    p.text = std::move(answer.text);
    p.bytes = std::move(answer.body);
  }
  return p;
}

}  // namespace

const std::string& Match::group(int j) const {
  // Static because a reference is returned: it has to outlive the call.
  static const std::string none;
  return j >= 1 && static_cast<std::size_t>(j) <= groups.size() ? groups[static_cast<std::size_t>(j) - 1] : none;
}

std::vector<Match> findMatches(std::string_view pattern, std::string_view subject) {
  // No copy of the subject: the matches are read out before it could go away.
  PatternMatcher matcher;
  std::vector<Match> out;
  if (!matcher.findAllIn(pattern, subject)) return out;
  const int n = matcher.matchCount();
  const int groups = matcher.subMatchCount();
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    Match m;
    m.text = matcher.matchText(i);
    for (int j = 1; j <= groups; ++j) m.groups.push_back(matcher.subMatch(i, j));
    out.push_back(std::move(m));
  }
  return out;
}

Extraction::Extraction(const std::atomic<bool>* cancel) : cancel_(cancel) {}

Extraction::Extraction(HttpClient client, const std::atomic<bool>* cancel)
    : client_(std::move(client)), cancel_(cancel) {}

Page Extraction::page(std::string_view url, BodyUse keep) const {
  HttpRequest request;
  request.cancel = cancel_;
  request.keep = keep;
  return pageFrom(client_.fetch(url, request));
}

Page Extraction::plainPage(std::string_view url, BodyUse keep) const {
  return pageFrom(client_.plainFetch(url, cancel_, keep));
}

int Extraction::rows(const std::vector<Match>& matches,
                     const std::function<std::optional<Row>(int, const Match&)>& makeRow,
                     const std::function<void(int, int, Row)>& onRow) const {
  const int total = static_cast<int>(matches.size());
  int made = 0;
  for (int i = 1; i <= total && !cancelled(); ++i) {
    std::optional<Row> row = makeRow(i, matches[static_cast<std::size_t>(i) - 1]);
    // A refused match leaves a gap: if match 2 of 3 gives nothing, onRow sees 1 and 3 and the
    // result is 2. A cancel during makeRow drops the row just made.
    if (!row || cancelled()) continue;
    ++made;
    onRow(i, total, std::move(*row));
  }
  return made;
}

RowBlocks::RowBlocks(Send send, std::size_t blockSize, std::chrono::milliseconds interval)
    : send_(std::move(send)), blockSize_(blockSize == 0 ? 1 : blockSize), interval_(interval),
      last_(std::chrono::steady_clock::now()) {}

void RowBlocks::add(int number, Row row) {
  rows_.push_back(std::move(row));
  lastNumber_ = number;
  // Time is checked only when a row arrives; no timer sends a waiting block.
  if (rows_.size() >= blockSize_ || std::chrono::steady_clock::now() - last_ >= interval_) flush();
}

void RowBlocks::flush() {
  if (rows_.empty()) return;
  std::vector<Row> block;
  // Emptied before send_ runs, so the same rows cannot go out twice.
  block.swap(rows_);
  last_ = std::chrono::steady_clock::now();
  send_(std::move(block), lastNumber_);
}

}  // namespace velmora
