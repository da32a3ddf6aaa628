#pragma once
// What a window shows of its last run (a list, a code box, a count, a verdict, a title
// with a count) goes back to how the form first showed it when the next run is asked
// for, before that run's checks. A run that is refused or fails then leaves nothing of
// the previous one posing as its result; a run that succeeds fills the views again.
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <vector>

namespace velmora::ui {

class ResultViews {
 public:
  ResultViews() = default;
  // Lists and tree lists are emptied, text boxes and fields cleared; a label gets back its
  // caption, colours and visibility, a progress bar its range and value and a window its
  // title, as they were before the first run.
  explicit ResultViews(std::initializer_list<QWidget*> views);

  // Call first thing when the seller asks for a run.
  void clear();

 private:
  struct View {
    QPointer<QWidget> widget;
    bool recorded = false;
    QString text;
    QPalette palette;
    bool hidden = false;
    std::array<int, 3> range{};  // a progress bar's minimum, maximum and value
  };
  std::vector<View> views_;
};

}  // namespace velmora::ui
