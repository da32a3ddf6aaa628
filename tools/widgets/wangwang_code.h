#pragma once
// Wangwang chat: a button showing the account's online status and opening the web chat,
// or the chat address alone.
#include <string>

#include "core/generation.h"

namespace velmora {

class TemplateSource;

struct WangwangInputs {
  std::string account;  // as typed: a main account, or "main:sub"
  bool styleTwo = false;
};

// The chat button's code ("提取旺旺代码").
Outcome generateWangwangCode(const WangwangInputs& in, const TemplateSource& store);
// The chat address alone ("提取旺旺链接").
Outcome generateWangwangLink(const WangwangInputs& in, const TemplateSource& store);

}  // namespace velmora
