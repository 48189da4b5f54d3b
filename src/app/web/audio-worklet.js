// The game's sound on the audio thread: the page mixes ahead and posts blocks of interleaved
// stereo samples here; this plays them in order. When the queue runs dry it plays silence and
// counts it, so that a stall of the page is measured where it is heard.
'use strict';

class LongshotMixerFeed extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];     // Float32Array blocks, interleaved stereo
    this.offset = 0;     // frames of queue[0] already played
    this.started = false;
    this.played = 0;     // frames played from the page's blocks
    this.starved = 0;    // frames of silence played for want of a block, once started
    this.sinceReport = 0;
    this.port.onmessage = (e) => {
      if (e.data === 'flush') { this.queue = []; this.offset = 0; this.started = false; return; }
      this.queue.push(e.data);
      this.started = true;
    };
  }

  report() {
    const queued = this.queue.reduce((n, b) => n + b.length / 2, 0) - this.offset;
    this.port.postMessage({played: this.played, starved: this.starved, queued});
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    const n = left.length;
    let i = 0;
    while (i < n && this.queue.length) {
      const block = this.queue[0];
      const frames = block.length / 2;
      const take = Math.min(n - i, frames - this.offset);
      for (let k = 0; k < take; k++) {
        left[i + k] = block[2 * (this.offset + k)];
        right[i + k] = block[2 * (this.offset + k) + 1];
      }
      i += take;
      this.offset += take;
      this.played += take;
      if (this.offset >= frames) { this.queue.shift(); this.offset = 0; }
    }
    if (i < n) {
      left.fill(0, i);
      if (right !== left) right.fill(0, i);
      if (this.started) this.starved += n - i;
    }
    this.sinceReport += n;
    if (this.sinceReport >= sampleRate / 20) { this.sinceReport = 0; this.report(); }
    return true;
  }
}

registerProcessor('longshot-mixer-feed', LongshotMixerFeed);
