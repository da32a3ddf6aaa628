// The live preview with its real web view: a carousel typed into its window is loaded
// into the shop page and runs there with the preview's carousel script; a video block
// plays the fixture clip, served by the loopback fixture server.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include "core/ui/live_preview.h"
#include "core/ui/tool_window.h"
#include "tests/support/server/fixture_server.h"
#include "tests/support/window_driver.h"

using namespace velmora;
using test::control;
using ui::LivePreview;

namespace {

// The value of a script run in the page, waited for.
QVariant evaluate(QWebEngineView* view, const QString& script) {
  QVariant result;
  bool done = false;
  view->page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  if (!QTest::qWaitFor([&] { return done; }, 10000)) qFatal("the page did not answer: %s", qPrintable(script));
  return result;
}

}  // namespace

class LivePreviewWebTest : public QObject {
  Q_OBJECT

  test::WindowDriver driver_;
  std::unique_ptr<test::ScopedSettings> settings_;

 private slots:
  void init() {
    settings_ = std::make_unique<test::ScopedSettings>(std::initializer_list<std::tuple<const char*, const char*, std::string>>{
        {"addresses", "carousel_left_arrow", "https://img.example/left.png"},
        {"addresses", "carousel_right_arrow", "https://img.example/right.png"},
    });
  }
  void cleanup() {
    test::WindowDriver::closeTools();
    settings_.reset();
  }

  void aTypedCarouselRunsInThePane() {
    QWidget* w = driver_.open("通用轮播代码按钮");
    auto* preview = w->findChild<LivePreview*>();
    QVERIFY(preview);
    QVERIFY(!preview->surface());
    QSignalSpy shown(preview, &LivePreview::updated);
    preview->setOpen(true);
    QVERIFY(shown.wait(10000));  // the first run: nothing typed yet, a check fails
    QVERIFY(!preview->shownMessage().isEmpty());

    ui::PreviewSurface* surface = preview->surface();
    QVERIFY(surface);
    auto* view = surface->findChild<QWebEngineView*>(QStringLiteral("实时预览网页"));
    QVERIFY(view);
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    control<QLineEdit>(w, "轮播宽度编辑框")->setText("950");
    control<QLineEdit>(w, "轮播高度编辑框")->setText("400");
    for (int k = 1; k <= 3; ++k) {
      control<QLineEdit>(w, QStringLiteral("图片地址编辑框%1").arg(k).toUtf8().constData())
          ->setText(QStringLiteral("https://img.example/%1.jpg").arg(k));
      control<QLineEdit>(w, QStringLiteral("海报链接编辑框%1").arg(k).toUtf8().constData())
          ->setText(QStringLiteral("https://shop.example/%1").arg(k));
    }
    QVERIFY(shown.wait(10000));
    QVERIFY2(preview->shownMessage().isEmpty(), qPrintable(preview->shownMessage()));
    QVERIFY(loaded.wait(20000) || !loaded.isEmpty());
    QVERIFY(loaded.last().first().toBool());

    // The generated carousel sits in the shop column and its script took it over.
    QCOMPARE(evaluate(view, "document.documentElement.className").toString(), QStringLiteral("w950"));
    QVERIFY(evaluate(view, "document.querySelectorAll('.skin-box-bd img[src=\"https://img.example/2.jpg\"]').length")
                .toInt() >= 1);
    QVERIFY(evaluate(view, "document.querySelectorAll('[data-carousel-ready]').length").toInt() >= 1);
    QCOMPARE(evaluate(view, "document.querySelector('[data-carousel-ready]').getAttribute('data-active-index')")
                 .toString(),
             QStringLiteral("0"));
    // The whole column fits the pane.
    QVERIFY(view->zoomFactor() <= 1.0);
    QVERIFY(view->zoomFactor() * 1010 <= surface->width() + 1);
  }

  void aVideoBackgroundPlaysItsClipInThePane() {
    test::FixtureServer server;
    QWidget* w = driver_.open("全屏透明视频背景代码按钮");
    auto* preview = w->findChild<LivePreview*>();
    QVERIFY(preview);
    QSignalSpy shown(preview, &LivePreview::updated);
    preview->setOpen(true);
    QVERIFY(shown.wait(10000));
    auto* view = preview->surface()->findChild<QWebEngineView*>(QStringLiteral("实时预览网页"));
    QVERIFY(view);
    // The clip in the form this engine plays (a build without the H.264 decoder takes
    // the WebM copy).
    const bool mp4 =
        !evaluate(view, "document.createElement('video').canPlayType('video/mp4; codecs=\"avc1.42E01E\"')")
             .toString()
             .isEmpty();
    const QString clip = QString::fromStdString(server.url(mp4 ? "/fixtures/video/clip.mp4" : "/fixtures/video/clip.webm"));

    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    control<QLineEdit>(w, "透明图片编辑框")->setText(QString::fromStdString(server.url("/fixtures/widgets/search_bar.png")));
    control<QLineEdit>(w, "点击链接编辑框")->setText(QStringLiteral("https://shop.example/"));
    control<QLineEdit>(w, "视频地址编辑框")->setText(clip);
    QTRY_VERIFY_WITH_TIMEOUT(preview->shownText().contains(clip), 10000);
    QVERIFY2(preview->shownMessage().isEmpty(), qPrintable(preview->shownMessage()));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().first().toBool(), 20000);

    QCOMPARE(evaluate(view, "document.querySelectorAll('.skin-box-bd video').length").toInt(), 1);
    // A muted video out of sight is paused by the engine: it is brought into view.
    evaluate(view, "document.querySelector('.skin-box-bd video').scrollIntoView(); 0");
    const QString time = QStringLiteral("document.querySelector('.skin-box-bd video').currentTime");
    double start = 0;
    QTRY_VERIFY_WITH_TIMEOUT((start = evaluate(view, time).toDouble()) > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, time).toDouble() > start, 10000);
    QCOMPARE(evaluate(view, "document.querySelector('.skin-box-bd video').currentSrc").toString(), clip);
  }
};

int main(int argc, char** argv) {
  ui::prepareWebViews();
  // Linking the engine here asks for a shared GL context at load; the program loads it
  // later and has none, and that is the set-up to test.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
  QApplication app(argc, argv);
  LivePreviewWebTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_live_preview_web.moc"
