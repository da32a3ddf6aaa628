#pragma once
// The downloaders' sample items of tests/fixtures/download served under the platforms'
// paths: one item page per platform, the four description documents and the pictures
// they name (small answers with distinct bytes).
#include <string>
#include <vector>

#include "tests/support/server/fixture_server.h"

namespace velmora::test {

// Every host the sample items and their pictures live on.
std::vector<std::string> downloadHosts();
// The bytes the picture at `path` answers with.
std::string downloadPicture(const std::string& path);
// Routes of the sample items, their descriptions and pictures. Pictures whose path holds
// "missing" answer 404, "empty" an empty 200, "cut" a body cut off mid-way.
void serveDownloads(FixtureServer& server);
// A picture route of a test's own.
void servePicture(FixtureServer& server, const std::string& path);

}  // namespace velmora::test
