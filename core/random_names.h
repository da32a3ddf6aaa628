#pragma once
// Class names for pop-up layers and hotspot maps: a prefix, then a lower-case, an
// upper-case and a lower-case letter and three digits ("velmora_tanchu_aBc123").
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmora {

// One run's draw: every name it gives is new within the run and differs from the names
// it was told to avoid. The generator behind it is seeded once per process from
// std::random_device, so two runs in the same second draw different names.
class ClassNameDraw {
 public:
  explicit ClassNameDraw(std::string prefix) : prefix_(std::move(prefix)) {}
  void avoid(std::string name) { taken_.insert(std::move(name)); }
  std::string next();
  std::vector<std::string> next(int count);

 private:
  std::string prefix_;
  std::unordered_set<std::string> taken_;
};

// A uniform integer in [low, high] from the same process-wide generator, for generators
// that draw sizes, speeds or colours (thread-safe).
int randomInt(int low, int high);

// `count` distinct names with the prefix.
std::vector<std::string> randomClassNames(std::string_view prefix, int count);

}  // namespace velmora
