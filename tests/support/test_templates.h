#pragma once
// A temporary template folder for tests: write protected files from plain text, and
// point the settings at it for the lifetime of the object.
#include <QTemporaryDir>
#include <string>

#include "core/settings.h"

namespace velmora::test {

class TemplateFolder {
 public:
  // Starts with copies of the built templates when `copyBuilt` is set.
  explicit TemplateFolder(bool copyBuilt = true);
  ~TemplateFolder();
  std::string path() const;
  // Writes `utf8` as a protected file with the configured keys.
  void write(const std::string& fileName, const std::string& utf8);
  void writeRaw(const std::string& fileName, const std::string& bytes);
  void remove(const std::string& fileName);

 private:
  QTemporaryDir dir_;
  Settings previous_;
};

}  // namespace velmora::test
