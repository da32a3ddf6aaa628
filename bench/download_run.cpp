// One run of the download engine as a program of its own, so that download_bench can
// measure its CPU time and peak memory exactly as it measures the curl command line's:
//   download_run <list> <folder> <connections>
// The list holds one "address<TAB>file name" a line. Exits 0 when every file was saved.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/download.h"
#include "core/http_client.h"
#include "core/settings.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: download_run <list> <folder> <connections>\n";
    return 2;
  }
  std::vector<velmora::DownloadItem> items;
  std::ifstream list(argv[1]);
  for (std::string line; std::getline(list, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) items.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  velmora::Settings s;
  s.maxBodyBytes = 64LL * 1024 * 1024;
  const velmora::HttpClient client(s);
  const velmora::DownloadSummary summary =
      velmora::downloadFiles(client, items, argv[2], ".jpg", nullptr, nullptr, std::atoi(argv[3]));
  return summary.saved == summary.total && summary.total > 0 ? 0 : 1;
}
