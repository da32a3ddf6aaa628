#pragma once
// The landing-page cutter without a window: load and cut in one run, for the command
// line. Kept apart from landing_page.h so that callers need no Qt headers.
#include <array>
#include <filesystem>
#include <string>

#include "core/outcome.h"

namespace velmora {

class Extraction;

// Fetches the picture at `url` (the plain GET, as the window's load), keeps it as
// "大背景图.bmp" and cuts the two regions of the eight fields into `folder`. Delivers
// the names of the three files; a run that wrote fewer fails with the window's message.
Outcome landingLoadAndCut(const Extraction& extraction, const std::string& url,
                          const std::array<std::string, 8>& fields, const std::filesystem::path& folder);

}  // namespace velmora
