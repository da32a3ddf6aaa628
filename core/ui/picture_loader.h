#pragma once
// Fetches a picture and decodes it off the GUI thread. The newest request wins: a new
// load cancels the one before, and only the newest result reaches the window. Nothing
// reaches a closed window (the loader dies with its parent).
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

namespace velmora::ui {

class PictureLoader : public QObject {
  Q_OBJECT
 public:
  explicit PictureLoader(QObject* parent);
  ~PictureLoader() override;

  // Starts loading `address` (typed text: trimmed, http:// added when no scheme). An
  // address that is not http or https fails at once without a fetch.
  void load(const QString& address);
  // Drops the load under way, if any.
  void cancel();
  bool busy() const { return busy_; }

  // The status line texts.
  static QString loadingText();

 signals:
  void started(const QString& address);
  // `bytes` are the fetched bytes, unchanged.
  void loaded(const QImage& picture, const QByteArray& bytes);
  // Why the load failed, for a status line (never a message box: a typed address fails
  // at every keystroke).
  void failed(const QString& reason);

 private:
  std::shared_ptr<std::atomic<bool>> cancel_;
  quint64 generation_ = 0;
  bool busy_ = false;
};

// The program's one decoder (picture::decode, within the max_picture_mb limit) for a
// window that only shows the picture: a null image when the bytes are refused.
QImage decodePicture(const QByteArray& bytes);

}  // namespace velmora::ui
