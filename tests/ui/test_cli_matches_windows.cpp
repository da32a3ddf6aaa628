// Every tool of the command line against its window: the untouched form holds the
// command's defaults, and the same inputs give the same result, byte for byte. The tools
// that fetch a page first fetch it from the loopback fixture server.
#include <QAbstractButton>
#include <QApplication>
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
#include "core/settings.h"
#include "core/template_store.h"
#include "core/ui/job.h"
#include "core/ui/saved_form.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/effect_fixtures.h"
#include "tests/support/server/widget_fixtures.h"
#include "tests/support/window_driver.h"
#include "tools/commands/commands.h"

using namespace velmora;
using test::control;

namespace {

// Matches a command to its window by title, since the ids are not compared here, and passes over
// catalogue entries without a factory. It gives null when nothing matches.
// everyCommandIsACatalogueTool checks for that; throughWindow and defaultsAreTheUntouchedForm use
// the result without a check.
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
    {"drop-down-nav", "生成下拉按钮"},             {"closable-layer", "按钮_点击生成可关闭代码"},
    {"barrage-poster", "点击生成全屏弹幕按钮"},    {"frame-animation", "生成按钮"},
    {"system-nav-css", "点击生成导航CSS按钮"},     {"search-box", "生成搜索框按钮"},
    {"message-board", "复制留言版按钮9"},          {"cart-button", "购物车代码生成按钮1"},
    {"cart-button-batch", "购物车代码生成按钮2"},  {"brand-follow", "生成关注代码按钮3"},
    {"qr-popup", "鼠滑弹出二维码生成按钮"},        {"description-gap", "点击生成按钮1"},
};

// The drop-down navigation shows its two codes in a dialog, a copy button each.
const std::map<std::string, const char*> kDropDownParts = {{"navigation", "复制店招导航代码按钮"},
                                                           {"popups", "复制导航下拉弹出代码按钮"}};

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sets one input as a seller does: types, pastes, chooses, ticks or picks a radio button.
void setInput(QWidget* w, const CommandInput& in, const std::string& value) {
  // radios and allowed run in parallel: button i stands for value i, so a new value needs its
  // button at the same index. A value that is not in allowed clicks nothing and leaves the form's
  // own choice.
  if (!in.radios.empty()) {
    for (std::size_t i = 0; i < in.allowed.size(); ++i)
      if (in.allowed[i] == value) control<QAbstractButton>(w, in.radios[i].c_str())->click();
    return;
  }
  if (in.control.empty()) return;  // a choice the window makes after generating
  QWidget* c = control(w, in.control.c_str());
  // The cast picks the way of filling. A control that is none of these four kinds is left alone
  // without an error, so the mismatch would only show later in the compared results.
  if (auto* line = qobject_cast<QLineEdit*>(c)) {
    line->setText(qs(value));  // as a paste: fields that react to every key see the whole text
  } else if (qobject_cast<QPlainTextEdit*>(c)) {
    test::type(w, in.control.c_str(), qs(value));
  } else if (auto* box = qobject_cast<QComboBox*>(c)) {
    // findText compares whole entries and minds case by default, so a value that only resembles an
    // entry takes the other branch.
    if (box->findText(qs(value)) >= 0) {
      test::choose(box, qs(value));
    } else {
      // A number of the seller's own: "自定义" makes the box editable.
      test::choose(box, QStringLiteral("自定义"));
      // This has to follow the choice above: setEditText does nothing on a box that is not yet
      // editable.
      box->setEditText(qs(value));
    }
  } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
    // A click, not setChecked, so the window reacts as it does to a user, and only when the state
    // differs, because a click toggles. Just "1" means ticked: "0" clicks a ticked box once and
    // leaves a clear one alone.
    if (check->isChecked() != (value == "1")) check->click();
  }
}

// One row of the table: a command and the keys to fill. An id may occur in several rows, each run
// in a window opened for it. Keys left out keep the default on both sides, which
// defaultsAreTheUntouchedForm compares separately.
struct Case {
  const char* id;
  std::map<std::string, std::string> inputs;  // in no order: applied in the window's order
};

const char* kPic = "https://img.example.com/a.jpg";
const char* kLink = "https://shop.example.com/item?id=1";

// The item pages of the QR pop-up, served apart from the shops' hosts.
std::unique_ptr<test::FixtureServer> itemServer;
// The address holds the port of the running item server, so this may be called only between
// initTestCase and cleanupTestCase; outside that span itemServer is null.
std::string itemPage(int id) { return itemServer->url("/item.htm?id=" + std::to_string(id)); }

// Builds the table afresh on each call, because the rows for the QR pop-up ask itemPage for
// addresses that exist only once the server runs. A constant at file level would be built too
// early. Rows with values such as "x" for a height or a speed are there to compare how both sides
// treat input that is not a number.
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
      {"drop-down-nav", {{"edition", "专业版"}, {"name1", "首页"}, {"link1", kLink}, {"background1", "#111111"},
                         {"bold2", "1"}, {"popup1", "1"}, {"x1", "5"}, {"content1", "<p>弹出</p>"}}},
      {"drop-down-nav", {{"font", "微软雅黑"}, {"popup3", "1"}, {"content3", "<p>三</p>"}, {"part", "popups"}}},
      {"drop-down-nav", {{"popup4", "1"}}},
      {"closable-layer", {{"edition", "天猫版"}, {"layer-left", "100"}, {"close-left", "10"}, {"code-mode", "1"},
                          {"layer-code", "<p>层</p>"}, {"effect", "fade"}}},
      {"closable-layer", {{"buttons", "分开按钮"}, {"close-top", "20"}, {"show-expand", "0"}, {"carousel", "1"},
                          {"layer-link", kLink}, {"effect", "scroll-y"}}},
      {"barrage-poster", {{"height", "600"}, {"spacing", "37"}, {"direction", "从右到左"}, {"text1", "你好 世界"},
                          {"colour2", "#00FF00"}, {"speed3", "20"}, {"size16", "30"}}},
      {"frame-animation", {{"speed", "3"}, {"pause-on-hover", "1"}, {"spacing", "0"}, {"link", kLink},
                           {"pictures", "https://img.example.com/1.jpg\nhttps://img.example.com/2.jpg"}}},
      {"frame-animation", {{"speed", "x"}}},
      {"system-nav-css", {{"font", "微软雅黑"}, {"background", "336699"}, {"divider", "0"}, {"transition", "0"},
                          {"all-text", "#fff"}, {"sub-divider-style", "虚线"}, {"third-hover-text", "abc"}}},
      {"search-box", {{"width", "800"}, {"height", "40"}, {"shop", test::kWidgetTaobaoShop},
                      {"image", test::kWidgetSearchBar}, {"input-width", "600"}, {"keyword", "大小码"}}},
      {"search-box", {{"width", "800"}, {"height", "40"}, {"shop", test::kWidgetTmallShop}, {"font", "微软雅黑"},
                      {"image", test::kWidgetSearchBar}, {"input-width", "500"}, {"keyword", "新款"}, {"indent", "8"}}},
      {"message-board", {{"width", "750"}, {"height", "300"}, {"shop", test::kWidgetTaobaoShop}}},
      {"message-board", {{"width", "750"}, {"height", "300"}, {"shop", test::kWidgetTaobaoShopWithoutIds}}},
      {"cart-button", {{"item", kLink}, {"picture", kPic}}},
      {"cart-button-batch", {{"code", "<a href=\"https://shop.example.com/1\"><img src=\"a.jpg\"></a><area href=\"x\">"}}},
      {"brand-follow", {{"link", test::kWidgetBrandItem}, {"picture", kPic}}},
      {"brand-follow", {{"link", test::kWidgetItemWithoutBrand}}},
      {"qr-popup", {{"picture1", kPic}, {"link1", itemPage(111)}, {"price1", "99"}, {"picture2", kPic},
                    {"link2", itemPage(222)}, {"price2", "199"}, {"picture3", kPic}, {"link3", itemPage(333)}}},
      {"qr-popup", {{"link1", itemPage(111)}, {"link2", "http://detail.tmall.com/item.htm?id=404"}, {"link3", itemPage(3)}}},
      {"description-gap", {{"height", "800"}, {"content", "<p>描述</p><p>二</p>"}}},
  };
}

// Random class names are drawn afresh on every run, and a time stamp (Unix time in
// milliseconds) is the moment of the run.
QString withoutRandomNames(QString text) {
  // Thirteen digits starting with 1 cover millisecond times from 2001 to 2033. The word boundaries
  // leave a longer run of digits alone, so only a number of exactly that length is masked.
  text.replace(QRegularExpression(QStringLiteral("\\b1[0-9]{12}\\b")), QStringLiteral("STAMP"));
  // The name is a small letter, a capital, a small letter and three digits: "-aBc123" becomes
  // "-NAME". The prefix is put back through \1, so two results that differ in the prefix still
  // count as different.
  return text.replace(QRegularExpression(QStringLiteral("(velmora1?_tanchu_|-)[a-z][A-Z][a-z][0-9]{3}\\b")),
                      QStringLiteral("\\1NAME"));
}


}  // namespace

// Runs each tool twice, through its window and through its command, and compares the texts. Both
// sides read the settings that initTestCase installs, so their page fetches reach the same
// fixtures. The tests open a window per command and close it again, and collect mismatches in a
// list so that one run reports them all.
class CliMatchesWindowsTest : public QObject {
  Q_OBJECT
  test::WindowDriver driver_;
  // Serves the shop pages. The item pages have a server of their own at file level, where the free
  // functions that build the table can reach it.
  std::unique_ptr<test::FixtureServer> server_;
  // The settings found at the start. Their ini part is reused during the tests, and the whole is
  // put back at the end.
  Settings previous_;
  // Clock field texts by input key, written by throughWindow. untouchedFormsGiveTheSameResult
  // hands them to the command as its inputs, which keeps a second or minute that passes between
  // the two runs from counting as a difference.
  std::map<std::string, std::string> clockSeen_;

  // The window's result for these inputs: the clipboard when it delivered, else its message.
  QString throughWindow(const Command& c, const std::map<std::string, std::string>& inputs, bool& delivered) {
    // Collects the messages of this one run, which are the result when nothing is copied. The run
    // also needs an entry in kGenerate: the lookup below throws for an id without one, so a new
    // row in the table needs its button there first.
    test::ScopedRecorder rec;
    const CatalogueEntry* entry = launcherOf(c);
    ui::ToolWindow* w = driver_.open(entry->button);
    // Goes by the command's list because the map is sorted by key: "content" would come before
    // "edition", and a choice made late could change fields already filled. A key the command does
    // not list is never set in the window.
    for (const CommandInput& in : c.inputs)
      if (auto it = inputs.find(in.key); it != inputs.end()) setInput(w, in, it->second);
    // A marker that no generation produces. Delivery is judged by whether the marker is gone, so
    // even an empty copy would count as delivered. It is set after the filling, so that only the
    // generation can replace it.
    const QString untouched = QStringLiteral("«clipboard before»");
    test::setClipboard(untouched);
    // Drops what opening and filling the form may have reported, so that the last message belongs
    // to the generation.
    rec->messages.clear();
    // Some generate in a job: wait until the button is enabled again.
    test::run(control<QAbstractButton>(w, kGenerate.at(c.id)));
    // This window copies from its dialog, so the copy has to happen before the clipboard is read
    // below. "part" picks the button here; without that key the navigation code is taken.
    if (c.id == "drop-down-nav") copyDropDownPart(inputs.count("part") ? inputs.at("part") : "navigation");
    // The clock fields as the window had them, so the command can be given the same moment.
    for (const CommandInput& in : c.inputs)
      if (in.clock) clockSeen_[in.key] = ui::controlText(control(w, in.control.c_str())).toStdString();
    const QString board = test::clipboard();
    delivered = board != untouched;
    // Without a delivery the message stands in for the code and is compared with the command's own
    // message, so refusals have to agree word for word too.
    const QString result = delivered ? board : rec->lastMessage();
    w->close();
    return result;
  }

  // The button of the code asked for, in the dialog the generation opened.
  static void copyDropDownPart(const std::string& part) {
    // The dialog is a top-level widget of its own, not a child of the tool window, so it is found
    // by the button it holds. Hidden ones are passed over, as they may be left from an earlier
    // run. If no dialog opened, nothing is clicked and the clipboard marker stays.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* button = top->isVisible() ? top->findChild<QAbstractButton*>(QString::fromUtf8(kDropDownParts.at(part))) : nullptr;
      if (!button) continue;
      // A disabled button copies nothing: the marker survives and throughWindow returns the last
      // message instead. The dialog is closed either way, so that the next search cannot find it.
      if (button->isEnabled()) button->click();
      top->close();
      return;
    }
  }

  // Runs the command inside this process: it resolves the given keys with the defaults for the
  // rest, then calls the command's function with the templates of the current settings. delivered
  // is written only when the inputs resolve, so callers must start it as false.
  QString throughCommand(const Command& c, const std::map<std::string, std::string>& inputs, bool& delivered) {
    const ResolvedInputs r = resolveInputs(c, CommandValues(inputs.begin(), inputs.end()));
    // The prefix makes an input that the command refuses stand out in the mismatch list from a
    // message of the tool itself.
    if (!r.ok()) return qs("resolve: " + r.error);
    const TemplateStore store = TemplateStore::fromSettings();
    const Outcome o = c.run(r.values, CommandContext{store, {}, {}});
    delivered = o.delivered();
    return qs(delivered ? o.text : o.message);
  }

 private slots:
  // Both servers must be up before the settings are built, since the rules contain their ports.
  void initTestCase() {
    server_ = std::make_unique<test::FixtureServer>();
    test::serveWidgets(*server_);
    itemServer = std::make_unique<test::FixtureServer>();
    test::serveEffectItems(*itemServer);
    previous_ = settings();
    Settings s = server_->settingsFor(test::widgetHosts());
    // The item server's own address goes before the rule that refuses every other one.
    const std::string here = "127.0.0.1:" + std::to_string(itemServer->port());
    // Each rule is a host and port followed by the host and port to connect to. Here both halves
    // are the same, so with port 40123 the address leads to itself and the item pages stay
    // reachable.
    s.connectTo.insert(s.connectTo.begin(), here + ":" + here);
    // Only the ini part comes from the settings in use before; the connection rules stay those of
    // the fixture server.
    s.ini = previous_.ini;
    setSettings(std::move(s));
  }

  void cleanupTestCase() {
    // Jobs come first: one still running could read the settings or fetch from a server while they
    // are being taken away.
    ui::waitForJobs();
    setSettings(previous_);
    itemServer.reset();
    server_.reset();
  }

  void everyCommandIsACatalogueTool() {
    QVERIFY(commands().size() >= 30);
    for (const Command& c : commands()) {
      QVERIFY2(launcherOf(c), c.id.c_str());
      // Comparing addresses also catches a doubled id, because the lookup can return only one of
      // the two commands.
      QVERIFY2(findCommand(c.id) == &c, c.id.c_str());
      for (char ch : c.id) QVERIFY2((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-', c.id.c_str());
    }
  }

  // `run ID` without keys is the window with an untouched form.
  void defaultsAreTheUntouchedForm() {
    QStringList wrong;
    for (const Command& c : commands()) {
      // Resolving no keys at all yields the pure defaults. Each input that is not a clock field
      // needs a value here, as the lookup below throws on a missing key.
      const CommandValues defaults = resolveInputs(c, {}).values;
      ui::ToolWindow* w = driver_.open(launcherOf(c)->button);
      for (const CommandInput& in : c.inputs) {
        if (in.clock) continue;  // the window and the command read the clock a moment apart
        const std::string& fallback = defaults.at(in.key);
        const QByteArray where = QByteArray::fromStdString(c.id + " " + in.key);
        if (!in.radios.empty()) {
          // Every button of the group is checked, not just the default one: the default must be on
          // and the others off. If the wrong one of two is on, the input is therefore listed
          // twice.
          for (std::size_t i = 0; i < in.radios.size(); ++i)
            if (control<QAbstractButton>(w, in.radios[i].c_str())->isChecked() != (in.allowed[i] == fallback))
              wrong << QString::fromUtf8(where);
        } else if (!in.control.empty()) {
          // An input with neither radio buttons nor a control has nothing on the form to compare
          // and is passed over.
          const QString shown = ui::controlText(control(w, in.control.c_str()));
          if (shown != qs(fallback)) wrong << QString::fromUtf8(where) + ": " + shown.left(40);
        }
      }
      w->close();
    }
    for (const QString& line : wrong) fprintf(stderr, "MISMATCH %s\n", qPrintable(line));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
  }

  void untouchedFormsGiveTheSameResult() {
    QStringList wrong;
    for (const Command& c : commands()) {
      // A command without a known generate button is skipped here instead of failing, so a new
      // tool is covered only once it has its line in kGenerate.
      if (!kGenerate.count(c.id)) continue;
      bool inWindow = false, inCommand = false;
      // Clock fields of the previous command must not reach this one as inputs.
      clockSeen_.clear();
      // The window goes first because this call fills clockSeen_, which the next line passes on.
      // In the other order the command would get an empty map and read the clock itself.
      const QString window = throughWindow(c, {}, inWindow);
      const QString command = throughCommand(c, clockSeen_, inCommand);
      if (inWindow != inCommand || withoutRandomNames(command) != withoutRandomNames(window))
        wrong << qs(c.id) + ": " + window.left(60) + " / " + command.left(60);
    }
    for (const QString& line : wrong) fprintf(stderr, "MISMATCH %s\n", qPrintable(line));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
  }

  void filledFormsGiveTheSameResult() {
    QStringList wrong;
    int delivered = 0;
    for (const Case& k : filledCases()) {
      const Command* c = findCommand(k.id);
      // Ends the whole test at an unknown id, since the pointer is used right below.
      QVERIFY2(c, k.id);
      bool inWindow = false, inCommand = false;
      const QString window = throughWindow(*c, k.inputs, inWindow);
      const QString command = throughCommand(*c, k.inputs, inCommand);
      if (inWindow != inCommand || withoutRandomNames(command) != withoutRandomNames(window)) {
        // Where the two first differ, to see which fill went astray.
        const QString a = withoutRandomNames(window), b = withoutRandomNames(command);
        // Index of the first difference, counted in the masked texts. When one text is the start
        // of the other it stops at the shorter one's length, and when only the delivered flags
        // differ it is the full length.
        int at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        // Shows up to 80 characters from 30 before the difference: for index 100 they start at 70,
        // for index 10 at 0.
        wrong << QString::fromUtf8(k.id) + " at " + QString::number(at) + ": " + a.mid(qMax(0, at - 30), 80) +
                     " / " + b.mid(qMax(0, at - 30), 80);
      }
      // Adds 1 for each row whose command gave code. The check at the end wants three quarters of
      // the table: with 56 rows that is at least 42, so new rows that are meant to be refused need
      // enough delivering ones beside them.
      delivered += inCommand;
    }
    for (const QString& line : wrong) fprintf(stderr, "MISMATCH %s\n", qPrintable(line));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
    // The table is meant to reach the generators' code, not only their checks.
    QVERIFY2(delivered * 4 >= int(filledCases().size()) * 3, qPrintable(QString::number(delivered)));
  }
};

// Makes the main function with a QApplication, which the windows need. The moc include follows
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(CliMatchesWindowsTest)
#include "test_cli_matches_windows.moc"
