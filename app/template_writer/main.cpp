// velmora-template: writes and reads the protected template files and tagged notices.
//   velmora-template encode [--commas] [--settings FILE] SOURCE OUTPUT
//   velmora-template decode [--settings FILE] FILE
//   velmora-template notice [--percent] [--settings FILE] TEXT
// SOURCE and TEXT are UTF-8; the protected layers hold GBK, as the program reads them.
// A notice is written with the keys of the settings beside the program (the ones it
// reads at start-up) unless --settings names others; --percent prints it percent-encoded,
// for pages that would mangle the brackets (the program decodes escapes first).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/text_util.h"

using namespace velmora;

namespace {

int usage() {
  std::cerr << "usage: velmora-template encode [--commas] [--settings FILE] SOURCE OUTPUT\n"
               "       velmora-template decode [--settings FILE] FILE\n"
               "       velmora-template notice [--percent] [--settings FILE] TEXT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  std::vector<std::string> args;
  bool commas = false, percent = false, ownSettings = false;
  Settings s;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--commas") commas = true;
    else if (a == "--percent") percent = true;
    else if (a == "--settings" && i + 1 < argc) s = Settings::load(argv[++i]), ownSettings = true;
    else args.push_back(a);
  }

  if (command == "encode" && args.size() == 2) {
    auto source = readFile(args[0]);
    if (!source) { std::cerr << "cannot read " << args[0] << "\n"; return 1; }
    const std::string gbk = fromUtf8(*source);
    if (toUtf8(gbk) != *source) { std::cerr << args[0] << " is not valid UTF-8\n"; return 1; }
    if (!writeFileAtomic(args[1], encryptTemplate(gbk, s.templateKey, s.maskByte, commas))) {
      std::cerr << "cannot write " << args[1] << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "decode" && args.size() == 1) {
    auto text = readFile(args[0]);
    if (!text) { std::cerr << "cannot read " << args[0] << "\n"; return 1; }
    auto plain = verifyAndUnmask(streamDecrypt(*text, s.templateKey), s.templateKey, s.maskByte);
    if (!plain) { std::cerr << "check failed: not a template of this key\n"; return 1; }
    std::cout << toUtf8(*plain);
    return 0;
  }
  if (command == "notice" && args.size() == 1) {
    const std::string gbk = fromUtf8(args[0]);
    if (toUtf8(gbk) != args[0]) { std::cerr << "the notice text is not valid UTF-8\n"; return 1; }
    if (!ownSettings) s = settings();
    // The notice page carries the tagged text between 【 and 】; no cipher layer.
    const std::string notice = "【" + tagAndMask(gbk, s.noticeKey, s.maskByte) + "】";
    std::cout << (percent ? percentEncode(notice) : notice) << "\n";
    return 0;
  }
  return usage();
}
