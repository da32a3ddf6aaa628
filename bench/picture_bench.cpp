// Tall pages through the picture path, as PNG and as JPEG (790 × 20,000): the landing-page
// cutter's load and default cuts, and a page cut into 20 slices, each against ImageMagick
// doing the same cuts, in CPU time; and the peak memory each grows by, against the path
// before the program had its own decoder (Qt's reader, then the same cuts).
// Every measured run is a fresh child process, as a seller's run and ImageMagick's are.
// Run by hand: build/bin/picture_bench (ImageMagick's convert on the PATH).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/image/landing_page.h"
#include "tools/image/picture_engine.h"

using namespace velmora;

namespace {

constexpr int kWidth = 790, kHeight = 20000, kSlices = 20;
constexpr int kRounds = 3;

// Bands of gradients, shapes and fine noise, so the encoders have real work to do.
QImage makePage() {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const int band = y / 600;
    for (int x = 0; x < kWidth; ++x) {
      const int dx = x - kWidth / 2, dy = y % 600 - 300;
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

// The decoding before the program's own decoder: Qt's reader, converted to 32 bits.
QImage qtRead(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  const QImage::Format want = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  if (image.format() != want) image.convertTo(want);
  return image;
}

// The landing-page cutter after the download: load (decode, keep the fetched bytes) and
// both default cuts.
bool landing(const QByteArray& bytes, const QString& folder) {
  const LandingLoad load = landingLoad(true, 200, bytes, folder);
  if (load.picture.isNull()) return false;
  return landingCut(load.picture, LandingRegions{}, folder, QStringLiteral("桌面")).message.find("截取成功") == 0;
}

bool slices(const QImage& picture, const QString& folder) {
  const int h = picture.height() / kSlices;
  for (int i = 0; i < kSlices; ++i) {
    const QRect region(0, i * h, picture.width(), i == kSlices - 1 ? picture.height() - i * h : h);
    if (!picture::writeRegionBmp(picture, region, QDir(folder).filePath(QStringLiteral("slice-%1.bmp").arg(i))))
      return false;
  }
  return true;
}

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  return -1;
}

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Run {
  double cpuMs = -1, peakMb = -1;
};

// `work` in a fresh child: its CPU time and the peak resident memory it grew by.
Run inChild(const std::function<bool()>& work) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFd[0]);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long base = statusKb("VmRSS:");
    const double start = cpuMs();
    const bool ok = work();
    Run r{cpuMs() - start, (statusKb("VmHWM:") - base) / 1024.0};
    if (!ok) r = {};
    if (write(pipeFd[1], &r, sizeof r) != sizeof r) _exit(2);
    _exit(0);
  }
  close(pipeFd[1]);
  Run r;
  if (read(pipeFd[0], &r, sizeof r) != sizeof r) r = {};
  close(pipeFd[0]);
  waitpid(pid, nullptr, 0);
  return r;
}

// A command's CPU time (user + system of the child it starts), -1 when it fails.
double commandCpuMs(const std::string& command) {
  rusage before{}, after{};
  getrusage(RUSAGE_CHILDREN, &before);
  const int status = std::system(command.c_str());
  getrusage(RUSAGE_CHILDREN, &after);
  if (status != 0) return -1;
  auto ms = [](const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  };
  return ms(after) - ms(before);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool check(bool ok, const char* what) {
  std::printf("  %-62s %s\n", what, ok ? "ok" : "FAILED");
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
  // One thread, as the program's job uses.
  setenv("MAGICK_THREAD_LIMIT", "1", 1);
  QImageReader::setAllocationLimit(1024);

  std::printf("making a %d x %d page...\n", kWidth, kHeight);
  QByteArray jpeg, png;
  {
    const QImage page = makePage();
    jpeg = encode(page, "jpg", 90);
    png = encode(page, "png", 50);
  }
  // The custom region with the default fields on this page.
  const auto custom = picture::clampRegion(kWidth, kHeight, 466, 320, 990, kHeight - 320);
  const QString crop = QStringLiteral("%1x%2+%3+%4").arg(custom->width()).arg(custom->height()).arg(custom->x()).arg(custom->y());
  const char* magick = std::getenv("VELMORA_CONVERT") ? std::getenv("VELMORA_CONVERT") : "convert-im6.q16";

  bool allOk = true;
  for (auto [name, bytes] : {std::pair{"png", png}, std::pair{"jpg", jpeg}}) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    const QString source = dir.filePath(QStringLiteral("page.") + name);
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    const std::string src = "'" + source.toStdString() + "'", out = "'" + folder.toStdString() + "/";
    const std::string landingCommand =
        std::string(magick) + " " + src + " -crop " + crop.toStdString() + " +repage " + "BMP3:" + out + "magick.bmp'";
    const std::string sliceCommand = std::string(magick) + " " + src + " -crop " + std::to_string(kWidth) + "x" +
                                     std::to_string(kHeight / kSlices) + " +repage BMP3:" + out + "magick-%02d.bmp'";

    std::vector<double> ours[2], theirs[2], peak[2], before[2], beforeCpu[2];
    for (int round = 0; round < kRounds; ++round) {
      const Run l = inChild([&] { return landing(bytes, folder); });
      const Run s = inChild([&] {
        const picture::Decoded d = picture::decode(bytes);
        return d.ok() && slices(d.image, folder);
      });
      const Run lq = inChild([&] {
        const QImage picture = qtRead(bytes);
        return !picture.isNull() && picture::writeBytesAtomic(bytes, QDir(folder).filePath("qt.bmp")) &&
               landingCut(picture, LandingRegions{}, folder, QStringLiteral("桌面")).message.find("截取成功") == 0;
      });
      const Run sq = inChild([&] {
        const QImage picture = qtRead(bytes);
        return !picture.isNull() && slices(picture, folder);
      });
      ours[0].push_back(l.cpuMs), ours[1].push_back(s.cpuMs);
      peak[0].push_back(l.peakMb), peak[1].push_back(s.peakMb);
      before[0].push_back(lq.peakMb), before[1].push_back(sq.peakMb);
      beforeCpu[0].push_back(lq.cpuMs), beforeCpu[1].push_back(sq.cpuMs);
      theirs[0].push_back(commandCpuMs(landingCommand));
      theirs[1].push_back(commandCpuMs(sliceCommand));
    }

    std::printf("\n%s: %.1f MB, %d x %d, %d rounds (medians)\n", name, bytes.size() / 1048576.0, kWidth, kHeight, kRounds);
    const char* what[2] = {"landing cut (load + both cuts)", "20 slices (decode + 20 BMP files)"};
    for (int k = 0; k < 2; ++k) {
      const double o = median(ours[k]), t = median(theirs[k]), p = median(peak[k]), b = median(before[k]);
      std::printf("  %-34s CPU %6.0f ms, ImageMagick %6.0f ms: %.2f x\n", what[k], o, t, t > 0 ? o / t : -1);
      std::printf("  %-34s peak memory growth %5.0f MB (Qt's reader path %5.0f MB)\n", "", p, b);
      std::printf("  %-34s Qt's reader path CPU %6.0f ms: %.2f x ImageMagick\n", "", median(beforeCpu[k]),
                  t > 0 ? median(beforeCpu[k]) / t : -1);
      if (std::string(name) == "png") {
        allOk &= check(o >= 0 && t > 0 && o <= 0.5 * t, "CPU at most half of ImageMagick's");
        allOk &= check(p >= 0 && b >= 0 && p <= b + 1, "peak memory no higher than Qt's reader path");
      }
    }
  }
  std::printf("\n%s\n", allOk ? "all within bounds" : "SOME BOUNDS EXCEEDED");
  return allOk ? 0 : 1;
}
