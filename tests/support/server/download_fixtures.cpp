/*
 * Registers the sample item pages, description scripts, pictures and videos as handlers on a
 * FixtureServer. serveDownloads() ties it together: fixed routes for pages and scripts, then loops
 * that pass picture paths to servePicture(), which picks a normal or failing answer from words in
 * the path. The address builders are shared by routes and tests, so both name the same picture.
 * Handlers outlive the call that registers them, so they capture their paths and bodies by value.
 */
#include "tests/support/server/download_fixtures.h"

#include <cstdio>

#include "tests/support/server/shop_fixtures.h"

namespace velmora::test {

std::vector<std::string> downloadHosts() {
  // Bare names without a port: FixtureServer::settingsFor() appends :80 and :443 itself.
  return {"detail.tmall.com", "item.taobao.com",   "item.jd.com",       "item.jd.hk",       "item.yhd.com",
          "product.dangdang.com", "detail.1688.com", "img.alicdn.com",  "img10.360buyimg.com",
          "img30.360buyimg.com", "d6.yihaodianimg.com", "img3m6.ddimg.cn", "cbu01.alicdn.com",
          "desc.alicdn.com",  "dsc.taobaocdn.com", "itemcdn.tmall.com", "d1.3.cn",
          "cloud.video.taobao.com", "detail.m.tmall.com"};
}

std::string downloadPicture(const std::string& path) {
  // A JPEG's first and last marker around text that names the picture.
  return "\xFF\xD8\xFF\xE0 velmora test picture " + path + " \xFF\xD9";
}

std::string codeSpacePicture(const std::string& n, const std::string& ext) {
  // With n "03" and the default ext the last part is TB1codepicture03_abcdef.jpg; ext may also
  // carry a size suffix.
  return "http://img.alicdn.com/imgextra/i1/123456/TB1codepicture" + n + "_abcdef" + ext;
}
std::string codeBankPicture(int n) {
  return "http://img.alicdn.com/img/ibank/2016/123/456/TB1bank" + std::to_string(n) + ".jpg";
}
std::string codeZonePicture(int n) {
  return "http://img10.360buyimg.com/imgzone/jfs/t1/12345/jdzonepicture000" + std::to_string(n) + ".jpg";
}

std::string videoBytes(const std::string& path) {
  // The explicit length 24 keeps the NUL bytes, at which a plain C string would end. It is also
  // the box size 0x18: 4 size bytes, 8 of "ftypmp42", 4 NULs and 8 of "mp42isom". The literal is
  // split after \x18 because the "f" of "ftyp" would otherwise be read as another hex digit.
  return std::string("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24) + " velmora test video " + path;
}

void servePicture(FixtureServer& server, const std::string& path) {
  server.on(path, [path](const httplib::Request&, httplib::Response& res) {
    // The words are tested in this order and the first match wins, so a path with both "missing"
    // and "cut" answers 404.
    if (path.find("missing") != std::string::npos) {
      res.status = 404;
      res.set_content("not found", "text/plain");
    } else if (path.find("empty") != std::string::npos) {
      res.set_content("", "image/jpeg");
    } else if (path.find("cut") != std::string::npos) {
      const std::string body = downloadPicture(path);
      // Announces twice the body's length. The first call, at offset 0, writes the whole picture
      // and returns true; the next one, at offset body.size(), returns false, which ends the
      // transfer with half the announced bytes sent.
      res.set_content_provider(body.size() * 2, "image/jpeg", [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset == 0) sink.write(body.data(), body.size());
        return offset == 0;
      });
    } else {
      res.set_content(downloadPicture(path), "image/jpeg");
    }
  });
}

void serveDownloads(FixtureServer& server) {
  // Makes a handler for one fixture file. The file is read inside the handler, on each request,
  // not when the route is registered.
  auto page = [](std::string rel, std::string type = "text/html; charset=utf-8") {
    return [rel, type](const httplib::Request&, httplib::Response& res) {
      res.set_content(fixtureFile("download/" + rel), type);
    };
  };
  // Tmall and Taobao items share their path: the host and the id tell them apart.
  server.on("/item.htm", [](const httplib::Request& req, httplib::Response& res) {
    const std::string host = req.get_header_value("Host");
    const std::string id = req.get_param_value("id");
    std::string rel;
    // A prefix test, so a Host value with a port after the name matches too. The two host branches
    // come before the id tests: there the id only chooses between two pages of that host, and
    // other hosts are sorted by id alone, with tmall_item.html as the fallback.
    if (host.rfind("detail.m.tmall.com", 0) == 0)
      rel = id == "520000000030" ? "tmall_mobile_item.html" : "tmall_mobile_empty.html";
    else if (host.rfind("item.taobao.com", 0) == 0) rel = id == "520000000020" ? "taobao_video_item.html" : "taobao_item.html";
    else if (id == "520000000021") rel = "tmall_video_item.html";
    else if (id == "520000000010") rel = "tmall_item_ten.html";
    else if (id == "520000000003") rel = "tmall_desc_item.html";
    else rel = "tmall_item.html";
    res.set_content(fixtureFile("download/" + rel), "text/html; charset=utf-8");
  });
  server.on("/100000000123.html", page("jd_item.html"));
  server.on("/200000000456.html", page("jd_item.html"));
  server.on("/300000001.html", page("yhd_item.html"));
  server.on("/400000001.html", page("dangdang_item.html"));
  server.on("/offer/700000000001.html", page("alibaba_item.html"));

  // Each of these addresses is registered percent-encoded and decoded (%7C is |, %5E is ^, %3B is
  // ;), because dispatch() looks paths up by exact match and either form has to find the script.
  server.on("/i1/600/000/600000000001/TB1desc.desc%7Cvar%5Edesc%3Bsign%5Ea1b2%3Blang%5Egbk",
            page("taobao_desc.js", "application/javascript; charset=utf-8"));
  server.on("/i1/600/000/600000000001/TB1desc.desc|var^desc;sign^a1b2;lang^gbk",
            page("taobao_desc.js", "application/javascript; charset=utf-8"));
  server.on("/i3/520/000/520000000003/TB1tmdesc.desc%7Cvar%5Edesc%3Blang%5Egbk",
            page("tmall_desc.js", "application/javascript; charset=utf-8"));
  server.on("/i3/520/000/520000000003/TB1tmdesc.desc|var^desc;lang^gbk",
            page("tmall_desc.js", "application/javascript; charset=utf-8"));
  server.on("/1688offer/icoss700000000001", page("alibaba_desc.js", "application/javascript; charset=utf-8"));
  server.on("/desc/100000000123", [](const httplib::Request& req, httplib::Response& res) {
    // Both query values are required, so a client that drops or changes one gets a 400 instead of
    // the description.
    if (req.get_param_value("callback") != "showdesc" || req.get_param_value("cdn") != "2") {
      res.status = 400;
      res.set_content("bad request", "text/plain");
      return;
    }
    res.set_content(fixtureFile("download/jd_desc.js"), "application/javascript; charset=utf-8");
  });

  for (const char* p : {"/dl/tmall/main1.jpg_q90.jpg", "/dl/tmall/main2.jpg_q90.jpg", "/dl/tmall/main3.png_q90.png",
                        "/dl/tmall/red.png_q90.png", "/dl/tmall/blue.jpg_q90.jpg", "/dl/taobao/main1.jpg_800x800.jpg",
                        "/dl/taobao/main2.jpeg", "/dl/taobao/run.bat", "/dl/taobao/black.jpg", "/dl/taobao/dots.png",
                        "/n12/jfs/t1/dl/jd1.jpg", "/n12/jfs/t1/dl/jd2.png", "/n12/jfs/t1/dl/jdblack.jpg",
                        "/dl/yhd/m1.jpg", "/dl/yhd/m2.jpg", "/dl/yhd/c1.jpg", "/dl/yhd/c2.jpg", "/dl/dd/1-1_u_6.jpg",
                        "/dl/dd/1-2_u_6.jpg", "/dl/dd/c1_u_6.jpg", "/dl/ali/a1.jpg", "/dl/ali/a2.jpg", "/dl/ali/c1.jpg",
                        "/dl/tbdesc/d1.jpg", "/dl/tbdesc/d2.png", "/dl/alidesc/a1.jpg", "/dl/alidesc/a2.jpg",
                        "/dl/jddesc/j1.jpg", "/dl/jddesc/j2.png"})
    servePicture(server, p);
  for (int i = 1; i <= 10; ++i) servePicture(server, "/dl/tmall10/m" + std::to_string(i) + ".jpg_q90.jpg");
  for (int i = 1; i <= 12; ++i) {
    char n[8];
    // Two digits with a leading zero: i = 3 gives /dl/wireless/w03.png, the one PNG among twelve
    // pictures.
    std::snprintf(n, sizeof n, "%02d", i);
    servePicture(server, "/dl/wireless/w" + std::string(n) + (i == 3 ? ".png" : ".jpg"));
  }

  // Images in code: the path of each address as the code holds it.
  auto pathOf = [](const std::string& url) { return url.substr(url.find('/', 7)); };
  for (int i = 1; i <= 12; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    servePicture(server, pathOf(codeSpacePicture(n)));
    servePicture(server, pathOf(codeSpacePicture(n, ".png")));
  }
  // The name ends up in the path, so "missing" and "empty" trigger servePicture()'s failing
  // answers while "thumb" gets a normal picture.
  for (const char* n : {"thumb", "missing", "empty"}) servePicture(server, pathOf(codeSpacePicture(n)));
  // The route is the address with its size suffix; the same picture without the suffix has no
  // route here.
  servePicture(server, pathOf(codeSpacePicture("keep", ".jpg_60x60q90.jpg")));
  for (int i = 1; i <= 3; ++i) {
    servePicture(server, pathOf(codeBankPicture(i)));
    servePicture(server, pathOf(codeZonePicture(i)));
  }

  // Cloud videos, MP4 form only: the Flash form (e/1) has no route.
  auto video = [&server](const std::string& path, std::string body) {
    server.on(path, [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "video/mp4"); });
  };
  for (const char* id : {"12345678", "1234567890"}) {
    // kShareVideoPath is a plain char pointer, so one operand must be a std::string for + to join
    // them.
    const std::string path = kShareVideoPath + std::string(id) + ".mp4";
    video(path, videoBytes(path));
  }
  // 47 bytes from videoBytes("big") plus 4096 of filler make 4143, well above the other videos of
  // about a hundred bytes.
  video(kShareVideoPath + std::string("99999999.mp4"), videoBytes("big") + std::string(4096, 'v'));
  video(kShareVideoPath + std::string("20400000.mp4"), "");
  for (const char* path : {"/play/u/2206000000002/p/1/e/6/t/6/87654321.mp4", "/play/u/2206000000003/p/1/e/6/t/1/12345679.mp4"})
    video(path, videoBytes(path));
  for (int i = 1; i <= 25; ++i) servePicture(server, "/dl/tmdesc/p" + std::to_string(i) + ".jpg");
}

}  // namespace velmora::test
