#pragma once
// Text across the edge between Qt and core: QString in the windows, UTF-8 std::string in
// core. Converted here, once, and nowhere else.
#include <QString>
#include <string>

namespace velmora::ui {

inline std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
inline QString qstr(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace velmora::ui
