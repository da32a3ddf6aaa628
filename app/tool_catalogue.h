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

struct CatalogueEntry {
  int page;          // tab page 1..7
  int row, column;   // 1-based grid place
  const char* button;     // objectName of the launcher
  const char* title;      // the tool window's title; empty for "more in development"
  const char* shortName;  // what the tile shows
  ToolFactory factory;    // nullptr: not built yet (the launcher is disabled)
};

const std::vector<CatalogueEntry>& toolCatalogue();
const CatalogueEntry* findCatalogueEntry(const QString& button);
// Tool windows that leave the main window alone when they close.
bool restoresMainWindow(const QString& windowTitle);

}  // namespace velmora
