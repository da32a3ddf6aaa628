/*
 * Builds a preview page by handing the page template, the given content and the joined widget
 * scripts to previewPage. Template and scripts come from the program's resources.
 */
#include "core/ui/shop_preview.h"

#include <QDir>
#include <QFile>
#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initPreviewResources() { Q_INIT_RESOURCE(preview); }

namespace velmora::ui {

namespace {

std::string resourceText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

struct PageParts {
  std::string page;
  std::string scripts;
};

// Read once: a live preview builds a page per pause in typing.
const PageParts& parts() {
  static PageParts p;
  static std::once_flag once;
  // Threads arriving during the first read wait here; afterwards the parts are only read, so they
  // need no lock.
  std::call_once(once, [] {
    initPreviewResources();
    p.page = resourceText(QStringLiteral(":/preview/shop_page.html"));
    const QStringList names =
        QDir(QStringLiteral(":/preview")).entryList({QStringLiteral("twidget_*.js")}, QDir::Files, QDir::Name);
    // The newline keeps a script ending in a line comment from swallowing the next one's first
    // line.
    for (const QString& name : names) p.scripts += resourceText(QStringLiteral(":/preview/") + name) + "\n";
  });
  return p;
}

}  // namespace

std::string shopPreviewPage(std::string_view content, ShopColumn column) {
  return previewPage(parts().page, content, parts().scripts, column);
}

// Any other text, an empty one included, gives the 950 column.
ShopColumn columnForEdition(std::string_view edition) {
  return edition == "天猫版" ? ShopColumn::Tmall990 : ShopColumn::Taobao950;
}

}  // namespace velmora::ui
