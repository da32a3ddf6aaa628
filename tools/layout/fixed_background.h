#pragma once
// One CSS rule that fixes a picture as the page background, and the shared runner of this
// family's form-held templates.
#include <string>

#include "core/generation.h"

namespace velmora {


// The message both page-background rules end with.
inline constexpr const char* kBackgroundRuleCopied = "生成并复制成功！快把代码CTRL+V粘贴到(导航-显示设置)里面吧！";

Outcome generateFixedBackground(const std::string& address);

}  // namespace velmora
