/*
 * Builds three item pictures with QR pop-ups from three item addresses. makeQrPopup checks the
 * template and the addresses, fetches the pages one after another for their ids, puts the ids into
 * its own copy of the inputs and passes that to generateQrPopup. The first failure ends the run,
 * and its item number leads back to the matching address field.
 */
#include "tools/widgets/qr_popup.h"

#include "core/markup_escape.h"
#include "core/page_id.h"

#include "core/extraction.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/template_source.h"
#include "core/web_address.h"

namespace velmora {

std::optional<std::string> itemIdFromPage(std::string_view page) {
  std::string id = digitsBetween(page, kItemIdMarkers.left, kItemIdMarkers.right);
  if (id.empty()) return std::nullopt;
  return id;
}

std::string qrItemFailure(int k) { return "第" + std::to_string(k) + "个宝贝ID获取失败，请检查宝贝地址！"; }

QrItemIds fetchQrItemIds(const Extraction& extraction, const std::array<std::string, 3>& urls) {
  QrItemIds out;
  for (int k = 0; k < 3; ++k) {
    // Cancellation is tested before each page, so no further page is requested once it is seen.
    if (extraction.cancelled()) {
      out.cancelled = true;
      return out;
    }
    const std::string id = idFromPage(extraction, urls[k], kItemIdMarkers.left, kItemIdMarkers.right);
    if (id.empty()) {
      // Stored from 1 because 0 means no failure: a failure at index 1 gives 2, the second item.
      out.failed = k + 1;
      return out;
    }
    out.ids[k] = id;
  }
  return out;
}

Outcome generateQrPopup(const QrPopupInputs& in, const TemplateSource& store,
                        const std::vector<std::string>& classNames) {
  TemplateJob job;
  job.requiredFiles = {kQrPopupFile};
  job.file = kQrPopupFile;
  job.missingMessage = kQrPopupMissing;
  job.successMessage = "复制成功";
  job.fills = {computedFill("QRHOST", settings().host("QRHOST")),
               computedFill("TMALLITEMHOST", settings().host("tmall_item_host"))};
  // k counts from 1 to match the numbers in the fill names, while the arrays and classNames start
  // at 0. At least three class names are needed, since at() throws when one is lacking.
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    job.fills.insert(job.fills.end(), {computedFill("宝贝ID" + n, in.ids[k - 1]), attributeFill("宝贝图片" + n, in.pictures[k - 1]),
                                       computedFill("弹出层class" + n, classNames.at(k - 1)),
                                       userFill("价格" + n, in.prices[k - 1])});
  }
  return runTemplateJob(store, job);
}

std::optional<Outcome> checkQrPopup(const QrPopupInputs& in, const TemplateSource& store) {
  // A missing template is reported here, before time is spent on fetching pages.
  if (!store.exists(kQrPopupFile)) return Outcome::failed(kQrPopupMissing);
  for (int k = 1; k <= 3; ++k)
    if (auto bad = checkAddress("宝贝地址编辑框" + std::to_string(k), in.addresses[k - 1], qrItemFailure(k))) return bad;
  return std::nullopt;
}

Outcome makeQrPopup(QrPopupInputs in, const Extraction& extraction, const TemplateSource& store,
                    const std::vector<std::string>& classNames) {
  if (auto bad = checkQrPopup(in, store)) return *bad;
  std::array<std::string, 3> urls;
  // Each dereference relies on checkQrPopup having accepted that address.
  for (int k = 0; k < 3; ++k) urls[k] = *webAddress(in.addresses[k]);
  const QrItemIds result = fetchQrItemIds(extraction, urls);
  // A cancelled run has failed at 0 and may lack ids, so it must return before the ids are used.
  if (result.cancelled) return Outcome::info({});
  if (result.failed)
    return Outcome::invalid("宝贝地址编辑框" + std::to_string(result.failed), qrItemFailure(result.failed));
  in.ids = result.ids;
  return generateQrPopup(in, store, classNames);
}

}  // namespace velmora
