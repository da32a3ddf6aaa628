#pragma once
// Records what a tool window delivers in the history: its title, the values of its
// fields (by objectName, so that the tool can be reopened with them) and the output.
#include <QJsonObject>
#include <QString>

class QWidget;

namespace velmora::ui {

// Off unless the program turns it on (main() does; tests choose).
void setHistoryRecording(bool on);
bool historyRecording();

void recordDelivery(const QWidget* window, const QString& output);


// Puts recorded field values back into a freshly opened tool window.
void restoreRecordedInputs(QWidget* window, const QJsonObject& values);

}  // namespace velmora::ui
