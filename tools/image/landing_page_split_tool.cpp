/*
 * Window for cutting a campaign picture in two steps, load and then cut. load fetches and decodes
 * the picture in a job and, on success, stores it in picture_ together with the region numbers
 * read when the load began; cut works from that stored pair and not from the form. Each step
 * disables the other's button while its job runs, so a cut cannot start while the picture is being
 * replaced. The save folder is the exception: both steps read it from its field when they start.
 */
#include "tools/image/landing_page_split_tool.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <exception>

#include "core/ui/network_job.h"
#include "core/ui/operations.h"
#include "core/ui/picture_view.h"

namespace velmora {

using namespace ui;

namespace {

QLabel* label(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromUtf8(name));
  return l;
}

QLineEdit* field(QWidget* parent, const char* name, const char* text) {
  auto* f = new QLineEdit(QString::fromUtf8(text), parent);
  f->setObjectName(QString::fromUtf8(name));
  return f;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromUtf8(name));
  return b;
}

// Object names and texts for one edge: a label and the input field beside it, with the field's
// starting value.
struct Edge {
  const char *label, *labelText, *field, *value;
};

// One region's four edges, in the order 左, 顶, 宽度, 高度.
QGroupBox* regionBox(QWidget* parent, const char* name, const char* title, const Edge (&edges)[4],
                     QLineEdit** out) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setObjectName(QString::fromUtf8(name));
  auto* grid = new QGridLayout(box);
  for (int i = 0; i < 4; ++i) {
    // Two edges share a row, each taking a label column and a field column: i = 3 gives row 1,
    // with the label in column 2 and the field in column 3.
    grid->addWidget(label(box, edges[i].label, edges[i].labelText), i / 2, (i % 2) * 2);
    // out must have room for four pointers; the constructor passes fields_ for the first box and
    // fields_ + 4 for the second.
    out[i] = field(box, edges[i].field, edges[i].value);
    out[i]->setMaximumWidth(90);
    grid->addWidget(out[i], i / 2, (i % 2) * 2 + 1);
  }
  return box;
}

}  // namespace

LandingPageSplitTool::LandingPageSplitTool(QWidget* parent) : ToolWindow(parent) {
  auto* top = new QHBoxLayout;
  top->addWidget(label(this, "透明标签1", "全屏图地址"));
  address_ = field(this, "编辑框图片", "");
  address_->setText(qstr(settings().get("samples", "landing_page_picture")));
  address_->setMinimumWidth(300);
  top->addWidget(address_, 1);
  loadButton_ = button(this, "按钮1", "载入图片");
  cutButton_ = button(this, "按钮2", "截取");
  top->addWidget(loadButton_);
  top->addWidget(cutButton_);
  QLabel* example = label(this, "透明标签11", "<预览效果>");
  // Plain text is forced because the angle brackets could otherwise be taken for a rich-text tag
  // and vanish.
  example->setTextFormat(Qt::PlainText);
  top->addWidget(example);
  // The save folder gets a row of its own: on a narrow screen the address row is full.
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(label(this, "保存目录标签", "保存目录"));
  folder_ = field(this, "编辑框保存目录", "");
  folderRow->addWidget(folder_, 1);
  QPushButton* choose = button(this, "选择目录按钮", "选择目录");
  folderRow->addWidget(choose);
  marker_ = field(this, "编辑框9", "");
  marker_->hide();

  auto* regions = new QHBoxLayout;
  // The order of the entries matters: they fill fields_[0] to fields_[3], and the next table fills
  // 4 to 7, which is the order LandingRegions::fromFields reads. The starting values equal that
  // struct's defaults.
  const Edge head[4] = {{"透明标签2", "左", "编辑框1", "626"},
                        {"透明标签3", "顶", "编辑框2", "0"},
                        {"透明标签5", "宽度", "编辑框3", "830"},
                        {"透明标签4", "高度", "编辑框4", "300"}};
  const Edge custom[4] = {{"透明标签9", "左", "编辑框5", "466"},
                          {"透明标签8", "顶", "编辑框6", "320"},
                          {"透明标签7", "宽度", "编辑框7", "990"},
                          {"透明标签6", "高度", "编辑框8", "0"}};
  regions->addWidget(regionBox(this, "分组框1", "店铺活动图", head, fields_));
  regions->addWidget(regionBox(this, "分组框2", "自定义区域图", custom, fields_ + 4));
  auto* notes = new QGroupBox(QStringLiteral("使用说明"), this);
  notes->setObjectName(QStringLiteral("分组框3"));
  auto* notesLayout = new QVBoxLayout(notes);
  notesLayout->addWidget(label(notes, "透明标签10", "全屏大图上传到图片空间，然后输入图片地址，载入图片，再点击截取"));
  notesLayout->addWidget(label(notes, "透明标签12", "格式：截取出的BMP格式图片先导入到PS转化为JPG格式最后再进行上传"));
  regions->addWidget(notes, 1);

  view_ = new PictureView(this);
  view_->setObjectName(QStringLiteral("图片框海报"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(folderRow);
  layout->addLayout(regions);
  layout->addWidget(view_, 1);

  applyFieldConventions();
  setupExampleLabel(example, QStringLiteral("landing_page_example"));
  setupFolderChooser(choose, folder_, QStringLiteral("请选择保存截取图片的文件夹"));
  connect(loadButton_, &QPushButton::clicked, this, &LandingPageSplitTool::load);
  connect(cutButton_, &QPushButton::clicked, this, &LandingPageSplitTool::cut);

  // This is the size the window returns to when the user leaves the maximized state.
  resize(1500, 800);
  setWindowState(windowState() | Qt::WindowMaximized);
}

QString LandingPageSplitTool::folderName() const {
  // "桌面" only for the desktop itself: the default folder falls back to the pictures or
  // home folder where there is no desktop, and the message names the folder used.
  const QString chosen = QDir::cleanPath(QDir::fromNativeSeparators(folder_->text()));
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Both paths are cleaned before the comparison, so a trailing separator in the folder field does
  // not hide that it is the desktop.
  if (!desktop.isEmpty() && QDir(desktop).exists() && chosen == QDir::cleanPath(desktop)) return QStringLiteral("桌面");
  return QDir::toNativeSeparators(chosen);
}

void LandingPageSplitTool::load() {
  const QString prompt = QStringLiteral("请选择保存截取图片的文件夹");
  const std::string typed = utf8(address_->text());
  // With no address there is nothing to save, so the folder question is skipped and runNetworkJob
  // gets the empty text along with the prompt for it.
  if (!typed.empty() && !ensureFolder(folder_, prompt)) return;
  std::array<std::string, 8> texts;
  for (int i = 0; i < 8; ++i) texts[size_t(i)] = utf8(fields_[i]->text());
  // The numbers are fixed here. Editing a field after the load has no effect on cut until the
  // picture is loaded again.
  const LandingRegions regions = LandingRegions::fromFields(texts);
  const QString folder = folder_->text();

  // Disabled before the job is launched; the completion handler enables it again, or the last line
  // of this method when no job started.
  cutButton_->setEnabled(false);
  const bool started = runNetworkJob<LandingLoad>(
      *this, loadButton_, QStringLiteral("载入中..."), "编辑框图片", typed, "请输入全屏图地址",
      [folder](const Extraction& extraction, const std::string& url, JobContext&) {
        // An exception becomes an ordinary result with a null picture, so the handler below can
        // show a message and release the cut button.
        try {
          const Page page = extraction.plainPage(url);
          return landingLoad(page.fetched, page.status, QByteArray(page.bytes.data(), qsizetype(page.bytes.size())),
                             folder);
        } catch (const std::exception&) {
          return LandingLoad{{}, "内存不足，图片未载入"};
        }
      },
      [this, regions](LandingLoad result) {
        cutButton_->setEnabled(true);
        // A failed load leaves picture_, regions_ and the view alone, so an earlier picture can
        // still be cut. Picture and numbers change together, which keeps each picture with the
        // regions read for it.
        if (!result.picture.isNull()) {
          picture_ = result.picture;
          regions_ = regions;
          marker_->setText(QStringLiteral("有内容"));
          view_->setPicture(picture_);
        }
        // Not an else branch: a picture whose copy could not be saved arrives with a message as
        // well.
        if (!result.message.empty()) showMessage(qstr(result.message));
      });
  if (!started) cutButton_->setEnabled(true);
}

void LandingPageSplitTool::cut() {
  if (picture_.isNull()) {
    showMessage(QStringLiteral("亲，请先载入图片再截取哦！"));
    return;
  }
  // Asked again although load did so, because the folder field may have been changed since; the
  // pieces go to the folder it names now, which need not be where the background copy went.
  if (!ensureFolder(folder_, QStringLiteral("请选择保存截取图片的文件夹"))) return;
  loadButton_->setEnabled(false);
  // The job captures everything by value. Copying a QImage shares its pixels until one side is
  // modified, so handing over a large picture costs little, and the job needs no access to the
  // window's fields.
  runJob<Outcome>(
      cutButton_, QStringLiteral("截取中..."),
      [picture = picture_, regions = regions_, folder = folder_->text(), name = folderName()](JobContext&) {
        try {
          return landingCut(picture, regions, folder, name);
        } catch (const std::exception&) {
          // Returned as an outcome so that the handler below still enables the load button and has
          // a message to deliver.
          return Outcome::notice("内存不足，截取失败");
        }
      },
      [this](Outcome outcome) {
        loadButton_->setEnabled(true);
        deliver(outcome);
      });
}

}  // namespace velmora
