#pragma once
// Back-to-top link: the anchor of the shop page's header.
#include "core/outcome.h"

namespace velmora {

inline Outcome backToTopLink() {
  return Outcome::deliver("#hd", "获取返回顶部链接成功！快CTRL+V粘贴到链接的地方！");
}

}  // namespace velmora
