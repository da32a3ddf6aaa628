// The closable layer through its window: the designer's pictures served by the loopback
// fixture server, drags with mouse events, the checks and the generation job.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <thread>

#include "app/main_window.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/poster_designer.h"
#include "core/ui/tool_window.h"
#include "tests/support/recording_services.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/test_templates.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::control;

namespace {

// Encodes a picture of one colour as PNG in memory. Only its size matters to most tests, which
// read it back from the size fields and the boxes. The result is binary and may hold zero bytes,
// so it has to travel with its length.
std::string picture(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(QColor(200, 80, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes.toStdString();
}

QLineEdit* edit(QWidget* w, const char* name) { return control<QLineEdit>(w, name); }
QLabel* box(QWidget* w, const char* name) { return control<QLabel>(w, name); }

// The name a field shows over a built-in picture's address, when it shows one (also on a
// tab page not in view).
QLabel* shownTag(QLineEdit* field) {
  // isHidden tells whether the label itself was hidden. isVisible would also be false when only
  // the tab page around it is out of view, and the name would be missed there.
  for (QLabel* l : field->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (!l->isHidden()) return l;
  return nullptr;
}

// Drags a designer box by `by` with the left button, as the user does.
void drag(QLabel* b, QPoint by) {
  // A point inside every box: the smallest picture served is 30 by 30.
  const QPoint grab(5, 5);
  QTest::mousePress(b, Qt::LeftButton, {}, grab);
  // Built by hand so that it says the left button is held, which is what makes a move a drag. The
  // global position is worked out before the box moves. sendEvent returns only after the box has
  // handled the event.
  QMouseEvent move(QEvent::MouseMove, QPointF(grab + by), b->mapToGlobal(QPointF(grab + by)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &move);
  // The box has followed the mouse, so the pointer is over the same spot of it again. With the box
  // at 460,50 and a drag of 40,30, the move goes to local 45,35, the box lands at 500,80, and the
  // release is at local 5,5.
  QTest::mouseRelease(b, Qt::LeftButton, {}, grab);
}

}  // namespace

// Drives one window whose four sample pictures are replaced, through the settings, by pictures of
// known size from the loopback server. Most tests start from openLoaded, so their numbers rest on
// those sizes and on the window's own starting positions.
class ClosableLayerToolTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::FixtureServer> server_;
  // Held by pointer so that it is made after the test settings are in place and goes before they
  // are taken back.
  std::unique_ptr<test::WindowDriver> driver_;
  // Restored at the end, and also the source of the stock sample addresses for the test that shows
  // them.
  Settings previous_;

  std::string url(const char* path) const { return server_->url(path); }
  // Compares the whole request target, so an address with a query would count separately. The
  // number is final only once the loads have finished, hence the use after openLoaded.
  int requestsFor(const std::string& path) const {
    int n = 0;
    for (const auto& r : server_->requests()) n += r.target == path;
    return n;
  }
  // Opens the window with the served pictures and waits until all four are in.
  ui::ToolWindow* openLoaded() {
    ui::ToolWindow* w = driver_->open("可关闭图层按钮");
    auto* designer = control<ui::PosterDesigner>(w, "海报设计器");
    // Each picture is recognised by a size that only it has: the canvas by 1600 by 500, the others
    // by widths 300, 30 and 40. If the wait runs out this only warns, with the designer's status,
    // and the caller fails at its own comparisons.
    if (!QTest::qWaitFor([&] {
          return designer->canvasSize() == QSize(1600, 500) && edit(w, "编辑框_关闭层宽度")->text() == "300" &&
                 edit(w, "编辑框_关闭层按钮宽度")->text() == "30" && edit(w, "编辑框_展开层按钮宽度")->text() == "40";
        }))
      qWarning("pictures did not load: %s", qPrintable(designer->statusLine()->text()));
    return w;
  }

 private slots:
  void initTestCase() {
    server_ = std::make_unique<test::FixtureServer>();
    // All five sizes differ, so a picture that lands in the wrong box or field shows up in the
    // numbers.
    const std::pair<const char*, std::string> pictures[] = {
        {"/p/poster.png", picture(1600, 500)}, {"/p/layer.png", picture(300, 100)},
        {"/p/close.png", picture(30, 30)},     {"/p/open.png", picture(40, 40)},
        {"/p/other.png", picture(120, 80)},
    };
    // The handler keeps its own copy of the bytes, because this array is gone when initTestCase
    // returns while requests still come in.
    for (const auto& [path, bytes] : pictures)
      server_->on(path, [bytes](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "image/png"); });
    const std::string slow = picture(500, 500);
    server_->on("/p/slow.png", [slow](const httplib::Request&, httplib::Response& res) {
      // 1200 milliseconds is long enough for a second picture to overtake this one, and shorter
      // than the waits of 1600 and 1500 in the tests, which rely on the answer having come by
      // then. Change them together.
      std::this_thread::sleep_for(std::chrono::milliseconds(1200));
      res.set_content(slow, "image/png");
    });
    server_->on("/p/corrupt.png", [](const httplib::Request&, httplib::Response& res) {
      // A correct PNG signature of 8 bytes followed by 20 bytes of text, hence the length 28. It
      // looks like a picture at the start and fails only when it is decoded.
      res.set_content(std::string("\x89PNG\r\n\x1a\nnot really a picture", 28), "image/png");
    });
    // An answer that succeeds but has no body, which is a different failure from /p/missing.png, a
    // path that is not registered here.
    server_->on("/p/empty.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "image/png"); });
    previous_ = settings();
    Settings s = server_->settingsFor({});
    s.ini = previous_.ini;
    // The window takes its starting pictures from these four keys, so they must be set before the
    // first one is opened.
    s.ini.setValue("samples", "closable_poster_picture", url("/p/poster.png"));
    s.ini.setValue("samples", "closable_layer_picture", url("/p/layer.png"));
    s.ini.setValue("samples", "closable_close_picture", url("/p/close.png"));
    s.ini.setValue("samples", "closable_expand_picture", url("/p/open.png"));
    setSettings(std::move(s));
    driver_ = std::make_unique<test::WindowDriver>();
  }
  void cleanupTestCase() {
    // The driver goes first, then the jobs end, and only then are the settings and the server they
    // may use taken away.
    driver_.reset();
    ui::waitForJobs();
    setSettings(previous_);
    server_.reset();
  }
  // Each test counts requests from zero. That holds because cleanup has let the jobs of the test
  // before run out.
  void init() { server_->clearRequests(); }
  // Runs after a failed test too, when the window may still be open. Closing before waiting means
  // that no window can start another load.
  void cleanup() {
    test::WindowDriver::closeTools();
    ui::waitForJobs();
  }

  void shippedSamplesShowWithoutAFetch() {
    // The stock pictures are inline: they show anywhere, and nothing is fetched.
    test::ScopedSettings samples({{"samples", "closable_poster_picture", previous_.get("samples", "closable_poster_picture")},
                                  {"samples", "closable_layer_picture", previous_.get("samples", "closable_layer_picture")},
                                  {"samples", "closable_close_picture", previous_.get("samples", "closable_close_picture")},
                                  {"samples", "closable_expand_picture", previous_.get("samples", "closable_expand_picture")}});
    // Opened directly and not through openLoaded, which waits for the sizes of the served
    // pictures.
    ui::ToolWindow* w = driver_->open("可关闭图层按钮");
    QCOMPARE(w->windowTitle(), QStringLiteral("可关闭层代码效果"));
    auto* designer = control<ui::PosterDesigner>(w, "海报设计器");
    // The pictures arrive after the window has opened, even inline ones, so these checks retry for
    // a while instead of looking once.
    QTRY_COMPARE(designer->canvasSize(), QSize(1920, 600));
    QTRY_VERIFY(!box(w, "图片框_展开按钮")->pixmap().isNull());
    QTRY_VERIFY(!box(w, "图片框_关闭按钮")->pixmap().isNull());
    QTRY_VERIFY(!box(w, "图片框_关闭层内容")->pixmap().isNull());
    QCOMPARE(edit(w, "编辑框_关闭层宽度")->text(), QStringLiteral("612"));
    QCOMPARE(edit(w, "编辑框_关闭层按钮高度")->text(), QStringLiteral("38"));
    // Position 460,50 is where the window puts the layer; 612 by 220 is the size of the stock
    // picture.
    QCOMPARE(box(w, "图片框_关闭层内容")->geometry(), QRect(460, 50, 612, 220));
    // Asked only after all four pictures are in, when a fetch would already have been recorded.
    QVERIFY(server_->requests().empty());
    // They read as built-in pictures, the field the window focuses first included; the
    // fields keep the addresses.
    for (const char* name : {"背景海报地址编辑框", "编辑框_关闭层图片", "编辑框_关闭按钮图片", "编辑框_展开按钮图片"}) {
      QLineEdit* field = edit(w, name);
      QVERIFY2(field->text().startsWith(QStringLiteral("data:image/png;base64,")), name);
      QLabel* tag = shownTag(field);
      QVERIFY2(tag, name);
      QCOMPARE(tag->text(), QStringLiteral("内置图片"));
    }
  }

  void picturesLoadOffTheGuiThread() {
    ui::ToolWindow* w = openLoaded();
    auto* designer = control<ui::PosterDesigner>(w, "海报设计器");
    QCOMPARE(edit(w, "背景海报宽度编辑框")->text(), QStringLiteral("1600"));
    QCOMPARE(edit(w, "背景海报高度编辑框")->text(), QStringLiteral("500"));
    QCOMPARE(box(w, "图片框_关闭层内容")->size(), QSize(300, 100));
    QCOMPARE(box(w, "图片框_关闭按钮")->size(), QSize(30, 30));
    QCOMPARE(box(w, "图片框_展开按钮")->size(), QSize(40, 40));
    // Exactly one request each: filling the size fields after a load must not start the load
    // again.
    for (const char* p : {"/p/poster.png", "/p/layer.png", "/p/close.png", "/p/open.png"}) QCOMPARE(requestsFor(p), 1);
    // Held in memory: nothing is written beside the program.
    const QDir here(QCoreApplication::applicationDirPath());
    for (const char* f : {"背景海报图片.jpg", "关闭层图片.jpg", "关闭按钮.jpg", "展开按钮.jpg"})
      QVERIFY2(!here.exists(QString::fromUtf8(f)), f);

    // Failures leave the picture and the size fields as they were and say why.
    QLineEdit* layer = edit(w, "编辑框_关闭层图片");
    // Kept as an image so that the comparison below is by pixels, and a picture that was cleared
    // or swapped would be noticed.
    const QImage before = box(w, "图片框_关闭层内容")->pixmap().toImage();
    for (const char* bad : {"/p/corrupt.png", "/p/missing.png", "/p/empty.png"}) {
      layer->setText(QString::fromStdString(url(bad)));
      QTRY_VERIFY(!designer->statusLine()->text().contains(QStringLiteral("载入中")));
      // The status names the field whose picture failed, so the message can be told from that of
      // the other three.
      QVERIFY2(designer->statusLine()->text().startsWith(QStringLiteral("关闭层图片：")), bad);
      QCOMPARE(edit(w, "编辑框_关闭层宽度")->text(), QStringLiteral("300"));
      QCOMPARE(box(w, "图片框_关闭层内容")->pixmap().toImage(), before);
    }
    // Neither of the next two addresses may reach the server: one has a scheme that is refused at
    // once, the other carries its bytes inline and fails when they are read as a picture. The
    // count is compared after both.
    const int fetched = int(server_->requests().size());
    layer->setText("ftp://example/layer.png");
    QVERIFY(designer->statusLine()->text().contains(QStringLiteral("http")));
    layer->setText("data:image/png;base64,bm90IGEgcGljdHVyZQ==");
    QTRY_VERIFY(designer->statusLine()->text().contains(QStringLiteral("无法识别")));
    QCOMPARE(int(server_->requests().size()), fetched);
    QCOMPARE(edit(w, "编辑框_关闭层宽度")->text(), QStringLiteral("300"));

    // The newest address wins, though the older answers later.
    QLineEdit* poster = edit(w, "背景海报地址编辑框");
    // The second address is set while the first is still waiting for its answer, so two loads
    // overlap.
    poster->setText(QString::fromStdString(url("/p/slow.png")));
    poster->setText(QString::fromStdString(url("/p/other.png")));
    QTRY_COMPARE(designer->canvasSize(), QSize(120, 80));
    // Outlasts the slow answer. Its picture is 500 by 500, so if the late one were taken, the size
    // checks below would see it.
    QTest::qWait(1600);
    QCOMPARE(edit(w, "背景海报宽度编辑框")->text(), QStringLiteral("120"));
    QCOMPARE(designer->canvasSize(), QSize(120, 80));
    // Typed sizes resize the canvas and the boxes.
    test::type(w, "背景海报宽度编辑框", "1900");
    // Only the width was typed; the height of 80 still comes from the last picture loaded.
    QCOMPARE(designer->canvasSize(), QSize(1900, 80));
    test::type(w, "编辑框_关闭层按钮高度", "44");
    QCOMPARE(box(w, "图片框_关闭按钮")->height(), 44);

    // Closing during a load: nothing arrives afterwards.
    poster->setText(QString::fromStdString(url("/p/slow.png")));
    // The slow load is still under way here. The wait after it lets the answer come while the
    // window is closed, and the test passes if that does no harm.
    w->close();
    QTest::qWait(1500);
  }

  void dragsKeepFieldsAndBoxesInStep() {
    ui::ToolWindow* w = openLoaded();
    QLabel* layer = box(w, "图片框_关闭层内容");
    QLabel* close = box(w, "图片框_关闭按钮");
    QLabel* open = box(w, "图片框_展开按钮");
    // Both buttons start on the corner of the layer, so their offsets are 0 and the sums below
    // begin from 460,50.
    QCOMPARE(layer->pos(), QPoint(460, 50));
    QCOMPARE(close->pos(), QPoint(460, 50));

    // The layer carries its buttons; their offsets stay as they were.
    test::type(w, "编辑框_关闭按钮距海报左", "270");
    QCOMPARE(edit(w, "编辑框_展开按钮距海报左")->text(), QStringLiteral("270"));  // overlapping: mirrored
    // The fields hold offsets from the layer, while pos is on the canvas: 460 + 270 = 730.
    QCOMPARE(open->pos(), QPoint(730, 50));
    drag(layer, QPoint(40, 30));
    // 460 + 40 = 500 and 50 + 30 = 80 for the layer; with the offset of 270 unchanged, the buttons
    // come to 500 + 270 = 770.
    QCOMPARE(edit(w, "编辑框_关闭层距海报左")->text(), QStringLiteral("500"));
    QCOMPARE(edit(w, "编辑框_关闭层距海报顶")->text(), QStringLiteral("80"));
    QCOMPARE(close->pos(), QPoint(770, 80));
    QCOMPARE(open->pos(), QPoint(770, 80));
    QCOMPARE(edit(w, "编辑框_关闭按钮距海报左")->text(), QStringLiteral("270"));
    // The button still lies above the layer it sits on, so the mouse reaches it.
    QCOMPARE(close->parentWidget()->childAt(close->geometry().center()), close);

    // A dropped button's offsets are from the layer; overlapping buttons go together.
    drag(close, QPoint(-20, 10));
    // 270 - 20 = 250 and 0 + 10 = 10. On the canvas that is 500 + 250 = 750 and 80 + 10 = 90, for
    // both buttons.
    QCOMPARE(edit(w, "编辑框_关闭按钮距海报左")->text(), QStringLiteral("250"));
    QCOMPARE(edit(w, "编辑框_关闭按钮距海报顶")->text(), QStringLiteral("10"));
    QCOMPARE(edit(w, "编辑框_展开按钮距海报左")->text(), QStringLiteral("250"));
    QCOMPARE(edit(w, "编辑框_展开按钮距海报顶")->text(), QStringLiteral("10"));
    QCOMPARE(open->pos(), QPoint(750, 90));

    // Separate buttons move alone.
    test::choose(control<QComboBox>(w, "组合框_按钮"), QStringLiteral("分开按钮"));
    // From 750,90 the expand button goes to 650,140. Less the layer's 500,80 that gives the
    // offsets 150 and 60, while the close button keeps its own.
    drag(open, QPoint(-100, 50));
    QCOMPARE(edit(w, "编辑框_展开按钮距海报左")->text(), QStringLiteral("150"));
    QCOMPARE(edit(w, "编辑框_展开按钮距海报顶")->text(), QStringLiteral("60"));
    QCOMPARE(edit(w, "编辑框_关闭按钮距海报左")->text(), QStringLiteral("250"));
    QCOMPARE(close->pos(), QPoint(750, 90));
    // Typing follows the same rule as dragging: with separate buttons it moves one only, here to
    // 80 + 5 = 85, and the other field stays at 60.
    test::type(w, "编辑框_关闭按钮距海报顶", "5");
    QCOMPARE(edit(w, "编辑框_展开按钮距海报顶")->text(), QStringLiteral("60"));
    QCOMPARE(close->pos(), QPoint(750, 85));
    // Back to overlapping: the expand button joins the close button.
    test::choose(control<QComboBox>(w, "组合框_按钮"), QStringLiteral("重叠按钮"));
    // The close button is the one that stays put, so the expand button gives up the position it
    // was dragged to.
    QCOMPARE(open->pos(), close->pos());
  }

  void switchesShowAndSwapFields() {
    ui::ToolWindow* w = openLoaded();
    auto* show = control<QCheckBox>(w, "选择框_是否显示展开按钮");
    const char* expandFields[] = {"编辑框_展开层按钮宽度", "编辑框_展开层按钮高度", "编辑框_展开按钮距海报左",
                                  "编辑框_展开按钮距海报顶", "编辑框_展开按钮图片"};
    QVERIFY(show->isChecked());
    show->click();
    // The fields are greyed out but stay in view, while the button's box on the canvas is hidden.
    for (const char* f : expandFields) QVERIFY2(!edit(w, f)->isEnabled(), f);
    QVERIFY(box(w, "图片框_展开按钮")->isHidden());
    show->click();
    for (const char* f : expandFields) QVERIFY2(edit(w, f)->isEnabled(), f);
    QVERIFY(!box(w, "图片框_展开按钮")->isHidden());

    auto* code = control<QPlainTextEdit>(w, "关闭层代码内容编辑框");
    QVERIFY(code->isHidden());
    QCOMPARE(code->placeholderText(), QStringLiteral("请输入代码形式内容..."));
    QCOMPARE(code->palette().color(QPalette::PlaceholderText), QColor(59, 175, 101));
    QVERIFY(code->toPlainText().isEmpty());
    // Code mode swaps the picture and link fields for the code box and moves the focus there, so
    // the seller can type at once.
    control<QCheckBox>(w, "切换模式选择框")->click();
    QVERIFY(!code->isHidden());
    QVERIFY(edit(w, "编辑框_关闭层图片")->isHidden());
    QVERIFY(control<QLabel>(w, "标签_关闭层跳转链接")->isHidden());
    QCOMPARE(QApplication::focusWidget(), code);

    // "清空代码 " empties the content of the mode shown; the designer stays.
    const QRect layerBox = box(w, "图片框_关闭层内容")->geometry();
    code->setPlainText("<p>x</p>");
    test::click(w, "按钮_清空内容");
    QVERIFY(code->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), code);
    control<QCheckBox>(w, "切换模式选择框")->click();
    QVERIFY(code->isHidden());
    // In picture mode the same button empties the address and the link. An emptied address must
    // not clear the loaded picture or move its box, which the last two checks hold.
    test::click(w, "按钮_清空内容");
    QVERIFY(edit(w, "编辑框_关闭层图片")->text().isEmpty());
    QVERIFY(edit(w, "编辑框_关闭层跳转链接")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit(w, "编辑框_关闭层图片"));
    QCOMPARE(box(w, "图片框_关闭层内容")->geometry(), layerBox);
    QVERIFY(!box(w, "图片框_关闭层内容")->pixmap().isNull());
  }

  void generatesThroughAJob() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = openLoaded();
    test::type(w, "背景海报宽度编辑框", "1920");
    test::run(w, "按钮_点击生成可关闭代码");
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    QString code = test::clipboard();
    // Half of the typed width of 1920, which centres the poster. The picture served is 1600 wide,
    // so this also shows that the typed size counts and not that of the picture.
    QVERIFY(code.contains("left:-960px"));
    QVERIFY(code.contains("'effect':'none'"));
    QVERIFY(code.contains("margin-left:460px"));
    QVERIFY(code.contains(QString::fromStdString("url(" + url("/p/layer.png") + ")")));
    // This bracket opens the template's markers, so none may be left once all have been filled in.
    QVERIFY(!code.contains(QStringLiteral("【")));

    struct Case {
      const char* width;
      const char* edition;
      const char* effect;
      const char* want;
    };
    const Case cases[] = {
        {"1921", "基础版", "单选框_渐隐效果", "left:-1060px"}, {"1921", "天猫版", "单选框_渐隐效果", "'effect':'fade'"},
        {"1920", "专业版", "单选框_左右效果", "'effect':'scrollx'"}, {"1920", "专业版", "单选框_上下效果", "'effect':'scrolly'"},
    };
    // The window stays open between rows, so a row sets width, edition and effect anew and takes
    // nothing over. The first row wants -1060px at a width of 1921, against the -960px seen above
    // for 1920.
    for (const Case& c : cases) {
      test::type(w, "背景海报宽度编辑框", c.width);
      test::choose(control<QComboBox>(w, "旺铺版本组合框"), QString::fromUtf8(c.edition));
      control<QRadioButton>(w, c.effect)->click();
      test::run(w, "按钮_点击生成可关闭代码");
      QVERIFY2(test::clipboard().contains(c.want), c.want);
    }

    // Carousel mode: only the marked part, with its own message.
    control<QCheckBox>(w, "轮播专用选择框1")->click();
    test::run(w, "按钮_点击生成可关闭代码");
    QCOMPARE(rec->lastMessage(), QStringLiteral("复制成功！将代码复制到轮播的[悬浮固定层]里面吧！"));
    code = test::clipboard();
    QVERIFY(code.contains("width:auto;height:auto"));
    // The offset that centres a full-width poster has no place in the part meant for a carousel,
    // so no negative left may appear.
    QVERIFY(!code.contains("left:-"));
    QVERIFY(code.startsWith("<div style=\"position:absolute;"));

    // The seller's own code keeps its markers and words.
    control<QCheckBox>(w, "切换模式选择框")->click();
    // The text contains a bracketed word like a template marker and the name of an effect. It must
    // come through unchanged, which fails if the seller's code is put in before the replacements
    // are made.
    test::type(w, "关闭层代码内容编辑框", QStringLiteral("<b>【限时】scrollx</b>"));
    test::run(w, "按钮_点击生成可关闭代码");
    QVERIFY(test::clipboard().contains(QStringLiteral("<b>【限时】scrollx</b>")));
  }

  void checksStopBeforeTheJob() {
    test::ScopedRecorder rec;
    ui::ToolWindow* w = openLoaded();
    auto* tabs = control<QTabWidget>(w, "高级选择夹_关闭展开设置");
    auto* generate = control<QPushButton>(w, "按钮_点击生成可关闭代码");
    // A known text, so that an earlier test's code cannot be taken for a result of this one.
    test::setClipboard("kept");

    // Code mode with the hint only showing: the box is empty.
    control<QCheckBox>(w, "切换模式选择框")->click();
    test::run(generate);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入关闭层代码内容"));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(w, "关闭层代码内容编辑框"));
    test::type(w, "关闭层代码内容编辑框", QStringLiteral("<p>layer</p>"));

    // An expand field turns the tabs to its page; with "显示" clear it is not checked.
    edit(w, "编辑框_展开按钮图片")->clear();
    // The first page is in front before the run, which proves that the failed check itself turned
    // to the second.
    QCOMPARE(tabs->currentIndex(), 0);
    test::run(generate);
    QCOMPARE(rec->lastMessage(), QStringLiteral("请输入展开按钮图片地址"));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), edit(w, "编辑框_展开按钮图片"));
    // The picture field is still empty. Generation now succeeds only because the expand fields are
    // left out of the checks while the button is not shown.
    control<QCheckBox>(w, "选择框_是否显示展开按钮")->click();
    test::run(generate);
    QCOMPARE(rec->lastMessage(), QStringLiteral("生成并复制成功！"));
    QVERIFY(test::clipboard().contains("display:none;margin:0"));
    QVERIFY(test::clipboard().contains("<p>layer</p>"));

    // A missing or damaged template copies nothing, in carousel mode too.
    for (bool carousel : {false, true}) {
      // Made inside the loop, so each pass has a template folder of its own and the removed file
      // of the first does not affect the second.
      test::TemplateFolder folder;
      // One pass has no template and the other a damaged one. Both must end in the same message.
      if (carousel) folder.writeRaw("可关闭层代码.txt", "damaged");
      else folder.remove("可关闭层代码.txt");
      control<QCheckBox>(w, "轮播专用选择框1")->setChecked(carousel);
      // The successful run above left code on the clipboard, so the marker is set again for each
      // pass before the comparison.
      test::setClipboard("kept");
      test::run(generate);
      QCOMPARE(rec->lastMessage(), QStringLiteral("可关闭层代码数据缺失！"));
      QCOMPARE(test::clipboard(), QStringLiteral("kept"));
    }
  }
};

QTEST_MAIN(ClosableLayerToolTest)
#include "test_closable_layer_tool.moc"
