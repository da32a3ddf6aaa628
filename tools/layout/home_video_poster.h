#pragma once
// A video on a full-width home-page poster, from typed numbers only.
#include <string>

#include "core/outcome.h"

namespace velmora {

struct HomeVideoPosterInputs {
  std::string posterWidth, posterHeight, videoWidth, videoHeight, top, left, posterAddress, videoAddress;
  std::string contactHandle;     // after the generator's name in the data-title
  std::string playerDownloadPage;  // the embed's pluginspage
};

Outcome generateHomeVideoPoster(const HomeVideoPosterInputs& in);

}  // namespace velmora
