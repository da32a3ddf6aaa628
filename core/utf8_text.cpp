/*
 * Checks and repairs UTF-8, and keeps a list of the buffers of live Utf8Text objects so that
 * isKnownUtf8 can vouch for a view without scanning it. A text is repaired first and enrolled
 * afterwards, and it is withdrawn before its buffer is moved, replaced or freed. The list is
 * shared by all threads and is read and changed only under its lock.
 */
#include "core/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// Below this a matcher's own check is cheaper than the lookup.
constexpr std::size_t kEnrolledFrom = 4096;

// A half-open address range. Integers are used because ordering pointers into unrelated buffers
// with "<" is unspecified in C++.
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

// Continuation bytes have the form 10xxxxxx: 0xB8 & 0xC0 is 0x80, so it starts nothing, while 0xE4
// & 0xC0 is 0xC0 and does. atEnd is tested first, so p is not read at the end of the buffer.
bool startsCharacter(const char* p, bool atEnd) { return atEnd || (static_cast<unsigned char>(*p) & 0xC0) != 0x80; }

// Length of the valid sequence at text[i], or 0 when it is not one (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t validSequenceAt(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return 1;
  const std::size_t left = text.size() - i;
  auto cont = [&](std::size_t k) { return (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80; };
  // Lead bytes C0 and C1 could only begin overlong forms, so the range starts at C2. Stray
  // continuation bytes and F5 to FF match no branch and end at the final return 0.
  if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && cont(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !cont(1) || !cont(2)) return 0;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !cont(1) || !cont(2) || !cont(3)) return 0;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && b1 > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

std::size_t firstInvalid(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  const char* d = text.data();
  while (i < n) {
    // Pages are mostly ASCII: skip sixteen such bytes at a time.
    if (i + 16 <= n) {
      // memcpy reads the eight bytes at any alignment. A byte from 0x80 up has its top bit set, so
      // one mask over both words finds it.
      std::uint64_t a, b;
      std::memcpy(&a, d + i, 8);
      std::memcpy(&b, d + i + 8, 8);
      if (((a | b) & 0x8080808080808080ULL) == 0) {
        i += 16;
        continue;
      }
    }
    const auto b0 = static_cast<unsigned char>(d[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    // The common CJK case (E1..EC, EE, EF lead bytes) without the general ladder.
    if (b0 >= 0xE1 && b0 != 0xED && b0 <= 0xEF && i + 3 <= n &&
        (static_cast<unsigned char>(d[i + 1]) & 0xC0) == 0x80 && (static_cast<unsigned char>(d[i + 2]) & 0xC0) == 0x80) {
      // E0 and ED are left to validSequenceAt because their second byte has a narrower range. E4
      // B8 AD, for example, passes here and advances i by three.
      i += 3;
      continue;
    }
    const std::size_t len = validSequenceAt(text, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

}  // namespace

bool isValidUtf8(std::string_view text) { return firstInvalid(text) == std::string_view::npos; }

bool repairUtf8(std::string& text) {
  std::size_t bad = firstInvalid(text);
  if (bad == std::string::npos) return false;
  std::string out;
  out.reserve(text.size() + 16);
  out.append(text, 0, bad);
  std::size_t i = bad;
  while (i < text.size()) {
    const std::size_t len = validSequenceAt(text, i);
    if (len == 0) {
      // Each bad byte becomes one U+FFFD of three bytes, and the scan resumes at the very next
      // byte. A text cut off after E4 B8 therefore ends in two replacement characters, and the
      // result can be longer than the input.
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text, i, len);
      i += len;
    }
  }
  text = std::move(out);
  return true;
}

Utf8Text::Utf8Text(std::string text) : text_(std::move(text)) {
  // Must come before enrol(): the list vouches for valid text, and a repair replaces the buffer.
  repairUtf8(text_);
  enrol();
}

Utf8Text::Utf8Text(const Utf8Text& other) : text_(other.text_) { enrol(); }

Utf8Text::Utf8Text(Utf8Text&& other) noexcept {
  // withdraw() finds the entry by the buffer's address and size, both of which the move changes,
  // so it has to run first. Clearing the source afterwards makes its size 0 for certain, so its
  // own later withdraw() does nothing.
  other.withdraw();
  text_ = std::move(other.text_);
  other.text_.clear();
  enrol();
}

Utf8Text& Utf8Text::operator=(const Utf8Text& other) {
  // The copy is complete before the old text is given up, so a failed allocation leaves this
  // object unchanged.
  if (this != &other) *this = Utf8Text(other);
  return *this;
}

Utf8Text& Utf8Text::operator=(Utf8Text&& other) noexcept {
  // Without this test a self-move would end with the text cleared.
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
  // Must be the same test as in withdraw(), and text_ must not change between the two calls, or an
  // entry would stay behind for a freed buffer.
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

// False means only "not known": the view may still be valid, and the caller has to check it. A
// view into part of an enrolled text counts when both its ends fall between characters, so one
// starting at the B8 of E4 B8 AD is turned down. Live buffers do not overlap, so the first span
// that holds the view decides.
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
