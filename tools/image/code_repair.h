#pragma once
// The slice and hotspot repair tools: code pasted from a design program or a shop,
// rewritten so that it shows correctly in the platforms' editors. Each tool is a pure
// function from the boxes' texts to an outcome.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/image_addresses.h"
#include "core/outcome.h"

namespace velmora {

// ---- Map repair ----
inline constexpr const char* kMapNamePrefix = "velmora_redian_";
// Gives each map declaration a picture refers to (its name, and its id when that equals
// the name) a new name, and the references to it (usemap="#NAME") the same. A reference
// is paired with the map of its own name; only where names are missing on one side or
// declared more than once do references and maps pair in their order. References
// without a map and maps without a reference keep theirs; nothing outside those
// attribute values changes.
std::string renameMaps(std::string_view code, const std::function<std::string()>& nextName);
// With names drawn at random, never one that already occurs in the code.
Outcome repairMapCode(const std::string& code);

// ---- Slice image swap ----
// The paths of src="..." (case-sensitive, on one line) in order, empty ones included.
std::vector<std::string> sourcePaths(std::string_view code);
// 100 or more "images/" (any case): the pairing may go wrong if the picture space is
// sorted differently, so the user is warned first.
bool manySlices(std::string_view sliceCode);
inline constexpr const char* kManySlicesMessage = "切片数量超过100个，请注意图片空间顺序，以防错乱！";
// Path k of the slices becomes path k of the picture space; extra paths on either side
// and pairs with an empty path are left alone, and an address put in is never
// rewritten by a later pair.
std::string swapSliceImages(std::string_view sliceCode, std::string_view pictureSpaceCode);
Outcome swapSliceImageCode(const std::string& sliceCode, const std::string& pictureSpaceCode);

// ---- Replacement tables ----
const std::vector<Replacement>& sliceGapTable();
const std::vector<Replacement>& hotspotBorderTable();
Outcome removeSliceGaps(const std::string& code);
Outcome removeHotspotBorders(const std::string& code);
Outcome repairImageAddressCode(const std::string& code);

// ---- Slice upload paths ----
enum class SliceFolder { Desktop, ProgramFolder };
enum class PathStyle { Windows, Posix };
// The local file address that replaces "images/". Windows keeps the desktop assistant's
// classic form ("FILE:///C:\\Users\\u\\Desktop\\images\\"); elsewhere it is a proper
// file address of the absolute folder ("FILE:///home/u/Desktop/images/").
std::string sliceFolderAddress(std::string_view folder, SliceFolder where, PathStyle style);
Outcome sliceUploadPaths(const std::string& code, std::string_view folder, SliceFolder where,
                         PathStyle style);

// ---- Slice links ----
// Every img tag wrapped in <a target="_blank" href="#">…</a>, with block display.
std::string linkSlices(std::string_view code);
Outcome linkSliceCode(const std::string& code);

// ---- Description gap ----
// Real p tags (<p>, <p …>, </p>) become div tags; nothing else changes.
std::string paragraphsToDivs(std::string_view content);
inline constexpr const char* kDescriptionTemplate = "code_repair_description_gap.html";
// The frame of the form-held template around the changed content; the maker's address
// goes into its data-title.
Outcome descriptionGapCode(const std::string& height, const std::string& content, const std::string& website);

}  // namespace velmora
