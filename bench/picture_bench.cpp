// The landing-page cutter's picture path on a 990 × 30,000 page, as JPEG and as PNG:
// decode plus both default cuts, against a bare QImageReader::read() of the same bytes
// and against ImageMagick cropping the custom region, and the peak memory it grows by.
// Run by hand: build/bench/picture_bench (ImageMagick's convert on the PATH).
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tools/image/landing_page.h"
#include "tools/image/picture_engine.h"

using namespace velmora;

namespace {

constexpr int kWidth = 990, kHeight = 30000;

// Bands of gradients, shapes and fine noise, so the encoders have real work to do.
QImage makePage() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const int band = y / 600;
    for (int x = 0; x < kWidth; ++x) {
      const int dx = x - 495, dy = y % 600 - 300;
      const bool disc = dx * dx + dy * dy < (120 + band * 3) * (120 + band * 3);
      int r = (x * 255 / kWidth + band * 37) % 256, g = (y % 600) * 255 / 600, b = (band * 71 + (x ^ y) % 64) % 256;
      if (disc) std::swap(r, b);
      const int n = noise(rng);
      line[x] = qRgb(std::clamp(r + n, 0, 255), std::clamp(g + n, 0, 255), std::clamp(b - n, 0, 255));
    }
  }
  return img;
}

QByteArray encode(const QImage& img, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.write(img);
  return bytes;
}

template <typename F>
double medianMs(int runs, F f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    f();
    t.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

QImage bareRead(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.read();
}

// Decode and both default cuts, written as the window writes them.
bool decodeAndCut(const QByteArray& bytes, const QString& folder) {
  const picture::Decoded d = picture::decode(bytes);
  if (!d.ok()) return false;
  return landingCut(d.image, LandingRegions{}, folder, QStringLiteral("桌面")).message.find("截取成功") == 0;
}

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  return -1;
}

// Peak resident growth (MB) of decode plus cuts, measured in a child process whose peak
// counter is reset first.
double peakGrowthMb(const QByteArray& bytes, const QString& folder) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFd[0]);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long base = statusKb("VmRSS:");
    const bool ok = decodeAndCut(bytes, folder);
    const double growth = ok ? (statusKb("VmHWM:") - base) / 1024.0 : -1;
    if (write(pipeFd[1], &growth, sizeof growth) != sizeof growth) _exit(2);
    _exit(0);
  }
  close(pipeFd[1]);
  double growth = -1;
  if (read(pipeFd[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(pipeFd[0]);
  waitpid(pid, nullptr, 0);
  return growth;
}

bool check(bool ok, const char* what) {
  std::printf("  %-58s %s\n", what, ok ? "ok" : "FAILED");
  return ok;
}

}  // namespace

int main() {
  QTemporaryDir dir;
  if (!dir.isValid()) return 2;
  // Debian's ImageMagick policy refuses pages over 16,000 px high: give it our own.
  QFile policy(dir.filePath("policy.xml"));
  policy.open(QIODevice::WriteOnly);
  policy.write(
      "<policymap>\n"
      "  <policy domain=\"resource\" name=\"width\" value=\"64KP\"/>\n"
      "  <policy domain=\"resource\" name=\"height\" value=\"64KP\"/>\n"
      "  <policy domain=\"resource\" name=\"area\" value=\"2GP\"/>\n"
      "  <policy domain=\"resource\" name=\"memory\" value=\"2GiB\"/>\n"
      "  <policy domain=\"resource\" name=\"map\" value=\"4GiB\"/>\n"
      "  <policy domain=\"resource\" name=\"disk\" value=\"8GiB\"/>\n"
      "</policymap>\n");
  policy.close();
  setenv("MAGICK_CONFIGURE_PATH", qPrintable(dir.path()), 1);

  std::printf("making a %d x %d page...\n", kWidth, kHeight);
  QByteArray jpeg, png;
  {
    const QImage page = makePage();
    jpeg = encode(page, "jpg", 90);
    png = encode(page, "png", 50);
  }
  const double pictureMb = double(kWidth) * kHeight * 4 / (1024 * 1024);
  // The custom region with the default fields on this page.
  const auto custom = picture::clampRegion(kWidth, kHeight, 466, 320, 990, kHeight - 320);
  const QString crop = QStringLiteral("%1x%2+%3+%4").arg(custom->width()).arg(custom->height()).arg(custom->x()).arg(custom->y());
  const char* magick = std::getenv("VELMORA_CONVERT") ? std::getenv("VELMORA_CONVERT") : "convert-im6.q16";

  bool allOk = true;
  for (auto [name, bytes] : {std::pair{"jpg", jpeg}, std::pair{"png", png}}) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    const QString source = dir.filePath(QStringLiteral("page.") + name);
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();

    const double bare = medianMs(3, [&] { bareRead(bytes); });
    const double ours = medianMs(3, [&] {
      if (!decodeAndCut(bytes, folder)) std::printf("decode or cut failed\n");
    });
    const std::string command = std::string(magick) + " '" + source.toStdString() + "' -crop " + crop.toStdString() +
                                " +repage 'BMP3:" + folder.toStdString() + "/magick.bmp'";
    int magickStatus = 0;
    const double im = medianMs(3, [&] { magickStatus = std::system(command.c_str()); });
    const double peak = peakGrowthMb(bytes, folder);

    std::printf("\n%s: %.1f MB of %s\n", name, bytes.size() / 1048576.0, name);
    std::printf("  bare QImageReader::read()            %8.0f ms\n", bare);
    std::printf("  decode + both cuts written           %8.0f ms  (%.2f x bare)\n", ours, ours / bare);
    std::printf("  %s -crop %s  %8.0f ms%s\n", magick, qPrintable(crop), im, magickStatus ? "  (failed)" : "");
    std::printf("  peak memory growth                   %8.0f MB  (picture %.0f MB + 32 MB allowed)\n", peak, pictureMb);
    allOk &= check(ours <= 1.5 * bare, "decode + cuts within 1.5 x a bare read");
    allOk &= check(magickStatus == 0 && ours <= 0.5 * im, "decode + cuts within half of ImageMagick's crop");
    allOk &= check(peak >= 0 && peak <= pictureMb + 32, "peak memory within one picture + 32 MB");
  }
  std::printf("\n%s\n", allOk ? "all within bounds" : "SOME BOUNDS EXCEEDED");
  return allOk ? 0 : 1;
}
