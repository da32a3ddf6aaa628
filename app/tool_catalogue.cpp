/*
 * Holds the launcher table and the lookup by button name that goes with it. Each row pairs display
 * texts and a grid place with a factory, a plain function pointer stamped out by the templates
 * below, so no window is created until someone calls that pointer. The table is built on the first
 * call of toolCatalogue() and stays unchanged afterwards; findCatalogueEntry() and the search
 * index both read that same vector. Row order carries meaning: where two rows share a button name
 * the first one is found, and search results that rank equally keep the order of the table.
 */
#include "app/tool_catalogue.h"

#include "app/code_preview_tool.h"
#include "tools/download/code_image_download_tool.h"
#include "tools/download/description_image_download_tool.h"
#include "tools/download/item_main_image_download_tool.h"
#include "tools/download/video_download_tool.h"
#include "tools/download/wireless_detail_download_tool.h"
#include "tools/extract/anchor_id_tool.h"
#include "tools/extract/background_image_tool.h"
#include "tools/extract/forbidden_word_tool.h"
#include "tools/extract/jd_sku_tool.h"
#include "tools/extract/favourite_link_tool.h"
#include "tools/extract/qr_code_link_tool.h"
#include "tools/extract/coupon_link_tool.h"
#include "tools/extract/mobile_wangwang_link_tool.h"
#include "tools/extract/mobile_link_tool.h"
#include "tools/extract/mobile_preview_tool.h"
#include "tools/extract/landing_page_link_tool.h"
#include "tools/extract/wangwang_link_convert_tool.h"
#include "tools/extract/combo_link_tool.h"
#include "tools/extract/module_code_tool.h"
#include "tools/extract/review_buyer_show_tool.h"
#include "tools/extract/shop_css_tool.h"
#include "tools/image/code_repair_tool_window.h"
#include "tools/image/image_move_tool.h"
#include "tools/image/landing_page_split_tool.h"
#include "tools/layout/custom_carousel_tool.h"
#include "tools/layout/fixed_background_tool.h"
#include "tools/layout/full_screen_code_tool.h"
#include "tools/layout/general_carousel_tool.h"
#include "tools/layout/home_video_poster_tool.h"
#include "tools/layout/layered_background_tool.h"
#include "tools/layout/light_switch_tool.h"
#include "tools/layout/poster_video_locator_tool.h"
#include "tools/layout/sidebar_carousel_tool.h"
#include "tools/widgets/campaign_module_tool.h"
#include "tools/widgets/closable_layer_tool.h"
#include "tools/widgets/countdown_tool.h"
#include "tools/widgets/group_buy_tool.h"
#include "tools/widgets/popup_layer_tool.h"
#include "tools/widgets/auto_float_tool.h"
#include "tools/widgets/barrage_poster_tool.h"
#include "tools/widgets/flash_pendant_tool.h"
#include "tools/widgets/frame_animation_tool.h"
#include "tools/widgets/full_screen_scroll_tool.h"
#include "tools/widgets/hover_switch_tool.h"
#include "tools/widgets/multi_layer_ease_tool.h"
#include "tools/widgets/qr_popup_tool.h"
#include "tools/widgets/rotating_view_tool.h"
#include "tools/widgets/drop_down_nav_tool.h"
#include "tools/widgets/system_nav_css_tool.h"
#include "tools/widgets/favourite_coupon_tool.h"
#include "tools/widgets/hover_shadow_border_tool.h"
#include "tools/widgets/jd_float_tool.h"
#include "tools/widgets/marquee_tool.h"
#include "tools/widgets/module_gap_tool.h"
#include "tools/widgets/scroll_box_tool.h"
#include "tools/layout/sign_full_screen_tool.h"
#include "tools/layout/video_background_tool.h"
#include "tools/widgets/back_to_top_tool.h"
#include "tools/widgets/brand_follow_tool.h"
#include "tools/widgets/cart_button_tool.h"
#include "tools/widgets/message_board_tool.h"
#include "tools/widgets/mobile_coupon_link_tool.h"
#include "tools/widgets/search_box_tool.h"
#include "tools/widgets/share_button_tool.h"
#include "tools/widgets/wangwang_code_tool.h"

namespace velmora {
namespace {

// Turns a window class into a function that fits ToolFactory. The table stores make<T> without
// parentheses, that is, the address of the function, so filling a row constructs nothing. T needs
// a constructor callable without arguments and must derive from ui::ToolWindow, and its full
// definition has to be visible here, hence the long list of tool headers. A class that breaks one
// of these rules fails to compile at its row.
template <typename T>
ui::ToolWindow* make() {
  // Each call makes a new window; nothing is cached or remembered here. The raw pointer is handed
  // over as it is, without a parent set at this point, so its lifetime is up to the caller and to
  // the window itself.
  return new T;
}

// One window class behind several rows, told apart by its parameter.
template <typename T, auto Variant>
ui::ToolWindow* makeWith() {
  // ToolFactory takes no arguments and, being a plain function pointer, cannot carry captured
  // data. The variant therefore has to be a template argument: makeWith<FavouriteLinkTool,
  // FavouriteForm::Mobile> and makeWith<FavouriteLinkTool, FavouriteForm::Desktop> are two
  // separate functions, each with its value built in. The variant must be a compile-time constant
  // that the constructor of T accepts.
  return new T(Variant);
}

}  // namespace

// Gives access to the one table. A function-local static is initialised once even when several
// threads arrive together, which matters because the search index can be built on a worker while
// the GUI thread also asks for the table. Being const, the vector is never resized after that, so
// references to it and pointers to its rows stay good until the statics are destroyed at program
// exit. Building it inside the function also spares other static objects from depending on
// initialisation order between source files.
const std::vector<CatalogueEntry>& toolCatalogue() {
  // Values follow the field order of CatalogueEntry, so a swapped pair of strings compiles without
  // complaint. The JD SKU row reads: page 4, row 3, column 5, then button name, title, tile name,
  // factory, closing rule and search words, and last "jd-item>京东宝贝地址编辑框", the clipboard kind
  // jd-item with the field it goes to. Rows that stop after the search words get the default empty
  // accepts. Several kinds are separated by blanks, as in "item shop". A new row needs a free
  // place: the grid pages shown use rows 1 to 3 and columns 1 to 5.
  static const std::vector<CatalogueEntry> entries = {
      // Code generation, page 1
      {1, 1, 1, "通用全屏代码按钮", "天猫淘宝京东通用全屏代码（京东不用选择旺铺版本）", "通用全屏代码", make<FullScreenCodeTool>, Closing::RestoresMainWindow, "全屏 代码 海报 图片"},
      {1, 1, 2, "通用轮播代码按钮", "天猫淘宝通用轮播代码", "通用轮播", make<GeneralCarouselTool>, Closing::RestoresMainWindow, "轮播 幻灯片 焦点图 海报"},
      {1, 1, 3, "自定义轮播代码按钮", "天猫淘宝自定义轮播代码生成（切片、热点、嵌套）", "自定义轮播", make<CustomCarouselTool>, Closing::RestoresMainWindow, "轮播 切片 热点 嵌套 幻灯片"},
      {1, 1, 4, "侧边栏190轮播代码按钮", "天猫淘宝侧边栏190轮播（详情左侧栏190）", "侧栏190轮播", make<SidebarCarouselTool>, Closing::RestoresMainWindow, "轮播 侧边栏 详情 190"},
      {1, 1, 5, "自定义下拉导航按钮", "[天猫淘宝通用]自定义下拉导航（不支持详情）", "自定义下拉导航", make<DropDownNavTool>, Closing::RestoresMainWindow, "导航 下拉 菜单"},
      {1, 2, 1, "可关闭图层按钮", "可关闭层代码效果", "可关闭图层", make<ClosableLayerTool>, Closing::LeavesMainWindow, "图层 弹窗 关闭"},
      {1, 2, 2, "全屏飘雪代码代码按钮1", "全屏Flash挂件海报代码（雪花、元宝、花瓣、烟花、荧火光）", "全屏挂件海报", make<FlashPendantTool>, Closing::LeavesMainWindow, "挂件 飘雪 雪花 元宝 花瓣 烟花 海报"},
      {1, 2, 3, "多层固定背景代码按钮", "多层固定背景代码生成(天猫版、专业版、基础版)", "多层固定背景", make<LayeredBackgroundTool>, Closing::RestoresMainWindow, "背景 固定 多层"},
      {1, 2, 4, "全屏透明视频背景代码按钮", "全屏透明视频背景特效（天猫淘宝）", "透明视频背景", make<VideoBackgroundTool>, Closing::LeavesMainWindow, "视频 背景 透明"},
      {1, 2, 5, "全屏弹幕海报代码按钮", "全屏弹幕海报特效（天猫淘宝）", "全屏弹幕海报", make<BarragePosterTool>, Closing::LeavesMainWindow, "弹幕 海报"},
      {1, 3, 1, "全屏透明滚动按钮", "全屏滚动特效代码（天猫淘宝通用）", "全屏滚动特效", make<FullScreenScrollTool>, Closing::LeavesMainWindow, "滚动 全屏 特效"},
      {1, 3, 2, "逐帧循环动画代码按钮", "逐帧循环动画特效（天猫淘宝）", "逐帧循环动画", make<FrameAnimationTool>, Closing::LeavesMainWindow, "动画 逐帧 循环"},
      {1, 3, 3, "点击收藏领券代码按钮", "点击收藏再领券（天猫淘宝）", "收藏再领券", make<FavouriteCouponTool>, Closing::LeavesMainWindow, "收藏 优惠券 领券"},
      {1, 3, 4, "多层缓动特效代码按钮", "鼠滑多层缓动特效（天猫淘宝）", "多层缓动特效", make<MultiLayerEaseTool>, Closing::LeavesMainWindow, "缓动 特效 鼠标"},
      {1, 3, 5, "鼠滑交互切换代码按钮", "鼠标经过交互切换效果（天猫淘宝）", "鼠滑交互切换", make<HoverSwitchTool>, Closing::LeavesMainWindow, "鼠标 切换 交互"},
      // Code generation, page 2
      {2, 1, 1, "锚点定位ID按钮", "提取锚点定位ID（天猫淘宝）", "锚点定位ID", make<AnchorIdTool>, Closing::LeavesMainWindow, "锚点 定位 提取", "shop campaign>编辑框_网址"},
      {2, 1, 2, "开关灯效果按钮", "生成开关灯代码", "开关灯效果", make<LightSwitchTool>, Closing::RestoresMainWindow, "开关灯 灯光 特效"},
      {2, 1, 3, "消除模块间隙按钮", "天猫淘宝消除模块间隙（不能消除系统模块、基础版导航下10像素）", "消除模块间隙", make<ModuleGapTool>, Closing::RestoresMainWindow, "间隙 空隙 模块 间距"},
      {2, 1, 4, "消除详情空隙按钮", "消除描述空隙（天猫）", "消除详情空隙", make<DescriptionGapTool>, Closing::LeavesMainWindow, "空隙 详情 描述 间隙"},
      {2, 1, 5, "添加倒计时按钮", "天猫淘宝添加倒计时", "添加倒计时", make<CountdownTool>, Closing::RestoresMainWindow, "倒计时 计时 活动"},
      {2, 2, 1, "系统导航CSS按钮", "天猫淘宝系统导航CSS代码生成（CSS3特效）", "系统导航CSS", make<SystemNavCssTool>, Closing::LeavesMainWindow, "导航 样式"},
      {2, 2, 2, "海报视频定位按钮", "海报视频定位器", "海报视频定位", make<PosterVideoLocatorTool>, Closing::RestoresMainWindow, "视频 海报 定位"},
      {2, 2, 3, "返回顶部代码按钮", "返回顶部代码（天猫淘宝通用）", "返回顶部", make<BackToTopTool>, Closing::RestoresMainWindow, "顶部 返回 悬浮"},
      {2, 2, 4, "旺旺代码生成按钮", "旺旺代码生成（PC端）", "旺旺代码", make<WangwangCodeTool>, Closing::RestoresMainWindow, "旺旺 客服 聊天"},
      {2, 2, 5, "图文滚动代码生成按钮", "图文滚动代码生成", "图文滚动", make<MarqueeTool>, Closing::RestoresMainWindow, "滚动 图文 跑马灯"},
      {2, 3, 1, "滚动条代码生成按钮", "滚动条代码生成（天猫淘宝通用）", "滚动条代码", make<ScrollBoxTool>, Closing::RestoresMainWindow, "滚动条 滚动"},
      {2, 3, 2, "店铺搜索框按钮1", "生成天猫淘宝通用搜索框代码", "店铺搜索框", make<SearchBoxTool>, Closing::RestoresMainWindow, "搜索 搜索框"},
      {2, 3, 3, "鼠滑切换视图按钮", "鼠滑切换视图（180度/360度）", "鼠滑切换视图", make<RotatingViewTool>, Closing::RestoresMainWindow, "切换 视图 鼠标 旋转"},
      {2, 3, 4, "自动上下浮动代码按钮", "自动上下浮动代码", "自动上下浮动", make<AutoFloatTool>, Closing::RestoresMainWindow, "浮动 悬浮 动画"},
      {2, 3, 5, "固定背景按钮", "生成天猫淘宝固定背景代码", "固定背景", make<FixedBackgroundTool>, Closing::RestoresMainWindow, "背景 固定"},
      // Code generation, page 3
      {3, 1, 1, "首页视频海报按钮", "首页视频海报", "首页视频海报", make<HomeVideoPosterTool>, Closing::RestoresMainWindow, "视频 海报 首页"},
      {3, 1, 2, "弹出层代码按钮", "天猫淘宝弹出层代码（不支持详情页）", "弹出层代码", make<PopupLayerTool>, Closing::RestoresMainWindow, "弹出层 弹窗 图层"},
      {3, 1, 3, "淘宝留言板按钮", "淘宝留言板（不支持天猫）", "淘宝留言板", make<MessageBoardTool>, Closing::RestoresMainWindow, "留言 留言板"},
      {3, 1, 4, "添加购物车按钮", "天猫淘宝添加购物车", "添加购物车", make<CartButtonTool>, Closing::RestoresMainWindow, "购物车 加购"},
      {3, 1, 5, "基础版店招全屏按钮1", "基础版店招全屏代码生成（不支持详情页）", "基础版店招全屏", make<SignFullScreenTool>, Closing::RestoresMainWindow, "店招 全屏 基础版"},
      {3, 2, 1, "淘宝分享功能按钮1", "淘宝分享代码生成", "淘宝分享", make<ShareButtonTool>, Closing::RestoresMainWindow, "分享"},
      {3, 2, 2, "天猫品牌关注按钮", "天猫品牌关注", "天猫品牌关注", make<BrandFollowTool>, Closing::RestoresMainWindow, "关注 品牌"},
      {3, 2, 3, "更多正在开发中按钮", "", "更多工具开发中", nullptr, Closing::RestoresMainWindow, ""},
      // Other tools, page 1
      {4, 1, 1, "修复图片地址按钮", "修复图片地址(天猫淘宝京东通用)", "修复图片地址", make<ImageAddressRepairTool>, Closing::RestoresMainWindow, "修复 图片 地址", "code"},
      {4, 1, 2, "修复MAP热点按钮", "一键修复MAP热点工具（各大平台通用）", "修复MAP热点", make<MapRepairTool>, Closing::RestoresMainWindow, "热点 修复 地图", "hotspot"},
      {4, 1, 3, "切片一键换图代码按钮", "切片一键换图", "切片一键换图", make<SliceImageSwapTool>, Closing::RestoresMainWindow, "切片 换图 图片", "slices"},
      {4, 1, 4, "一键提取背景图按钮", "提取店铺背景图片（天猫淘宝）", "提取背景图", make<BackgroundImageTool>, Closing::LeavesMainWindow, "背景图 提取 下载", "shop>店铺地址编辑框"},
      {4, 1, 5, "图片搬家转换按钮", "淘宝图片搬家转换工具（配合淘宝助理）", "图片搬家转换", make<ImageMoveTool>, Closing::RestoresMainWindow, "图片 搬家 转换 图片空间"},
      {4, 2, 1, "消除热点边框按钮", "消除热点边框", "消除热点边框", make<HotspotBorderTool>, Closing::RestoresMainWindow, "热点 边框", "hotspot"},
      {4, 2, 2, "消除切片空隙按钮", "消除切片空隙、错位", "消除切片空隙", make<SliceGapTool>, Closing::RestoresMainWindow, "切片 空隙 错位", "slices"},
      {4, 2, 3, "违禁词查询按钮", "查找违禁词", "违禁词查询", make<ForbiddenWordTool>, Closing::LeavesMainWindow, "违禁词 广告法 敏感词 查询"},
      {4, 2, 4, "提取评价及买家秀按钮", "提取宝贝评价和买家秀（天猫淘宝）", "评价及买家秀", make<ReviewBuyerShowTool>, Closing::LeavesMainWindow, "评价 买家秀 提取 下载", "taobao-item tmall-item"},
      {4, 2, 5, "提取模块代码按钮", "一键提取自定义模块代码（天猫淘宝）", "提取模块代码", make<ModuleCodeTool>, Closing::LeavesMainWindow, "模块 代码 提取", "shop campaign>店铺地址编辑框"},
      {4, 3, 1, "一键下载主图按钮1", "一键下载宝贝主图和颜色主图", "下载主图", make<ItemMainImageDownloadTool>, Closing::RestoresMainWindow, "下载 主图 图片", "item"},
      {4, 3, 2, "一键下载描述图按钮", "一键下载描述图片", "下载描述图", make<DescriptionImageDownloadTool>, Closing::RestoresMainWindow, "下载 描述 详情 图片", "item"},
      {4, 3, 3, "一键下载代码图片按钮", "一键下载代码中的图片到电脑本地（天猫淘宝阿里京东）", "下载代码图片", make<CodeImageDownloadTool>, Closing::RestoresMainWindow, "下载 代码 图片", "code"},
      {4, 3, 4, "京东万能悬浮按钮", "京东万能悬浮代码生成工具", "京东万能悬浮", make<JdFloatTool>, Closing::LeavesMainWindow, "京东 悬浮"},
      {4, 3, 5, "提取京东SKU按钮", "一键提取京东SKU", "提取京东SKU", make<JdSkuTool>, Closing::LeavesMainWindow, "京东 提取 规格", "jd-item>京东宝贝地址编辑框"},
      // Campaign modules
      {5, 1, 1, "鼠滑弹出二维码生成按钮", "鼠滑弹出二维码模块生成(天猫990模块)", "鼠滑弹出二维码", make<QrPopupTool>, Closing::RestoresMainWindow, "二维码 鼠标 弹出"},
      {5, 1, 2, "双11双12模块生成按钮", "天猫淘宝活动模块生成器（带购物车按钮/各种活动必备）", "活动模块生成", make<CampaignModuleTool>, Closing::RestoresMainWindow, "活动 双11 双12 模块"},
      {5, 1, 3, "倒计时团购代码按钮", "团购模块生成", "团购模块", make<GroupBuyTool>, Closing::LeavesMainWindow, "团购 倒计时 模块"},
      {5, 1, 4, "鼠滑阴影边框模块按钮", "鼠滑弹出阴影边框（天猫淘宝990/950）", "鼠滑阴影边框", make<HoverShadowBorderTool>, Closing::LeavesMainWindow, "阴影 边框 鼠标"},
      {5, 1, 5, "更多模块开发中按钮2", "", "更多模块开发中", nullptr, Closing::RestoresMainWindow, ""},
      // Mobile decoration
      {6, 1, 1, "无线套餐链接转换按钮", "淘宝天猫无线套餐链接转换（无线端）", "无线套餐链接", make<ComboLinkTool>, Closing::RestoresMainWindow, "无线 手机 套餐 链接"},
      {6, 1, 2, "生成无线优惠劵链接按钮", "生成无线端优惠劵链接", "无线优惠券链接", make<MobileCouponLinkTool>, Closing::RestoresMainWindow, "无线 手机 优惠券 链接"},
      {6, 1, 3, "提取无线旺旺链接按钮1", "提取手机旺旺链接（天猫淘宝）", "手机旺旺链接", make<MobileWangwangLinkTool>, Closing::LeavesMainWindow, "旺旺 手机 无线 链接", "chat"},
      {6, 1, 4, "PC转换无线链接按钮", "提取手机链接（PC端转换无线）", "PC转无线链接", make<MobileLinkTool>, Closing::LeavesMainWindow, "无线 手机 链接 转换", "item shop"},
      {6, 1, 5, "提取无线旺旺链接按钮3", "天猫双11承接页全屏自动分解工具（将整张大图分解切出：头图、大背景图、自定义区）  温馨提示：使用前请阅读以下使用说明↓↓↓", "承接页自动分解", make<LandingPageSplitTool>, Closing::LeavesMainWindow, "承接页 无线 链接"},
      {6, 2, 1, "提取红包链接按钮", "提取店铺红包链接（天猫淘宝承接页）", "店铺红包链接", make<CouponLinkTool>, Closing::LeavesMainWindow, "红包 链接"},
      {6, 2, 2, "承接页转换无线按钮", "PC承接页转换无线链接", "承接页转无线", make<LandingPageLinkTool>, Closing::LeavesMainWindow, "承接页 无线 转换"},
      {6, 2, 3, "PC旺旺转无线链接按钮2", "PC旺旺链接转换无线旺旺链接", "旺旺转无线", make<WangwangLinkConvertTool>, Closing::LeavesMainWindow, "旺旺 无线 手机", "chat"},
      {6, 2, 4, "电脑预览手机店铺按钮", "电脑PC端查看预览无线页面（天猫淘宝京东）", "电脑预览手机店", make<MobilePreviewTool>, Closing::LeavesMainWindow, "手机 预览 无线 店铺", "shop"},
      {6, 2, 5, "提取无线收藏链接按钮", "提取手机无线收藏链接（天猫淘宝）", "无线收藏链接", makeWith<FavouriteLinkTool, FavouriteForm::Mobile>, Closing::LeavesMainWindow, "收藏 无线 链接"},
      {6, 3, 1, "无线详情下载按钮", "无线详情下载（仅限天猫，暂不支持淘宝）", "无线详情下载", make<WirelessDetailDownloadTool>, Closing::LeavesMainWindow, "下载 无线 详情 手机", "tmall-item"},
      // Other tools, page 2
      {7, 1, 1, "切片批量加链接按钮", "切片批量添加链接", "切片批量加链接", make<SliceLinkTool>, Closing::RestoresMainWindow, "切片 链接 批量"},
      {7, 1, 2, "一键上传详情切片按钮", "一键上传详情切片", "上传详情切片", make<SliceUploadPathTool>, Closing::RestoresMainWindow, "切片 上传 详情"},
      {7, 1, 3, "下载淘宝视频按钮", "下载淘宝视频（主图视频）", "下载淘宝视频", makeWith<VideoDownloadTool, VideoSource::ShareAddress>, Closing::LeavesMainWindow, "视频 下载 淘宝"},
      {7, 1, 4, "提取收藏链接按钮", "提取收藏链接（直接跳过确认）支持天猫淘宝", "提取收藏链接", makeWith<FavouriteLinkTool, FavouriteForm::Desktop>, Closing::LeavesMainWindow, "收藏 链接 提取", "item shop"},
      {7, 1, 5, "提取二维码链接按钮", "提取店铺和宝贝二维码链接（天猫淘宝通用）", "二维码链接", make<QrCodeLinkTool>, Closing::LeavesMainWindow, "二维码 链接", "item shop"},
      {7, 2, 1, "代码预览器按钮", "天猫淘宝代码效果预览", "代码预览器", make<CodePreviewTool>, Closing::LeavesMainWindow, "预览 代码", "code>预览效果内容编辑框1"},
      {7, 2, 2, "获取店铺CSS按钮", "天猫淘宝获取店铺CSS代码", "获取店铺CSS", make<ShopCssTool>, Closing::RestoresMainWindow, "店铺 样式 提取", "shop>获取CSS店铺地址1"},
      // Outside the grid: the title strip's picture button.
      {0, 0, 0, "png按钮1", "下载主图视频", "下载主图视频", makeWith<VideoDownloadTool, VideoSource::ItemPage>, Closing::LeavesMainWindow, "视频 主图 下载", "taobao-item tmall-item"},
  };
  // Returned by reference, so callers share the table instead of copying it. The button names in
  // it are lookup keys, not captions: StartupSequence, for one, finds the picture button by the
  // literal "png按钮1". Changing a name here means changing it wherever it is spelled out, while the
  // title and tile name can be reworded without breaking a lookup, though search matches against
  // both. The texts are read back as UTF-8, so the literals have to be stored in that encoding.
  return entries;
}

// Finds the row of a launcher by comparing names one after another, exactly and with case, and
// stops at the first match. The result points into the shared table: the caller must not delete it
// and may keep it. A row being found does not mean the tool exists. "更多正在开发中按钮" returns a valid
// entry whose factory is null, so test both the pointer and its factory before calling the latter.
// The picture button's row on page 0 is found like the others.
const CatalogueEntry* findCatalogueEntry(const QString& button) {
  // The loop variable has to be a reference, because its address is returned; with a copy the
  // pointer would dangle as soon as the loop ended. Each name is decoded from UTF-8 for the
  // comparison, a cost that is small for a table of this size and a lookup made per click, but
  // worth remembering before calling this in a tight loop.
  for (const CatalogueEntry& e : toolCatalogue())
    if (button == QString::fromUtf8(e.button)) return &e;
  // Reached when no row carries the name, which includes an empty string, since each row has a
  // button name. Callers must expect null for widgets that are not launchers.
  return nullptr;
}

}  // namespace velmora
