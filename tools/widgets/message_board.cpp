/*
 * Turns a board size and a shop address into the code of a message board. makeMessageBoard checks
 * the form, gets the user id and the shop id from the shop page and passes both to
 * generateMessageBoard, which fills the template. Each stage returns the first refusal as an
 * Outcome, so the later stages run only on accepted input. generateMessageBoard repeats the form
 * checks because it can also be called directly with ids.
 */
#include "tools/widgets/message_board.h"

#include "core/markup_escape.h"
#include "core/numbers.h"
#include "core/page_id.h"
#include "core/settings.h"
#include "core/web_address.h"

namespace velmora {

std::optional<Outcome> checkMessageBoard(const MessageBoardInputs& in) {
  if (auto bad = firstFailure({
          required("留言宽度编辑框", in.width, "请输入留言宽度"),
          number("留言宽度编辑框", in.width),
          required("留言高度编辑框", in.height, "请输入留言高度"),
          number("留言高度编辑框", in.height),
          required("留言板店铺链接编辑框6", in.shopAddress, "请输入淘宝店铺地址"),
      }))
    return *bad;
  const std::string taobao = settings().host("taobao_domain");
  const char* refusal = nullptr;
  // An empty domain setting is refused by itself: searching for an empty string succeeds at
  // position 0, so every address would pass.
  if (taobao.empty() || in.shopAddress.find(taobao) == std::string::npos) refusal = "请输入有效的淘宝店铺地址";
  else if (in.shopAddress.find("item") != std::string::npos) refusal = "不能输入宝贝链接";
  if (!refusal) return std::nullopt;
  Outcome o = Outcome::warning("留言板店铺链接编辑框6", refusal);
  // Only a wrong address also asks for the field to be cleared; the width and height refusals go
  // back unchanged.
  o.clearControl = true;
  return o;
}

Outcome generateMessageBoard(const MessageBoardInputs& in, const std::string& userId, const std::string& shopId,
                             const TemplateSource& store) {
  if (auto bad = checkMessageBoard(in)) return *bad;
  // A board bound to no shop shows nothing on the page.
  if (userId.empty() || shopId.empty()) return Outcome::notice(kIdNotFound);
  TemplateJob job;
  job.formTemplate = "message_board.html";
  job.missingMessage = "留言板数据缺失！";
  job.successMessage = "生成留言板代码并复制成功！快CTRL+V粘贴到店铺吧！";
  job.fills = {computedFill("TAOBAODOMAIN", settings().host("taobao_domain")), attributeFill("宽度", in.width),
               attributeFill("高度", in.height), computedFill("店铺ID", shopId), computedFill("userID", userId)};
  return runTemplateJob(store, job);
}

std::optional<Outcome> checkMessageBoardFetch(const MessageBoardInputs& in) {
  if (auto bad = checkMessageBoard(in)) return bad;
  return checkAddress("留言板店铺链接编辑框6", in.shopAddress, "请输入淘宝店铺地址");
}

Outcome makeMessageBoard(const MessageBoardInputs& in, const Extraction& extraction, const TemplateSource& store) {
  if (auto bad = checkMessageBoardFetch(in)) return *bad;
  // The dereference relies on the address check above. The ids come back in the order of the
  // markers: 0 is the user id, 1 the shop id.
  const auto ids = idsFromPage(extraction, *webAddress(in.shopAddress), {kUserIdMarkers, kShopIdMarkers});
  return generateMessageBoard(in, ids.at(0), ids.at(1), store);
}

}  // namespace velmora
