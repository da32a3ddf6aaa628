// Downloaders as commands: files go into the --out folder, one progress line per item on
// standard error; the output kept in the history is the list of files saved.
#include <array>
#include <functional>
#include <string>

#include "core/download.h"
#include "core/extraction.h"
#include "core/http_client.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/web_address.h"
#include "tools/commands/commands.h"
#include "tools/download/code_image.h"
#include "tools/download/description_image.h"
#include "tools/download/item_main_image.h"
#include "tools/download/item_video.h"
#include "tools/download/wireless_detail.h"
#include "tools/extract/background_image.h"
#include "tools/image/landing_page_run.h"

namespace velmora {
namespace {

// Hears of every file of a run: a progress line, and the saved ones for the outcome.
struct FileLog {
  // The context is held by reference and the text function by value, so the log must not outlive
  // the command run that owns the context. The text function turns "done" and "total" into the
  // wording of one kind of download, which lets several commands share this type.
  FileLog(const CommandContext& c, std::function<std::string(int, int)> text)
      : context(c), progressText(std::move(text)) {}
  const CommandContext& context;
  std::function<std::string(int, int)> progressText;
  std::string saved;

  // The downloader calls this once for an item with its result. Saved names and the progress line
  // are handled apart, so the list is collected even when nobody listens for progress.
  void operator()(int done, int total, const DownloadResult& r) {
    // The name goes in without its folder and with a closing newline, so two saved files give
    // "a.jpg\nb.jpg\n". Failed items leave no trace here; they show up in the progress line, with
    // 失败 before the name.
    if (r.saved()) saved += pathToUtf8(r.path.filename()) + "\n";
    if (context.progress)
      context.progress(progressText(done, total) + " " + (r.saved() ? "" : "失败 ") + pathToUtf8(r.path.filename()));
  }
};

// A run that saved nothing, or lost some files, did not do what was asked.
Outcome downloadOutcome(const DownloadSummary& summary, const std::string& finalText, const std::string& saved) {
  // Write trouble is tested first because it has its own message. Tested after the counts, a
  // folder that refuses files would be reported with the general final text and the user would not
  // learn the cause.
  if (summary.writeFailed) return Outcome::failed(kFolderNotWritable);
  // One lost file is enough to fail the run: 9 saved and 1 failed gives the final text as a
  // failure, and the nine names in "saved" are not handed on. Zero saved with zero failed also
  // fails, which covers a page or code without pictures.
  if (summary.saved == 0 || summary.failed > 0) return Outcome::failed(finalText);
  return Outcome::deliver(saved, finalText);
}

// Shared by the commands that can rename, together with renameStem. The ids "rename" and "name"
// are the keys stemOf reads, so they have to change together.
CommandInput renameFlag() { return flagInput("rename", "选择框_重命名", "重命名 (name the files after `name`)"); }
CommandInput renameStem() { return textInput("name", "编辑框_重命名", "文件名 (file name stem)"); }

// The rename box's stem: "" without renaming, nullopt (with the refusal) when refused.
std::optional<std::string> stemOf(const CommandValues& v, const std::string& emptyMessage, Outcome& refusal) {
  // With the box off, whatever stands in "name" is ignored and not checked. The empty string
  // returned here is a valid answer, so callers must test the optional itself and not whether the
  // stem is empty.
  if (!isOn(v, "rename")) return std::string();
  const std::string& stem = value(v, "name");
  // A refusal travels through the out parameter while the result is nullopt; "refusal" is left
  // alone in the other cases. The empty-name message comes from the caller because the commands
  // word it differently.
  if (auto problem = checkRenameStem("编辑框_重命名", stem, emptyMessage)) {
    refusal = *problem;
    return std::nullopt;
  }
  return stem;
}

// Wraps the parts in a Command and sets writesFiles, which marks it as one that needs the output
// folder. The braces fill the members by position, so the order id, title, inputs, run has to
// match the type.
Command downloader(std::string id, std::string title, std::vector<CommandInput> inputs,
                   std::function<Outcome(const CommandValues&, const CommandContext&)> run) {
  Command cmd{std::move(id), std::move(title), std::move(inputs), std::move(run)};
  cmd.writesFiles = true;
  return cmd;
}

// Builds a new client from the given settings at each call, so no client is shared between two
// runs. Callers pass the same settings object they use for the rest of the run.
Extraction fetcher(const Settings& s) { return Extraction(HttpClient(s), nullptr); }

// The counterpart of downloadOutcome for a single file. The progress line is sent before the
// result is judged, so a failed video is reported there too, and the same final text then serves
// as the outcome's message.
Outcome videoOutcome(const DownloadResult& result, const CommandContext& c) {
  if (c.progress) c.progress(videoFinalText(result) + " " + pathToUtf8(result.path.filename()));
  if (!result.saved()) return Outcome::failed(videoFinalText(result));
  return Outcome::deliver(pathToUtf8(result.path.filename()) + "\n", videoFinalText(result));
}

}  // namespace

// Each lambda captures nothing and takes what it needs from its two arguments. The sample
// addresses used as defaults are read while this list is built, whereas the lambdas call
// settings() again at each run.
void addDownloadCommands(std::vector<Command>& out) {
  out.push_back(downloader(
      "download-code-images", "一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）",
      {textInput("code", "代码源码编辑框", "店铺代码 (shop code holding the pictures)"), renameFlag(), renameStem()},
      [](const CommandValues& v, const CommandContext& c) {
        const std::string& code = value(v, "code");
        // The code is judged before the rename box, so with both empty the user hears about the
        // code first.
        if (code.empty()) return Outcome::warning("代码源码编辑框", "内容不能为空");
        Outcome refused;
        const auto stem = stemOf(v, "请输入文件名！", refused);
        // "refused" holds something meaningful just in this case, when stemOf gave nullopt. Past
        // this line *stem may be read, and an empty value there means that files keep their own
        // names.
        if (!stem) return refused;
        const Settings s = settings();
        FileLog log(c, codeImageProgress);
        // There is no page to visit: {} stands where other commands pass the web address, and the
        // typed code goes in as the last argument after cleanImageCode. std::ref matters, because
        // a copied log would gather the names in its own "saved" and the one read below would stay
        // empty.
        const DownloadRun run = runDownloader(codeImageDownloader(s, *stem), fetcher(s), {}, pathFromUtf8(c.outFolder),
                                              downloadConnections(s), std::ref(log), cleanImageCode(code));
        return downloadOutcome(run.summary, codeImageFinalTitle(run), log.saved);
      }));

  out.push_back(downloader(
      "download-description-images", "一键下载描述图片",
      {textInput("address", "宝贝详情地址编辑框1", "宝贝地址 (item address)"), renameFlag(), renameStem()},
      [](const CommandValues& v, const CommandContext& c) {
        const std::string& address = value(v, "address");
        // This check has to come first, since *webAddress(address) below is dereferenced without a
        // test of its own.
        if (auto invalid = checkAddress("宝贝详情地址编辑框1", address, "请输入宝贝地址")) return *invalid;
        Outcome refused;
        const auto stem = stemOf(v, "请输入文件名！", refused);
        if (!stem) return refused;
        const Settings s = settings();
        // The address alone decides the platform, and the platform then picks the downloader.
        // Unknown is refused after the stem check, so a missing file name is reported before an
        // address of the wrong kind.
        const DescriptionPlatform platform = descriptionPlatform(address, s);
        if (platform == DescriptionPlatform::Unknown) return Outcome::invalid("宝贝详情地址编辑框1", "请输入宝贝地址哦！");
        FileLog log(c, descriptionProgress);
        const DescriptionRun run =
            runDescriptionDownload(descriptionDownloader(platform, s, *stem), fetcher(s), *webAddress(address),
                                   pathFromUtf8(c.outFolder), downloadConnections(s), std::ref(log));
        return downloadOutcome(run.summary, descriptionFinalText(run), log.saved);
      }));

  out.push_back(downloader(
      "download-main-images", "一键下载宝贝主图和颜色主图",
      {textInput("address", "主图宝贝地址编辑框", "宝贝地址 (item address)")},
      [](const CommandValues& v, const CommandContext& c) {
        // This command has no rename inputs, so stemOf plays no part and the downloader is built
        // from the platform and the settings.
        const std::string& address = value(v, "address");
        if (auto invalid = checkAddress("主图宝贝地址编辑框", address, "请输入宝贝地址")) return *invalid;
        const Settings s = settings();
        const ItemPlatform platform = itemMainImagePlatform(address, s);
        if (platform == ItemPlatform::Unknown) return Outcome::invalid("主图宝贝地址编辑框", "请输入宝贝地址哦！", {}, true);
        FileLog log(c, mainImageProgress);
        const DownloadRun run = runDownloader(itemMainImageDownloader(platform, s), fetcher(s), *webAddress(address),
                                              pathFromUtf8(c.outFolder), downloadConnections(s), std::ref(log));
        // The closing text comes from a general function that is given this command's own success
        // wording; the wireless command uses it the same way with another constant.
        return downloadOutcome(run.summary, downloadFinalText(run, kMainImageDone), log.saved);
      }));

  out.push_back(downloader(
      "download-wireless-detail", "无线详情下载（仅限天猫，暂不支持淘宝）",
      {textInput("address", "宝贝地址编辑框", "天猫宝贝地址 (Tmall item address)",
                 settings().get("samples", "wireless_detail_item")),
       renameFlag(), renameStem()},
      [](const CommandValues& v, const CommandContext& c) {
        const std::string& address = value(v, "address");
        if (auto invalid = checkAddress("宝贝地址编辑框", address, "请输入宝贝地址")) return *invalid;
        const Settings s = settings();
        // Taobao addresses are turned away before the stem is looked at and before any request, so
        // the user is not asked for a file name for an item this command does not handle.
        if (isTaobaoAddress(address, s)) return Outcome::invalid("宝贝地址编辑框", kWirelessTaobao, {}, true);
        Outcome refused;
        const auto stem = stemOf(v, "请输入文件名", refused);
        if (!stem) return refused;
        FileLog log(c, wirelessProgress);
        // No platform is passed on: after the refusal above there is no choice left to make, and
        // the downloader needs the stem alone.
        const DownloadRun run = runDownloader(wirelessDetailDownloader(*stem), fetcher(s), *webAddress(address),
                                              pathFromUtf8(c.outFolder), downloadConnections(s), std::ref(log));
        return downloadOutcome(run.summary, downloadFinalText(run, kWirelessDone), log.saved);
      }));

  out.push_back(downloader(
      "download-item-video", "下载主图视频", {textInput("address", "宝贝地址编辑框1", "宝贝地址 (item address)")},
      [](const CommandValues& v, const CommandContext& c) {
        const std::string& typed = value(v, "address");
        if (auto invalid = checkAddress("宝贝地址编辑框1", typed, "请输入宝贝地址")) return *invalid;
        const Settings s = settings();
        const VideoPlatform platform = itemVideoPlatform(typed, s);
        if (platform == VideoPlatform::Unknown) return Outcome::invalid("宝贝地址编辑框1", kItemVideoAddress);
        // One call covers both steps, finding the video in the page and downloading it. The stage
        // tells how far it came, and run.result is read just when the download step was reached.
        const ItemVideoRun run = runItemVideo(fetcher(s), platform, *webAddress(typed), pathFromUtf8(c.outFolder), s);
        switch (run.stage) {
          // The two early stages return straight away with their own message and send no progress
          // line, as no file was involved yet.
          case ItemVideoRun::Stage::PageNotFetched: return Outcome::failed(kPageNotFetched);
          case ItemVideoRun::Stage::NoVideo: return Outcome::failed(kItemVideoMissing);
          // Reaching this stage does not mean that the file was saved. videoOutcome still tests
          // the result and can turn it into a failure.
          case ItemVideoRun::Stage::Downloaded: break;
        }
        return videoOutcome(run.result, c);
      }));

  out.push_back(downloader(
      "download-share-video", "下载淘宝视频（主图视频）",
      {textInput("address", "视频地址编辑框1", "视频分享地址 (video share address)", settings().get("samples", "share_video"))},
      [](const CommandValues& v, const CommandContext& c) {
        const Settings s = settings();
        // No checkAddress here: the typed text goes to shareVideoPlan as it is, and an empty or
        // foreign address is refused by the missing plan. The plan must be tested before it is
        // dereferenced for the download.
        const ShareVideoCheck check = shareVideoPlan(value(v, "address"), s);
        if (!check.plan) return Outcome::invalid("视频地址编辑框1", kShareVideoRefused, {}, true);
        return videoOutcome(downloadVideo(fetcher(s), *check.plan, pathFromUtf8(c.outFolder)), c);
      }));

  out.push_back(downloader(
      "background-images", "提取店铺背景图片（天猫淘宝）",
      {textInput("address", "店铺地址编辑框", "店铺地址 (shop address)", settings().get("samples", "shop_home"))},
      [](const CommandValues& v, const CommandContext& c) {
        const std::string& address = value(v, "address");
        if (auto invalid = checkAddress("店铺地址编辑框", address, "请输入店铺地址")) return *invalid;
        const Settings s = settings();
        std::string saved;
        // The callback writes the same lines as FileLog but is spelled out here. It captures
        // "saved" and "c" by reference, so both have to live until the call returns, and "saved"
        // may be read only after that.
        const BackgroundResult r = downloadBackgroundImages(
            fetcher(s), *webAddress(address), pathFromUtf8(c.outFolder), s,
            [&c, &saved](int j, int total, const DownloadResult& file) {
              if (file.saved()) saved += pathToUtf8(file.path.filename()) + "\n";
              if (c.progress)
                c.progress(backgroundProgressTitle(j, total) + " " + (file.saved() ? "" : "失败 ") +
                           pathToUtf8(file.path.filename()));
            });
        // A page that could not be fetched is settled before the summary is looked at. A page that
        // was fetched but gave no picture falls through to downloadOutcome, where zero saved files
        // make it a failure.
        if (!r.fetched) return Outcome::failed(backgroundFinalTitle(r));
        return downloadOutcome(r.summary, backgroundFinalTitle(r), saved);
      }));

  // The window loads the picture, shows it, then cuts on a second click; here one run
  // does both with the regions given.
  out.push_back(downloader(
      "landing-page-split",
      "天猫双11承接页全屏自动分解工具（将整张大图分解切出：头图、大背景图、自定义区）  温馨提示：使用前请阅读以下使用说明↓↓↓",
      {textInput("address", "编辑框图片", "全屏图地址 (address of the whole page's picture)",
                 settings().get("samples", "landing_page_picture")),
       textInput("head-left", "编辑框1", "店铺活动图 左 (head image left, px)", "626"),
       textInput("head-top", "编辑框2", "店铺活动图 顶 (head image top, px)", "0"),
       textInput("head-width", "编辑框3", "店铺活动图 宽度 (head image width, px)", "830"),
       textInput("head-height", "编辑框4", "店铺活动图 高度 (head image height, px)", "300"),
       textInput("custom-left", "编辑框5", "自定义区域图 左 (custom area left, px)", "466"),
       textInput("custom-top", "编辑框6", "自定义区域图 顶 (custom area top, px)", "320"),
       textInput("custom-width", "编辑框7", "自定义区域图 宽度 (custom area width, px)", "990"),
       textInput("custom-height", "编辑框8", "自定义区域图 高度 (custom area height, px; 0: to the bottom)", "0")},
      [](const CommandValues& v, const CommandContext& c) {
        const std::string& address = value(v, "address");
        if (auto invalid = checkAddress("编辑框图片", address, "请输入全屏图地址")) return *invalid;
        // The order is fixed: left, top, width, height of the head image, then the same four for
        // the custom area. They stay text here. With the defaults the head image spans 626 to 626
        // + 830 = 1456 across and 0 to 300 down, and the custom area spans 466 to 466 + 990 = 1456
        // across, starting at 320.
        const std::array<std::string, 8> fields = {
            value(v, "head-left"),   value(v, "head-top"),   value(v, "head-width"),   value(v, "head-height"),
            value(v, "custom-left"), value(v, "custom-top"), value(v, "custom-width"), value(v, "custom-height")};
        // Loading and cutting happen in this one call, so the progress lines below are sent after
        // the work is finished and not while it runs.
        const Outcome o = landingLoadAndCut(fetcher(settings()), *webAddress(address), fields, pathFromUtf8(c.outFolder));
        // A line for each file written, as the downloaders give.
        std::size_t from = 0;
        // The delivered and progress tests come first, so "end" gets a value only when there is
        // something to send. For "a.png\nb.png\n" the loop finds newlines at 5 and 11, sends two
        // names, then searches from 12, finds nothing and stops. Text after a last newline would
        // not be sent.
        for (std::size_t end; o.delivered() && c.progress && (end = o.text.find('\n', from)) != std::string::npos;
             from = end + 1)
          c.progress(o.text.substr(from, end - from));
        return o;
      }));
}

}  // namespace velmora
