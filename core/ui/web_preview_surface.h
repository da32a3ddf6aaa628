#pragma once
// The live preview's web view: shows a preview page scaled so that the whole shop
// column fits the pane's width.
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
  QWebEngineView* view() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitColumn();

  QWebEngineView* view_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace velmora::ui
