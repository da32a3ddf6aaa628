#pragma once
// The live preview's web view: shows a preview page scaled so that the whole shop
// column fits the pane's width. Built as a module of its own (see CMakeLists.txt).
#include <QTemporaryDir>
#include <memory>

#include "core/ui/live_preview.h"

class QWebEngineView;

namespace velmora::ui {

class WebPreviewSurface : public PreviewSurface {
 public:
  explicit WebPreviewSurface(QWidget* parent = nullptr);
  ~WebPreviewSurface() override;
  void showPage(const QString& html, ShopColumn column) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitColumn();

  QWebEngineView* view_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace velmora::ui

// The module's one entry point, looked up by name when the first pane shows.
extern "C" Q_DECL_EXPORT velmora::ui::PreviewSurface* velmoraCreateWebPreviewSurface(QWidget* parent);
