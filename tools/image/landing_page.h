#pragma once
// The landing-page cutter: a whole campaign page downloaded once, kept as
// "大背景图.bmp" (the fetched bytes), and two rectangles of it written as BMP files.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/outcome.h"

namespace velmora {

inline constexpr const char* kLandingBackgroundFile = "大背景图.bmp";
inline constexpr const char* kLandingHeadFile = "头图.bmp";
inline constexpr const char* kLandingCustomFile = "自定义内容区.bmp";

// A field read as its leading integer, clamped to the 32-bit range.
int leadingInt(std::string_view field);

// The eight region numbers, as read at load.
struct LandingRegions {
  int x1 = 626, y1 = 0, w1 = 830, h1 = 300;   // head image
  int x2 = 466, y2 = 320, w2 = 990, h2 = 0;   // custom area; h2 ≤ 0: down to the bottom
  // Fields in the form's order: 左, 顶, 宽度, 高度 of the head, then of the custom area.
  static LandingRegions fromFields(const std::array<std::string, 8>& fields);
};

// The custom area's height: the field when above 0, else from its top edge to the
// picture's bottom.
qint64 customHeight(const LandingRegions& r, int pictureHeight);

struct LandingLoad {
  QImage picture;       // null when the load failed
  std::string message;  // why it failed, or a warning about the saved file
};

// The fetched bytes of a load: decoded, and only when they are a picture, written
// unchanged to "大背景图.bmp" in `folder`. A failed load writes nothing.
LandingLoad landingLoad(bool fetched, int status, const QByteArray& bytes, const QString& folder);

// Writes "头图.bmp" and "自定义内容区.bmp" into `folder` from the loaded picture. A region
// that is empty after clamping writes nothing and the message names it. `folderName` is
// how the message calls the folder ("桌面" for the desktop).
Outcome landingCut(const QImage& picture, const LandingRegions& regions, const QString& folder,
                   const QString& folderName);

}  // namespace velmora
