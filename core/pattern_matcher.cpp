#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/pattern_matcher.h"

#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>
#include <memory>

#include "core/text_util.h"
#include "core/utf8_text.h"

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

// Searches made before a run at most; each costs a pass over the page when its text is absent.
constexpr std::size_t kMaxRequired = 3;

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

// ECMAScript's case-insensitive matching (without the "u" flag) never folds a non-ASCII
// character onto an ASCII one, while PCRE2's Unicode folding puts U+017F with "s" and
// U+212A with "k". Those six characters are where the two differ for the patterns'
// purposes; everything else keeps PCRE2's folding.
constexpr char32_t kLongS = 0x17F, kKelvin = 0x212A;
constexpr char32_t kFoldTrouble[] = {U's', U'S', U'k', U'K', kLongS, kKelvin};
const char* const kFoldTroubleText[] = {"s", "S", "k", "K", "\\u017F", "\\u212A"};

// The replacement of one of the six as a literal outside a class, else nullptr.
const char* exactLetter(char32_t c) {
  switch (c) {
    case U's':
    case U'S':
      return "(?-i:[sS])";
    case U'k':
    case U'K':
      return "(?-i:[kK])";
    case kLongS:
      return "(?-i:\\u017F)";
    case kKelvin:
      return "(?-i:\\u212A)";
    default:
      return nullptr;
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the hex digits p[from, from + count), or -1.
long hexAt(std::string_view p, std::size_t from, std::size_t count) {
  if (from + count > p.size()) return -1;
  long v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int h = hexValue(p[from + k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// The code point of the UTF-8 sequence at p[i]; `used` receives its length.
char32_t decodeAt(std::string_view p, std::size_t i, std::size_t& used) {
  const auto b0 = static_cast<unsigned char>(p[i]);
  used = std::min(sequenceLength(b0), p.size() - i);
  if (used == 1) return b0;
  char32_t c = b0 & (used == 2 ? 0x1F : used == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < used; ++k) c = (c << 6) | (static_cast<unsigned char>(p[i + k]) & 0x3F);
  return c;
}

// A character class as a set, enough to ask which of the six it holds.
struct ClassSet {
  bool negated = false;
  std::string escapes;  // the "dDwWsS" letters present
  std::vector<std::pair<char32_t, char32_t>> ranges;

  static bool escapeHolds(char e, char32_t c) {
    bool in = false;
    switch (e | 0x20) {
      case 'd': in = c >= '0' && c <= '9'; break;
      case 'w': in = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; break;
      case 's': in = c == ' ' || (c >= 9 && c <= 13); break;
      default: break;
    }
    return e >= 'a' ? in : !in;
  }
  bool escapeHolds(char32_t c) const {
    for (char e : escapes)
      if (escapeHolds(e, c)) return true;
    return false;
  }
  bool literalHolds(char32_t c) const {
    for (const auto& [lo, hi] : ranges)
      if (c >= lo && c <= hi) return true;
    return false;
  }
  // Whether the class matches `c` case-insensitively as ECMAScript reads it (ASCII
  // letters fold among themselves only) and as PCRE2 does (U+017F and U+212A join in).
  bool ecmaMatches(char32_t c) const {
    const char32_t partner = c < 0x80 && std::isalpha(static_cast<int>(c)) ? (c ^ 0x20) : c;
    const bool in = escapeHolds(c) || literalHolds(c) || escapeHolds(partner) || literalHolds(partner);
    return in != negated;
  }
  bool pcreMatches(char32_t c) const {
    bool in = escapeHolds(c);
    const char32_t lower = c == kLongS || c == U'S' ? U's' : c == kKelvin || c == U'K' ? U'k' : c;
    const char32_t fold[] = {lower, static_cast<char32_t>(lower ^ 0x20), lower == U's' ? kLongS : kKelvin};
    for (char32_t f : fold) in = in || literalHolds(f);
    return in != negated;
  }
};

// Reads the ECMAScript class from p[open] == '[' to p[close] == ']'.
ClassSet readClass(std::string_view p, std::size_t open, std::size_t close) {
  ClassSet set;
  std::size_t i = open + 1;
  if (i < close && p[i] == '^') {
    set.negated = true;
    ++i;
  }
  // One atom: a code point, or -1 for a class escape (recorded at once).
  auto atom = [&]() -> long {
    if (p[i] != '\\' || i + 1 >= close) {
      std::size_t used = 1;
      const char32_t cp = decodeAt(p, i, used);
      i += used;
      return static_cast<long>(cp);
    }
    const char d = p[i + 1];
    i += 2;
    switch (d) {
      case 'd': case 'D': case 'w': case 'W': case 's': case 'S':
        set.escapes += d;
        return -1;
      case 'b': return 8;
      case 'f': return 12;
      case 'n': return 10;
      case 'r': return 13;
      case 't': return 9;
      case 'v': return 11;
      case '0': return 0;
      case 'x': case 'u': {
        const std::size_t digits = d == 'x' ? 2 : 4;
        const long v = hexAt(p, i, digits);
        if (v < 0) return d;
        i += digits;
        return v;
      }
      case 'c':
        if (i < close && isAsciiLetter(p[i])) return p[i++] % 32;
        --i;  // a backslash; the "c" is the next atom
        return '\\';
      default:
        if (static_cast<unsigned char>(d) >= 0x80) {
          std::size_t used = 1;
          const char32_t cp = decodeAt(p, i - 1, used);
          i += used - 1;
          return static_cast<long>(cp);
        }
        return static_cast<unsigned char>(d);
    }
  };
  while (i < close) {
    const long lo = atom();
    if (lo < 0) continue;
    if (i + 1 < close && p[i] == '-') {
      ++i;
      const long hi = atom();
      set.ranges.emplace_back(static_cast<char32_t>(lo), static_cast<char32_t>(hi >= 0 ? hi : lo));
      if (hi < 0) set.ranges.emplace_back(U'-', U'-');  // "[a-\d]": the letter, the hyphen, the escape
      continue;
    }
    set.ranges.emplace_back(static_cast<char32_t>(lo), static_cast<char32_t>(lo));
  }
  return set;
}

// A translated class under case-insensitive matching: itself, or, when PCRE2 would
// match one of the six differently, the class without them plus exactly those of them
// ECMAScript matches.
std::string foldSafeClass(std::string_view ecmaPattern, std::size_t open, std::size_t close,
                          const std::string& translated) {
  const ClassSet set = readClass(ecmaPattern, open, close);
  bool differs = false;
  std::string exact;
  for (std::size_t k = 0; k < std::size(kFoldTrouble); ++k) {
    const bool ecma = set.ecmaMatches(kFoldTrouble[k]);
    differs = differs || ecma != set.pcreMatches(kFoldTrouble[k]);
    if (ecma) exact += kFoldTroubleText[k];
  }
  if (!differs) return translated;
  std::string out = "(?:(?![sSkK\\u017F\\u212A])" + translated;
  if (!exact.empty()) out += "|(?-i:[" + exact + "])";
  return out + ")";
}

}  // namespace

std::vector<std::string> PatternMatcher::requiredLiterals(std::string_view p) {
  std::vector<std::string> found;
  std::string run;
  std::size_t lastAtom = std::string::npos;  // where the run's last character starts
  auto endRun = [&] {
    if (run.size() >= 3) found.push_back(run);
    run.clear();
    lastAtom = std::string::npos;
  };
  int depth = 0;
  std::size_t i = 0;
  const std::size_t n = p.size();
  while (i < n) {
    const char c = p[i];
    // A quantifier makes the atom before it optional ("?", "*", "{0,}") or repeated ("+"):
    // either way the run cannot go on past it, and only "+" keeps the atom.
    if (depth == 0 && lastAtom != std::string::npos &&
        (c == '?' || c == '*' || c == '+' || (c == '{' && isCount(p.substr(i))))) {
      if (c != '+') run.resize(lastAtom);
      endRun();
      continue;  // read again below as an ordinary metacharacter
    }
    if (c == '\\' && i + 1 < n) {
      const auto d = static_cast<unsigned char>(p[i + 1]);
      const bool literal = d >= 0x80 || (!std::isalnum(d) && d != '_');
      if (depth == 0 && literal) {
        const std::size_t len = std::min(d >= 0x80 ? sequenceLength(d) : 1, n - i - 1);
        lastAtom = run.size();
        run.append(p.substr(i + 1, len));
        i += 1 + len;
      } else {
        // An escape with a meaning of its own; its hex digits, control letter or further
        // back-reference digits are part of it, not text.
        if (depth == 0) endRun();
        i += 2;
        std::size_t tail = d == 'x' ? 2 : d == 'u' ? 4 : d == 'c' ? 1 : std::isdigit(d) ? n : 0;
        while (tail-- > 0 && i < n &&
               (d == 'c' ? isAsciiLetter(p[i]) : std::isdigit(d) ? std::isdigit(static_cast<unsigned char>(p[i])) != 0
                                                                  : std::isxdigit(static_cast<unsigned char>(p[i])) != 0))
          ++i;
      }
      continue;
    }
    if (c == '[') {  // a class: skipped whole, escapes included
      if (depth == 0) endRun();
      for (++i; i < n && p[i] != ']'; ++i)
        if (p[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (c == '(') {
      if (depth == 0) endRun();
      ++depth;
      ++i;
      continue;
    }
    if (c == ')') {
      if (depth > 0) --depth;
      ++i;
      continue;
    }
    if (depth > 0) {
      ++i;
      continue;
    }
    if (c == '|') return {};  // alternatives at the top: no text every match holds
    if (c == '{' && isCount(p.substr(i))) {  // a count after a group or class: its digits are no text
      endRun();
      i = p.find('}', i) + 1;
      continue;
    }
    if (std::strchr("^$.*+?{}]", c)) {
      endRun();
      ++i;
      continue;
    }
    const std::size_t len = std::min(sequenceLength(static_cast<unsigned char>(c)), n - i);
    lastAtom = run.size();
    run.append(p.substr(i, len));
    i += len;
  }
  endRun();
  // The longest first: the rarest, most likely, and the fewest searches when a few do.
  std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  if (found.size() > kMaxRequired) found.resize(kMaxRequired);
  return found;
}

std::string PatternMatcher::translatePattern(std::string_view p, bool caseless) {
  std::string out;
  std::size_t classOpen = 0, classOut = 0;  // where the open class starts in p and in out
  auto closeClass = [&](std::size_t close) {
    if (caseless) out = out.substr(0, classOut) + foldSafeClass(p, classOpen, close, out.substr(classOut));
  };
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
        } else if (caseless && !inClass && (d == 'x' || d == 'u') && hexAt(p, i + 2, d == 'x' ? 2 : 4) >= 0 &&
                   exactLetter(static_cast<char32_t>(hexAt(p, i + 2, d == 'x' ? 2 : 4)))) {
          out += exactLetter(static_cast<char32_t>(hexAt(p, i + 2, d == 'x' ? 2 : 4)));
          i += d == 'x' ? 2 : 4;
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
        } else if (caseless && !inClass && exactLetter(static_cast<unsigned char>(d))) {
          out += exactLetter(static_cast<unsigned char>(d));
        } else {
          out += d;  // no escape meaning in ECMAScript: the letter itself
        }
        i += 2;
      } else if (ud >= 0x80) {
        // A backslash before a non-ASCII character: the character itself.
        std::size_t len = 1;
        const char32_t cp = decodeAt(p, i + 1, len);
        if (caseless && !inClass && exactLetter(cp))
          out += exactLetter(cp);
        else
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
        closeClass(i);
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
    if (caseless && c == '(' && i + 2 < n && p[i + 1] == '?') {
      // Option letters and group names are no literals: copy them as they stand.
      std::size_t j = i + 2;
      if (isAsciiLetter(p[j]) || p[j] == '-' || p[j] == '^') {
        while (j < n && (isAsciiLetter(p[j]) || p[j] == '-' || p[j] == '^')) ++j;
      } else if ((p[j] == '<' && j + 1 < n && isAsciiLetter(p[j + 1])) || p[j] == '\'') {
        const char end = p[j] == '<' ? '>' : '\'';
        for (++j; j < n && p[j] != end;) ++j;
      }
      out.append(p.substr(i, j - i));
      i = j;
      continue;
    }
    if (caseless && (static_cast<unsigned char>(c) < 0x80 || static_cast<unsigned char>(c) >= 0xC0)) {
      std::size_t len = 1;
      const char32_t cp = decodeAt(p, i, len);
      if (const char* exact = exactLetter(cp)) {
        out += exact;
        i += len;
        continue;
      }
      if (len > 1) {  // a whole character, so no later step starts inside it
        out.append(p.substr(i, len));
        i += len;
        continue;
      }
    }
    if (c == '[') {
      classOpen = i;
      classOut = out.size();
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
        inClass = false;
        closeClass(i);
        ++i;
      }
    }
  }
  return out;
}

namespace {

// Compiled patterns kept per thread: an extractor runs the same few patterns over many
// pages, and compiling, JIT-compiling and setting up match data each time would cost
// more than matching a small page.
struct Compiled {
  pcre2_code* code = nullptr;
  std::vector<pcre2_code*> required;  // texts every match holds, as literal searches
  pcre2_match_data* matchData = nullptr;
  uint32_t captures = 0;
  bool jit = false;
  Compiled() = default;
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  ~Compiled() {
    if (matchData) pcre2_match_data_free(matchData);
    for (pcre2_code* r : required) pcre2_code_free(r);
    if (code) pcre2_code_free(code);
  }
};

class ThreadEngine {
 public:
  ThreadEngine()
      : compileContext_(pcre2_compile_context_create(nullptr)),
        matchContext_(pcre2_match_context_create(nullptr)),
        jitStack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
    if (compileContext_) pcre2_set_newline(compileContext_, PCRE2_NEWLINE_LF);
    if (matchContext_) {
      pcre2_set_match_limit(matchContext_, kMatchLimit);
      pcre2_set_heap_limit(matchContext_, kHeapLimitKiB);
      if (jitStack_) pcre2_jit_stack_assign(matchContext_, nullptr, jitStack_);
    }
  }
  ~ThreadEngine() {
    cache_.clear();
    if (jitStack_) pcre2_jit_stack_free(jitStack_);
    if (matchContext_) pcre2_match_context_free(matchContext_);
    if (compileContext_) pcre2_compile_context_free(compileContext_);
  }
  ThreadEngine(const ThreadEngine&) = delete;
  ThreadEngine& operator=(const ThreadEngine&) = delete;

  pcre2_match_context* matchContext() const { return matchContext_; }

  // The compiled form of `pattern` with `options`; nullptr when it is rejected.
  const Compiled* compiled(const std::string& pattern, uint32_t options) {
    std::string key = pattern;
    key.append(reinterpret_cast<const char*>(&options), sizeof options);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->first != key) continue;
      if (it != cache_.begin()) cache_.splice(cache_.begin(), cache_, it);
      return cache_.front().second.get();
    }
    if (!compileContext_ || !matchContext_) return nullptr;
    const std::string translated =
        PatternMatcher::translatePattern(pattern, (options & PCRE2_CASELESS) != 0);
    auto entry = std::make_unique<Compiled>();
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    entry->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), options,
                                &error, &errorOffset, compileContext_);
    if (!entry->code) return nullptr;
    // Without JIT the interpreter still works.
    entry->jit = pcre2_jit_compile(entry->code, PCRE2_JIT_COMPLETE) == 0;
    pcre2_pattern_info(entry->code, PCRE2_INFO_CAPTURECOUNT, &entry->captures);
    entry->matchData = pcre2_match_data_create_from_pattern(entry->code, nullptr);
    if (!entry->matchData) return nullptr;
    // Folded at least as widely as the pattern itself folds, so it never rules out a match.
    for (const std::string& literal : PatternMatcher::requiredLiterals(pattern)) {
      pcre2_code* search = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(literal.data()), literal.size(),
                                         PCRE2_LITERAL | PCRE2_UTF | (options & PCRE2_CASELESS), &error,
                                         &errorOffset, compileContext_);
      if (!search) continue;
      pcre2_jit_compile(search, PCRE2_JIT_COMPLETE);
      entry->required.push_back(search);
    }
    cache_.emplace_front(std::move(key), std::move(entry));
    if (cache_.size() > kCachedPatterns) cache_.pop_back();
    return cache_.front().second.get();
  }

 private:
  static constexpr std::size_t kCachedPatterns = 32;
  pcre2_compile_context* compileContext_;
  pcre2_match_context* matchContext_;
  pcre2_jit_stack* jitStack_;
  std::list<std::pair<std::string, std::unique_ptr<Compiled>>> cache_;
};

ThreadEngine& engine() {
  thread_local ThreadEngine e;
  return e;
}

}  // namespace

bool PatternMatcher::findAll(std::string_view pattern, std::string_view subject, bool caseSensitive,
                             bool multiLine, bool global, bool quoteWord) {
  owned_.assign(subject);
  repairUtf8(owned_);
  view_ = {};
  owns_ = true;
  return run(pattern, caseSensitive, multiLine, global, quoteWord);
}

bool PatternMatcher::findAllIn(std::string_view pattern, std::string_view subject, bool caseSensitive,
                               bool multiLine, bool global, bool quoteWord) {
  owned_.clear();
  owns_ = !isKnownUtf8(subject) && !isValidUtf8(subject);
  if (owns_) {
    owned_.assign(subject);
    repairUtf8(owned_);
    view_ = {};
  } else {
    view_ = subject;
  }
  return run(pattern, caseSensitive, multiLine, global, quoteWord);
}

bool PatternMatcher::run(std::string_view pattern, bool caseSensitive, bool multiLine, bool global,
                         bool quoteWord) {
  offsets_.clear();
  groups_ = 0;
  pattern_ = quoteWord ? velmora::replaceAll(std::string(pattern), "#引号", "\"") : std::string(pattern);

  uint32_t options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF |
                     PCRE2_NEVER_BACKSLASH_C;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  options |= multiLine ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
  ThreadEngine& e = engine();
  const Compiled* compiled = e.compiled(pattern_, options);
  if (!compiled) return false;
  const std::size_t pairs = compiled->captures + 1;
  pcre2_match_data* md = compiled->matchData;

  const std::string_view text = subject();
  const auto* subj = reinterpret_cast<PCRE2_SPTR>(text.data());
  const std::size_t len = text.size();
  std::vector<std::size_t> found;
  for (pcre2_code* search : compiled->required) {
    if (pcre2_match(search, subj, len, 0, PCRE2_NO_UTF_CHECK, md, e.matchContext()) == PCRE2_ERROR_NOMATCH) {
      groups_ = compiled->captures;
      return true;  // no match can exist
    }
  }
  std::size_t start = 0;
  while (start <= len) {
    // The subject is valid UTF-8 by now; PCRE2's own check on every call would make a
    // page with thousands of matches quadratic.
    // The JIT entry skips pcre2_match's option checks, which cost as much as a short match.
    const int rc = compiled->jit ? pcre2_jit_match(compiled->code, subj, len, start, 0, md, e.matchContext())
                                 : pcre2_match(compiled->code, subj, len, start, PCRE2_NO_UTF_CHECK, md, e.matchContext());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) return false;  // a limit was hit: no partial list passes for a full one
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    for (std::size_t k = 0; k < pairs; ++k) {
      const bool set = k < static_cast<std::size_t>(rc) && ov[2 * k] != PCRE2_UNSET;
      found.push_back(set ? ov[2 * k] : kUnset);
      found.push_back(set ? ov[2 * k + 1] : kUnset);
    }
    if (!global) break;
    const std::size_t s = ov[0], e2 = ov[1];
    // After an empty match the next search starts one character further on, as in
    // ECMAScript (which never retries a longer match at the same place).
    start = e2 > s ? e2 : e2 + (e2 < len ? sequenceLength(subj[e2]) : 1);
  }
  groups_ = compiled->captures;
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
  return std::string(subject().substr(s, e - s));
}

std::string PatternMatcher::subMatch(int i, int j, std::size_t* position) const {
  if (j < 1) {
    if (position) *position = std::string::npos;
    return {};
  }
  const std::size_t s = offset(i, j, false), e = offset(i, j, true);
  if (position) *position = s == kUnset ? std::string::npos : s;
  if (s == kUnset || e == kUnset) return {};
  return std::string(subject().substr(s, e - s));
}

int PatternMatcher::subMatchCount() const { return matchCount() > 0 ? static_cast<int>(groups_) : 0; }

std::string PatternMatcher::replaceAll(std::string_view replacement) const {
  const int count = matchCount();
  const std::string_view text = subject();
  if (count == 0) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t last = 0;
  for (int i = 1; i <= count; ++i) {
    const std::size_t s = offset(i, 0, false), e = offset(i, 0, true);
    out.append(text, last, s - last);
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
        out.append(text, s, e - s);
        ++k;
      } else if (d == '`') {
        out.append(text, 0, s);
        ++k;
      } else if (d == '\'') {
        out.append(text, e, std::string::npos);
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
  out.append(text, last, std::string::npos);
  return out;
}

}  // namespace velmora
