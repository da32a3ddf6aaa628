/*
 * Turns a typed address into a decoded picture without holding up the window. load() normalises
 * the address and hands fetching and decoding to a job; the job's closing callback turns the
 * shared Result into one loaded or failed signal. A generation number ties each callback to the
 * load that started it.
 */
#include "core/ui/picture_loader.h"

#include <QPointer>

#include "core/extraction.h"
#include "core/settings.h"
#include "core/ui/job.h"
#include "core/ui/picture_decoder.h"
#include "core/ui/qt_text.h"
#include "core/web_address.h"

namespace velmora::ui {

QImage decodePicture(const QByteArray& bytes) { return picture::decode(bytes).image; }

PictureLoader::PictureLoader(QObject* parent) : QObject(parent) {}

PictureLoader::~PictureLoader() { cancel(); }

QString PictureLoader::loadingText() { return QStringLiteral("图片载入中..."); }

void PictureLoader::cancel() {
  if (cancel_) cancel_->store(true);
  cancel_.reset();
  // Outdates a job that has already finished but whose callback is still to run: the first load
  // holds 1, a second raises this to 2, and the first callback returns on 1 != 2.
  ++generation_;
  busy_ = false;
}

void PictureLoader::load(const QString& address) {
  cancel();
  const auto url = webAddress(utf8(address));
  if (!url) {
    emit failed(address.trimmed().isEmpty() ? QStringLiteral("请输入图片地址")
                                            : QStringLiteral("图片地址不是http或https地址，未载入"));
    return;
  }
  const quint64 mine = generation_;
  busy_ = true;
  emit started(qstr(*url));

  struct Result {
    bool fetched = false;
    int status = 0;
    QByteArray bytes;
    QImage picture;
  };
  auto result = std::make_shared<Result>();
  cancel_ = startJob(
      this,
      [url = *url, s = settings(), result](JobContext& job) {
        const Page page = Extraction(HttpClient(s), job.cancelFlag()).plainPage(url);
        result->fetched = page.fetched;
        result->status = page.status;
        if (!page.fetched) return;
        // A deep copy, because page and its buffer end with this lambda while loaded() still hands
        // the bytes on.
        result->bytes = QByteArray(page.bytes.data(), qsizetype(page.bytes.size()));
        result->picture = decodePicture(result->bytes);
      },
      [this, mine, result] {
        if (mine != generation_) return;  // a newer load took over
        busy_ = false;
        cancel_.reset();
        if (!result->fetched) {
          // A status of 404 is named in the message; 0, the starting value, gets the general text.
          emit failed(result->status >= 400 ? QStringLiteral("图片载入失败（HTTP %1）").arg(result->status)
                                            : QStringLiteral("图片载入失败，请检查图片地址"));
        } else if (result->picture.isNull()) {
          emit failed(QStringLiteral("图片无法识别，请检查图片地址"));
        } else {
          emit loaded(result->picture, result->bytes);
        }
      });
}

}  // namespace velmora::ui
