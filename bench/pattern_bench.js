// The patterns of pattern_bench.cpp with node's RegExp on the same page, for comparison.
// Run by hand: node bench/pattern_bench.js
'use strict';

// Keep in step with makePage() in pattern_bench.cpp.
function makePage(targetBytes) {
  const colours = ['红色', '藏青色', '米白', '雾霾蓝', 'Black', '卡其色'];
  const parts = ['<!DOCTYPE html><html><head><meta charset="utf-8"><title>Velmora旗舰店</title></head><body>',
    '<script>var g_config = {site_instance_id=150420117, shopId=71955116};</script>'];
  let bytes = Buffer.byteLength(parts.join(''), 'utf8');
  for (let k = 0; bytes < targetBytes; ++k) {
    const n = String(k);
    const id = String(600000000000 + k * 7919);
    const colour = colours[k % 6];
    const block =
      `<div class="J_TModule" data-widgetid="${17000000 + k}"  id="shop${17000000 + k}"  data-componentid="5003"  data-spm='110.0.5003-${n}'  microscope-data='{"moduleId":"5003"}' data-title="宝贝推荐${n}">` +
      `<li data-sku="1627207:${n}" data-value="1627207:${n}" title="${colour}"><a href="#" style="background:url(//img.alicdn.com/imgextra/i1/1778234567/O1CN01Sku${n}aBcDeFgHiJkL_!!1778234567.jpg_40x40q90.jpg) center no-repeat;"><i></i><span>${colour}</span></a></li>` +
      `<a href="#"><img src="//img.alicdn.com/imgextra/i2/1778234567/O1CN01Main${n}xQzWkLmNoPqR_!!1778234567.jpg_60x60q90.jpg" /></a>` +
      `<div class="item"><a href="//detail.tmall.com/item.htm?id=${id}" target="_blank"><img class="lazyImg" data-ks-lazyload="//img.alicdn.com/bao/uploaded/i3/O1CN01Rec${n}_!!0-item_pic.jpg" alt="推荐"></a><p class="title">夏季新款 纯棉T恤 第${n}款</p><span class="price">&yen;129.00</span></div>` +
      `<p><img src="https://img.alicdn.com/imgextra/i4/1778234567/O1CN01Desc${n}Abcdefghijklm_!!1778234567.jpg" style="max-width:750.0px;"></p>` +
      `<script>{"auctionSku":"颜色分类:${colour}","buyCount":0,"displayUserNick":"t***${n}","pics":["//img.alicdn.com/bao/uploaded/i1/O1CN01Rev${n}_!!0-rate.jpg"],"rateContent":"质量很好，颜色正。${n}","rateDate":"2023-05-01 10:20:30","reply":""}</script>`;
    parts.push(block);
    bytes += Buffer.byteLength(block, 'utf8');
  }
  parts.push('</body></html>');
  return parts.join('');
}

// Keep in step with kPatterns in pattern_bench.cpp.
const PATTERNS = [
  ['sku', 'data-sku="(.+?)" data-value='],
  ['itemId', 'id=(\\d{5,15})'],
  ['imageSrc', 'src="(\\S+\\w{3})"'],
  ['colourImage', 'background.url\\((.+?)\\).+?>.+?\\<span\\>(.+?)</span\\>'],
  ['mainImage', '<a href=.#.><img src=.(.+?90.[A-z]{3})'],
  ['imageSpace', 'http.?://\\w{3,5}.alicdn.com/imgextra/\\w{2}/\\d{5,12}/(.{20,50})\\.[A-z]{3}'],
  ['module', 'data-widgetid="(\\d+)"  id="shop(\\d+)"  data-componentid="(\\d+)"  data-spm=\'(.+?)\'  microscope-data=\'(.+?)\' data-title="(.+?)"'],
  ['lazyImage', 'lazyImg..data-ks-lazyload=.(.+?)..alt'],
  ['reviews', 'auctionSku\\":\\"(.+?)\\",[\\s|\\S]*?displayUserNick\\":\\"(.+?)\\",[\\s|\\S]*?rateContent\\":\\"(.+?)\\",[\\s|\\S]*?rateDate\\":\\"(.+?)\\",'],
  ['reviewPicture', '//img.+?-rate.{4}'],
  ['lazyMiss', 'site_instance_id([\\s\\S]*?)no such end'],
];

// "--json" prints one JSON line per pattern and page size for pattern_compare.py.
const json = process.argv.includes('--json');
for (const megabytes of [1, 5]) {
  const page = makePage(megabytes * 1024 * 1024);
  const pageBytes = Buffer.byteLength(page, 'utf8');
  if (!json) console.log(`node ${process.version}, page ${pageBytes} bytes (UTF-8), one line`);
  for (const [name, source] of PATTERNS) {
    const run = () => {
      const re = new RegExp(source, 'gim');  // fresh each run, as the C++ side makes a matcher each run
      let count = 0;
      while (re.exec(page) !== null) {
        ++count;
        if (re.lastIndex === 0) break;
      }
      return count;
    };
    let count = run();  // warm-up
    const times = [];
    const deadline = process.hrtime.bigint() + 2000000000n;
    const cpu0 = process.cpuUsage();
    while (times.length < 5 || (times.length < 200 && process.hrtime.bigint() < deadline)) {
      const t0 = process.hrtime.bigint();
      count = run();
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
    const cpu = process.cpuUsage(cpu0);
    // CPU time per run as well: on a shared machine the wall clock measures the others too.
    const cpuMs = (cpu.user + cpu.system) / 1000 / times.length;
    times.sort((a, b) => a - b);
    const ms = times[Math.floor(times.length / 2)];
    if (json) console.log(JSON.stringify({name, megabytes, ms, cpuMs, matches: count}));
    else console.log(`${name.padEnd(14)} ${ms.toFixed(2).padStart(9)} ms  ${(pageBytes / 1048576 / (ms / 1000)).toFixed(0).padStart(6)} MB/s  matches=${count}`);
  }
}
