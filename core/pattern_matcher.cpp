#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/pattern_matcher.h"

#include <pcre2.h>

#include <cstring>
#include <memory>

#include "core/text_util.h"

namespace velmora {
namespace {

// Generous enough for every extractor pattern on a 5 MB page; a pattern that backtracks
// past it would otherwise run for minutes.
constexpr uint32_t kMatchLimit = 50'000'000;
constexpr uint32_t kHeapLimitKiB = 256 * 1024;  // the interpreter's backtracking frames
constexpr std::size_t kJitStackStart = 32 * 1024;
// Reserved, not committed: only a pattern that repeats a group across a whole page uses
// much of it (about 32 bytes per repetition).
constexpr std::size_t kJitStackMax = 256 * 1024 * 1024;
constexpr std::size_t kUnset = static_cast<std::size_t>(-1);

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isClassEscape(char c) { return std::strchr("dDwWsS", c) != nullptr && c != '\0'; }

// "{n}", "{n,}" or "{n,m}" at the start of `p`.
bool isCount(std::string_view p) {
  std::size_t i = 1;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9') ++i;
    return i > from;
  };
  if (!digits()) return false;
  if (i < p.size() && p[i] == ',') {
    ++i;
    digits();
  }
  return i < p.size() && p[i] == '}';
}

// Length of the UTF-8 sequence starting with lead byte `b` in valid text.
std::size_t sequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  return 2;
}

// Length of the valid sequence at text[i], or 0 when it is not one (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t validSequenceAt(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return 1;
  const std::size_t left = text.size() - i;
  auto cont = [&](std::size_t k) { return (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80; };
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
  while (i < n) {
    // Pages are mostly ASCII: skip eight such bytes at a time.
    if (i + 8 <= n) {
      uint64_t chunk;
      std::memcpy(&chunk, text.data() + i, 8);
      if ((chunk & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const std::size_t len = validSequenceAt(text, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

struct CodeDeleter {
  void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};

template <typename T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* q) : p(q) {}
  ~Owned() {
    if (p) Free(p);
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
};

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

std::string PatternMatcher::translatePattern(std::string_view p) {
  std::string out;
  out.reserve(p.size() + 8);
  bool inClass = false;
  bool afterClassEscape = false;  // the last item of the class was \d, \w, \s, ...
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n;) {
    const char c = p[i];
    if (c == '\\') {
      if (i + 1 >= n) {  // a trailing backslash is an error in both dialects
        out += '\\';
        ++i;
        continue;
      }
      const char d = p[i + 1];
      const auto ud = static_cast<unsigned char>(d);
      bool classEscape = false;
      if (isAsciiLetter(d)) {
        if (std::strchr("dDwWsS", d)) {
          out += '\\';
          out += d;
          classEscape = true;
        } else if (std::strchr("fnrtxu", d) || (!inClass && (d == 'b' || d == 'B')) || (inClass && d == 'b')) {
          // Same meaning in both; \x and \u take the ECMAScript forms (PCRE2_ALT_BSUX).
          out += '\\';
          out += d;
        } else if (d == 'v') {
          out += "\\x0B";  // a vertical tab, not PCRE2's vertical-space class
        } else if (d == 'c') {
          if (i + 2 < n && isAsciiLetter(p[i + 2])) {
            out += "\\c";
            out += p[i + 2];
            ++i;
          } else {
            out += "\\\\c";  // "\c" without a letter is a backslash and a c
          }
        } else {
          out += d;  // no escape meaning in ECMAScript: the letter itself
        }
        i += 2;
      } else if (ud >= 0x80) {
        // A backslash before a non-ASCII character: the character itself.
        const std::size_t len = std::min(sequenceLength(ud), n - i - 1);
        out.append(p.substr(i + 1, len));
        i += 1 + len;
      } else {
        // Digits (back-references, \0) and punctuation keep PCRE2's reading, which for
        // punctuation is the character itself, as in ECMAScript.
        out += '\\';
        out += d;
        i += 2;
      }
      if (inClass) afterClassEscape = classEscape;
      continue;
    }
    if (inClass) {
      if (c == ']') {
        inClass = false;
        out += c;
      } else if (c == '[') {
        out += "\\[";  // a literal bracket, never the start of a POSIX class
      } else if (c == '-' && (afterClassEscape || (i + 2 < n && p[i + 1] == '\\' && isClassEscape(p[i + 2])))) {
        out += "\\-";  // "[\w-.]": a literal hyphen next to a class escape
      } else {
        out += c;
      }
      afterClassEscape = false;
      ++i;
      continue;
    }
    if (c == '{' && !isCount(p.substr(i))) {
      out += "\\{";  // not a count in ECMAScript: a literal brace, whatever PCRE2 would make of it
      ++i;
      continue;
    }
    out += c;
    ++i;
    if (c == '[') {
      inClass = true;
      afterClassEscape = false;
      if (i < n && p[i] == '^') {
        out += '^';
        ++i;
      }
      // "[]" and "[^]" close at once (PCRE2_ALLOW_EMPTY_CLASS reads them the same way).
      if (i < n && p[i] == ']') {
        out += ']';
        ++i;
        inClass = false;
      }
    }
  }
  return out;
}

bool PatternMatcher::findAll(std::string_view pattern, std::string_view subject, bool caseSensitive,
                             bool multiLine, bool global, bool quoteWord) {
  offsets_.clear();
  groups_ = 0;
  pattern_ = quoteWord ? velmora::replaceAll(std::string(pattern), "#引号", "\"") : std::string(pattern);
  subject_.assign(subject);
  repairUtf8(subject_);

  const std::string translated = translatePattern(pattern_);
  Owned<pcre2_compile_context, pcre2_compile_context_free> ccontext(pcre2_compile_context_create(nullptr));
  if (!ccontext.p) return false;
  pcre2_set_newline(ccontext.p, PCRE2_NEWLINE_LF);
  uint32_t options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF |
                     PCRE2_NEVER_BACKSLASH_C;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  options |= multiLine ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                   options, &error, &errorOffset, ccontext.p);
  if (!code) return false;
  const std::unique_ptr<pcre2_code, CodeDeleter> owned(code);
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // without JIT the interpreter still works

  uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  const std::size_t pairs = captures + 1;

  Owned<pcre2_match_data, pcre2_match_data_free> md(pcre2_match_data_create_from_pattern(code, nullptr));
  Owned<pcre2_match_context, pcre2_match_context_free> mcontext(pcre2_match_context_create(nullptr));
  Owned<pcre2_jit_stack, pcre2_jit_stack_free> jitStack(
      pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
  if (!md.p || !mcontext.p) return false;
  pcre2_set_match_limit(mcontext.p, kMatchLimit);
  pcre2_set_heap_limit(mcontext.p, kHeapLimitKiB);
  if (jitStack.p) pcre2_jit_stack_assign(mcontext.p, nullptr, jitStack.p);

  const auto* subj = reinterpret_cast<PCRE2_SPTR>(subject_.data());
  const std::size_t len = subject_.size();
  std::vector<std::size_t> found;
  std::size_t start = 0;
  while (start <= len) {
    // Validity was checked once above; rechecking on every call would make a page with
    // thousands of matches quadratic.
    const int rc = pcre2_match(code, subj, len, start, PCRE2_NO_UTF_CHECK, md.p, mcontext.p);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) return false;  // a limit was hit: no partial list passes for a full one
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.p);
    for (std::size_t k = 0; k < pairs; ++k) {
      const bool set = k < static_cast<std::size_t>(rc) && ov[2 * k] != PCRE2_UNSET;
      found.push_back(set ? ov[2 * k] : kUnset);
      found.push_back(set ? ov[2 * k + 1] : kUnset);
    }
    if (!global) break;
    const std::size_t s = ov[0], e = ov[1];
    // After an empty match the next search starts one character further on, as in
    // ECMAScript (which never retries a longer match at the same place).
    start = e > s ? e : e + (e < len ? sequenceLength(subj[e]) : 1);
  }
  groups_ = captures;
  offsets_ = std::move(found);
  return true;
}

int PatternMatcher::matchCount() const {
  const std::size_t stride = 2 * (groups_ + 1);
  return static_cast<int>(offsets_.size() / stride);
}

std::size_t PatternMatcher::offset(int i, int j, bool end) const {
  if (i < 1 || i > matchCount() || j < 0 || static_cast<std::size_t>(j) > groups_) return kUnset;
  const std::size_t stride = 2 * (groups_ + 1);
  return offsets_[(static_cast<std::size_t>(i) - 1) * stride + 2 * static_cast<std::size_t>(j) + (end ? 1 : 0)];
}

std::string PatternMatcher::matchText(int i, std::size_t* position) const {
  const std::size_t s = offset(i, 0, false), e = offset(i, 0, true);
  if (position) *position = s == kUnset ? std::string::npos : s;
  if (s == kUnset || e == kUnset) return {};
  return subject_.substr(s, e - s);
}

std::string PatternMatcher::subMatch(int i, int j, std::size_t* position) const {
  if (j < 1) {
    if (position) *position = std::string::npos;
    return {};
  }
  const std::size_t s = offset(i, j, false), e = offset(i, j, true);
  if (position) *position = s == kUnset ? std::string::npos : s;
  if (s == kUnset || e == kUnset) return {};
  return subject_.substr(s, e - s);
}

int PatternMatcher::subMatchCount() const { return matchCount() > 0 ? static_cast<int>(groups_) : 0; }

std::string PatternMatcher::replaceAll(std::string_view replacement) const {
  const int count = matchCount();
  if (count == 0) return subject_;
  std::string out;
  out.reserve(subject_.size());
  std::size_t last = 0;
  for (int i = 1; i <= count; ++i) {
    const std::size_t s = offset(i, 0, false), e = offset(i, 0, true);
    out.append(subject_, last, s - last);
    for (std::size_t k = 0; k < replacement.size(); ++k) {
      const char c = replacement[k];
      if (c != '$' || k + 1 >= replacement.size()) {
        out += c;
        continue;
      }
      const char d = replacement[k + 1];
      if (d == '$') {
        out += '$';
        ++k;
      } else if (d == '&') {
        out.append(subject_, s, e - s);
        ++k;
      } else if (d == '`') {
        out.append(subject_, 0, s);
        ++k;
      } else if (d == '\'') {
        out.append(subject_, e, std::string::npos);
        ++k;
      } else if (d >= '0' && d <= '9') {
        // Two digits when that names a group, else one; a group that does not exist
        // leaves the text as it stands.
        int group = d - '0';
        std::size_t used = 1;
        if (k + 2 < replacement.size() && replacement[k + 2] >= '0' && replacement[k + 2] <= '9') {
          const int two = group * 10 + (replacement[k + 2] - '0');
          if (two >= 1 && static_cast<std::size_t>(two) <= groups_) {
            group = two;
            used = 2;
          }
        }
        if (group >= 1 && static_cast<std::size_t>(group) <= groups_) {
          out += subMatch(i, group);
          k += used;
        } else {
          out += c;
        }
      } else {
        out += c;
      }
    }
    last = e;
  }
  out.append(subject_, last, std::string::npos);
  return out;
}

}  // namespace velmora
