// What the drawn page shows, read from a screenshot inside the page itself (every engine can
// decode a PNG), so that the tests need no image library of their own.
'use strict';

/// The share of the screenshot's pixels that differ from its first: a blank canvas has none.
/// `shot` is a PNG as base64; `evaluate(fn, ...args)` runs fn in the page.
function variety(shot, evaluate) {
  return evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 160; c.height = 90;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, 160, 90);
    const d = g.getImageData(0, 0, 160, 90).data;
    let differ = 0;
    for (let i = 4; i < d.length; i += 4)
      if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 24) differ++;
    return differ / (d.length / 4);
  }, shot);
}

/// Where the amber play button sits in the left half of the screenshot, in CSS pixels of a page
/// drawn at `ratio` device pixels each; null when there is none.
function amberButton(shot, ratio, evaluate) {
  return evaluate(async (png, r) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let sx = 0, sy = 0, n = 0;
    for (let y = 0; y < c.height; y += 2)
      for (let x = 0; x < c.width / 2; x += 2) {
        const i = (y * c.width + x) * 4;
        if (Math.abs(d[i] - 0xf2) < 20 && Math.abs(d[i + 1] - 0xa5) < 20 && Math.abs(d[i + 2] - 0x31) < 30) {
          sx += x; sy += y; n++;
        }
      }
    return n > 200 ? {x: sx / n / r, y: sy / n / r} : null;
  }, shot, ratio);
}

module.exports = {variety, amberButton};
