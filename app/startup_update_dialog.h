#pragma once
// The dialog a verified "更新" notice opens: one button that leads to the support
// contact page. Closing it ends the program (the start-up sequence sees to that).
#include <QDialog>

namespace velmora {

class UpdateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UpdateDialog(QWidget* parent = nullptr);
};

}  // namespace velmora
