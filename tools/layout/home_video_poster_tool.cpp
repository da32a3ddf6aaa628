/*
 * Collects eight typed fields and two settings into the inputs of generateHomeVideoPoster. The
 * constructor wires the clear and upload buttons and the generator, and each call of generation()
 * takes a new snapshot of form and settings.
 */
#include "tools/layout/home_video_poster_tool.h"

#include "core/settings.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "tools/layout/home_video_poster.h"
#include "tools/layout/ui_home_video_poster_tool.h"

namespace velmora {

using namespace ui;

HomeVideoPosterTool::HomeVideoPosterTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::HomeVideoPosterTool>()) {
  ui_->setupUi(this);
  applyFieldConventions();
  // A press in the video field empties it, ready for a new address.
  onEvent(ui_->视频地址编辑框, QEvent::MouseButtonPress, [this](QEvent* e) {
    // Other mouse buttons leave the text alone, so a right-click menu still has the address to
    // work on.
    if (isLeftButton(e)) ui_->视频地址编辑框->clear();
  });
  connect(ui_->清除视频代码按钮1, &QPushButton::clicked, this, &HomeVideoPosterTool::clearFields);
  // The upload page's address is looked up on each click rather than once when the window is
  // built.
  connect(ui_->点击上传视频按钮2, &QPushButton::clicked, this,
          [] { openAddress(qstr(settings().address("video_upload_page"))); });
  ui_->视频海报宽度编辑框->setFocus();
  setupGenerator(ui_->生成视频代码按钮2, [this] { return generation(); });
}

HomeVideoPosterTool::~HomeVideoPosterTool() = default;

void HomeVideoPosterTool::clearFields() {
  for (QLineEdit* field : {ui_->视频海报宽度编辑框, ui_->视频海报高度编辑框, ui_->视频宽度编辑框, ui_->视频高度编辑框,
                           ui_->视频顶部编辑框, ui_->视频左边编辑框, ui_->视频海报地址编辑框, ui_->视频地址编辑框})
    field->clear();
  ui_->视频海报宽度编辑框->setFocus();
}

Generation HomeVideoPosterTool::generation() {
  HomeVideoPosterInputs in;
  in.posterWidth = utf8(ui_->视频海报宽度编辑框->text());
  in.posterHeight = utf8(ui_->视频海报高度编辑框->text());
  in.videoWidth = utf8(ui_->视频宽度编辑框->text());
  in.videoHeight = utf8(ui_->视频高度编辑框->text());
  in.top = utf8(ui_->视频顶部编辑框->text());
  in.left = utf8(ui_->视频左边编辑框->text());
  in.posterAddress = utf8(ui_->视频海报地址编辑框->text());
  in.videoAddress = utf8(ui_->视频地址编辑框->text());
  // These two values come from the settings instead of the form and are read here, so the returned
  // callable needs neither settings nor widgets.
  in.contactHandle = settings().address("contact_handle");
  in.playerDownloadPage = settings().address("flash_player_download");
  return [in] { return generateHomeVideoPoster(in); };
}

}  // namespace velmora
