#include "core/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "core/pattern_matcher.h"

namespace velmora {
namespace {

// Below this a matcher's own check is cheaper than the lookup.
constexpr std::size_t kEnrolledFrom = 4096;

struct Span {
  std::uintptr_t begin;
  std::uintptr_t end;
};

std::uintptr_t address(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

// The live texts' buffers. Never destroyed, so a text with static storage can still
// withdraw at exit.
struct Enrolled {
  std::mutex lock;
  std::vector<Span> spans;
};
Enrolled& enrolled() {
  static auto* e = new Enrolled;
  return *e;
}

bool startsCharacter(const char* p, bool atEnd) { return atEnd || (static_cast<unsigned char>(*p) & 0xC0) != 0x80; }

}  // namespace

Utf8Text::Utf8Text(std::string text) : text_(std::move(text)) {
  repairUtf8(text_);
  enrol();
}

Utf8Text::Utf8Text(const Utf8Text& other) : text_(other.text_) { enrol(); }

Utf8Text::Utf8Text(Utf8Text&& other) noexcept {
  other.withdraw();
  text_ = std::move(other.text_);
  other.text_.clear();
  enrol();
}

Utf8Text& Utf8Text::operator=(const Utf8Text& other) {
  if (this != &other) *this = Utf8Text(other);
  return *this;
}

Utf8Text& Utf8Text::operator=(Utf8Text&& other) noexcept {
  if (this == &other) return *this;
  withdraw();
  other.withdraw();
  text_ = std::move(other.text_);
  other.text_.clear();
  enrol();
  return *this;
}

Utf8Text::~Utf8Text() { withdraw(); }

void Utf8Text::enrol() const {
  if (text_.size() < kEnrolledFrom) return;
  Enrolled& e = enrolled();
  const std::lock_guard guard(e.lock);
  e.spans.push_back({address(text_.data()), address(text_.data() + text_.size())});
}

void Utf8Text::withdraw() const {
  if (text_.size() < kEnrolledFrom) return;
  Enrolled& e = enrolled();
  const std::lock_guard guard(e.lock);
  const auto it = std::find_if(e.spans.begin(), e.spans.end(), [&](const Span& s) { return s.begin == address(text_.data()); });
  if (it != e.spans.end()) e.spans.erase(it);
}

bool isKnownUtf8(std::string_view view) {
  if (view.size() < kEnrolledFrom) return false;
  const std::uintptr_t b = address(view.data()), end = b + view.size();
  Enrolled& e = enrolled();
  const std::lock_guard guard(e.lock);
  for (const Span& s : e.spans)
    if (b >= s.begin && end <= s.end)
      return startsCharacter(view.data(), b == s.end) && startsCharacter(view.data() + view.size(), end == s.end);
  return false;
}

}  // namespace velmora
