// worklet_sound.js — SDL's sound pulls its samples through a ScriptProcessorNode, which
// browsers have deprecated (and say so on the console of every load). An AudioWorklet node
// plays them instead: as the worklet finishes a buffer it asks for the next, the page fills
// it through SDL's own callback on the main thread (as the script processor did), and a few
// buffers wait queued so that a long frame does not starve the sound. A browser without
// audio worklets keeps the script processor.
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || typeof AudioWorkletNode !== 'function' || !Context.prototype.createScriptProcessor) return;
  var ahead = 3;  // buffers queued in the worklet
  var processor =
    'class SgFeed extends AudioWorkletProcessor {' +
    '  constructor() { super(); this.queue = []; this.at = 0; this.port.onmessage = (e) => this.queue.push(e.data); }' +
    '  process(inputs, outputs) {' +
    '    const out = outputs[0]; const frames = out[0].length; let i = 0;' +
    '    while (i < frames && this.queue.length) {' +
    '      const b = this.queue[0]; const n = Math.min(frames - i, b[0].length - this.at);' +
    '      for (let c = 0; c < out.length; c++) out[c].set(b[Math.min(c, b.length - 1)].subarray(this.at, this.at + n), i);' +
    '      i += n; this.at += n;' +
    '      if (this.at >= b[0].length) { this.queue.shift(); this.at = 0; this.port.postMessage(1); }' +
    '    }' +
    '    for (let c = 0; c < out.length; c++) out[c].fill(0, i);' +
    '    return true;' +
    '  }' +
    '}' +
    'registerProcessor("sg-feed", SgFeed);';
  var moduleUrl = null;

  Context.prototype.createScriptProcessor = function (size, inputs, channels) {
    var context = this;
    var node = { onaudioprocess: null, worklet: null, target: null, closed: false };
    function feedOne() {
      var data = [];
      for (var c = 0; c < channels; c++) data.push(new Float32Array(size));
      var outputBuffer = { numberOfChannels: channels, length: size, sampleRate: context.sampleRate,
                           getChannelData: function (c) { return data[c]; } };
      if (node.onaudioprocess) node.onaudioprocess({ outputBuffer: outputBuffer });
      node.worklet.port.postMessage(data, data.map(function (d) { return d.buffer; }));
    }
    moduleUrl = moduleUrl || URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    context.audioWorklet.addModule(moduleUrl).then(function () {
      if (node.closed) return;
      node.worklet = new AudioWorkletNode(context, 'sg-feed', { numberOfInputs: 0, numberOfOutputs: 1,
                                                                 outputChannelCount: [channels] });
      node.worklet.port.onmessage = feedOne;
      for (var i = 0; i < ahead; i++) feedOne();
      if (node.target) node.worklet.connect(node.target);
    }, function (e) {
      console.info('sound: the audio worklet did not start, so the game plays silent (' + e + ')');
    });
    node.connect = function (target) {
      node.target = target;
      if (node.worklet) node.worklet.connect(target);
    };
    node.disconnect = function () {
      node.closed = true;
      node.target = null;
      if (node.worklet) {
        node.worklet.port.onmessage = null;
        node.worklet.disconnect();
      }
    };
    return node;
  };
})();
