#include "core/ui/webview/web_preview_surface.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

namespace velmora::ui {

namespace {
// setHtml travels as a data address, which the engine caps at 2 MB; larger pages go
// through a file.
constexpr qsizetype kInlineLimit = 1'500'000;
}  // namespace

WebPreviewSurface::WebPreviewSurface(QWidget* parent) : PreviewSurface(parent), view_(new QWebEngineView(this)) {
  view_->setObjectName(QStringLiteral("实时预览网页"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  QWebEngineSettings* s = view_->settings();
  // Typing goes on in the form while the page reloads: the page must not take the focus.
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  // A new page may come back at the default zoom.
  connect(view_, &QWebEngineView::loadFinished, this, [this] { fitColumn(); });
}

WebPreviewSurface::~WebPreviewSurface() = default;

void WebPreviewSurface::showPage(const QString& html, ShopColumn) {
  fitColumn();
  const QByteArray utf8Page = html.toUtf8();
  if (utf8Page.size() <= kInlineLimit) {
    view_->setHtml(html, QUrl(QStringLiteral("about:blank")));
    return;
  }
  if (!folder_) folder_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("velmora-XXXXXX")));
  if (!folder_->isValid()) return;
  // The file is UTF-8: the page's own declarations, in its head, must say so.
  const qsizetype headEnd = std::max<qsizetype>(utf8Page.indexOf("</head>"), 0);
  QByteArray bytes = utf8Page.left(headEnd);
  bytes.replace("charset=gbk", "charset=utf-8").replace("charset=\"gbk\"", "charset=\"utf-8\"");
  bytes += utf8Page.mid(headEnd);
  QSaveFile f(QDir(folder_->path()).filePath(QStringLiteral("live-preview.html")));
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(bytes);
  if (f.commit()) view_->load(QUrl::fromLocalFile(f.fileName()));
}

void WebPreviewSurface::resizeEvent(QResizeEvent* event) {
  PreviewSurface::resizeEvent(event);
  fitColumn();
}

void WebPreviewSurface::fitColumn() {
  // The page is at least 990 wide whichever column it shows (its top bar and footer):
  // all of it with a little room, never enlarged.
  const double factor = std::clamp(width() / 1010.0, 0.25, 1.0);
  view_->setZoomFactor(factor);
}

}  // namespace velmora::ui

velmora::ui::PreviewSurface* velmoraCreateWebPreviewSurface(QWidget* parent) {
  return new velmora::ui::WebPreviewSurface(parent);
}
