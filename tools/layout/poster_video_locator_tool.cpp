/*
 * Keeps a form and a picture of the poster in step while the user places a video box on it. Edits
 * of the size and position fields resize and move the box; a drop of the box writes back into the
 * position fields, whose change handler then runs as if the user had typed. A loaded poster
 * picture overwrites the poster's width and height fields. The form's texts are the one source for
 * generation(), so whatever the box shows has to reach a field to count.
 */
#include "tools/layout/poster_video_locator_tool.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "core/numbers.h"
#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/event_hook.h"
#include "core/ui/operations.h"
#include "core/ui/picture_loader.h"
#include "core/ui/poster_designer.h"
#include "tools/layout/poster_video_locator.h"
#include "tools/layout/ui_poster_video_locator_tool.h"

namespace velmora {

using namespace ui;

namespace {

// Gives the whole pixels for the box and the canvas; generation() passes on the field's text
// itself, so a fraction typed there is not lost.
int fieldNumber(const QLineEdit* field) { return int(truncateToInt(parseNumber(utf8(field->text())))); }

}  // namespace

PosterVideoLocatorTool::PosterVideoLocatorTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::PosterVideoLocatorTool>()) {
  ui_->setupUi(this);
  // Select-all on release only where the user comes back to retype.
  for (QLineEdit* f : {ui_->海报地址编辑框, ui_->视频地址编辑框, ui_->定位视频宽度编辑框, ui_->定位视频高度编辑框,
                       ui_->视频距离海报左边编辑框, ui_->视频距离海报顶边编辑框})
    selectAllOnRelease(f);
  // An editable combo box holds a QLineEdit of its own, which findChildren also returns; the
  // parent test leaves it out.
  for (QLineEdit* f : findChildren<QLineEdit*>())
    if (f != ui_->定位海报高度编辑框 && !qobject_cast<QComboBox*>(f->parentWidget())) selectAllOnFocus(f);
  // The arrow keys nudge a position by one pixel.
  for (QLineEdit* f : {ui_->视频距离海报左边编辑框, ui_->视频距离海报顶边编辑框}) {
    // The new text goes through positionChanged like a typed one: Down at "0" writes "-1", which
    // is refused and replaced by the field's fallback.
    onEvent(f, QEvent::KeyPress, [f](QEvent* e) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      // False leaves other keys to the field, so digits and the cursor keys for left and right
      // keep working.
      if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
      // The fraction is dropped before the step, so Up turns "12.5" into "13".
      f->setText(QString::number(fieldNumber(f) + (key == Qt::Key_Up ? 1 : -1)));
      return true;
    });
  }

  PosterDesigner* designer = ui_->海报设计器;
  // The box has to exist before the position and size handlers are connected, as they use it
  // without a check.
  videoBox_ = designer->addBox(QStringLiteral("视频图片框"), QStringLiteral("拖动我试试看！"));
  videoBox_->setText(QStringLiteral("视频"));
  videoBox_->setStyleSheet(QStringLiteral("background:rgba(0,0,0,150); color:#fff; border:1px dashed #fff;"));
  for (QLineEdit* f : {ui_->视频距离海报左边编辑框, ui_->视频距离海报顶边编辑框})
    f->setToolTip(QStringLiteral("调节器可微调位置！"));

  // Both samples are set before textChanged is connected, so the poster is loaded once, by the
  // loadPoster call at the end, and not twice.
  ui_->海报地址编辑框->setText(qstr(settings().get("samples", "poster_picture")));
  ui_->视频地址编辑框->setText(qstr(settings().get("samples", "poster_video")));

  // The window is the loader's parent, so Qt deletes it along with the window.
  loader_ = new PictureLoader(this);
  designer->showLoads(loader_);
  connect(loader_, &PictureLoader::loaded, this, [this](const QImage& picture) { posterLoaded(picture); });
  connect(ui_->海报地址编辑框, &QLineEdit::textChanged, this, &PosterVideoLocatorTool::loadPoster);

  connect(ui_->定位视频宽度编辑框, &QLineEdit::textChanged, this, &PosterVideoLocatorTool::sizeVideoBox);
  connect(ui_->定位视频高度编辑框, &QLineEdit::textChanged, this, &PosterVideoLocatorTool::sizeVideoBox);
  connect(ui_->视频距离海报左边编辑框, &QLineEdit::textChanged, this,
          [this] { positionChanged(ui_->视频距离海报左边编辑框, 100); });
  connect(ui_->视频距离海报顶边编辑框, &QLineEdit::textChanged, this,
          [this] { positionChanged(ui_->视频距离海报顶边编辑框, 50); });
  connect(designer, &PosterDesigner::boxDropped, this, [this](QLabel*, QPoint at) {
    // Top first, as the move ends: a refused left then leaves the top in place.
    ui_->视频距离海报顶边编辑框->setText(QString::number(at.y()));
    // A drop at x = -5 writes "-5" here, and positionChanged answers with the message and a left
    // of 100.
    ui_->视频距离海报左边编辑框->setText(QString::number(at.x()));
  });

  // activated fires only when the user picks an entry, so setting the index from code would not
  // rewrite the address.
  connect(ui_->视频样式组合框, qOverload<int>(&QComboBox::activated), this, &PosterVideoLocatorTool::restyleAddress);
  connect(ui_->自动播放视频选择框, &QCheckBox::toggled, this, &PosterVideoLocatorTool::toggleAutoplay);
  connect(ui_->预览视频按钮, &QPushButton::clicked, this, &PosterVideoLocatorTool::previewVideo);
  connect(ui_->上传视频按钮, &QPushButton::clicked, this,
          [] { openAddress(qstr(settings().address("video_upload_page"))); });

  // The form's starting values were set before the handlers were connected, so box and canvas are
  // brought in line by hand.
  sizeVideoBox();
  // Moved directly rather than through positionChanged, so opening the window cannot raise the
  // refusal message.
  videoBox_->move(fieldNumber(ui_->视频距离海报左边编辑框), fieldNumber(ui_->视频距离海报顶边编辑框));
  // The picture's own size is known only when posterLoaded runs; until then the form's numbers
  // size the canvas.
  designer->setCanvasSize(QSize(fieldNumber(ui_->定位海报宽度编辑框), fieldNumber(ui_->定位海报高度编辑框)));
  loadPoster();
  setupGenerator(ui_->点击生成定位视频海报按钮, [this] { return generation(); });
}

PosterVideoLocatorTool::~PosterVideoLocatorTool() = default;

void PosterVideoLocatorTool::closeEvent(QCloseEvent* event) {
  // Nothing a running load brings may reach a closed window.
  loader_->cancel();
  ToolWindow::closeEvent(event);
}

void PosterVideoLocatorTool::loadPoster() {
  if (ui_->海报地址编辑框->text().isEmpty()) {
    // Without the cancel, a picture still on its way from the former address could arrive after
    // the field was emptied and overwrite the poster's size.
    loader_->cancel();
    ui_->海报设计器->statusLine()->clear();
    return;
  }
  loader_->load(ui_->海报地址编辑框->text());
}

// The size fields take the real pixels of the picture, replacing what was typed there, so a width
// entered by hand lasts only until the next load.
void PosterVideoLocatorTool::posterLoaded(const QImage& picture) {
  ui_->海报设计器->setPoster(picture);
  ui_->定位海报宽度编辑框->setText(QString::number(picture.width()));
  ui_->定位海报高度编辑框->setText(QString::number(picture.height()));
}

void PosterVideoLocatorTool::sizeVideoBox() {
  // A size below zero makes no box, so "-5" counts as 0 here; the field keeps its text.
  videoBox_->resize(std::max(0, fieldNumber(ui_->定位视频宽度编辑框)), std::max(0, fieldNumber(ui_->定位视频高度编辑框)));
}

// Handles both positions: the field passed in decides which axis moves, and the other keeps the
// box's present coordinate.
void PosterVideoLocatorTool::positionChanged(QLineEdit* field, int fallback) {
  const bool left = field == ui_->视频距离海报左边编辑框;
  const int value = fieldNumber(field);
  videoBox_->move(left ? value : videoBox_->x(), left ? videoBox_->y() : value);
  if (!positionRefused(utf8(field->text()))) return;
  showMessage(qstr(kPositionRefused));
  // The nested call ends at the test above, since "100" and "50" both pass it. A fallback that was
  // itself refused would recurse without end.
  field->setText(QString::number(fallback));  // moves the box there through this handler
  field->setFocus();
}

void PosterVideoLocatorTool::restyleAddress() {
  const std::string address = utf8(ui_->视频地址编辑框->text());
  ui_->视频地址编辑框->setText(qstr(videoAddressForStyle(address, ui_->视频样式组合框->currentIndex())));
}

void PosterVideoLocatorTool::toggleAutoplay(bool on) {
  ui_->视频地址编辑框->setText(qstr(videoAddressForAutoplay(utf8(ui_->视频地址编辑框->text()), on)));
}

void PosterVideoLocatorTool::previewVideo() {
  // Only web addresses go to the browser.
  if (!openAddress(ui_->视频地址编辑框->text())) showMessage(QStringLiteral("视频地址要以http://或https://开头哦！"));
}

// Reads the widgets now and returns a closure that holds copies of the texts and the store, so
// later edits of the form cannot change a generation already handed out.
Generation PosterVideoLocatorTool::generation() {
  PosterVideoInputs in;
  in.posterWidth = utf8(ui_->定位海报宽度编辑框->text());
  in.posterHeight = utf8(ui_->定位海报高度编辑框->text());
  in.posterAddress = utf8(ui_->海报地址编辑框->text());
  in.videoWidth = utf8(ui_->定位视频宽度编辑框->text());
  in.videoHeight = utf8(ui_->定位视频高度编辑框->text());
  in.videoAddress = utf8(ui_->视频地址编辑框->text());
  in.left = utf8(ui_->视频距离海报左边编辑框->text());
  in.top = utf8(ui_->视频距离海报顶边编辑框->text());
  return [in, store = TemplateStore::fromSettings()] { return generatePosterVideo(in, store); };
}

}  // namespace velmora
