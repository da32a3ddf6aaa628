/*
 * Runs the shop platform's "Popup" widgets in our code preview: every element with
 * class J_TWidget and data-widget-type "Popup" is a hidden panel that appears while
 * the mouse is over one of its trigger elements, placed by its align points and offset:
 *   {'trigger':'.cls','align':{'node':'.cls','points':['bc','tc'],'offset':[x,y]}}
 * puts the panel's top-centre ('tc') on the node's bottom-centre ('bc'), moved by x, y.
 *
 * Plain ES5, inlined after twidget_carousel.js, whose config reader it uses.
 */
(function (window, document) {
  'use strict';

  var HIDE_DELAY = 120;  // ms to move from the trigger into the panel

  function on(el, type, fn) {
    if (el.addEventListener) el.addEventListener(type, fn, false);
    else if (el.attachEvent) el.attachEvent('on' + type, fn);
  }

  function parse(text) {
    var reader = window.TWidgetCarousel && window.TWidgetCarousel.parseConfig;
    if (reader) return reader(text) || {};
    try { return JSON.parse(String(text || '{}').replace(/'/g, '"')); } catch (e) { return {}; }
  }

  function number(v) {
    var n = parseFloat(v);
    return isNaN(n) ? 0 : n;
  }

  function select(selector) {
    if (!selector || typeof selector !== 'string') return [];
    try {
      var list = document.querySelectorAll(selector), out = [], i;
      for (i = 0; i < list.length; i++) out.push(list[i]);
      return out;
    } catch (e) {
      return [];
    }
  }

  function matches(el, selector) {
    var fn = el.matches || el.msMatchesSelector || el.webkitMatchesSelector;
    try { return !!(fn && fn.call(el, selector)); } catch (e) { return false; }
  }

  // The document position of a point of a box: 't', 'c', 'b' down and 'l', 'c', 'r' across.
  function point(rect, code) {
    code = String(code || 'tl');
    var v = code.charAt(0), h = code.charAt(1);
    return {
      x: rect.left + (h === 'l' ? 0 : h === 'r' ? rect.width : rect.width / 2),
      y: rect.top + (v === 't' ? 0 : v === 'b' ? rect.height : rect.height / 2)
    };
  }

  function pageRect(el) {
    var r = el.getBoundingClientRect();
    var sx = window.pageXOffset || document.documentElement.scrollLeft || 0;
    var sy = window.pageYOffset || document.documentElement.scrollTop || 0;
    return { left: r.left + sx, top: r.top + sy, width: r.width, height: r.height };
  }

  function Popup(el) {
    var cfg = parse(el.getAttribute('data-widget-config'));
    var align = cfg.align || {};
    this.el = el;
    this.trigger = cfg.trigger;
    this.node = align.node;
    this.points = align.points && align.points.length === 2 ? align.points : ['bl', 'tl'];
    this.offset = align.offset && align.offset.length === 2 ? [number(align.offset[0]), number(align.offset[1])] : [0, 0];
    this.timer = null;
    this.current = null;
    // Out of its module, so no overflow or positioned ancestor clips or moves it.
    if (el.parentNode !== document.body) document.body.appendChild(el);
    el.style.position = 'absolute';
    el.style.zIndex = '10000';
    el.style.display = 'none';
    this.bind();
  }

  Popup.prototype.bind = function () {
    var self = this, triggers = select(this.trigger), i;
    function enter(t) { return function () { self.show(t); }; }
    for (i = 0; i < triggers.length; i++) {
      on(triggers[i], 'mouseenter', enter(triggers[i]));
      on(triggers[i], 'mouseleave', function () { self.hideSoon(); });
    }
    on(this.el, 'mouseenter', function () { self.cancelHide(); });
    on(this.el, 'mouseleave', function () { self.hideSoon(); });
  };

  Popup.prototype.anchor = function (trigger) {
    if (!this.node) return trigger;
    if (trigger && matches(trigger, this.node)) return trigger;
    return select(this.node)[0] || trigger;
  };

  Popup.prototype.show = function (trigger) {
    this.cancelHide();
    this.current = trigger;
    var el = this.el;
    el.style.visibility = 'hidden';
    el.style.display = 'block';
    el.style.left = '0px';
    el.style.top = '0px';
    var node = this.anchor(trigger);
    if (node) {
      var from = point(pageRect(node), this.points[0]);
      var own = pageRect(el);
      var to = point({ left: 0, top: 0, width: own.width, height: own.height }, this.points[1]);
      el.style.left = Math.round(from.x - to.x + this.offset[0]) + 'px';
      el.style.top = Math.round(from.y - to.y + this.offset[1]) + 'px';
    }
    el.style.visibility = '';
  };

  Popup.prototype.hide = function () {
    this.el.style.display = 'none';
    this.current = null;
  };

  Popup.prototype.hideSoon = function () {
    var self = this;
    this.cancelHide();
    this.timer = window.setTimeout(function () { self.timer = null; self.hide(); }, HIDE_DELAY);
  };

  Popup.prototype.cancelHide = function () {
    if (this.timer) window.clearTimeout(this.timer);
    this.timer = null;
  };

  var instances = [];

  function initAll(scope) {
    var all = (scope || document).getElementsByClassName('J_TWidget'), list = [], i;
    for (i = 0; i < all.length; i++) list.push(all[i]);
    for (i = 0; i < list.length; i++) {
      var el = list[i];
      if (el.getAttribute('data-widget-type') !== 'Popup' || el.getAttribute('data-popup-ready')) continue;
      el.setAttribute('data-popup-ready', '1');
      instances.push(new Popup(el));
    }
    return instances;
  }

  window.TWidgetPopup = { init: initAll, instances: instances };

  if (document.readyState === 'loading') on(document, 'DOMContentLoaded', function () { initAll(document); });
  else initAll(document);
})(window, document);
