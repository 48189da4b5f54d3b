// What phone browsers do differently, handled in one place. An iPhone's Safari has no
// Fullscreen API for the page and no orientation lock, changes the visible height as its
// toolbars come and go, and may clear a site's storage after days without a visit unless the
// game is on the home screen. Nothing here calls what a browser lacks without asking first.
var longshotQuirks = (function () {
  'use strict';
  var kToldKey = 'longshot.storageNotice';

  // The canvas follows the visible part of the page, which toolbars and zoom change; the CSS
  // (100dvh) covers browsers without visualViewport.
  function fillVisualViewport() {
    var vv = window.visualViewport, canvas = document.getElementById('canvas');
    if (!vv || !canvas) return;
    function fit() {
      canvas.style.width = vv.width + 'px';
      canvas.style.height = vv.height + 'px';
      canvas.style.left = vv.offsetLeft + 'px';
      canvas.style.top = vv.offsetTop + 'px';
    }
    vv.addEventListener('resize', fit);
    vv.addEventListener('scroll', fit);
    fit();
  }

  function touchDevice() {
    return (navigator.maxTouchPoints || 0) > 0 ||
      (window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  }

  function tellOnce(text) {
    try {
      if (window.localStorage.getItem(kToldKey)) return;
      window.localStorage.setItem(kToldKey, '1');
    } catch (e) {
      return; // no storage to remember it in: say nothing rather than every time
    }
    var box = document.getElementById('storage-note');
    if (!box) return;
    box.textContent = text;
    box.hidden = false;
    var hide = function () { box.hidden = true; };
    box.addEventListener('pointerdown', hide);
    setTimeout(hide, 9000);
  }

  // Asks the browser to keep the store; on a phone that refuses, the player hears once how to
  // keep progress. Desktop browsers do not evict a visited site's store, so they are not asked.
  function askPersistence() {
    var storage = navigator.storage;
    if (!touchDevice() || !storage || typeof storage.persist !== 'function') return;
    var persisted = typeof storage.persisted === 'function' ? storage.persisted() : Promise.resolve(false);
    Promise.resolve(persisted).then(function (already) {
      return already || storage.persist();
    }).then(function (kept) {
      if (kept) return;
      console.info('longshot: the browser keeps no promise to hold the store');
      tellOnce('This browser may clear your progress after a while. Add Longshot to your ' +
               'home screen to keep it.');
    }).catch(function () {});
  }

  // Full screen in landscape where the browser offers it; where it does not (an iPhone), the
  // page already fills what can be seen, and the first tap must not fail.
  function fullscreenLandscape() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
    try {
      Promise.resolve(request.call(root, {navigationUI: 'hide'})).then(function () {
        var o = screen.orientation;
        if (o && typeof o.lock === 'function') return o.lock('landscape');
      }).catch(function () {});
    } catch (e) {
      // A browser that throws instead of refusing: the page stays as it is.
    }
  }

  function toggleFullscreen() {
    var root = document.documentElement;
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    try {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        if (exit) Promise.resolve(exit.call(document)).catch(function () {});
      } else if (request) {
        Promise.resolve(request.call(root)).catch(function () {});
      }
    } catch (e) {
      // As above: no full screen to be had.
    }
  }

  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', fillVisualViewport);
  else
    fillVisualViewport();

  return {askPersistence: askPersistence, fullscreenLandscape: fullscreenLandscape,
          toggleFullscreen: toggleFullscreen, touchDevice: touchDevice};
})();
