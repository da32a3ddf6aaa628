// The ten link extractor and converter windows, opened from the catalogue; the pages they
// read come from the fixture server.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "core/settings.h"
#include "core/text_util.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/server/link_fixtures.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::clipboard;
using test::control;
using test::setClipboard;
using test::type;

namespace {

// Put on the clipboard before a step that must not copy anything; finding it afterwards proves
// that the clipboard was left alone.
const QString kUntouched = QStringLiteral("untouched");

// Reads the bytes as UTF-8, which lets expected addresses be built as std::string from the
// settings and compared with Qt text.
QString u(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Server, settings and driver are set up once and shared by the tests. The request log is not
// emptied between them, so a test that counts requests either clears the log itself or uses a path
// that no earlier test has asked for.
class LinkToolsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::WindowDriver> driver_;
  // Lives until the test object is destroyed, and so outlasts the driver and the fixture settings,
  // both of which cleanupTestCase removes.
  std::unique_ptr<test::FixtureServer> server_;
  Settings previous_;

  // rfind with start 0 can match only at the beginning, so this is a prefix test. A request for
  // /combo_list.htm?mainItemId=5550001 counts for /combo_list.htm, and so would a longer path that
  // begins the same way.
  int requestsTo(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target.rfind(path, 0) == 0;
    return n;
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<test::FixtureServer>();
    test::serveLinkPages(*server_);
    previous_ = settings();
    // The hosts whose pages are to come from the fixture server. A test that makes a window read a
    // page from another host needs that host in this list. Addresses on item.jd.com or example.com
    // are absent because the windows are expected to turn them down.
    Settings s = server_->settingsFor({"velmora.taobao.com", "velmora.tmall.com", "pages.tmall.com", "pages.taobao.com",
                                       "shop1.1688.com", "meal.tmall.com", "detail.tmall.com", "tc.taobao.com",
                                       "item.taobao.com"});
    // The rest of the program's configuration stays as it was; host() and get() below then give
    // the same values to the tests and the windows.
    s.ini = previous_.ini;
    setSettings(std::move(s));
    driver_ = std::make_unique<test::WindowDriver>();
  }
  // The driver is released before the settings it worked under are changed back.
  void cleanupTestCase() {
    driver_.reset();
    setSettings(previous_);
  }
  void cleanup() { test::WindowDriver::closeTools(); }

  void favouritesFetchOnlyForShops() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("提取收藏链接按钮");
    const std::string fav = settings().host("FAVHOST");

    type(w, "店铺或宝贝地址编辑框", QString());
    // test::click is enough where the answer is immediate. test::run is used where a page may have
    // to be read first, so that the result can be checked on the following line.
    test::click(w, "提取收藏链接按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入店铺或宝贝地址"));
    QVERIFY(control(w, "店铺或宝贝地址编辑框")->hasFocus());

    server_->clearRequests();
    // The address carries userid= before id=, and the first ends in the same letters. The expected
    // 654321 shows that whole parameter names are compared; a plain text search for id= would find
    // 123456.
    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://detail.tmall.com/item.htm?userid=123456&id=654321"));
    test::run(w, "提取收藏链接按钮");
    QCOMPARE(clipboard(), u("http://" + fav + "/popup/add_collection.htm?id=654321&itemtype=1&scjjc=1&_tb_token_=" +
                            settings().get("texts", "favourite_item_token")));
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制天猫宝贝收藏链接成功！"));
    // An item link is made from the address alone, so no page is read.
    QCOMPARE(int(server_->requests().size()), 0);

    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://velmora.tmall.com/link/shop_with_id.htm"));
    test::run(w, "提取收藏链接按钮");
    // The shop id is not in the address typed above. It comes from the page, which explains the
    // single request checked below.
    QVERIFY(clipboard().contains(QStringLiteral("&id=%1&itemtype=0").arg(QString::fromUtf8(test::kFixtureShopId))));
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制天猫店铺收藏链接成功！"));
    QCOMPARE(requestsTo("/link/shop_with_id.htm"), 1);

    // No shop id, or an address of no kind: the clipboard keeps what it had.
    setClipboard(kUntouched);
    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://velmora.taobao.com/link/shop_without_id.htm"));
    test::run(w, "提取收藏链接按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("没有找到店铺ID，请检查地址"));
    // An address of no known kind is passed over in silence, so the test compares the number of
    // messages; the text of the last one would still be the earlier refusal.
    const int shown = rec->messages.size();
    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://item.jd.com/1.html"));
    test::run(w, "提取收藏链接按钮");
    QCOMPARE(rec->messages.size(), shown);
    QCOMPARE(clipboard(), kUntouched);
  }

  void mobileFavourites() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("提取无线收藏链接按钮");
    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://item.taobao.com/item.htm?id=520000000001"));
    test::run(w, "提取收藏链接按钮");
    // The link is carried inside another address, so its own signs are encoded: %3d stands for =
    // and %26 for &. Decoded, the end reads itemtype=1&scjjc=1&id=520000000001.
    QVERIFY(clipboard().endsWith(QStringLiteral("itemtype%3d1%26scjjc%3d1%26id%3d520000000001")));
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制淘宝宝贝无线收藏链接成功！"));
  }

  void qrSizes() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("提取二维码链接按钮");
    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://item.taobao.com/item.htm?id=520000000001"));
    const std::string base = "https://" + settings().host("QRHOST") + "/img?type=ci&item_id=520000000001&v=1";
    // A null written means that the size is refused. 29 and 300 are the accepted ends, 28 and 301
    // the first values outside. Full-width digits count as ordinary ones, and a number followed by
    // text is read up to the text, so 90px gives 90.
    const struct { const char* size; const char* written; } cases[] = {
        {"29", "29"}, {"300", "300"}, {"28", nullptr}, {"301", nullptr}, {"abc", nullptr}, {"", nullptr}, {"９０", "90"}, {"90px", "90"}};
    for (const auto& c : cases) {
      // Reset for each size; otherwise the code copied by the previous case would be taken for the
      // result of this one.
      setClipboard(kUntouched);
      control<QLineEdit>(w, "二维码大小编辑框1")->setText(QString::fromUtf8(c.size));
      test::click(w, "提取二维码链接按钮");
      if (c.written) {
        // The one size is used for both width and height, so the picture is square.
        QCOMPARE(clipboard(), u(base + "&w=" + c.written + "&h=" + c.written));
        QCOMPARE(rec->lastMessage(), QStringLiteral("复制淘宝宝贝二维码链接成功！"));
      } else {
        QCOMPARE(rec->lastMessage(), QStringLiteral("二维码大小为29~300之间"));
        // The focus goes back to the size box, where the correction has to be made.
        QVERIFY(control(w, "二维码大小编辑框1")->hasFocus());
        QCOMPARE(clipboard(), kUntouched);
      }
    }
    // A corrected size after a refusal, with the address now naming another item.
    type(w, "店铺或宝贝地址编辑框", QStringLiteral("http://detail.tmall.com/item.htm?id=520000000002"));
    type(w, "二维码大小编辑框1", QStringLiteral("120"));
    test::click(w, "提取二维码链接按钮");
    // Both the new item and the new size must appear, so neither the refused size nor the earlier
    // address has been kept.
    QVERIFY(clipboard().endsWith(QStringLiteral("item_id=520000000002&w=120&h=120")));
  }

  void couponsListAndRowCopy() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("提取红包链接按钮");
    auto* list = control<QTreeWidget>(w, "超级列表框1");
    setClipboard(kUntouched);
    test::click(w, "提取按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入承接页地址！"));

    // With this box ticked the rows hold mobile links, which the MSHOPHOST address below confirms.
    // It is set before the page is read.
    control<QCheckBox>(w, "选择框_转换无线")->setChecked(true);
    type(w, "编辑框_网址", QStringLiteral("http://pages.tmall.com/campaign/coupons.htm"));
    test::run(w, "提取按钮");
    QCOMPARE(test::column(list, 0), QStringList({"第1个红包", "第2个红包", "第3个红包"}));
    QCOMPARE(test::column(list, 1), QStringList({"5", "10", "100"}));
    // Row index 2 is the third coupon: its seller and activity numbers are taken from the page and
    // placed in the mobile address.
    QCOMPARE(list->topLevelItem(2)->text(2),
             u("https://" + settings().host("MSHOPHOST") + "/shop/coupon.htm?seller_id=1000002&activity_id=act-c"));
    QCOMPARE(clipboard(), kUntouched);  // the page source is not put on the clipboard

    auto* button = control<QPushButton>(w, "提取按钮");
    const QRect r = list->visualItemRect(list->topLevelItem(1));
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree itself, whose frame and header would shift it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // Clicking the row at index 1 copies the second coupon, act-b.
    QVERIFY(clipboard().endsWith(QStringLiteral("activity_id=act-b")));
    QCOMPARE(button->text(), QStringLiteral("复制无线链接成功！"));
    // The success text on the button is temporary. The test waits for the usual label to return,
    // which also keeps it from running into the next extraction.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("提取链接"), 2000);

    control<QCheckBox>(w, "选择框_转换无线")->setChecked(false);
    type(w, "编辑框_网址", QStringLiteral("http://pages.taobao.com/dc/coupons.htm"));
    test::run(w, "提取按钮");
    // For this kind of page the column holds the condition and the discount together, where the
    // other page gave a plain amount.
    QCOMPARE(test::column(list, 1), QStringList({"满49减5", "满199减20"}));
    // Without the tick the row keeps the desktop form of the link.
    QVERIFY(list->topLevelItem(0)->text(2).contains(QStringLiteral("unify_apply.htm?seller_id=3000001&activity_id=dc-1")));

    for (const char* empty : {"http://pages.taobao.com/dc/none.htm", "http://pages.tmall.com/campaign/none.htm"}) {
      type(w, "编辑框_网址", QString::fromUtf8(empty));
      test::run(w, "提取按钮");
      // The rows of the previous page must be gone, or old coupons would appear to belong to the
      // new address.
      QCOMPARE(list->topLevelItemCount(), 0);
      QCOMPARE(rec->lastMessage(), QStringLiteral("没有找到红包，请检查承接页地址"));
    }
    server_->clearRequests();
    type(w, "编辑框_网址", QStringLiteral("http://velmora.tmall.com/"));
    test::click(w, "提取按钮");
    QVERIFY(rec->lastMessage().contains(QStringLiteral("承接页")));
    // A shop front is not a landing page. It is recognised by its address, before anything is
    // requested.
    QCOMPARE(int(server_->requests().size()), 0);
  }

  void mobileWangwang() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("提取无线旺旺链接按钮1");
    auto* item = control<QLineEdit>(w, "宝贝链接编辑框");
    QVERIFY(item->text().isEmpty());
    QCOMPARE(item->placeholderText(), QStringLiteral(" 输入宝贝链接"));
    test::click(w, "按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入旺旺账号"));
    type(w, "输入旺旺编辑框", QStringLiteral("abc"));
    control<QCheckBox>(w, "选择框_发送宝贝链接")->setChecked(true);
    // The item address becomes required once the box is ticked; the account is checked first, as
    // the previous message shows.
    test::click(w, "按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入宝贝链接"));
    type(w, "宝贝链接编辑框", QStringLiteral("https://item.taobao.com/item.htm?id=520000000001"));
    test::click(w, "按钮1");
    // YWJj is the Base64 form of the account abc, and the number after it is the item id taken
    // from the address.
    QCOMPARE(clipboard(), u("https://" + settings().host("H5HOST") + "/ww/index.htm#!dialog-YWJj-520000000001"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("提取成功"));
  }

  void mobileLinkWritesBack() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("PC转换无线链接按钮");
    auto* box = control<QLineEdit>(w, "PC地址编辑框1");
    test::click(w, "点击转换按钮1");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入链接"));
    // A click into the box pastes the clipboard over what it held.
    setClipboard(QStringLiteral("https://shop1.tmall.hk/"));
    box->setText(QStringLiteral("old"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("https://shop1.tmall.hk/"));
    // The conversion inserts .m before the domain, so shop1.tmall.hk becomes shop1.m.tmall.hk. The
    // result goes to the clipboard and replaces the address in the box, so each later step has to
    // set the box again.
    test::run(w, "点击转换按钮1");
    QCOMPARE(clipboard(), QStringLiteral("https://shop1.m.tmall.hk/"));
    QCOMPARE(box->text(), QStringLiteral("https://shop1.m.tmall.hk/"));
    QCOMPARE(rec->lastMessage(), QStringLiteral("提取天猫国际无线首页成功！"));

    // Empties the log so that the count at the end of this test covers the last conversion alone.
    server_->clearRequests();
    box->setText(QStringLiteral("http://item.jd.com/100012043978.html"));
    setClipboard(kUntouched);
    test::run(w, "点击转换按钮1");
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("无法转换")));
    QCOMPARE(clipboard(), kUntouched);

    box->setText(QStringLiteral("http://shop1.1688.com/link/wholesale_shop.htm"));
    test::run(w, "点击转换按钮1");
    // The number in the result is not part of the typed address; it is read from the shop page,
    // hence exactly one request.
    QCOMPARE(clipboard(), u("http://" + settings().host("wholesale_mobile_host") + "/winport/b2b-1688001.html"));
    QCOMPARE(requestsTo("/link/wholesale_shop.htm"), 1);
  }

  void previewFileLivesWithTheWindow() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("电脑预览手机店铺按钮");
    // The box starts with an address, so it is emptied first to reach the refusal for a missing
    // one.
    QVERIFY(!control<QLineEdit>(w, "PC地址编辑框1")->text().isEmpty());
    QVERIFY(control<QRadioButton>(w, "单选框_首次打开")->isChecked());
    type(w, "PC地址编辑框1", QString());
    test::click(w, "查看预览按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入PC链接地址"));

    // Contains an ampersand and quotation marks, the characters that would break an HTML attribute
    // if they were written as they are.
    type(w, "PC地址编辑框1", QStringLiteral("http://pages.tmall.com/campaign/a.htm?x=1&y=\"2\""));
    test::run(w, "查看预览按钮");
    QCOMPARE(rec->openedFiles.size(), 1);
    const QString file = rec->openedFiles.last();
    QVERIFY(file.endsWith(QStringLiteral("/电脑PC端查看预览无线页面（天猫淘宝京东）.html")));
    QVERIFY(file.startsWith(QDir::tempPath()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const std::string page = toUtf8(f.readAll().toStdString());
    // Checks the converted host and path and the escaping together: & becomes &amp; and the
    // quotation mark &quot;, so the address stays inside src.
    QVERIFY(page.find("src=\"http://pages.m.tmall.com/h5/campaign/a.htm?x=1&amp;y=&quot;2&quot;\"") != std::string::npos);
    // The handle is released before the window writes the same file again, since an open file may
    // block that on some systems.
    f.close();

    control<QRadioButton>(w, "单选框_更新地址")->click();
    QCOMPARE(control<QPushButton>(w, "查看预览按钮")->text(), QStringLiteral("点击更新地址（浏览器按F5）"));
    type(w, "PC地址编辑框1", QStringLiteral("http://pages.taobao.com/dc/user.htm"));
    test::run(w, "查看预览按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("更新地址成功！在浏览器F5刷新即可！"));
    // Still one: in this mode the existing file is rewritten under the same name and no second
    // browser page is opened, so the user just reloads.
    QCOMPARE(rec->openedFiles.size(), 1);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The user id appears neither in the typed address nor in the first version of the file, so it
    // proves both the page read and the rewrite.
    QVERIFY(f.readAll().contains(QByteArray("userId=") + test::kFixtureDcUserId));
    f.close();

    // No page for an address no rule covers, and no "success".
    type(w, "PC地址编辑框1", QStringLiteral("http://item.jd.com/1.html"));
    test::run(w, "查看预览按钮");
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("无法转换")));

    w->close();
    // A widget deleted through deleteLater goes away when that event is handled. Sending the
    // pending deletions by hand makes it happen now, and the file should disappear with the
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFile::exists(file));
  }

  void landingPageTimedBoxes() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("承接页转换无线按钮");
    test::click(w, "转换无线按钮");
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入网址哦！"));
    QCOMPARE(rec->lastTitle(), QStringLiteral("温馨提示："));
    // The recorder keeps the closing time that was asked for, so the one second is checked without
    // waiting for it.
    QCOMPARE(rec->messages.last().closesAfterMs, 1000);

    type(w, "编辑框_网址", QStringLiteral("http://pages.tmall.com/campaign/a.htm"));
    test::run(w, "转换无线按钮");
    QCOMPARE(clipboard(), QStringLiteral("http://pages.m.tmall.com/h5/campaign/a.htm"));
    // The converted address is written back into the box as well as copied.
    QCOMPARE(control<QLineEdit>(w, "编辑框_网址")->text(), clipboard());
    QCOMPARE(rec->lastTitle(), QStringLiteral("成功提示："));
    QCOMPARE(rec->messages.last().closesAfterMs, 1000);

    type(w, "编辑框_网址", QStringLiteral("http://pages.taobao.com/dc/user.htm"));
    test::run(w, "转换无线按钮");
    QVERIFY(clipboard().contains(QStringLiteral("userId=%1&path=/dc-3773.htm").arg(QString::fromUtf8(test::kFixtureDcUserId))));

    setClipboard(kUntouched);
    // One address is a shop front; the other is a landing page that gives no result. The test asks
    // only that success is not claimed and nothing is copied, and leaves the wording open.
    for (const char* bad : {"http://velmora.tmall.com/", "http://pages.taobao.com/dc/empty.htm"}) {
      type(w, "编辑框_网址", QString::fromUtf8(bad));
      test::run(w, "转换无线按钮");
      QVERIFY(rec->lastMessage() != QStringLiteral("转换并复制成功"));
      QCOMPARE(clipboard(), kUntouched);
    }
  }

  void wangwangConvert() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("PC旺旺转无线链接按钮2");
    const std::string status = "https://" + settings().host("wangwang_status_host") + "/msg.aw?v=2&uid=";
    // The account is percent-encoded UTF-8: E5 BA 97 is 店 and E9 93 BA is 铺.
    type(w, "编辑框_旺旺链接", u(status + "%E5%BA%97%E9%93%BA&site=cntaobao&s=1&charset=utf-8"));
    test::click(w, "按钮_一键转换");
    // The account is decoded first and then written as Base64, so the link ends in 5bqX6ZO6.
    // Encoding the percent form as it stands would give a different text.
    QCOMPARE(clipboard(), u(h5Chat("店铺")));
    QCOMPARE(rec->lastMessage(), QStringLiteral("转换成功"));
    setClipboard(kUntouched);
    type(w, "编辑框_旺旺链接", QStringLiteral("https://example.com/"));
    test::click(w, "按钮_一键转换");
    QVERIFY(rec->lastMessage() != QStringLiteral("转换成功"));
    QCOMPARE(clipboard(), kUntouched);
  }

  void comboForms() {
    test::ScopedRecorder rec;
    auto* w = driver_->open("无线套餐链接转换按钮");
    auto* list = control<QRadioButton>(w, "列表套餐单选框");
    auto* mix = control<QRadioButton>(w, "组合套餐单选框");
    auto* single = control<QRadioButton>(w, "单独套餐单选框");
    auto* button = control<QPushButton>(w, "转换无线套餐按钮");
    QVERIFY(!list->isChecked() && !mix->isChecked() && !single->isChecked());
    // Choosing a form without an address brings a message, since the address decides which forms
    // are possible.
    single->click();
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入套餐链接，再进行选择哦！"));

    type(w, "PC套餐链接编辑框", QStringLiteral("http://detail.tmall.com/meal_detail.htm?meal_id=111111&item_num_id=222222&seller_id=333333"));
    // An address with a meal_id leaves one possible form, so that one is selected and the two
    // others are greyed out.
    QVERIFY(!list->isEnabled() && !mix->isEnabled() && single->isEnabled() && single->isChecked());
    server_->clearRequests();
    test::run(button);
    // The three numbers come straight from the address in a new order: meal_id becomes comboId,
    // and item_num_id becomes itemId at the end. That is why no request is expected below.
    QCOMPARE(clipboard(), u(h5("/detailplugin/mix.html?comboId=111111&sellerId=333333&itemId=222222")));
    QCOMPARE(button->text(), QStringLiteral("转换成功！"));
    QCOMPARE(int(server_->requests().size()), 0);
    // Waits for the success label to go, so that the next conversion starts from the usual button
    // text.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("点击转换"), 5000);

    type(w, "PC套餐链接编辑框", QStringLiteral("http://meal.tmall.com/combo_list.htm?mainItemId=5550001"));
    // For a list address the combination form is preselected and the single one is closed, while
    // the list form can still be chosen, as the next step does.
    QVERIFY(mix->isChecked() && !single->isEnabled());
    list->click();
    test::run(button);
    // The list form needs the user id, which the address does not have. It is read from the page,
    // and the log cleared earlier shows one request for it.
    QCOMPARE(clipboard(), u(h5("/weapp/view_page.htm?page=shop/combolist&userId=") + test::kFixtureComboUserId));
    QCOMPARE(requestsTo("/combo_list.htm"), 1);

    setClipboard(kUntouched);
    type(w, "PC套餐链接编辑框", QStringLiteral("http://example.com/x.htm"));
    test::run(button);
    QVERIFY(rec->lastMessage().startsWith(QStringLiteral("没有找到套餐链接")));
    QCOMPARE(clipboard(), kUntouched);
  }

 private:
  // Builds the expected address from the configured host, so the tests follow a change in the
  // settings.
  static std::string h5(const std::string& path) { return "http://" + settings().host("H5HOST") + path; }
  // The account is passed as plain UTF-8 text and encoded here. Unlike h5, this address uses
  // https.
  static std::string h5Chat(const std::string& account) {
    return "https://" + settings().host("H5HOST") + "/ww/index.htm#!dialog-" + base64Encode(account);
  }
};

// Supplies main with a QApplication and runs the slots above; the .moc file included after it
// holds the meta-object code for the class.
QTEST_MAIN(LinkToolsTest)
#include "test_link_tools.moc"
