// The page around the game: the loading bar while the files arrive, a clear message instead of a
// blank canvas when the browser has no WebGL or a file does not load, or takes the WebGL context
// away, the service worker for playing offline, and none of the browser's own gestures over the
// game (long press, pinch, scroll).
(function () {
  'use strict';

  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  let stopped = false;

  function show(text) {
    stopped = true;
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The page's own files, as the errors of the loader name them ("the wasm" is gloomhold.wasm).
  function fileNamedIn(text) {
    const found = /gloomhold\.(?:js|wasm|data)/.exec(String(text));
    if (found) return found[0];
    return /fetching of the wasm|wasm binary/.test(String(text)) ? 'gloomhold.wasm' : null;
  }

  // The game's frames are gone with the context; the run was written as it was lost, and the page
  // made anew from the start offers to continue it on the title.
  function contextLost() {
    show('画面の表示が途切れました。\nタップで画面を再起動します。\n' +
         '冒険はタイトルの\n「タップしてつづきから」で再開。');
    message.lang = 'ja';
    // The browser paints a lost canvas with a placeholder of its own; the page stays dark instead.
    canvas.style.visibility = 'hidden';
    message.classList.add('tap-to-reload');
    window.addEventListener('pointerup', reloadWhenStored, { once: true });
    canvas.addEventListener('webglcontextrestored', reloadWhenStored, { once: true });
  }

  // A reload before the written run is in the browser's storage would start from the one before.
  let reloading = false;
  function reloadWhenStored() {
    if (reloading) return;
    reloading = true;
    const waitUntil = performance.now() + 3000;
    (function reloadOnceStored() {
      const storage = Module.gloomholdStorage;
      if (storage && storage.pending && performance.now() < waitUntil) {
        setTimeout(reloadOnceStored, 50);
      } else {
        location.reload();
      }
    })();
  }

  function failedToLoad(file, why) {
    show('Gloomhold could not load "' + file + '"' + (why ? ' (' + why + ')' : '') +
         '. Check the connection and reload the page.');
  }

  function hasWebGl() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (error) {
      return false;
    }
  }

  // The held wait is a long press: no menu, no selection, no magnifier; two fingers zoom nothing.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('selectstart', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Gloomhold: no offline copy (' + error + ')'));
    });
  }

  if (!hasWebGl()) {
    show('Gloomhold needs WebGL, which this browser does not offer or has turned off. ' +
         'Try another browser, or turn on hardware acceleration in its settings.');
    return;
  }

  window.addEventListener('error', (event) => {
    const file = fileNamedIn(event.message);
    if (file) failedToLoad(file, String(event.message).replace(/^Uncaught (Error: )?/, ''));
  });

  // "?seed=N" plays the floors and blows of that seed, as the desktop's --seed does: for tests and
  // bug reports. Anything but a whole number of up to ten digits is ignored.
  const seed = new URLSearchParams(window.location.search).get('seed');
  window.Module = {
    canvas: canvas,
    arguments: seed && /^[0-9]{1,10}$/.test(seed) ? ['--seed', seed] : [],
    // The game's log goes to the console as it comes; it says what was missing or wrong.
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    setStatus: (text) => {
      const progress = /\((\d+)\/(\d+)\)/.exec(text);
      if (progress && Number(progress[2]) > 0) {
        fill.style.width = (100 * Number(progress[1]) / Number(progress[2])).toFixed(1) + '%';
      }
    },
    onFirstFrame: () => {
      window.gloomholdFirstFrame = performance.now();
      fill.style.width = '100%';
      loading.hidden = true;
    },
    onNoView: () => show('Gloomhold could not start WebGL on this page. Try another browser, or turn on ' +
                         'hardware acceleration in its settings.'),
    onContextLost: contextLost,
    onAbort: (what) => {
      const file = fileNamedIn(what);
      if (file) {
        failedToLoad(file, String(what));
      } else if (!stopped) {
        show('Gloomhold stopped: ' + what);
      }
    },
  };

  const script = document.createElement('script');
  script.src = 'gloomhold.js';
  script.onerror = () => failedToLoad('gloomhold.js');
  document.body.appendChild(script);
})();
