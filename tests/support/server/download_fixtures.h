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

// The images-in-code pictures: image space (`n` from 1 to 12, and "thumb", "keep",
// "missing", "empty"), wholesale image bank and JD image zone addresses, as code holds them.
std::string codeSpacePicture(const std::string& n, const std::string& ext = ".jpg");
std::string codeBankPicture(int n);
std::string codeZonePicture(int n);

// The bytes a cloud video answers with: an MP4 "ftyp" box, then its path.
std::string videoBytes(const std::string& path);
// Cloud videos served (MP4 form only): share owner 2206000000001 with ids 12345678,
// 1234567890, 99999999 (4 KB) and 20400000 (empty answer); the Taobao item's
// (2206000000002, 87654321, t/6) and the Tmall item's (2206000000003, 12345679).
inline constexpr const char* kShareVideoPath = "/play/u/2206000000001/p/1/e/6/t/1/";

}  // namespace velmora::test
