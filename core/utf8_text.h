#pragma once
// Text that is valid UTF-8 for as long as it lives: invalid bytes are replaced by U+FFFD
// once, when it is made, and it never changes after. A fetched page's text is one. The
// pattern matcher recognises a view into a live one (cut on character boundaries) and
// skips its own check of the subject, so a page matched by ten patterns is checked once,
// not ten times, whatever helpers the view went through on its way.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

class Utf8Text {
 public:
  Utf8Text() = default;
  explicit Utf8Text(std::string text);
  Utf8Text(const Utf8Text& other);
  Utf8Text(Utf8Text&& other) noexcept;
  Utf8Text& operator=(const Utf8Text& other);
  Utf8Text& operator=(Utf8Text&& other) noexcept;
  ~Utf8Text();

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT: used wherever a page's text is read
  operator std::string_view() const { return text_; }     // NOLINT
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  std::size_t find(std::string_view needle, std::size_t from = 0) const { return text_.find(needle, from); }

 private:
  void enrol() const;
  void withdraw() const;
  std::string text_;
};

inline bool operator==(const Utf8Text& a, std::string_view b) { return a.str() == b; }

// Whether `view` lies inside a live Utf8Text and starts and ends on character
// boundaries, which makes it valid UTF-8 without reading it through. Short texts are
// never enrolled (checking them costs next to nothing), so this is false for them.
bool isKnownUtf8(std::string_view view);

// Replaces each invalid byte of `text` with U+FFFD; returns true when it changed anything.
bool repairUtf8(std::string& text);
// RFC 3629 UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace velmora
