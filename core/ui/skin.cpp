#include "core/ui/skin.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace velmora::ui {

void applySkin(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette p = app.palette();
  p.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF9));
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Button, QColor(0xF7, 0xF8, 0xFA));
  p.setColor(QPalette::Highlight, QColor(0xE8, 0x4A, 0x3C));
  p.setColor(QPalette::Link, QColor(0xE8, 0x4A, 0x3C));
  app.setPalette(p);

  // A CJK face first, so Chinese never falls back to boxes.
  const QStringList preferred = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("Microsoft YaHei")};
  // The font picks the first of them that is installed when it is first used; asking the
  // font database for its families here would scan every installed font before the
  // first window is shown.
  QFont font = app.font();
  font.setFamilies(preferred);
  font.setPixelSize(12);
  // Light hinting runs the auto-hinter over every Chinese glyph's outline, which was the
  // largest single cost of the first paint; unhinted, the text looks as it does on a
  // high-density screen (where the toolkit drops hinting anyway) at half the cost.
  font.setHintingPreference(QFont::PreferNoHinting);
  app.setFont(font);

  app.setStyleSheet(QStringLiteral(R"(
QGroupBox { border: 1px solid #d5dae3; border-radius: 4px; margin-top: 10px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #3a4356; }
QPushButton { min-height: 24px; padding: 2px 12px; border: 1px solid #c9ced8; border-radius: 3px; background: #ffffff; }
QPushButton:hover { border-color: #e84a3c; color: #e84a3c; }
QPushButton:disabled { color: #a0a6b2; background: #eef0f4; }
QPushButton[primary="true"] { background: #e84a3c; color: white; border-color: #d43d30; font-weight: bold; }
QPushButton[primary="true"]:hover { background: #f05b4d; color: white; }
QPushButton[primary="true"]:disabled { background: #f0a49c; color: #fff; }
QLineEdit, QPlainTextEdit, QComboBox { border: 1px solid #c9ced8; border-radius: 3px; padding: 2px 4px; background: white; }
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: #e84a3c; }
QLineEdit:disabled { background: #eef0f4; color: #7a8190; }
)"));
}

}  // namespace velmora::ui
