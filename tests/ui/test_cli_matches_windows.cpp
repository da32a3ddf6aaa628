// Every tool of the command line against its window: the untouched form holds the
// command's defaults, and the same inputs give the same result, byte for byte.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include <map>

#include "app/main_window.h"
#include "app/tool_catalogue.h"
#include "core/template_store.h"
#include "core/ui/saved_form.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/window_driver.h"
#include "tools/commands/commands.h"

using namespace velmora;
using test::control;

namespace {

const CatalogueEntry* launcherOf(const Command& c) {
  for (const CatalogueEntry& e : toolCatalogue())
    if (e.factory && c.title == e.title) return &e;
  return nullptr;
}

// The button that runs each tool's one generation.
const std::map<std::string, const char*> kGenerate = {
    {"full-screen-code", "点击生成按钮1"},         {"fixed-background", "生成固定背景代码按钮1"},
    {"sign-full-screen", "生成店招全屏按钮3"},     {"home-video-poster", "生成视频代码按钮2"},
    {"video-background", "生成按钮"},              {"layered-background", "点击生成多层固定背景按钮"},
    {"light-switch", "点击生成开头灯按钮1"},       {"poster-video-locator", "点击生成定位视频海报按钮"},
    {"countdown", "生成倒计时代码按钮2"},          {"scroll-box", "点击生成滚动条代码按钮"},
    {"module-gap", "点击生成按钮1"},               {"favourite-coupon", "生成按钮"},
    {"campaign-module", "点击生成模块按钮1"},      {"flash-pendant", "全屏飘雪代码生成按钮1"},
    {"group-buy", "点击生成代码按钮"},             {"hover-shadow-border", "生成按钮1"},
    {"hover-switch", "生成按钮"},                  {"jd-float", "悬浮点击生成按钮"},
    {"marquee", "点击生成图文滚动按钮"},           {"multi-layer-ease", "生成按钮"},
    {"popup-layer", "生成弹出层按钮1"},            {"rotating-view", "点击生成鼠滑旋转视图按钮"},
    {"share-button", "点击生成分享代码按钮"},      {"auto-float", "点击生成自动浮动按钮"},
    {"wangwang-code", "生成在线旺旺按钮1"},        {"mobile-coupon-link", "生成无线端优惠劵按钮1"},
    {"mobile-wangwang-link", "按钮1"},             {"wangwang-link-convert", "按钮_一键转换"},
    {"full-screen-scroll", "点击生成全屏滚动按钮"},  {"back-to-top", "点击复制返回顶部按钮1"},
    {"general-carousel", "点击生成轮播按钮1"},     {"custom-carousel", "点击生成轮播按钮1"},
    {"sidebar-carousel", "点击生成轮播按钮1"},
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sets one input as a seller does: types, pastes, chooses, ticks or picks a radio button.
void setInput(QWidget* w, const CommandInput& in, const std::string& value) {
  if (!in.radios.empty()) {
    for (std::size_t i = 0; i < in.allowed.size(); ++i)
      if (in.allowed[i] == value) control<QAbstractButton>(w, in.radios[i].c_str())->click();
    return;
  }
  QWidget* c = control(w, in.control.c_str());
  if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)) {
    test::type(w, in.control.c_str(), qs(value));
  } else if (auto* box = qobject_cast<QComboBox*>(c)) {
    if (box->findText(qs(value)) >= 0) {
      test::choose(box, qs(value));
    } else {
      // A number of the seller's own: "自定义" makes the box editable.
      test::choose(box, QStringLiteral("自定义"));
      box->setEditText(qs(value));
    }
  } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
    if (check->isChecked() != (value == "1")) check->click();
  }
}

struct Case {
  const char* id;
  std::map<std::string, std::string> inputs;  // in no order: applied in the window's order
};

const char* kPic = "https://img.example.com/a.jpg";
const char* kLink = "https://shop.example.com/item?id=1";

std::vector<Case> filledCases() {
  return {
      {"full-screen-code", {{"width", "950"}, {"height", "500"}, {"content", "<img src=\"a.jpg\">"}}},
      {"full-screen-code",
       {{"edition", "天猫版"}, {"footer", "1"}, {"height", "300"}, {"spacing", "37"}, {"content", "<p>页尾</p>"}}},
      {"full-screen-code", {{"edition", "基础版"}, {"width", "1920"}, {"height", "x"}, {"content", "没有代码"}}},
      {"fixed-background", {{"picture", kPic}}},
      {"sign-full-screen", {{"picture", kPic}}},
      {"home-video-poster",
       {{"poster-width", "1920"}, {"poster-height", "600"}, {"video-width", "400"}, {"video-height", "300"},
        {"top", "50"}, {"left", "100"}, {"poster", kPic}, {"video", "https://v.example.com/v.mp4"}}},
      {"video-background", {{"link", kLink}, {"picture", kPic}, {"video", "https://v.example.com/v.mp4"}}},
      {"layered-background",
       {{"edition", "天猫版"}, {"screens", "3"}, {"height1", "500"}, {"background1", kPic}, {"content1", "<p>1</p>"},
        {"height2", "400"}, {"background2", kPic}, {"height3", "300"}, {"background3", kPic}}},
      {"light-switch", {{"size", "taobao-950"}, {"target", "same"}, {"image1", kPic}, {"link1", kLink}, {"image2", kPic}}},
      {"poster-video-locator", {{"poster", kPic}, {"video", "https://v.example.com/v.mp4"}, {"left", "100"}}},
      {"countdown", {{"year", "2027"}, {"month", "1"}, {"background", kPic}, {"end-content", "<b>结束</b>"}}},
      {"scroll-box", {{"width", "300"}, {"height", "200"}, {"content", "<p>滚动</p>"}}},
      {"module-gap", {{"width", "950"}, {"height", "100"}, {"top-gap", "10"}, {"content", "<div>x</div>"}}},
      {"favourite-coupon", {{"link", kLink}, {"picture", kPic}, {"shown-code", "<p>券</p>"}}},
      {"campaign-module", {{"size", "tmall-990"}, {"link1", kLink}, {"picture1", kPic}, {"title2", "新品"}}},
      {"flash-pendant", {{"width", "1920"}, {"height", "500"}, {"poster", kPic}, {"link", kLink}, {"animation", "烟花②"}}},
      {"group-buy",
       {{"picture", kPic}, {"link", kLink}, {"year", "2027"}, {"month", "2"}, {"day", "3"}, {"hour", "4"},
        {"minute", "5"}, {"second", "6"}}},
      {"group-buy", {{"countdown", "fixed"}, {"picture", kPic}, {"link", kLink}, {"days", "5"}}},
      {"hover-shadow-border", {{"height", "300"}, {"picture1", kPic}, {"link1", kLink}, {"effect", "border"}}},
      {"hover-switch", {{"width", "990"}, {"height", "400"}, {"autoplay", "1"}, {"picture1", kPic}, {"link1", kLink}}},
      {"jd-float", {{"width", "100"}, {"height", "200"}, {"side", "right"}, {"edge", "bottom"}, {"content", "<a>x</a>"}}},
      {"marquee", {{"width", "500"}, {"height", "100"}, {"speed", "5"}, {"direction", "bottom-to-top"},
                   {"behaviour", "back-and-forth"}, {"content", "<img src=\"a.jpg\">"}}},
      {"multi-layer-ease", {{"width", "1920"}, {"height", "600"}, {"spacing", "0"}, {"background", kPic}, {"layer1", kPic}}},
      {"popup-layer", {{"width", "100"}, {"height", "50"}, {"picture", kPic}, {"side", "左方"}, {"content", "<p>层</p>"}}},
      {"rotating-view", {{"width", "790"}, {"height", "400"}, {"link", kLink}, {"picture1", kPic}, {"picture2", kPic}}},
      {"share-button", {{"width", "80"}, {"height", "30"}, {"image", kPic}, {"address", kLink}}},
      {"auto-float", {{"width", "750"}, {"height", "300"}, {"time", "3"}, {"auto", "0"}, {"picture1", kPic}, {"link1", kLink}}},
      {"wangwang-code", {{"account", "小店:客服1"}, {"style", "2"}}},
      {"mobile-coupon-link", {{"link", "https://shop.m.taobao.com/shop/coupon.htm?activityId=123&sellerId=456"}}},
      {"mobile-wangwang-link", {{"account", "小店"}}},
      {"full-screen-scroll", {{"width", "1920"}, {"height", "500"}, {"speed", "30"}, {"direction", "从右到左"},
                              {"background", kPic}, {"picture", kPic}, {"link", kLink}, {"new-window", "0"}}},
      {"general-carousel", {{"edition", "天猫版"}, {"width", "990"}, {"height", "400"}, {"slides", "2"}, {"style", "dots"},
                            {"image1", kPic}, {"link1", kLink}, {"image2", kPic}, {"link2", kLink}}},
      {"general-carousel", {{"width", "950"}, {"height", "300"}, {"slides", "2"}, {"effect", "fade"}, {"image1", kPic},
                            {"link1", kLink}, {"image2", kPic}, {"link2", kLink}, {"layer", "1"}, {"layer-width", "100"},
                            {"layer-distance", "500"}, {"layer-content", "<p>层</p>"}}},
      {"custom-carousel", {{"width", "990"}, {"height", "400"}, {"slides", "2"}, {"content1", "<p>1</p>"},
                           {"content2", "<p>2</p>"}, {"thumbnail1", kPic}, {"thumbnail2", kPic}}},
      {"sidebar-carousel", {{"height", "300"}, {"slides", "4"}, {"arrows", "hide"}, {"image1", kPic}, {"link1", kLink},
                            {"image2", kPic}, {"link2", kLink}, {"image3", kPic}, {"link3", kLink}, {"image4", kPic},
                            {"link4", kLink}}},
      {"wangwang-link-convert", {{"link", "https://amos.alicdn.com/msg.aw?v=2&uid=%E5%B0%8F%E5%BA%97&site=cntaobao"}}},
  };
}

// Random class names are drawn afresh on every run.
QString withoutRandomNames(QString text) {
  return text.replace(QRegularExpression(QStringLiteral("(velmora_tanchu_|-)[a-z][A-Z][a-z][0-9]{3}\\b")),
                      QStringLiteral("\\1NAME"));
}

}  // namespace

class CliMatchesWindowsTest : public QObject {
  Q_OBJECT
  test::WindowDriver driver_;

  // The window's result for these inputs: the clipboard when it delivered, else its message.
  QString throughWindow(const Command& c, const std::map<std::string, std::string>& inputs, bool& delivered) {
    test::ScopedRecorder rec;
    const CatalogueEntry* entry = launcherOf(c);
    ui::ToolWindow* w = driver_.open(entry->button);
    for (const CommandInput& in : c.inputs)
      if (auto it = inputs.find(in.key); it != inputs.end()) setInput(w, in, it->second);
    const QString untouched = QStringLiteral("«clipboard before»");
    test::setClipboard(untouched);
    rec->messages.clear();
    control<QAbstractButton>(w, kGenerate.at(c.id))->click();
    const QString board = test::clipboard();
    delivered = board != untouched;
    const QString result = delivered ? board : rec->lastMessage();
    w->close();
    return result;
  }

  QString throughCommand(const Command& c, const std::map<std::string, std::string>& inputs, bool& delivered) {
    const ResolvedInputs r = resolveInputs(c, CommandValues(inputs.begin(), inputs.end()));
    if (!r.ok()) return qs("resolve: " + r.error);
    const TemplateStore store = TemplateStore::fromSettings();
    const Outcome o = c.run(r.values, CommandContext{store, {}, {}});
    delivered = o.delivered();
    return qs(delivered ? o.text : o.message);
  }

 private slots:
  void everyCommandIsACatalogueTool() {
    QVERIFY(commands().size() >= 30);
    for (const Command& c : commands()) {
      QVERIFY2(launcherOf(c), c.id.c_str());
      QVERIFY2(findCommand(c.id) == &c, c.id.c_str());
      for (char ch : c.id) QVERIFY2((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-', c.id.c_str());
    }
  }

  // `run ID` without keys is the window with an untouched form.
  void defaultsAreTheUntouchedForm() {
    for (const Command& c : commands()) {
      ui::ToolWindow* w = driver_.open(launcherOf(c)->button);
      for (const CommandInput& in : c.inputs) {
        const QByteArray where = QByteArray::fromStdString(c.id + " " + in.key);
        if (!in.radios.empty()) {
          for (std::size_t i = 0; i < in.radios.size(); ++i)
            QVERIFY2(control<QAbstractButton>(w, in.radios[i].c_str())->isChecked() == (in.allowed[i] == in.fallback),
                     where.constData());
        } else if (!in.control.empty()) {
          QCOMPARE(ui::controlText(control(w, in.control.c_str())), qs(in.fallback));
        }
      }
      w->close();
    }
  }

  void untouchedFormsGiveTheSameResult() {
    for (const Command& c : commands()) {
      if (!kGenerate.count(c.id)) continue;
      bool inWindow = false, inCommand = false;
      const QString window = throughWindow(c, {}, inWindow);
      const QString command = throughCommand(c, {}, inCommand);
      QVERIFY2(inWindow == inCommand, c.id.c_str());
      QCOMPARE(withoutRandomNames(command), withoutRandomNames(window));
    }
  }

  void filledFormsGiveTheSameResult() {
    int delivered = 0;
    for (const Case& k : filledCases()) {
      const Command* c = findCommand(k.id);
      QVERIFY2(c, k.id);
      bool inWindow = false, inCommand = false;
      const QString window = throughWindow(*c, k.inputs, inWindow);
      const QString command = throughCommand(*c, k.inputs, inCommand);
      QVERIFY2(inWindow == inCommand, qPrintable(QString::fromUtf8(k.id) + ": " + window + " / " + command));
      QCOMPARE(withoutRandomNames(command), withoutRandomNames(window));
      delivered += inCommand;
    }
    // The table is meant to reach the generators' code, not only their checks.
    QVERIFY2(delivered >= int(filledCases().size()) - 4, qPrintable(QString::number(delivered)));
  }
};

QTEST_MAIN(CliMatchesWindowsTest)
#include "test_cli_matches_windows.moc"
