/*
 * Swaps the configured template folder for a temporary one while the object lives, so tests can
 * add, damage or remove templates without touching the built ones. The constructor keeps the old
 * settings and the destructor puts that whole snapshot back, so overlapping objects must end in
 * reverse order.
 */
#include "tests/support/test_templates.h"

#include <filesystem>

#include "core/file_io.h"
#include "core/paths.h"
#include "core/template_store.h"
#include "core/text_util.h"

namespace velmora::test {
namespace fs = std::filesystem;

TemplateFolder::TemplateFolder(bool copyBuilt) : previous_(settings()) {
  if (copyBuilt) {
    std::error_code ec;
    // With the error code a missing config folder gives an empty loop, not an exception, and a
    // failed copy is passed over.
    for (const auto& entry : fs::directory_iterator(configDir(), ec))
      if (entry.path().extension() == ".txt")
        fs::copy_file(entry.path(), fs::path(dir_.path().toStdString()) / entry.path().filename(), ec);
  }
  Settings s = previous_;
  s.ini.setValue("paths", "template_dir", path());
  setSettings(std::move(s));
}

TemplateFolder::~TemplateFolder() { setSettings(previous_); }

std::string TemplateFolder::path() const { return dir_.path().toStdString(); }

void TemplateFolder::write(const std::string& fileName, const std::string& utf8) {
  const Settings& s = settings();
  writeRaw(fileName, encryptTemplate(fromUtf8(utf8), s.templateKey, s.maskByte));
}

void TemplateFolder::writeRaw(const std::string& fileName, const std::string& bytes) {
  writeFileAtomic(fs::path(path()) / pathFromUtf8(fileName), bytes);
}

void TemplateFolder::remove(const std::string& fileName) {
  std::error_code ec;
  fs::remove(fs::path(path()) / pathFromUtf8(fileName), ec);
}

}  // namespace velmora::test
