/*
 * Runs the form for a row of four items: it fills in sample addresses, shows the example picture
 * for the chosen width and gathers the fields into CampaignModuleInputs for
 * generateCampaignModule. The repeated fields are reached by name through field(), so the object
 * names in the form must match the names built here.
 */
#include "tools/widgets/campaign_module_tool.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/picture_loader.h"
#include "tools/widgets/campaign_module.h"
#include "tools/widgets/ui_campaign_module_tool.h"

namespace velmora {

using namespace ui;

namespace {

// The example picture of one width, from its address in the settings.
void loadExample(QObject* owner, QLabel* box, const char* key) {
  // Without an address no load starts. The picture is fitted to the size the box has when the load
  // ends, and using box as the connection's context ends the connection if the label is destroyed
  // first.
  const QString address = qstr(settings().address(key));
  if (address.isEmpty()) return;
  auto* loader = new PictureLoader(owner);
  QObject::connect(loader, &PictureLoader::loaded, box, [box](const QImage& picture, const QByteArray&) {
    box->setPixmap(QPixmap::fromImage(picture).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  });
  loader->load(address);
}

}  // namespace

CampaignModuleTool::CampaignModuleTool(QWidget* parent)
    : ToolWindow(parent), ui_(std::make_unique<Ui::CampaignModuleTool>()) {
  ui_->setupUi(this);
  // Only the title, link and picture fields select all on release.
  for (int k = 1; k <= 4; ++k) {
    field("宝贝地址编辑框", k)->setText(qstr(settings().get("samples", "campaign_item")));
    field("宝贝图片编辑框", k)->setText(qstr(settings().get("samples", "campaign_picture")));
    for (const char* stem : {"宝贝标题编辑框", "宝贝地址编辑框", "宝贝图片编辑框"}) selectAllOnRelease(field(stem, k));
  }
  loadExample(this, ui_->淘宝950图片框, "campaign_example_950");
  loadExample(this, ui_->天猫990图片框, "campaign_example_990");

  connect(ui_->淘宝950单选框, &QRadioButton::toggled, this, &CampaignModuleTool::showWidth);
  // Called once by hand because no toggle has reached the slot yet, and the form's initial choice
  // must show.
  showWidth();
  connect(ui_->清空全部内容模块按钮2, &QPushButton::clicked, this, &CampaignModuleTool::clearFields);
  setupGenerator(ui_->点击生成模块按钮1, [this] { return generation(); });
}

CampaignModuleTool::~CampaignModuleTool() = default;

// Joins stem and number into an object name: 宝贝地址编辑框 and 2 give 宝贝地址编辑框2. An unknown name gives
// null, and the callers here use the result at once.
QLineEdit* CampaignModuleTool::field(const char* stem, int item) const {
  return findChild<QLineEdit*>(QString::fromUtf8(stem) + QString::number(item));
}

void CampaignModuleTool::showWidth() {
  const bool wide = ui_->天猫990单选框->isChecked();
  ui_->淘宝950图片框->setVisible(!wide);
  ui_->天猫990图片框->setVisible(wide);
  const QString caption = wide ? QStringLiteral("宝贝图片(240*240)") : QStringLiteral("宝贝图片(230*230)");
  for (int k = 1; k <= 4; ++k) findChild<QLabel*>(QStringLiteral("宝贝图片标签%1").arg(k))->setText(caption);
}

void CampaignModuleTool::clearFields() {
  // The two label words stay: they are wording, not item data.
  for (int k = 1; k <= 4; ++k)
    for (const char* stem : {"市场价格编辑框", "狂欢价格编辑框", "宝贝图片编辑框", "宝贝地址编辑框", "宝贝标题编辑框"})
      field(stem, k)->clear();
  field("市场价格编辑框", 1)->setFocus();
}

// Copies the form into a value the returned function owns, so running it later touches no widget.
// The stems 市场价编辑框 and 市场价格编辑框 differ by one character: the first is the label word, the second
// the price.
Generation CampaignModuleTool::generation() {
  CampaignModuleInputs in;
  in.wide = ui_->天猫990单选框->isChecked();
  for (int k = 1; k <= 4; ++k) {
    CampaignItem& item = in.items[k - 1];
    item.marketLabel = utf8(field("市场价编辑框", k)->text());
    item.marketPrice = utf8(field("市场价格编辑框", k)->text());
    item.campaignLabel = utf8(field("狂欢价编辑框", k)->text());
    item.campaignPrice = utf8(field("狂欢价格编辑框", k)->text());
    item.title = utf8(field("宝贝标题编辑框", k)->text());
    item.link = utf8(field("宝贝地址编辑框", k)->text());
    item.picture = utf8(field("宝贝图片编辑框", k)->text());
  }
  return [in, store = TemplateStore::fromSettings()] { return generateCampaignModule(in, store); };
}

}  // namespace velmora
