// Every generator's typical output, taken from its window as the seller takes it (fields
// filled, the generate button clicked, the clipboard read), rendered twice on the shop-like
// preview page in the real web engine at each column the tool offers. The page must run
// without a script error, ask for nothing but the case's own fixture addresses (or, for the
// addresses the program builds itself, https ones that are never let out), keep the block
// inside its column or centred full width, and keep both blocks' widgets working.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QtTest>
#include <deque>
#include <mutex>

#include "core/settings.h"
#include "core/ui/live_preview.h"
#include "core/ui/shop_preview.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/effect_fixtures.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/widget_fixtures.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::FixtureServer;

namespace {

QString str(const char* s) { return QString::fromUtf8(s); }

// What the fit check asks of a block.
enum class Fit {
  Column,    // inside the column, or centred on the screen when wider than it
  Floating,  // fixed to the screen (a floating bar): only on the screen
  Css,       // a style rule for the shop's settings box: no box of its own
  Platform,  // drawn by the platform's own script, which the preview does not have
};

// A control's value: typed text, a combo box item, or "on"/"off" for a check or radio box.
struct Set {
  const char* control;
  QString value;
};

struct GeneratorCase {
  const char* name;
  const char* launcher;
  const char* button;
  std::vector<Set> fields;
  // The controls that choose each column the tool offers (950, 990, 790).
  std::vector<std::pair<int, std::vector<Set>>> columns;
  Fit fit = Fit::Column;
  bool video = false;  // the block must play its video
  // Settings hosts the program itself builds addresses on, for pictures the block shows.
  std::vector<const char*> builtHosts = {};
  // A tool that shows its results in a dialog, each behind a copy button: the buttons
  // whose copies, in order, make the code.
  std::vector<const char*> copies = {};
};

// Stand-ins replaced by the fixture server's addresses.
const QString P = QStringLiteral("{P}");  // a picture
const QString L = QStringLiteral("{L}");  // a link
const QString V = QStringLiteral("{V}");  // a video

std::vector<Set> numbered(const char* pattern, int from, int to, const QString& value) {
  std::vector<Set> out;
  static std::deque<QByteArray> names;  // the Set keeps a pointer: never moved
  for (int k = from; k <= to; ++k) {
    names.push_back(QString::fromUtf8(pattern).arg(k).toUtf8());
    out.push_back({names.back().constData(), value});
  }
  return out;
}
std::vector<Set> operator+(std::vector<Set> a, const std::vector<Set>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::pair<int, std::vector<Set>>> kEditions = {
    {950, {{"旺铺版本组合框", str("专业版")}}}, {990, {{"旺铺版本组合框", str("天猫版")}}}};
const std::vector<std::pair<int, std::vector<Set>>> kNoChoice = {{950, {}}, {990, {}}};

std::vector<Set> carouselFields() {
  return std::vector<Set>{{"轮播高度编辑框", "300"}, {"轮播时间编辑框", "3"}, {"轮播速度编辑框", "0.5"},
                          {"正常颜色编辑框1", "#cccccc"}, {"激活颜色编辑框1", "#ff4400"},
                          {"左箭头编辑框", P}, {"右箭头编辑框", P}};
}

const std::vector<GeneratorCase>& rows() {
  static const std::vector<GeneratorCase> list = {
      {"full-screen code", "通用全屏代码按钮", "点击生成按钮1",
       {{"高度编辑框", "500"}, {"全屏代码内容编辑框", str("<p>全屏 A&amp;B</p>")}},
       {{950, {{"旺铺版本组合框", str("专业版")}, {"宽度编辑框", "1920"}}},
        {990, {{"旺铺版本组合框", str("天猫版")}, {"宽度编辑框", "1920"}}}}},
      {"general carousel", "通用轮播代码按钮", "点击生成轮播按钮1",
       carouselFields() + numbered("图片地址编辑框%1", 1, 3, P) + numbered("海报链接编辑框%1", 1, 3, L),
       {{950, {{"旺铺版本组合框", str("专业版")}, {"轮播宽度编辑框", "950"}}},
        {990, {{"旺铺版本组合框", str("天猫版")}, {"轮播宽度编辑框", "990"}}}}},
      {"custom carousel", "自定义轮播代码按钮", "点击生成轮播按钮1",
       carouselFields() + numbered("自定义轮播内容编辑框%1", 1, 3, str("<a href=\"#\">一屏</a>")) +
           numbered("缩略图地址编辑框%1", 1, 3, P),
       {{950, {{"旺铺版本组合框", str("专业版")}, {"轮播宽度编辑框", "950"}}},
        {990, {{"旺铺版本组合框", str("天猫版")}, {"轮播宽度编辑框", "990"}}}}},
      {"sidebar carousel", "侧边栏190轮播代码按钮", "点击生成轮播按钮1",
       carouselFields() + std::vector<Set>{{"轮播宽度编辑框", "190"}} + numbered("图片地址编辑框%1", 1, 3, P) +
           numbered("海报链接编辑框%1", 1, 3, L),
       kNoChoice},
      {"closable layer", "可关闭图层按钮", "按钮_点击生成可关闭代码",
       {{"背景海报地址编辑框", P}, {"编辑框_关闭层图片", P}, {"编辑框_关闭层跳转链接", L}, {"编辑框_关闭按钮图片", P},
        {"编辑框_展开按钮图片", P}},
       kEditions},
      {"flash pendant poster", "全屏飘雪代码代码按钮1", "全屏飘雪代码生成按钮1",
       {{"宽度编辑框", "1920"}, {"高度编辑框", "500"}, {"海报图片地址编辑框1", P}, {"宝贝链接地址编辑框1", L}},
       kEditions, Fit::Column, false, {"flash_static_host"}},
      {"layered background", "多层固定背景代码按钮", "点击生成多层固定背景按钮",
       {{"第一屏高度编辑框", "400"}, {"第一屏背景编辑框", P}, {"第一屏内容编辑框", str("<p>一屏</p>")},
        {"第二屏高度编辑框", "400"}, {"第二屏背景编辑框", P}, {"第二屏内容编辑框", str("<p>二屏</p>")}},
       kEditions},
      {"transparent video background", "全屏透明视频背景代码按钮", "生成按钮",
       {{"点击链接编辑框", L}, {"透明图片编辑框", P}, {"视频地址编辑框", V}}, kEditions, Fit::Column, true},
      {"barrage poster", "全屏弹幕海报代码按钮", "点击生成全屏弹幕按钮",
       std::vector<Set>{{"宽度编辑框", "1920"}, {"弹幕背景图片编辑框", P}} +
           numbered("文本编辑框%1", 1, 16, str("弹幕 \"引号\" & <尖括号>")) + numbered("字号编辑框%1", 1, 16, "14") +
           numbered("颜色编辑框%1", 1, 16, "#ffffff") + numbered("速度编辑框%1", 1, 16, "8"),
       kEditions},
      {"full-screen scroll", "全屏透明滚动按钮", "点击生成全屏滚动按钮",
       {{"宽度编辑框", "1920"}, {"高度编辑框", "500"}, {"滚动速度编辑框", "20"}, {"滚动背景图片编辑框", P},
        {"顶层透明图片编辑框", P}, {"点击链接地址编辑框", L}},
       kEditions},
      {"frame animation", "逐帧循环动画代码按钮", "生成按钮",
       {{"宽度编辑框", "1920"}, {"高度编辑框", "500"}, {"速度编辑框", "3"}, {"点击地址编辑框", L},
        {"图片列表编辑框", P + "\n" + P}},
       kEditions},
      {"favourite then coupon", "点击收藏领券代码按钮", "生成按钮",
       {{"点击地址编辑框", L}, {"图片地址编辑框", P}, {"被显示代码编辑框", str("<p>领券</p>")}},
       {{950, {{"模块宽度编辑框", "950"}}}, {990, {{"模块宽度编辑框", "990"}}}}},
      {"multi-layer ease", "多层缓动特效代码按钮", "生成按钮",
       {{"宽度编辑框", "1920"}, {"高度编辑框", "500"}, {"点击链接编辑框", L}, {"海报背景图片编辑框", P},
        {"图片层一编辑框", P}, {"图片层二编辑框", P}, {"图片层三编辑框", P}},
       kEditions},
      {"hover switch", "鼠滑交互切换代码按钮", "生成按钮",
       std::vector<Set>{{"高度编辑框", "300"}, {"顶边图片编辑框", P}} + numbered("图片编辑框%1", 1, 6, P) +
           numbered("链接编辑框%1", 1, 6, L),
       kEditions},
      {"light switch", "开关灯效果按钮", "点击生成开头灯按钮1",
       numbered("开关图片地址编辑框%1", 1, 6, P) + numbered("开关链接地址编辑框%1", 1, 6, L),
       {{950, {{"淘宝店铺950单选框", "on"}}}, {990, {{"天猫店铺990单选框", "on"}}}, {790, {{"天猫店铺790单选框", "on"}}}}},
      {"module gap", "消除模块间隙按钮", "点击生成按钮1",
       {{"高度编辑框2", "300"}, {"内容编辑框1", str("<p>无间隙</p>")}},
       {{950, {{"宽度编辑框1", "950"}}}, {990, {{"宽度编辑框1", "990"}}}}},
      {"countdown", "添加倒计时按钮", "生成倒计时代码按钮2",
       {{"年编辑框", "2031"}, {"倒计时背景图片编辑框1", P}, {"倒计时结束显示编辑框1", str("<b>结束</b>")}}, kNoChoice},
      {"system navigation css", "系统导航CSS按钮", "点击生成导航CSS按钮", {}, kNoChoice, Fit::Css},
      {"poster video locator", "海报视频定位按钮", "点击生成定位视频海报按钮",
       {{"海报地址编辑框", P}, {"视频地址编辑框", V}, {"定位海报宽度编辑框", "1920"}, {"定位海报高度编辑框", "500"}},
       kNoChoice, Fit::Column, true},
      {"wangwang code", "旺旺代码生成按钮", "生成在线旺旺按钮1", {{"阿里旺旺账号编辑框1", str("店主:小美")}}, kNoChoice,
       Fit::Column, false, {"online_status_host"}},
      {"marquee", "图文滚动代码生成按钮", "点击生成图文滚动按钮",
       {{"滚动宽度编辑框", "900"}, {"滚动高度编辑框", "100"}, {"滚动速度编辑框", "3"},
        {"滚动代码内容编辑框", str("<img src=\"{P}\">")}},
       kNoChoice},
      {"scroll box", "滚动条代码生成按钮", "点击生成滚动条代码按钮",
       {{"滚动条宽度编辑框", "900"}, {"滚动条高度编辑框", "200"}, {"滚动条内容编辑框", str("<p>很长的内容</p>")}},
       kNoChoice},
      {"search box", "店铺搜索框按钮1", "生成搜索框按钮",
       {{"搜索框整体宽度编辑框", "750"}, {"搜索框整体高度编辑框", "40"}, {"搜索店铺地址编辑框", str(test::kWidgetTmallShop)},
        {"搜索框图片编辑框", P}, {"输入框宽度编辑框", "600"}, {"输入框高度编辑框", "40"},
        {"预设关键词编辑框", str("连衣裙 \"新款\" & <夏>")}},
       kNoChoice},
      {"rotating view", "鼠滑切换视图按钮", "点击生成鼠滑旋转视图按钮",
       std::vector<Set>{{"视图高度编辑框", "400"}, {"视图链接地址编辑框", L}} + numbered("角度图片地址编辑框%1", 1, 7, P),
       {{950, {{"视图宽度组合框", "950"}}}, {990, {{"视图宽度组合框", "990"}}}, {790, {{"视图宽度组合框", "790"}}}}},
      {"auto float", "自动上下浮动代码按钮", "点击生成自动浮动按钮",
       std::vector<Set>{{"浮动高度编辑框", "300"}, {"浮动切换时间编辑框", "3"}} + numbered("浮动图片地址编辑框%1", 1, 5, P) +
           numbered("浮动链接地址编辑框%1", 1, 5, L),
       {{950, {{"浮动宽度组合框", "950"}}}}},
      {"fixed background", "固定背景按钮", "生成固定背景代码按钮1", {{"固定背景图片编辑框1", P}}, kNoChoice, Fit::Css},
      {"home video poster", "首页视频海报按钮", "生成视频代码按钮2",
       {{"视频海报宽度编辑框", "1920"}, {"视频海报高度编辑框", "500"}, {"视频宽度编辑框", "400"}, {"视频高度编辑框", "300"},
        {"视频顶部编辑框", "50"}, {"视频左边编辑框", "700"}, {"视频海报地址编辑框", P}, {"视频地址编辑框", V}},
       kNoChoice, Fit::Column, true},
      {"popup layer", "弹出层代码按钮", "生成弹出层按钮1",
       {{"弹出层宽度编辑框", "300"}, {"弹出层高度编辑框", "200"}, {"触点图片编辑框1", P},
        {"弹出层内容编辑框1", str("<p>弹出</p>")}},
       kNoChoice},
      {"message board", "淘宝留言板按钮", "复制留言版按钮9",
       {{"留言宽度编辑框", "750"}, {"留言高度编辑框", "300"}, {"留言板店铺链接编辑框6", str(test::kWidgetTaobaoShop)}},
       kNoChoice, Fit::Platform},
      {"cart button", "添加购物车按钮", "购物车代码生成按钮1",
       {{"购物车宝贝编辑框1", str("https://item.taobao.com/item.htm?id=520000000001")}, {"购物车图片编辑框2", P}}, kNoChoice},
      {"basic sign full screen", "基础版店招全屏按钮1", "生成店招全屏按钮3", {{"页头背景图片编辑框1", P}}, kNoChoice,
       Fit::Css},
      {"share button", "淘宝分享功能按钮1", "点击生成分享代码按钮",
       {{"分享按钮宽度编辑框", "120"}, {"分享按钮高度编辑框", "40"}, {"分享按钮图片编辑框", P}, {"分享地址编辑框", L},
        {"分享文案编辑框", str("好 \"物\" 分享 'x' & <y>")}},
       kNoChoice},
      {"qr popup", "鼠滑弹出二维码生成按钮", "鼠滑弹出二维码生成按钮",
       numbered("宝贝图片编辑框%1", 1, 3, P) + numbered("宝贝地址编辑框%1", 1, 3, str("{S}/item.htm?id=111")) +
           numbered("宝贝价格编辑框%1", 1, 3, "99"),
       {{990, {}}}, Fit::Column, false, {"QRHOST"}},
      {"campaign module", "双11双12模块生成按钮", "点击生成模块按钮1",
       numbered("宝贝地址编辑框%1", 1, 4, L) + numbered("宝贝图片编辑框%1", 1, 4, P),
       {{950, {{"淘宝950单选框", "on"}}}, {990, {{"天猫990单选框", "on"}}}}},
      {"group buy", "倒计时团购代码按钮", "点击生成代码按钮",
       {{"图片地址编辑框", P}, {"宝贝链接编辑框", L}, {"编辑框_年", "2031"}, {"编辑框_月", "1"}, {"编辑框_日", "1"},
        {"编辑框_时", "0"}, {"编辑框_分", "0"}, {"编辑框_秒", "0"}},
       {{950, {{"组合框1", str("淘宝950")}}}, {990, {{"组合框1", str("天猫990")}}}}},
      {"hover shadow border", "鼠滑阴影边框模块按钮", "生成按钮1",
       std::vector<Set>{{"高度编辑框", "300"}} + numbered("四格图片编辑框%1", 1, 8, P) + numbered("四格链接编辑框%1", 1, 8, L),
       {{950, {{"组合框1", str("淘宝950")}}}, {990, {{"组合框1", str("天猫990")}}}}},
      {"jd float", "京东万能悬浮按钮", "悬浮点击生成按钮",
       {{"悬浮宽度", "200"}, {"悬浮高度", "300"}, {"悬浮内容", str("<p>悬浮</p>")}}, kNoChoice, Fit::Floating},
      {"brand follow", "天猫品牌关注按钮", "生成关注代码按钮3",
       {{"关注天猫店铺链接1", str(test::kWidgetBrandItem)}, {"关注按钮图片链接2", P}}, kNoChoice},
      {"drop-down navigation", "自定义下拉导航按钮", "生成下拉按钮",
       {{"店招内容编辑框", str("<p>店招 \"A\" & B</p>")}, {"导航名称编辑框2", str("新品热卖")},
        {"开启选择框2", "on"}, {"下拉弹出内容编辑框2", str("<img src=\"{P}\">")}, {"弹出Y轴编辑框2", "5"}},
       {{950, {{"旺铺版本组合框1", str("基础版")}}}, {990, {{"旺铺版本组合框1", str("天猫版")}}}},
       Fit::Column, false, {}, {"复制店招导航代码按钮", "复制导航下拉弹出代码按钮"}},
  };
  return list;
}

// Every request the page makes, and the answer: only the fixture server is let through.
class RequestLog : public QWebEngineUrlRequestInterceptor {
 public:
  QString fixtureOrigin;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QUrl u = info.requestUrl();
    const bool local = u.scheme() == QLatin1String("data") || u.scheme() == QLatin1String("about") ||
                       u.scheme() == QLatin1String("blob") ||
                       u.toString().startsWith(fixtureOrigin);
    {
      std::lock_guard lock(mutex_);
      urls_ << u;
    }
    if (!local) info.block(true);  // nothing leaves the machine
  }
  QList<QUrl> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(urls_, {});
  }

 private:
  std::mutex mutex_;
  QList<QUrl> urls_;
};

class RecordingPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  QStringList errors;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    // Blocked requests are logged as errors too; those are judged from the request log.
    if (level == ErrorMessageLevel && message.contains(QLatin1String("Uncaught")))
      errors << QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line);
  }
};

// The painted boxes of the code in the module body, clipped by every ancestor that hides
// its overflow, as one union; the column, the screen and the widgets' state.
const char* kMeasure = R"JS(
(function () {
  var body = document.querySelector('#content .J_TModule .skin-box-bd');
  var col = body.getBoundingClientRect();
  var vw = document.documentElement.clientWidth;
  var u = null, fixed = null;
  function painted(el, cs) {
    var tag = el.tagName;
    if (/^(IMG|VIDEO|EMBED|IFRAME|CANVAS|INPUT|BUTTON|TEXTAREA|SELECT)$/.test(tag)) return true;
    if (cs.backgroundImage !== 'none') return true;
    if (!/rgba\(0, 0, 0, 0\)|transparent/.test(cs.backgroundColor)) return true;
    if (parseFloat(cs.borderTopWidth) + parseFloat(cs.borderLeftWidth) > 0 && cs.borderTopStyle !== 'none') return true;
    for (var n = el.firstChild; n; n = n.nextSibling)
      if (n.nodeType === 3 && n.nodeValue.trim()) return true;
    return false;
  }
  var all = body.querySelectorAll('*');
  for (var i = 0; i < all.length; ++i) {
    var el = all[i];
    if (/^(STYLE|SCRIPT|BR)$/.test(el.tagName) || !el.getClientRects().length) continue;
    var cs = getComputedStyle(el);
    if (cs.visibility === 'hidden' || !painted(el, cs)) continue;
    var r = el.getBoundingClientRect();
    var box = {l: r.left, t: r.top, r: r.right, b: r.bottom}, onScreen = false;
    for (var a = el; a && a !== document.body; a = a.parentElement) {
      var acs = getComputedStyle(a);
      if (acs.position === 'fixed') onScreen = true;
      if (a !== el && acs.overflowX !== 'visible') {
        var ar = a.getBoundingClientRect();
        box.l = Math.max(box.l, ar.left); box.r = Math.min(box.r, ar.right);
        box.t = Math.max(box.t, ar.top); box.b = Math.min(box.b, ar.bottom);
      }
    }
    if (box.r - box.l < 1 || box.b - box.t < 1) continue;
    var into = onScreen ? 'fixed' : 'u';
    var cur = into === 'fixed' ? fixed : u;
    cur = cur ? {l: Math.min(cur.l, box.l), t: Math.min(cur.t, box.t), r: Math.max(cur.r, box.r), b: Math.max(cur.b, box.b)}
              : box;
    if (into === 'fixed') fixed = cur; else u = cur;
  }
  var widgets = body.querySelectorAll('[data-widget-type]'), idle = [];
  for (var w = 0; w < widgets.length; ++w) {
    var wd = widgets[w];
    if (!wd.getAttribute('data-carousel-ready') && !wd.getAttribute('data-countdown-ready') &&
        !wd.getAttribute('data-popup-ready'))
      idle.push(wd.getAttribute('data-widget-type'));
  }
  return JSON.stringify({colLeft: col.left, colRight: col.right, vw: vw,
                         scroll: document.documentElement.scrollWidth, block: u, fixed: fixed,
                         widgets: widgets.length, idle: idle});
})()
)JS";

const char* kVideosPlay = R"JS(
(function () {
  var v = document.querySelectorAll('#content video');
  if (!v.length) return 'no video';
  // A muted video out of sight is paused by the engine: each is brought into view in turn
  // and must have played there.
  for (var i = 0; i < v.length; ++i) {
    if (v[i].played.length && v[i].played.end(0) > 0) continue;
    v[i].scrollIntoView();
    return 'video ' + i + ': paused=' + v[i].paused + ' state=' + v[i].readyState + ' error=' +
           (v[i].error ? v[i].error.code : 0) + ' src=' + v[i].currentSrc;
  }
  window.scrollTo(0, 0);
  return 'playing';
})()
)JS";

}  // namespace

class GeneratedInBrowserTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FixtureServer> server_;
  // The QR pop-up's item pages: they answer "/item.htm" as the Tmall item page the brand
  // follow reads does, so they come from a server of their own.
  std::unique_ptr<FixtureServer> items_;
  std::unique_ptr<test::WindowDriver> driver_;
  std::unique_ptr<test::ScopedRecorder> recorder_;
  Settings previous_;
  RequestLog log_;
  QWebEngineProfile* profile_ = nullptr;
  RecordingPage* page_ = nullptr;
  QWebEngineView* view_ = nullptr;
  std::string html_;  // the page the fixture server answers with
  QString video_;     // the fixture video the engine plays

  QString fill(QString v) const {
    v.replace(P, QString::fromStdString(server_->url("/fixtures/widgets/search_bar.png")));
    v.replace(L, QString::fromStdString(server_->url("/fixtures/widgets/taobao_shop.html")));
    v.replace(V, video_);
    v.replace(QStringLiteral("{S}"), QString::fromStdString(items_->url("")));
    return v;
  }

  void apply(QWidget* w, const Set& s) {
    QWidget* c = test::control(w, s.control);
    const QString v = fill(s.value);
    if (auto* line = qobject_cast<QLineEdit*>(c)) {
      line->setText(v);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(c)) {
      box->setPlainText(v);
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
      test::choose(combo, v);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      if (b->isChecked() != (v == QLatin1String("on"))) b->click();
    } else {
      qFatal("%s cannot be set", s.control);
    }
  }

  QVariant evaluate(const QString& script) {
    QVariant result;
    bool done = false;
    page_->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) qFatal("the page did not answer");
    return result;
  }

  // One generation through the window: the code as the clipboard receives it (from the
  // result dialog's copy buttons, for a tool that has one).
  QString generate(QWidget* w, const GeneratorCase& row) {
    test::setClipboard(QString());
    test::run(w, row.button);
    if (row.copies.empty()) return test::clipboard();
    QDialog* results = nullptr;
    for (QDialog* d : w->findChildren<QDialog*>())
      if (d->isVisible()) results = d;
    if (!results) return {};
    QStringList parts;
    for (const char* copy : row.copies) {
      test::setClipboard(QString());
      test::click(results, copy);
      if (test::clipboard().isEmpty()) return {};  // each part must be there
      parts << test::clipboard();
    }
    results->close();
    return parts.join(QLatin1Char('\n'));
  }

  // The shop page with `content` in its custom module at `column`.
  std::string pageFor(const QString& content, int column) {
    std::string page = ui::shopPreviewPage(content.toStdString(), column == 950 ? ShopColumn::Taobao950 : ShopColumn::Tmall990);
    if (column == 790) {
      // The preview switches between 950 and 990; the 790 column of Tmall's narrow
      // layout is made here.
      const std::string root = "<html class=\"\">";
      if (const auto at = page.find(root); at != std::string::npos)
        page.replace(at, root.size(), "<html class=\"w790\">");
      const auto head = page.find("</head>");
      page.insert(head, "<style>html.w790 .layout{width:790px;}</style>");
    }
    return page;
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<FixtureServer>();
    test::serveWidgets(*server_);
    items_ = std::make_unique<FixtureServer>();
    test::serveEffectItems(*items_);
    server_->on("/preview.html", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(html_, "text/html; charset=utf-8");
    });
    previous_ = settings();
    Settings s = previous_;
    const Settings routed = server_->settingsFor(test::widgetHosts());
    s.connectTo = routed.connectTo;
    // The item server's own address stays reachable (the routed list closes all others).
    const std::string items = "127.0.0.1:" + std::to_string(items_->port());
    s.connectTo.insert(s.connectTo.begin(), items + ":" + items);
    s.verifyTls = routed.verifyTls;
    s.connectTimeoutMs = routed.connectTimeoutMs;
    s.totalTimeoutMs = routed.totalTimeoutMs;
    setSettings(s);
    recorder_ = std::make_unique<test::ScopedRecorder>();
    driver_ = std::make_unique<test::WindowDriver>();

    log_.fixtureOrigin = QString::fromStdString(server_->url("/"));
    profile_ = new QWebEngineProfile(this);  // off the record: nothing kept between runs
    profile_->setUrlRequestInterceptor(&log_);
    page_ = new RecordingPage(profile_, this);
    view_ = new QWebEngineView();
    view_->setPage(page_);
    view_->resize(1920, 1000);
    view_->show();

    // The fixture video in a form this engine plays.
    html_ = "<html><body></body></html>";
    QSignalSpy loaded(view_, &QWebEngineView::loadFinished);
    view_->load(QUrl(QString::fromStdString(server_->url("/preview.html"))));
    QVERIFY(loaded.wait(20000));
    const bool mp4 = !evaluate("document.createElement('video').canPlayType('video/mp4; codecs=\"avc1.42E01E\"')")
                          .toString()
                          .isEmpty();
    video_ = QString::fromStdString(server_->url(mp4 ? "/fixtures/video/clip.mp4" : "/fixtures/video/clip.webm"));
  }

  void cleanupTestCase() {
    delete view_;
    driver_.reset();
    recorder_.reset();
    setSettings(previous_);
  }

  void everyGeneratorWorksInTheShopPage_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    for (std::size_t i = 0; i < rows().size(); ++i)
      for (const auto& [column, choice] : rows()[i].columns)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(str(rows()[i].name)).arg(column))) << int(i) << column;
  }

  void everyGeneratorWorksInTheShopPage() {
    QFETCH(int, row);
    QFETCH(int, column);
    const GeneratorCase& r = rows()[std::size_t(row)];

    // Two generations, as a seller puts two blocks of one tool on a page.
    QWidget* w = driver_->open(r.launcher);
    for (const Set& s : r.fields) apply(w, s);
    for (const auto& [c, choice] : r.columns)
      if (c == column)
        for (const Set& s : choice) apply(w, s);
    const QString first = generate(w, r);
    QVERIFY2(!first.isEmpty(), qPrintable(QStringLiteral("nothing copied: ") + (*recorder_)->lastMessage()));
    const QString second = generate(w, r);
    QVERIFY(!second.isEmpty());
    test::WindowDriver::closeTools();
    QVERIFY2(!first.contains(QLatin1String("</embed>")), "an end tag after the void embed");

    const QString content = r.fit == Fit::Css ? "<style>" + first + "</style>"
                                              : first + QStringLiteral("\n") + second;
    html_ = pageFor(content, column);
    page_->errors.clear();
    log_.take();
    QSignalSpy loaded(view_, &QWebEngineView::loadFinished);
    view_->load(QUrl(QString::fromStdString(server_->url("/preview.html"))));
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    QTest::qWait(300);  // the widget scripts start on load and their first step

    if (r.video) {
      QString state;
      (void)QTest::qWaitFor([&] { return (state = evaluate(kVideosPlay).toString()) == QLatin1String("playing"); }, 8000);
      QCOMPARE(state, QStringLiteral("playing"));
    }

    // No script error, in the page's scripts or the code's own.
    QVERIFY2(page_->errors.isEmpty(), qPrintable(page_->errors.join('\n')));

    // Only the case's own addresses: the fixture server, or the https hosts the program
    // builds addresses on (never let out).
    QStringList allowedHosts;
    for (const char* h : r.builtHosts) allowedHosts << QString::fromStdString(settings().host(h));
    for (const QUrl& u : log_.take()) {
      if (u.toString().startsWith(log_.fixtureOrigin) || u.scheme() == QLatin1String("data") ||
          u.scheme() == QLatin1String("about") || u.scheme() == QLatin1String("blob"))
        continue;
      QVERIFY2(allowedHosts.contains(u.host()), qPrintable(QStringLiteral("asked for ") + u.toString()));
      QVERIFY2(u.scheme() == QLatin1String("https"), qPrintable(QStringLiteral("not https: ") + u.toString()));
    }

    const QJsonObject m = QJsonDocument::fromJson(evaluate(kMeasure).toString().toUtf8()).object();
    const double vw = m["vw"].toDouble();
    QVERIFY2(m["idle"].toArray().isEmpty(),
             qPrintable(QStringLiteral("widgets not started: ") + QJsonDocument(m["idle"].toArray()).toJson()));
    if (r.fit == Fit::Css || r.fit == Fit::Platform) return;
    QJsonObject b = m[r.fit == Fit::Floating ? "fixed" : "block"].toObject();
    if (b.isEmpty() && r.fit == Fit::Floating) b = m["block"].toObject();
    QVERIFY2(!b.isEmpty(), "nothing painted");
    const double left = b["l"].toDouble(), right = b["r"].toDouble();
    const QString where = QStringLiteral("block %1..%2, column %3..%4, screen %5")
                              .arg(left).arg(right).arg(m["colLeft"].toDouble()).arg(m["colRight"].toDouble()).arg(vw);
    if (r.fit == Fit::Floating) {
      QVERIFY2(left >= -0.5 && right <= vw + 0.5, qPrintable(where));
      return;
    }
    const bool inColumn = left >= m["colLeft"].toDouble() - 0.5 && right <= m["colRight"].toDouble() + 0.5;
    // A full-width block may be wider than the window (1920 beside a scroll bar): the page
    // hides what sticks out sideways, so it must only be centred.
    const bool centred = std::abs((left + right) / 2 - vw / 2) <= 1.0;
    QVERIFY2(inColumn || centred, qPrintable(where));
  }
};

int main(int argc, char** argv) {
  ui::prepareWebViews();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
  QApplication app(argc, argv);
  GeneratedInBrowserTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_generated_in_browser.moc"
