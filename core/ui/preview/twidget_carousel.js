/*
 * Runs the shop platform's "J_TWidget" carousels in our code preview, where the
 * platform's own script is absent: every element with class J_TWidget and
 * data-widget-type "Carousel" (or "Slide") gets its slides, handles, arrows,
 * effect and autoplay interval from its data-widget-config.
 *
 * Plain ES5 with no dependencies, so the preview can inline it as it stands.
 */
(function (window, document) {
  'use strict';

  var TYPES = { Carousel: true, Slide: true };

  var DEFAULTS = {
    navCls: 'ks-switchable-nav',
    contentCls: 'ks-switchable-content',
    activeTriggerCls: 'ks-active',
    prevBtnCls: 'ks-switchable-prev-btn',
    nextBtnCls: 'ks-switchable-next-btn',
    disableBtnCls: 'ks-switchable-disable-btn',
    effect: 'none',
    easing: 'easeNone',
    duration: 0.5,
    interval: 5,
    autoplay: true,
    circular: true,
    pauseOnHover: true,
    triggerType: 'mouse',
    delay: 0.1,
    activeIndex: 0,
    viewSize: null
  };

  /* ---------- data-widget-config ---------- */

  // The attribute is JS-like object text, usually single-quoted and sometimes with bare
  // keys, bare words or a trailing comma. Read what can be read; never throw.
  function parseConfig(text) {
    var s = String(text || '');
    var i = 0;

    function ws() {
      while (i < s.length && /\s/.test(s.charAt(i))) i++;
    }
    function quoted(q) {
      var out = '';
      i++;
      while (i < s.length && s.charAt(i) !== q) {
        if (s.charAt(i) === '\\' && i + 1 < s.length) i++;
        out += s.charAt(i++);
      }
      i++;
      return out;
    }
    function bare(stops) {
      var start = i;
      while (i < s.length && stops.indexOf(s.charAt(i)) < 0) i++;
      return s.slice(start, i).replace(/^\s+|\s+$/g, '');
    }
    function word(w) {
      if (w === 'true') return true;
      if (w === 'false') return false;
      if (w === 'null' || w === 'undefined') return null;
      if (/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(w)) return parseFloat(w);
      return w;
    }
    function value() {
      ws();
      var c = s.charAt(i);
      if (c === '{') return object();
      if (c === '[') return array();
      if (c === '"' || c === "'") return quoted(c);
      return word(bare(',}]'));
    }
    function array() {
      var out = [];
      i++;
      for (;;) {
        ws();
        if (i >= s.length) return out;
        if (s.charAt(i) === ']') { i++; return out; }
        if (s.charAt(i) === ',') { i++; continue; }
        var before = i;
        out.push(value());
        if (i === before) i++;
      }
    }
    function object() {
      var out = {};
      i++;
      for (;;) {
        ws();
        if (i >= s.length) return out;
        var c = s.charAt(i);
        if (c === '}') { i++; return out; }
        if (c === ',') { i++; continue; }
        var key = (c === '"' || c === "'") ? quoted(c) : bare(':,}');
        ws();
        if (s.charAt(i) !== ':') { if (s.charAt(i) !== '}') i++; continue; }
        i++;
        var before = i;
        out[key] = value();
        if (i === before) i++;
      }
    }

    ws();
    if (s.charAt(i) !== '{') return {};
    try {
      return object();
    } catch (e) {
      return {};
    }
  }

  function number(v, fallback) {
    var n = parseFloat(v);
    return isNaN(n) ? fallback : n;
  }
  function flag(v, fallback) {
    if (v === true || v === false) return v;
    if (v === 'true' || v === 1 || v === '1') return true;
    if (v === 'false' || v === 0 || v === '0') return false;
    return fallback;
  }

  function settings(raw) {
    var cfg = {}, k;
    for (k in DEFAULTS) if (DEFAULTS.hasOwnProperty(k)) cfg[k] = DEFAULTS[k];
    for (k in raw) if (raw.hasOwnProperty(k) && raw[k] !== null && raw[k] !== '') cfg[k] = raw[k];
    cfg.effect = String(cfg.effect).toLowerCase();
    if (cfg.effect !== 'scrollx' && cfg.effect !== 'scrolly' && cfg.effect !== 'fade') cfg.effect = 'none';
    cfg.duration = Math.max(0, number(cfg.duration, DEFAULTS.duration));
    cfg.interval = Math.max(0.01, number(cfg.interval, DEFAULTS.interval));
    cfg.delay = Math.max(0, number(cfg.delay, DEFAULTS.delay));
    cfg.autoplay = flag(cfg.autoplay, true);
    cfg.circular = flag(cfg.circular, true);
    cfg.pauseOnHover = flag(cfg.pauseOnHover, true);
    cfg.activeIndex = Math.max(0, Math.floor(number(cfg.activeIndex, 0)));
    return cfg;
  }

  /* ---------- small DOM helpers ---------- */

  function hasClass(el, cls) {
    var names = typeof el.className === 'string' ? el.className : (el.getAttribute('class') || '');
    return (' ' + names + ' ').replace(/\s+/g, ' ').indexOf(' ' + cls + ' ') >= 0;
  }
  function addClass(el, cls) {
    if (cls && !hasClass(el, cls)) el.className = (el.className ? el.className + ' ' : '') + cls;
  }
  function removeClass(el, cls) {
    if (!cls) return;
    el.className = (' ' + el.className + ' ').replace(/\s+/g, ' ').replace(' ' + cls + ' ', ' ')
      .replace(/^\s+|\s+$/g, '');
  }
  function children(el) {
    var out = [], c;
    for (c = el.firstChild; c; c = c.nextSibling) if (c.nodeType === 1) out.push(c);
    return out;
  }
  function isWidget(el) {
    return el.nodeType === 1 && hasClass(el, 'J_TWidget') && TYPES[el.getAttribute('data-widget-type')];
  }
  // The first element of that class that belongs to this widget and not to a carousel
  // nested in one of its slides.
  function own(root, cls) {
    if (!cls) return null;
    var all = root.getElementsByClassName(String(cls)), i, p;
    for (i = 0; i < all.length; i++) {
      for (p = all[i].parentNode; p && p !== root && !isWidget(p); p = p.parentNode) {}
      if (p === root) return all[i];
    }
    return null;
  }
  function on(el, type, fn) {
    if (el.addEventListener) el.addEventListener(type, fn, false);
    else if (el.attachEvent) el.attachEvent('on' + type, fn);
  }
  function css(el, name) {
    return window.getComputedStyle ? window.getComputedStyle(el, null)[name] : el.currentStyle[name];
  }

  var raf = window.requestAnimationFrame || function (fn) {
    return window.setTimeout(function () { fn(new Date().getTime()); }, 16);
  };
  function now() {
    return window.performance && window.performance.now ? window.performance.now() : new Date().getTime();
  }

  var EASING = {
    easeNone: function (t) { return t; },
    easeIn: function (t) { return t * t; },
    easeOut: function (t) { return t * (2 - t); },
    easeBoth: function (t) { return t < 0.5 ? 2 * t * t : -2 * t * t + 4 * t - 1; },
    easeInStrong: function (t) { return t * t * t * t; },
    easeOutStrong: function (t) { return 1 - Math.pow(1 - t, 4); },
    easeBothStrong: function (t) { return t < 0.5 ? 8 * Math.pow(t, 4) : 1 - 8 * Math.pow(1 - t, 4); },
    backIn: function (t) { return t * t * (2.70158 * t - 1.70158); },
    backOut: function (t) { t -= 1; return t * t * (2.70158 * t + 1.70158) + 1; },
    bounceOut: function (t) {
      if (t < 1 / 2.75) return 7.5625 * t * t;
      if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
      if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
      t -= 2.625 / 2.75;
      return 7.5625 * t * t + 0.984375;
    }
  };

  // Runs step(p) for p from 0 to 1 over `seconds`; returns a function that stops it.
  // Frames come from requestAnimationFrame; a timer also ends the move on time, since
  // hidden pages get no frames and the slides must not stay half-way.
  function animate(seconds, easing, step, done) {
    var ease = EASING[easing] || EASING.easeNone;
    var start = now(), stopped = false, ms = seconds * 1000, finish = null;
    function end() {
      if (stopped) return;
      stopped = true;
      if (finish) window.clearTimeout(finish);
      step(1);
      if (done) done();
    }
    function frame() {
      if (stopped) return;
      var t = ms > 0 ? Math.min(1, (now() - start) / ms) : 1;
      if (t >= 1) return end();
      step(ease(t));
      raf(frame);
    }
    if (ms > 0) finish = window.setTimeout(end, ms + 20);
    frame();
    return function () {
      stopped = true;
      if (finish) window.clearTimeout(finish);
    };
  }

  /* ---------- the carousel ---------- */

  function Carousel(root) {
    this.root = root;
    this.cfg = settings(parseConfig(root.getAttribute('data-widget-config')));
    this.content = own(root, this.cfg.contentCls);
    this.panels = this.content ? children(this.content) : [];
    var nav = own(root, this.cfg.navCls);
    this.triggers = nav ? children(nav) : [];
    this.prevBtn = own(root, this.cfg.prevBtnCls);
    this.nextBtn = own(root, this.cfg.nextBtnCls);
    this.index = Math.min(this.cfg.activeIndex, Math.max(0, this.panels.length - 1));
    this.stopAnim = null;
    this.timer = null;
    this.hover = false;
    if (this.panels.length > 0) this.start();
  }

  Carousel.prototype.start = function () {
    var self = this, cfg = this.cfg, i;
    this.measure();
    this.layout();
    this.show(this.index, false);

    for (i = 0; i < this.triggers.length; i++) this.bindTrigger(this.triggers[i], i);
    if (this.prevBtn) on(this.prevBtn, 'click', function (e) { self.stop(e); self.prev(); });
    if (this.nextBtn) on(this.nextBtn, 'click', function (e) { self.stop(e); self.next(); });
    if (cfg.pauseOnHover) {
      on(this.root, 'mouseover', function () { self.hover = true; });
      on(this.root, 'mouseout', function (e) {
        var to = e.relatedTarget || e.toElement;
        while (to && to !== self.root) to = to.parentNode;
        if (!to) self.hover = false;
      });
    }
    if (cfg.autoplay && this.panels.length > 1) this.schedule();
  };

  Carousel.prototype.stop = function (e) {
    if (e && e.preventDefault) e.preventDefault();
  };

  Carousel.prototype.measure = function () {
    var v = this.cfg.viewSize, first = this.panels[0];
    if (v && v.length === 2 && number(v[0], 0) > 0) {
      this.width = number(v[0], 0);
      this.height = number(v[1], 0);
    } else {
      this.width = first.offsetWidth || (this.content.parentNode && this.content.parentNode.offsetWidth) || 0;
      this.height = first.offsetHeight || (this.content.parentNode && this.content.parentNode.offsetHeight) || 0;
    }
  };

  Carousel.prototype.layout = function () {
    var cfg = this.cfg, content = this.content, parent = content.parentNode, n = this.panels.length, i, p;
    if (cfg.effect === 'scrollx' || cfg.effect === 'scrolly') {
      if (css(parent, 'position') === 'static') parent.style.position = 'relative';
      parent.style.overflow = 'hidden';
      content.style.position = 'absolute';
      content.style.left = '0px';
      content.style.top = '0px';
      if (cfg.effect === 'scrollx') {
        content.style.width = (this.width * n) + 'px';
        for (i = 0; i < n; i++) this.panels[i].style.cssFloat = this.panels[i].style.styleFloat = 'left';
      }
    } else if (cfg.effect === 'fade') {
      if (css(content, 'position') === 'static') content.style.position = 'relative';
      for (i = 0; i < n; i++) {
        p = this.panels[i];
        p.style.position = 'absolute';
        p.style.left = '0px';
        p.style.top = '0px';
        p.style.opacity = '0';
        p.style.zIndex = '1';
      }
    }
  };

  // A carousel inside a hidden slide measures 0 at start; measure again once it shows.
  Carousel.prototype.ensureSize = function () {
    if (this.width > 0 && this.height > 0) return;
    this.measure();
    if (this.cfg.effect === 'scrollx' && this.width > 0)
      this.content.style.width = (this.width * this.panels.length) + 'px';
  };

  Carousel.prototype.offsetOf = function (index) {
    return this.cfg.effect === 'scrollx' ? -index * this.width : -index * this.height;
  };

  Carousel.prototype.place = function (px) {
    if (this.cfg.effect === 'scrollx') this.content.style.left = px + 'px';
    else this.content.style.top = px + 'px';
  };

  Carousel.prototype.markTriggers = function (index) {
    for (var i = 0; i < this.triggers.length; i++) {
      if (i === index) addClass(this.triggers[i], this.cfg.activeTriggerCls);
      else removeClass(this.triggers[i], this.cfg.activeTriggerCls);
    }
    var last = this.panels.length - 1;
    if (this.prevBtn) (this.cfg.circular || index > 0 ? removeClass : addClass)(this.prevBtn, this.cfg.disableBtnCls);
    if (this.nextBtn) (this.cfg.circular || index < last ? removeClass : addClass)(this.nextBtn, this.cfg.disableBtnCls);
    this.root.setAttribute('data-active-index', String(index));
  };

  // Shows slide `to`; `dir` is +1 or -1 when the move comes from next/prev, so that a
  // circular carousel scrolls on past the end instead of running back over every slide.
  Carousel.prototype.show = function (to, animated, dir) {
    var self = this, cfg = this.cfg, n = this.panels.length, from = this.index, i;
    if (this.stopAnim) { this.stopAnim(); this.stopAnim = null; this.settle(); }
    this.ensureSize();
    this.index = to;
    this.markTriggers(to);
    if (cfg.effect === 'none' || !animated) {
      if (cfg.effect === 'none') {
        for (i = 0; i < n; i++) this.panels[i].style.display = i === to ? '' : 'none';
      } else if (cfg.effect === 'fade') {
        for (i = 0; i < n; i++) {
          this.panels[i].style.opacity = i === to ? '1' : '0';
          this.panels[i].style.zIndex = i === to ? '2' : '1';
          this.panels[i].style.visibility = i === to ? 'visible' : 'hidden';
        }
      } else {
        this.place(this.offsetOf(to));
      }
      return;
    }
    if (from === to) return;

    if (cfg.effect === 'fade') {
      var incoming = this.panels[to], outgoing = this.panels[from];
      incoming.style.visibility = 'visible';
      incoming.style.zIndex = '3';
      outgoing.style.zIndex = '2';
      this.settle = function () {
        for (var k = 0; k < n; k++) {
          self.panels[k].style.opacity = k === self.index ? '1' : '0';
          self.panels[k].style.zIndex = k === self.index ? '2' : '1';
          self.panels[k].style.visibility = k === self.index ? 'visible' : 'hidden';
        }
      };
      this.stopAnim = animate(cfg.duration, cfg.easing, function (p) {
        incoming.style.opacity = String(p);
      }, function () { self.stopAnim = null; self.settle(); });
      return;
    }

    // Scrolling. Past either end of a circular carousel, the slide we wrap to is moved
    // beside the edge for the length of the move, then put back.
    var size = cfg.effect === 'scrollx' ? this.width : this.height;
    var startPx = this.offsetOf(from), endPx = this.offsetOf(to), moved = null;
    var prop = cfg.effect === 'scrollx' ? 'left' : 'top';
    if (cfg.circular && dir === 1 && from === n - 1 && to === 0) {
      moved = this.panels[0];
      endPx = -n * size;
    } else if (cfg.circular && dir === -1 && from === 0 && to === n - 1) {
      moved = this.panels[n - 1];
      endPx = size;
    }
    if (moved) {
      moved.style.position = 'relative';
      moved.style[prop] = (moved === this.panels[0] ? n * size : -n * size) + 'px';
    }
    this.settle = function () {
      if (moved) {
        moved.style.position = '';
        moved.style[prop] = '';
      }
      self.place(self.offsetOf(self.index));
    };
    this.stopAnim = animate(cfg.duration, cfg.easing, function (p) {
      self.place(startPx + (endPx - startPx) * p);
    }, function () { self.stopAnim = null; self.settle(); });
  };

  Carousel.prototype.settle = function () {};

  Carousel.prototype.next = function () {
    var n = this.panels.length;
    if (n < 2) return;
    if (this.index === n - 1 && !this.cfg.circular) return;
    this.show((this.index + 1) % n, true, 1);
    this.schedule();
  };

  Carousel.prototype.prev = function () {
    var n = this.panels.length;
    if (n < 2) return;
    if (this.index === 0 && !this.cfg.circular) return;
    this.show((this.index - 1 + n) % n, true, -1);
    this.schedule();
  };

  Carousel.prototype.go = function (index) {
    if (index < 0 || index >= this.panels.length || index === this.index) return;
    this.show(index, true, index > this.index ? 1 : -1);
    this.schedule();
  };

  // Autoplay: the next slide after `interval` seconds, waiting while the pointer rests
  // on the carousel.
  Carousel.prototype.schedule = function () {
    var self = this;
    if (!this.cfg.autoplay || this.panels.length < 2) return;
    if (this.timer) window.clearTimeout(this.timer);
    this.timer = window.setTimeout(function tick() {
      if (self.hover) {
        self.timer = window.setTimeout(tick, 200);
        return;
      }
      self.timer = null;
      self.next();
    }, this.cfg.interval * 1000);
  };

  Carousel.prototype.bindTrigger = function (trigger, index) {
    var self = this, pending = null;
    on(trigger, 'click', function (e) { self.stop(e); self.go(index); });
    if (this.cfg.triggerType !== 'mouse') return;
    on(trigger, 'mouseover', function () {
      if (pending) window.clearTimeout(pending);
      pending = window.setTimeout(function () { pending = null; self.go(index); }, self.cfg.delay * 1000);
    });
    on(trigger, 'mouseout', function () {
      if (pending) window.clearTimeout(pending);
      pending = null;
    });
  };

  /* ---------- start-up ---------- */

  // The platform's stylesheet positions these classes absolutely; templates lean on
  // them, so the preview gives them the same rule unless the page already does.
  function platformClasses() {
    var probe = document.createElement('div');
    probe.className = 'footer-more-trigger';
    probe.style.display = 'none';
    (document.body || document.documentElement).appendChild(probe);
    var positioned = css(probe, 'position') === 'absolute';
    probe.parentNode.removeChild(probe);
    if (positioned) return;
    var style = document.createElement('style');
    style.type = 'text/css';
    var rule = '.footer-more-trigger,.sn-simple-logo,.mallNav-others{position:absolute;}';
    if (style.styleSheet) style.styleSheet.cssText = rule;
    else style.appendChild(document.createTextNode(rule));
    var head = document.getElementsByTagName('head')[0] || document.documentElement;
    head.insertBefore(style, head.firstChild);
  }

  var instances = [];

  function initAll(scope) {
    var all = (scope || document).getElementsByClassName('J_TWidget'), list = [], i;
    for (i = 0; i < all.length; i++) list.push(all[i]);
    // Innermost first: a carousel nested in a slide measures itself before the outer
    // one hides that slide.
    for (i = list.length - 1; i >= 0; i--) {
      if (!isWidget(list[i]) || list[i].getAttribute('data-carousel-ready')) continue;
      list[i].setAttribute('data-carousel-ready', '1');
      instances.unshift(new Carousel(list[i]));
    }
    return instances;
  }

  function boot() {
    platformClasses();
    initAll(document);
  }

  window.TWidgetCarousel = { parseConfig: parseConfig, init: initAll, instances: instances };

  if (document.readyState === 'loading') on(document, 'DOMContentLoaded', boot);
  else boot();
})(window, document);
