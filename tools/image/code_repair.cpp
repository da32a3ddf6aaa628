/*
 * Rewrites pasted shop and slice code and wraps each result in an Outcome for the windows to
 * deliver. The outcome functions mostly check that the required boxes are filled, then call a text
 * function that does the change. Changes that depend on real tags scan the code, collect edits by
 * position and apply them together at the end, so that untouched text stays as it was; the others
 * use plain searches, replacement tables or fills.
 */
#include "tools/image/code_repair.h"

#include <cstdint>
#include <map>

#include "core/fill.h"
#include "core/form_templates.h"
#include "core/html_tags.h"
#include "core/random_names.h"
#include "core/text_util.h"

namespace velmora {

// ---- Map repair ----

std::string renameMaps(std::string_view code, const std::function<std::string()>& nextName) {
  // The references and maps below keep pointers to these tags and their attributes, so the vector
  // must stay alive and unchanged until the edits are built.
  const std::vector<HtmlTag> tags = scanHtmlTags(code);
  struct Reference {
    const HtmlAttribute* attribute;
    std::string name;
    std::size_t map = SIZE_MAX;  // index into maps once paired
  };
  struct Map {
    const HtmlTag* tag;
    std::string name;
    // Set as soon as a reference takes the map, which keeps the later pass from giving it to a
    // leftover picture.
    bool used = false;
    std::string newName;
  };
  std::vector<Reference> references;
  std::vector<Map> maps;
  for (const HtmlTag& tag : tags) {
    if (tag.closing) continue;
    // Only a value that starts with "#" and has something behind it counts as a reference; a lone
    // "#" or a value such as "page.html#m" is left alone.
    if (const HtmlAttribute* a = tag.attribute("usemap"); a && a->value.size() > 1 && a->value[0] == '#') {
      std::string name = trim(a->value.substr(1));
      if (!name.empty()) references.push_back({a, std::move(name)});
    }
    if (tag.name == "map")
      if (const HtmlAttribute* a = tag.attribute("name"); a && !trim(a->value).empty())
        maps.push_back({&tag, trim(a->value)});
  }
  // A picture gets the map its own usemap names. Pictures sharing a map's name share that
  // map when it is declared once; a name declared several times pairs its pictures and
  // maps in order; whatever is left (names missing on one side) pairs in order.
  std::map<std::string, std::vector<std::size_t>> mapsByName, referencesByName;
  // Both indexes list positions in document order, which is what makes the pairing by order below
  // possible. Names are compared trimmed but with their case.
  for (std::size_t i = 0; i < maps.size(); ++i) mapsByName[maps[i].name].push_back(i);
  for (std::size_t i = 0; i < references.size(); ++i) referencesByName[references[i].name].push_back(i);
  for (const auto& [name, refs] : referencesByName) {
    const auto found = mapsByName.find(name);
    if (found == mapsByName.end()) continue;
    const std::vector<std::size_t>& declared = found->second;
    for (std::size_t k = 0; k < refs.size(); ++k) {
      // With two maps named "a" and three pictures using "#a", the first two pictures take maps 0
      // and 1 and the third is left for the pass below. With a single map "a" all three share it,
      // so the limit doesn't apply.
      if (declared.size() > 1 && k >= declared.size()) break;
      const std::size_t m = declared[declared.size() == 1 ? 0 : k];
      references[refs[k]].map = m;
      maps[m].used = true;
    }
  }
  // Second pass, for references whose name found no map: each takes the next unused map in
  // document order. A picture with "#x" and a lone map "y" become a pair here and get one new
  // name. The position only moves forward, and the pass ends when the maps run out.
  std::size_t spare = 0;
  for (Reference& r : references) {
    if (r.map != SIZE_MAX) continue;
    while (spare < maps.size() && maps[spare].used) ++spare;
    if (spare == maps.size()) break;
    r.map = spare;
    maps[spare].used = true;
  }

  std::vector<TextEdit> edits;
  for (const Reference& r : references) {
    if (r.map == SIZE_MAX) continue;
    Map& map = maps[r.map];
    // Drawn once for each map, at its first reference, so pictures sharing a map also share the
    // new name. A map nobody refers to keeps an empty newName and is skipped in the loop below.
    if (map.newName.empty()) map.newName = nextName();
    edits.push_back({r.attribute->valueBegin, r.attribute->valueEnd, "#" + map.newName});
  }
  for (const Map& map : maps) {
    if (map.newName.empty()) continue;
    const HtmlAttribute* old = map.tag->attribute("name");
    edits.push_back({old->valueBegin, old->valueEnd, map.newName});
    for (const HtmlAttribute& a : map.tag->attributes)
      if (a.name == "id" && a.value == old->value) edits.push_back({a.valueBegin, a.valueEnd, map.newName});
  }
  // The edits hold positions in the original code, so they are applied in one go; applying them
  // one by one would shift the positions of those still waiting.
  return applyEdits(code, std::move(edits));
}

Outcome repairMapCode(const std::string& code) {
  if (auto invalid = firstFailure({required("map热点源码编辑框", code, "请输入热点内容代码")})) return *invalid;
  // The draw is captured by reference in the lambda below, so the names avoided here and the names
  // drawn there belong to the same object.
  ClassNameDraw draw(kMapNamePrefix);
  // A name of ours already in the code (an earlier repair) is never drawn again.
  const std::string_view prefix = kMapNamePrefix;
  // Takes the prefix and up to six characters behind it; substr stops by itself when the code ends
  // sooner.
  for (std::size_t at = code.find(prefix); at != std::string::npos; at = code.find(prefix, at + 1))
    draw.avoid(code.substr(at, prefix.size() + 6));
  return Outcome::deliver(renameMaps(code, [&draw] { return draw.next(); }), "修复成功！");
}

// ---- Slice image swap ----

std::vector<std::string> sourcePaths(std::string_view code) {
  std::vector<std::string> paths;
  std::size_t at = 0;
  while ((at = code.find("src=\"", at)) != std::string_view::npos) {
    const std::size_t begin = at + 5;
    const std::size_t close = code.find('"', begin);
    // A last src without a closing quote ends the search; the paths found so far are kept.
    if (close == std::string_view::npos) break;
    const std::string_view path = code.substr(begin, close - begin);
    if (path.find('\n') != std::string_view::npos) {  // the path stays on one line
      // Goes on right behind the opening quote, not behind the closing one, because the stretch
      // just rejected may itself contain a proper src on a later line.
      at = begin;
      continue;
    }
    paths.emplace_back(path);
    at = close + 1;
  }
  return paths;
}

bool manySlices(std::string_view sliceCode) {
  // The search is case-sensitive, so it runs on a lowered copy; that way "Images/" counts too. The
  // step of 7 is the length of "images/".
  const std::string lowered = toLowerAscii(sliceCode);
  int count = 0;
  for (std::size_t at = lowered.find("images/"); at != std::string::npos; at = lowered.find("images/", at + 7))
    ++count;
  return count >= 100;
}

std::string swapSliceImages(std::string_view sliceCode, std::string_view pictureSpaceCode) {
  const std::vector<std::string> from = sourcePaths(sliceCode), to = sourcePaths(pictureSpaceCode);
  std::vector<Fill> fills;
  // The shorter list sets the number of pairs: five slices and three pictures give three fills,
  // and slices four and five keep their paths. An empty path still takes up its place, so the
  // pairs behind it don't shift.
  for (std::size_t k = 0; k < std::min(from.size(), to.size()); ++k)
    if (!from[k].empty() && !to[k].empty()) fills.push_back(userFill(from[k], to[k]));
  return applyFills(std::string(sliceCode), fills);
}

Outcome swapSliceImageCode(const std::string& sliceCode, const std::string& pictureSpaceCode) {
  if (auto invalid = firstFailure({required("源切片代码内容编辑框1", sliceCode, "请输入切片代码"),
                                   required("图片空间代码编辑框2", pictureSpaceCode, "请输入图片空间代码")}))
    return *invalid;
  return Outcome::deliver(swapSliceImages(sliceCode, pictureSpaceCode), "替换并复制成功！");
}

// ---- Replacement tables ----

const std::vector<Replacement>& sliceGapTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A cell written as <td width="9"> becomes <td valign="top" width="9">.
  static const std::vector<Replacement> table = {
      {"<img", "<img style=\"display:block;\" "},
      {"<td", "<td valign=\"top\""},
      {"<embed", "<embed style=\"display:block;\" "},
      {"&nbsp;", ""},
  };
  return table;
}

const std::vector<Replacement>& hotspotBorderTable() {
  static const std::vector<Replacement> table = {{"<area", "<area style=\"outline:none;\""}};
  return table;
}

namespace {

Outcome replaced(const std::string& code, const char* control, const char* emptyMessage,
                 const std::vector<Replacement>& table, const char* success) {
  // Shared by the table-driven tools: the empty check comes first and names the box to blame, so
  // the table is never run on missing code.
  if (auto invalid = firstFailure({required(control, code, emptyMessage)})) return *invalid;
  return Outcome::deliver(replaceTable(code, table), success);
}

}  // namespace

Outcome removeSliceGaps(const std::string& code) {
  return replaced(code, "切片内容编辑框", "请输入切片内容", sliceGapTable(),
                  "成功消除切片空隙并复制！快CTRL+V粘贴到店铺吧！");
}

Outcome removeHotspotBorders(const std::string& code) {
  return replaced(code, "热点编辑框2", "请输入热点内容", hotspotBorderTable(),
                  "已消除边框并复制成功！快CTRL+V粘贴到店铺吧！");
}

Outcome repairImageAddressCode(const std::string& code) {
  if (auto invalid = firstFailure({required("修复图片地址源代码编辑框", code, "内容不能为空")})) return *invalid;
  return Outcome::deliver(repairImageAddresses(code), "成功修复图片地址！");
}

// ---- Slice upload paths ----

std::string sliceFolderAddress(std::string_view folder, SliceFolder where, PathStyle style) {
  std::string f(folder);
  if (style == PathStyle::Windows) {
    if (where == SliceFolder::Desktop) {
      if (f.empty() || f.back() != '\\') f += '\\';
      return "FILE:///" + f + "images\\";
    }
    while (!f.empty() && f.back() == '\\') f.pop_back();
    return "FILE:///" + f + "\\images\\";
  }
  // An absolute folder already starts with "/": "FILE://" + "/home/u" gives three slashes.
  if (f.empty() || f.front() != '/') f.insert(f.begin(), '/');
  if (f.back() != '/') f += '/';
  return "FILE://" + f + "images/";
}

Outcome sliceUploadPaths(const std::string& code, std::string_view folder, SliceFolder where, PathStyle style) {
  if (auto invalid = firstFailure({required("一键源切片代码编辑框4", code, "请输入切片代码")})) return *invalid;
  const std::string address = sliceFolderAddress(folder, where, style);
  return Outcome::deliver(replaceTable(code, {{"images/", address}}), "复制成功");
}

// ---- Slice links ----

std::string linkSlices(std::string_view code) {
  std::vector<TextEdit> edits;
  for (const HtmlTag& tag : scanHtmlTags(code)) {
    if (tag.closing || tag.name != "img") continue;
    // "<img" as written, then the block style; the link closes right after the tag.
    edits.push_back({tag.begin, tag.nameEnd,
                     "<a target=\"_blank\" href=\"#\">" + std::string(code.substr(tag.begin, tag.nameEnd - tag.begin)) +
                         " style=\"display:block;\" "});
    // An empty range is a pure insertion, here directly behind the tag. The opening edit copies
    // the tag name as written, so IMG stays IMG, and the attributes in between are not touched.
    edits.push_back({tag.end, tag.end, "</a>"});
  }
  return applyEdits(code, std::move(edits));
}

Outcome linkSliceCode(const std::string& code) {
  if (auto invalid = firstFailure({required("切片源代码编辑框", code, "请输入切片代码")})) return *invalid;
  return Outcome::deliver(linkSlices(code), "批量添加成功！");
}

// ---- Description gap ----

std::string paragraphsToDivs(std::string_view content) {
  std::vector<TextEdit> edits;
  // Closing tags are not skipped, so both ends of a paragraph change together. Only the name is
  // replaced: the slash and attributes such as a class remain.
  for (const HtmlTag& tag : scanHtmlTags(content))
    if (tag.name == "p") edits.push_back({tag.nameBegin, tag.nameEnd, "div"});
  return applyEdits(content, std::move(edits));
}

Outcome descriptionGapCode(const std::string& height, const std::string& content, const std::string& website) {
  // Looked up before anything is built; without the template there is no frame to fill. Height and
  // content are not checked, so empty boxes are filled in as they are.
  const auto frame = formTemplate(kDescriptionTemplate);
  if (!frame) return Outcome::failed("消除描述空隙数据缺失！");
  // The address sits inside an attribute value.
  const std::string address = replaceAll(replaceAll(website, "&", "&amp;"), "\"", "&quot;");
  return Outcome::deliver(applyFills(std::string(*frame), {userFill("高度", height),
                                                           userFill("详情内容", paragraphsToDivs(content)),
                                                           computedFill("制作者网址", address)}),
                          "生成代码并复制成功！快CTRL+V粘贴到店铺吧！");
}

}  // namespace velmora
