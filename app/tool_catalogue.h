#pragma once
// The one table of launcher buttons: page, grid place, button name, window title, the
// tile's short name and how to create the window. The main window draws its grid from
// it; nothing else lists the tools.
#include <QString>
#include <vector>

namespace velmora::ui {
class ToolWindow;
}

namespace velmora {

using ToolFactory = ui::ToolWindow* (*)();

// What a tool window does to the main window when it closes.
enum class Closing { RestoresMainWindow, LeavesMainWindow };

struct CatalogueEntry {
  int page;          // tab page 1..7; 0 for a window opened from outside the grid
  int row, column;   // 1-based grid place
  const char* button;     // objectName of the launcher
  const char* title;      // the tool window's title; empty for "more in development"
  const char* shortName;  // what the tile shows
  ToolFactory factory;    // nullptr: not built yet (the launcher is disabled)
  Closing closing;
  const char* keywords;   // extra words a search finds the tool by, blank-separated
  // Clipboard kinds the tool takes (core/clipboard_kinds.h), optionally ">field name";
  // empty: the clipboard bar never offers it.
  const char* accepts = "";
};

const std::vector<CatalogueEntry>& toolCatalogue();
const CatalogueEntry* findCatalogueEntry(const QString& button);

}  // namespace velmora
