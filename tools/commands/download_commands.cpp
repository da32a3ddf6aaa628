// Downloaders as commands: files go into the --out folder, one progress line per item.
#include <string>

#include "core/download.h"
#include "core/extraction.h"
#include "core/http_client.h"
#include "core/paths.h"
#include "core/settings.h"
#include "tools/commands/commands.h"
#include "tools/download/code_image.h"

namespace velmora {

void addDownloadCommands(std::vector<Command>& out) {
  Command cmd{"download-code-images",
              "一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）",
              {textInput("code", "代码源码编辑框", "店铺代码 (shop code holding the pictures)"),
               flagInput("rename", "选择框_重命名", "重命名 (name the files after `name`)"),
               textInput("name", "编辑框_重命名", "文件名 (file name stem)")},
              [](const CommandValues& v, const CommandContext& c) {
                const std::string& code = value(v, "code");
                if (code.empty()) return Outcome::warning("代码源码编辑框", "内容不能为空");
                std::string stem;
                if (isOn(v, "rename")) {
                  stem = value(v, "name");
                  if (auto problem = checkRenameStem("编辑框_重命名", stem, "请输入文件名！")) return *problem;
                }
                const Settings s = settings();
                const DownloadRun run = runDownloader(
                    codeImageDownloader(s, stem), Extraction(HttpClient(s), nullptr), {}, pathFromUtf8(c.outFolder),
                    downloadConnections(s),
                    [&c](int done, int total, const DownloadResult& r) {
                      if (c.progress)
                        c.progress(codeImageProgress(done, total) + " " + (r.saved() ? "" : "失败 ") +
                                   pathToUtf8(r.path.filename()));
                    },
                    cleanImageCode(code));
                const std::string final = codeImageFinalTitle(run);
                if (run.summary.writeFailed) return Outcome::failed(kFolderNotWritable);
                if (run.summary.saved == 0 || run.summary.failed > 0) return Outcome::failed(final);
                return Outcome::deliver({}, final);
              }};
  cmd.writesFiles = true;
  out.push_back(std::move(cmd));
}

}  // namespace velmora
