/*
 * Builds random class names by appending a drawn suffix to a prefix and retrying until the name is
 * new to the ClassNameDraw. All draws share one process-wide generator behind one lock, while the
 * set of taken names belongs to each ClassNameDraw and has no lock.
 */
#include "core/random_names.h"

#include <mutex>
#include <random>

namespace velmora {
namespace {

std::mutex& generatorLock() {
  static std::mutex lock;
  return lock;
}

// Seeded once per process from std::random_device; used under generatorLock().
std::mt19937& generator() {
  static std::mt19937 rng = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937(seed);
  }();
  return rng;
}

// Holds the non-recursive lock for all six draws, so calling randomInt from here would deadlock.
std::string drawSuffix() {
  std::lock_guard<std::mutex> hold(generatorLock());
  std::mt19937& rng = generator();
  std::uniform_int_distribution<int> letter(0, 25), digit(0, 9);
  std::string s;
  s += static_cast<char>('a' + letter(rng));
  s += static_cast<char>('A' + letter(rng));
  s += static_cast<char>('a' + letter(rng));
  for (int i = 0; i < 3; ++i) s += static_cast<char>('0' + digit(rng));
  return s;
}

}  // namespace

// Both ends are included, and low must not exceed high.
int randomInt(int low, int high) {
  std::lock_guard<std::mutex> hold(generatorLock());
  return std::uniform_int_distribution<int>(low, high)(generator());
}

// The set holds whole names, so avoid() must be given the prefix too. The loop has no retry limit;
// one prefix allows 26*26*26*1000 = 17,576,000 names.
std::string ClassNameDraw::next() {
  for (;;) {
    std::string name = prefix_ + drawSuffix();
    if (taken_.insert(name).second) return name;
  }
}

std::vector<std::string> ClassNameDraw::next(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(next());
  return names;
}

std::vector<std::string> randomClassNames(std::string_view prefix, int count) {
  return ClassNameDraw(std::string(prefix)).next(count);
}

}  // namespace velmora
