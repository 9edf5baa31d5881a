// Web Audio for WebAudio.cpp: one AudioContext, decoded buffers by file, the music on its own gain.
// Browsers keep a context silent until the page is touched, so the first tap (or key) resumes it;
// a hidden page suspends it, and showing the page again resumes it.
var GloomholdAudioLibrary = {
  $GloomholdAudio: {
    context: null,
    musicGain: null,
    buffers: {},     // file -> Promise of an AudioBuffer (null when it cannot be decoded)
    effects: {},     // id -> { file, source }
    nextEffect: 1,
    music: null,     // { file, loop, source, startedAt, offset, paused, token }
    unlocked: false,
    warned: {},

    warnOnce: function(file, what) {
      if (!GloomholdAudio.warned[file]) {
        GloomholdAudio.warned[file] = true;
        console.warn('Gloomhold: cannot ' + what + ' "' + file + '"');
      }
    },
    decode: function(file) {
      var audio = GloomholdAudio;
      if (!audio.context) return Promise.resolve(null);
      if (!audio.buffers[file]) {
        var bytes;
        try {
          bytes = FS.readFile(file);
        } catch (e) {
          audio.warnOnce(file, 'read the sound');
          audio.buffers[file] = Promise.resolve(null);
          return audio.buffers[file];
        }
        // decodeAudioData takes the buffer over: it gets a copy of the file's bytes.
        audio.buffers[file] = new Promise(function(resolve) {
          audio.context.decodeAudioData(bytes.slice().buffer, resolve, function() {
            audio.warnOnce(file, 'decode the sound');
            resolve(null);
          });
        });
      }
      return audio.buffers[file];
    },
    startMusic: function() {
      var audio = GloomholdAudio;
      var music = audio.music;
      if (!music || music.paused || music.source) return;
      var token = music.token;
      audio.decode(music.file).then(function(buffer) {
        if (!buffer || audio.music !== music || music.token !== token || music.paused || music.source) return;
        var source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = music.loop;
        source.connect(audio.musicGain);
        var offset = music.offset % buffer.duration;
        source.start(0, offset);
        music.source = source;
        music.startedAt = audio.context.currentTime - offset;
        source.onended = function() {
          if (music.source === source) music.source = null;
        };
      });
    },
    stopMusicSource: function() {
      var music = GloomholdAudio.music;
      if (music && music.source) {
        var source = music.source;
        music.source = null;
        music.offset = GloomholdAudio.context.currentTime - music.startedAt;
        try { source.stop(); } catch (e) {}
      }
    },
    stopEffect: function(id) {
      var effect = GloomholdAudio.effects[id];
      delete GloomholdAudio.effects[id];
      if (effect) {
        try { effect.source.stop(); } catch (e) {}
      }
    },
  },

  gloomhold_audio_init__deps: ['$GloomholdAudio'],
  gloomhold_audio_init: function() {
    var audio = GloomholdAudio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      console.warn('Gloomhold: this browser has no Web Audio; the game plays on silently');
      return;
    }
    audio.context = new Context();
    // The page (and its test) can see whether the browser lets it sound.
    Module.gloomholdAudio = audio;
    audio.musicGain = audio.context.createGain();
    audio.musicGain.connect(audio.context.destination);
    var unlock = function() {
      audio.unlocked = true;
      if (!document.hidden) audio.context.resume();
      ['pointerdown', 'touchend', 'keydown'].forEach(function(name) {
        document.removeEventListener(name, unlock, true);
      });
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function(name) {
      document.addEventListener(name, unlock, true);
    });
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) {
        audio.context.suspend();
      } else if (audio.unlocked) {
        audio.context.resume();
      }
    });
  },

  gloomhold_audio_decode__deps: ['$GloomholdAudio'],
  gloomhold_audio_decode: function(file) {
    GloomholdAudio.decode(UTF8ToString(file));
  },

  gloomhold_audio_play_music__deps: ['$GloomholdAudio'],
  gloomhold_audio_play_music: function(file, loop, volume) {
    var audio = GloomholdAudio;
    if (!audio.context) return;
    audio.stopMusicSource();
    var previous = audio.music;
    audio.music = {file: UTF8ToString(file), loop: !!loop, source: null, startedAt: 0, offset: 0, paused: false,
                   token: (previous ? previous.token : 0) + 1};
    audio.musicGain.gain.value = volume;
    audio.startMusic();
  },

  gloomhold_audio_stop_music__deps: ['$GloomholdAudio'],
  gloomhold_audio_stop_music: function(release) {
    var audio = GloomholdAudio;
    if (!audio.music) return;
    audio.stopMusicSource();
    if (release) delete audio.buffers[audio.music.file];
    audio.music = null;
  },

  gloomhold_audio_pause_music__deps: ['$GloomholdAudio'],
  gloomhold_audio_pause_music: function() {
    var audio = GloomholdAudio;
    if (!audio.music) return;
    audio.stopMusicSource();
    audio.music.paused = true;
  },

  gloomhold_audio_resume_music__deps: ['$GloomholdAudio'],
  gloomhold_audio_resume_music: function() {
    var audio = GloomholdAudio;
    if (!audio.music) return;
    audio.music.paused = false;
    audio.startMusic();
  },

  gloomhold_audio_set_music_volume__deps: ['$GloomholdAudio'],
  gloomhold_audio_set_music_volume: function(volume) {
    if (GloomholdAudio.musicGain) GloomholdAudio.musicGain.gain.value = volume;
  },

  gloomhold_audio_play_effect__deps: ['$GloomholdAudio'],
  gloomhold_audio_play_effect: function(file, loop, pitch, pan, gain) {
    var audio = GloomholdAudio;
    if (!audio.context) return 0;
    var name = UTF8ToString(file);
    var id = audio.nextEffect++;
    var effect = {file: name, source: null};
    audio.effects[id] = effect;
    audio.decode(name).then(function(buffer) {
      if (!buffer || audio.effects[id] !== effect) {
        delete audio.effects[id];
        return;
      }
      var context = audio.context;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = pitch;
      var volume = context.createGain();
      volume.gain.value = gain;
      var node = source.connect(volume);
      if (context.createStereoPanner) {
        var panner = context.createStereoPanner();
        panner.pan.value = pan;
        node = node.connect(panner);
      }
      node.connect(context.destination);
      effect.source = source;
      source.onended = function() {
        if (audio.effects[id] === effect) delete audio.effects[id];
      };
      source.start();
    });
    return id;
  },

  gloomhold_audio_unload__deps: ['$GloomholdAudio'],
  gloomhold_audio_unload: function(file) {
    var audio = GloomholdAudio;
    var name = UTF8ToString(file);
    Object.keys(audio.effects).forEach(function(id) {
      if (audio.effects[id].file === name) audio.stopEffect(id);
    });
    delete audio.buffers[name];
  },

  gloomhold_audio_stop_effects__deps: ['$GloomholdAudio'],
  gloomhold_audio_stop_effects: function() {
    Object.keys(GloomholdAudio.effects).forEach(GloomholdAudio.stopEffect);
  },
};

mergeInto(LibraryManager.library, GloomholdAudioLibrary);
