#pragma once
// Three item pictures that show the item's QR code when the mouse is over them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/generation.h"

namespace velmora {

class Extraction;
class TemplateSource;

inline constexpr const char* kQrPopupFile = "鼠滑弹出二维码.txt";
inline constexpr const char* kQrPopupMissing = "鼠滑弹出二维码代码数据缺失！";

// The item id an item page carries after "itemId:\"": digits only, else nullopt.
std::optional<std::string> itemIdFromPage(std::string_view page);
// "第k个宝贝ID获取失败，请检查宝贝地址！"
std::string qrItemFailure(int k);

// The ids of the three item pages, fetched in order; `failed` names the first item
// (1..3) whose page could not be fetched or holds no id, 0 when all were read.
struct QrItemIds {
  std::array<std::string, 3> ids;
  int failed = 0;
  bool cancelled = false;
};
QrItemIds fetchQrItemIds(const Extraction& extraction, const std::array<std::string, 3>& urls);

struct QrPopupInputs {
  std::array<std::string, 3> pictures, ids, prices;
  std::array<std::string, 3> addresses;  // the item pages, as typed
};
// The template, then each item address as one to fetch (the first refusal).
std::optional<Outcome> checkQrPopup(const QrPopupInputs& in, const TemplateSource& store);
// The whole road: the checks, the three item pages fetched for their ids, the code with
// the class names given. A cancelled fetch gives an Info outcome without a message.
Outcome makeQrPopup(QrPopupInputs in, const Extraction& extraction, const TemplateSource& store,
                    const std::vector<std::string>& classNames);
// Fills the template with the ids and three fresh class names of one draw.
Outcome generateQrPopup(const QrPopupInputs& in, const TemplateSource& store,
                        const std::vector<std::string>& classNames);

}  // namespace velmora
