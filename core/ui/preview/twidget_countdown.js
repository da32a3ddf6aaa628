/*
 * Runs the shop platform's "J_TWidget" countdowns in our code preview: every element
 * with class J_TWidget and data-widget-type "Countdown" counts down to the endTime of its
 * data-widget-config, writing days, hours, minutes and seconds into its unit elements
 * while its run block shows, and swapping to its end block when the time is up.
 *
 * Plain ES5; reads the configuration with the carousel script's parser, which the
 * preview inlines before this one.
 */
(function (window, document) {
  'use strict';

  var DEFAULTS = {
    interval: 1000,
    minDigit: 1,
    timeRunCls: '.ks-countdown-run',
    timeEndCls: '.ks-countdown-end',
    timeUnitCls: { d: '.ks-d', h: '.ks-h', m: '.ks-m', s: '.ks-s' }
  };

  function parseConfig(text) {
    var carousel = window.TWidgetCarousel;
    return carousel && carousel.parseConfig ? carousel.parseConfig(text) : {};
  }

  // "2015-1-11 23:59:59" (unpadded parts and "/" allowed, time optional) in local time,
  // or milliseconds since 1970 as a number or a string of digits. NaN when unreadable.
  function parseEndTime(value) {
    if (typeof value === 'number') return value;
    var s = String(value == null ? '' : value).replace(/^\s+|\s+$/g, '');
    if (/^\d{9,}$/.test(s)) return parseFloat(s);
    var m = /^(\d{1,4})[-\/.](\d{1,2})[-\/.](\d{1,2})(?:[\sT]+(\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?)?$/.exec(s);
    if (!m) return NaN;
    var d = new Date(+m[1], +m[2] - 1, +m[3], +(m[4] || 0), +(m[5] || 0), +(m[6] || 0));
    return d.getTime();
  }

  // The time left split over the units the widget shows: a missing larger unit folds
  // into the next smaller one (no day element: hours run past 24).
  function split(ms, units) {
    var left = Math.max(0, Math.floor(ms / 1000));
    var out = {}, sizes = { d: 86400, h: 3600, m: 60, s: 1 }, order = ['d', 'h', 'm', 's'];
    for (var i = 0; i < order.length; i++) {
      var u = order[i];
      if (!units[u] && u !== 's') continue;
      out[u] = Math.floor(left / sizes[u]);
      left -= out[u] * sizes[u];
    }
    return out;
  }

  function pad(n, digits) {
    var s = String(n);
    while (s.length < digits) s = '0' + s;
    return s;
  }

  function byClass(root, selector) {
    var cls = String(selector || '').replace(/^\s*\./, '').replace(/\s+$/, '');
    if (!cls) return [];
    var found = root.getElementsByClassName(cls), list = [];
    for (var i = 0; i < found.length; i++) list.push(found[i]);
    return list;
  }

  function show(list, visible) {
    for (var i = 0; i < list.length; i++) {
      var el = list[i];
      if (el.getAttribute('data-countdown-display') === null)
        el.setAttribute('data-countdown-display', el.style.display === 'none' ? '' : el.style.display);
      el.style.display = visible ? el.getAttribute('data-countdown-display') : 'none';
    }
  }

  function Countdown(el) {
    var raw = parseConfig(el.getAttribute('data-widget-config'));
    var units = {}, given = raw.timeUnitCls && typeof raw.timeUnitCls === 'object' ? raw.timeUnitCls : DEFAULTS.timeUnitCls;
    for (var u in given) if (given.hasOwnProperty(u) && /^[dhms]$/.test(u)) units[u] = byClass(el, given[u]);
    this.el = el;
    this.units = units;
    this.run = byClass(el, raw.timeRunCls || DEFAULTS.timeRunCls);
    this.end = byClass(el, raw.timeEndCls || DEFAULTS.timeEndCls);
    this.endTime = parseEndTime(raw.endTime);
    this.minDigit = Math.max(1, Math.floor(parseFloat(raw.minDigit)) || DEFAULTS.minDigit);
    var interval = parseFloat(raw.interval);
    this.interval = isNaN(interval) || interval < 50 ? DEFAULTS.interval : interval;
    this.timer = null;
    this.tick();
  }

  Countdown.prototype.tick = function () {
    var self = this;
    if (isNaN(this.endTime)) {  // nothing to count to: the run block stays as written
      show(this.end, false);
      return;
    }
    var left = this.endTime - new Date().getTime();
    var parts = split(left, this.units);
    for (var u in this.units) {
      if (!this.units.hasOwnProperty(u)) continue;
      for (var i = 0; i < this.units[u].length; i++) this.units[u][i].innerHTML = pad(parts[u] || 0, this.minDigit);
    }
    if (left <= 0) {
      show(this.run, false);
      show(this.end, true);
      return;
    }
    show(this.run, true);
    show(this.end, false);
    this.timer = window.setTimeout(function () { self.tick(); }, Math.min(this.interval, left));
  };

  var instances = [];

  function initAll(scope) {
    var all = (scope || document).getElementsByClassName('J_TWidget'), list = [], i;
    for (i = 0; i < all.length; i++) list.push(all[i]);
    for (i = 0; i < list.length; i++) {
      var el = list[i];
      if (el.getAttribute('data-widget-type') !== 'Countdown' || el.getAttribute('data-countdown-ready')) continue;
      el.setAttribute('data-countdown-ready', '1');
      instances.push(new Countdown(el));
    }
    return instances;
  }

  window.TWidgetCountdown = { init: initAll, parseEndTime: parseEndTime, split: split, instances: instances };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', function () { initAll(document); });
  else initAll(document);
})(window, document);
