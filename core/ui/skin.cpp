#include "core/ui/skin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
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
  p.setColor(QPalette::Highlight, kAccentColour);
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
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: #2f80ed; }
QLineEdit[failedCheck="true"], QPlainTextEdit[failedCheck="true"], QComboBox[failedCheck="true"] { border-color: #d93025; }
QLineEdit:disabled { background: #eef0f4; color: #7a8190; }
)"));
}

namespace {

const char* const kFailed = "failedCheck";

void setFailed(QWidget* field, bool failed) {
  if (field->property(kFailed).toBool() == failed) return;
  field->setProperty(kFailed, failed);
  // A dynamic property selector is matched when the widget is polished.
  field->style()->unpolish(field);
  field->style()->polish(field);
  field->update();
}

}  // namespace

void markFailedCheck(QWidget* field) {
  if (!field) return;
  QWidget* target = field;
  // The line edit inside an editable combo box reports to its box.
  if (auto* inner = qobject_cast<QLineEdit*>(field); inner && qobject_cast<QComboBox*>(inner->parentWidget()))
    target = inner->parentWidget();
  const bool watched = target->property("failedCheckWatched").toBool();
  setFailed(target, true);
  if (watched) return;
  target->setProperty("failedCheckWatched", true);
  // The first edit after the message takes the red away.
  if (auto* line = qobject_cast<QLineEdit*>(target))
    QObject::connect(line, &QLineEdit::textChanged, line, [line] { setFailed(line, false); });
  else if (auto* box = qobject_cast<QPlainTextEdit*>(target))
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { setFailed(box, false); });
  else if (auto* combo = qobject_cast<QComboBox*>(target))
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo] { setFailed(combo, false); });
  else
    setFailed(target, false);  // nothing to edit: no lasting mark
}

}  // namespace velmora::ui
