/*
 * Window that runs moveImages as a job and shows its count on a progress bar. run reads the code
 * box and the host first, lets imageMoveCheck stop it before any request, and gives the job its
 * own copies of text, host and settings, so the job reads no widget.
 */
#include "tools/image/image_move_tool.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/http_client.h"
#include "core/settings.h"
#include "tools/image/image_move.h"

namespace velmora {

using namespace ui;

ImageMoveTool::ImageMoveTool(QWidget* parent)
    : CodeRepairToolWindow({.boxes = {{kImageMoveBox, "标签1", "输入要搬家转换的内容↓（HTML代码）"}},
                            .action = "点击一键搬家转换按钮",
                            .actionCaption = "点击一键搬家转换",
                            .clear = "清空代码按钮",
                            .notes = {"一个店宝贝搬家到另一个店铺均可使用此功能！"},
                            .tutorialName = "查看使用教程标签",
                            .tutorialText = "查看使用教程",
                            .tutorialKey = "tutorial_image_move"},
                           parent) {
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("转换进度条"));
  // The maximum is 1, not 0, because a QProgressBar with the range 0 to 0 shows a busy animation.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setFormat(QStringLiteral("%v/%m"));
  extraRow()->addWidget(progress_);
}

void ImageMoveTool::run() {
  const std::string text = code();
  const std::string host = settings().host("short_link_host");
  if (auto stop = imageMoveCheck(text, host)) {
    deliver(*stop);
    return;
  }
  progress_->setRange(0, 1);
  progress_->setValue(0);
  runJob<ImageMoveResult, Count>(
      actionButton(), QStringLiteral("正在转换中..."),
      [text, host, s = settings()](const Progress<Count>& progress) {
        return moveImages(
            text, HttpClient(s), host, [&progress](int done, int total) { progress.report({done, total}); },
            progress.job().cancelFlag());
      },
      [this](Count count) {
        progress_->setRange(0, std::max(count.total, 1));
        // Code without addresses reports a total of 0; the bar then stands at 1 of 1, which reads
        // as finished.
        progress_->setValue(count.total ? count.done : 1);
      },
      [this](ImageMoveResult result) { deliver(imageMoveOutcome(result), box()); });
}

}  // namespace velmora
