#pragma once
// "可关闭层": a layer over a full-width poster with close and expand buttons placed by dragging.
#include <QImage>
#include <QPoint>
#include <functional>
#include <atomic>
#include <memory>

#include "core/ui/tool_window.h"

class QLabel;
class QLineEdit;

namespace Ui {
class ClosableLayerTool;
}

namespace velmora {

namespace ui {
class PictureLoader;
}

struct ClosableLayerInputs;

class ClosableLayerTool : public ui::ToolWindow {
  Q_OBJECT
 public:
  explicit ClosableLayerTool(QWidget* parent = nullptr);
  ~ClosableLayerTool() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One of the four pictures: its address field, its loader and what it shows.
  struct Picture {
    QString name;  // for the status line
    QLineEdit* address = nullptr;
    ui::PictureLoader* loader = nullptr;
    std::shared_ptr<std::atomic<bool>> inlineCancel;  // a data: address decoding
    quint64 generation = 0;
    std::function<void(const QImage&)> shown;
  };

  void setupPicture(Picture& p, const QString& name, QLineEdit* address, std::function<void(const QImage&)> shown);
  void loadPicture(Picture& p);
  void cancelLoads();
  void status(const QString& text);

  QPoint layerPos() const;
  void placeButtons();
  void sizeBoxes();
  void showLayerPicture();
  void buttonDropped(QLabel* box, QPoint at);
  void mirrorOffsets(QLineEdit* from, QLineEdit* to);
  void toggleExpand(bool on);
  void toggleCodeMode(bool on);
  void clearLayerContent();
  ClosableLayerInputs inputs() const;
  // The one generation, from the form as it stands: the generate button delivers it and
  // the live preview shows it (setupGenerator).
  ui::Generation generation();

  std::unique_ptr<Ui::ClosableLayerTool> ui_;
  Picture poster_, layer_, close_, expand_;
  QLabel* layerBox_;
  QLabel* closeBox_;
  QLabel* expandBox_;
  QImage layerPicture_;
};

}  // namespace velmora
