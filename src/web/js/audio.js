// Web Audio for the C++ sound back end (src/web/web_audio.cpp). Phone browsers keep sound locked
// until a gesture ends, so the context is made (or resumed) on the first touchend, click or keyup;
// until then voices are only kept track of, and the music starts the moment sound is allowed.
// A hidden tab suspends the context; shown again, it resumes.
var KelAudioLibrary = {
  // Maps are made here: the library's objects are copied into the program as source text.
  $KelAudio__postset: 'KelAudio.clips = new Map(); KelAudio.voices = new Map(); KelAudio.listen();',
  $KelAudio: {
    context: null,
    clips: null,   // clip id -> AudioBuffer
    voices: null,  // voice id -> {clip, loop, gain, running, node, gainNode, startedAt, offset, endsAt}
    hidden: false,

    listen: function() {
      if (typeof document === 'undefined') return;
      var unlock = function() { KelAudio.unlock(); };
      ['touchend', 'click', 'keyup', 'pointerup'].forEach(function(type) {
        document.addEventListener(type, unlock, {capture: true, passive: true});
      });
      document.addEventListener('visibilitychange', function() { KelAudio.setHidden(document.hidden); });
      window.addEventListener('pagehide', function() { KelAudio.setHidden(true); });
      window.addEventListener('pageshow', function() { KelAudio.setHidden(document.hidden); });
      globalThis.kelvoraSound = {
        state: function() { return KelAudio.context ? KelAudio.context.state : 'locked'; },
        heard: function() {
          var out = [];
          KelAudio.voices.forEach(function(v) { if (v.node) out.push({loop: v.loop, gain: v.gain}); });
          return out;
        },
      };
    },

    unlock: function() {
      if (KelAudio.hidden) return;
      if (!KelAudio.context) {
        var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) return;
        try {
          KelAudio.context = new Context();
        } catch (e) {
          console.warn('kelvora: no sound: ' + e);
          return;
        }
        KelAudio.context.onstatechange = function() { KelAudio.startWaiting(); };
      }
      if (KelAudio.context.state !== 'running') KelAudio.context.resume().then(KelAudio.startWaiting, function() {});
      else KelAudio.startWaiting();
    },

    setHidden: function(hidden) {
      KelAudio.hidden = hidden;
      if (!KelAudio.context) return;
      if (hidden) KelAudio.context.suspend().catch(function() {});
      else KelAudio.context.resume().then(KelAudio.startWaiting, function() {});
    },

    audible: function() { return !!KelAudio.context && KelAudio.context.state === 'running'; },

    // Loops that were asked for while sound was locked start now.
    startWaiting: function() {
      if (!KelAudio.audible()) return;
      KelAudio.voices.forEach(function(v) { if (v.loop && v.running && !v.node) KelAudio.startNode(v); });
    },

    startNode: function(v) {
      var ctx = KelAudio.context;
      var buffer = KelAudio.clips.get(v.clip);
      if (!buffer) return;
      var node = ctx.createBufferSource();
      node.buffer = buffer;
      node.loop = v.loop;
      var gainNode = ctx.createGain();
      gainNode.gain.value = v.gain;
      node.connect(gainNode);
      gainNode.connect(ctx.destination);
      var offset = v.offset % buffer.duration;
      node.onended = function() {
        if (v.node !== node) return;
        v.node = null;
        v.gainNode = null;
        if (!v.loop && v.running) v.finished = true;
      };
      node.start(0, offset);
      v.node = node;
      v.gainNode = gainNode;
      v.startedAt = ctx.currentTime - offset;
    },

    stopNode: function(v) {
      if (!v.node) return;
      var node = v.node;
      v.node = null;
      v.gainNode = null;
      try { node.stop(); } catch (e) {}
      node.disconnect();
    },

    now: function() { return performance.now() / 1000; },
  },

  kel_web_audio_clip__deps: ['$KelAudio'],
  kel_web_audio_clip: function(id, samples, frames, channels, rate) {
    var buffer;
    try {
      buffer = new AudioBuffer({length: Math.max(frames, 1), numberOfChannels: channels, sampleRate: rate});
    } catch (e) {
      return 0;
    }
    var pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
    for (var c = 0; c < channels; ++c) {
      var out = buffer.getChannelData(c);
      for (var i = 0; i < frames; ++i) out[i] = pcm[i * channels + c] / 32768;
    }
    KelAudio.clips.set(id, buffer);
    return 1;
  },
  // Starts `voice` over from the beginning of `clip`. Effects asked for while sound is locked are
  // let go by: heard late, all at once, they would only be noise.
  kel_web_audio_play__deps: ['$KelAudio'],
  kel_web_audio_play: function(voice, clip, loop, gain) {
    var v = KelAudio.voices.get(voice);
    if (v) KelAudio.stopNode(v);
    var buffer = KelAudio.clips.get(clip);
    v = {clip: clip, loop: loop !== 0, gain: gain, running: true, node: null, gainNode: null, startedAt: 0, offset: 0,
         finished: false, endsAt: KelAudio.now() + (buffer ? buffer.duration : 0)};
    KelAudio.voices.set(voice, v);
    if (KelAudio.audible()) KelAudio.startNode(v);
  },
  kel_web_audio_stop__deps: ['$KelAudio'],
  kel_web_audio_stop: function(voice) {
    var v = KelAudio.voices.get(voice);
    if (!v) return;
    KelAudio.stopNode(v);
    KelAudio.voices.delete(voice);
  },
  // Gain and whether the voice runs; a voice that stops running keeps its place for when it runs again.
  kel_web_audio_set__deps: ['$KelAudio'],
  kel_web_audio_set: function(voice, gain, running) {
    var v = KelAudio.voices.get(voice);
    if (!v) return;
    v.gain = gain;
    if (v.gainNode) v.gainNode.gain.value = gain;
    running = running !== 0;
    if (running === v.running) return;
    v.running = running;
    var buffer = KelAudio.clips.get(v.clip);
    if (!running) {
      if (v.node && buffer) v.offset = (KelAudio.context.currentTime - v.startedAt) % buffer.duration;
      v.pausedAt = KelAudio.now();
      KelAudio.stopNode(v);
    } else {
      v.endsAt += KelAudio.now() - (v.pausedAt || KelAudio.now());
      if (KelAudio.audible() && (v.loop || !v.finished)) KelAudio.startNode(v);
    }
  },
  // Whether the voice is still sounding; without sound (locked, suspended), for as long as its
  // clip lasts, so game code that waits for a sound behaves the same either way.
  kel_web_audio_playing__deps: ['$KelAudio'],
  kel_web_audio_playing: function(voice) {
    var v = KelAudio.voices.get(voice);
    if (!v) return 0;
    if (v.loop) return 1;
    if (v.finished) return 0;
    if (v.node) return 1;
    if (!v.running) return 1;
    return KelAudio.now() < v.endsAt ? 1 : 0;
  },
};
mergeInto(LibraryManager.library, KelAudioLibrary);
