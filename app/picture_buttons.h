#pragma once
// Buttons whose pictures the program draws itself: category buttons of the left column,
// the small title-strip buttons, page selectors and the launcher tiles.
#include <QAbstractButton>
#include <QColor>

namespace velmora {

// A category button: an icon glyph and a caption; disabled draws as the selected one.
class CategoryButton : public QAbstractButton {
  Q_OBJECT
 public:
  CategoryButton(const QString& glyph, const QString& caption, QWidget* parent);
  QSize sizeHint() const override { return {127, 36}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QString glyph_;
};

// Small square buttons: title-strip symbols and page numbers.
class GlyphButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Kind { Menu, Minimise, Close, Help, Page, Video };
  GlyphButton(Kind kind, const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  Kind kind_;
};

// A 100 x 100 launcher tile showing its tool's short name.
class LauncherTile : public QAbstractButton {
  Q_OBJECT
 public:
  LauncherTile(const QString& shortName, QColor accent, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QColor accent_;
};

// The logo at the top of the left column.
class LogoButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit LogoButton(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace velmora
