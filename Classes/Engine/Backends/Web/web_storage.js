// IndexedDB behind a folder of Emscripten's file system, for WebStorage.cpp. A file closed after
// writing, renamed or removed under the folder marks it changed; the change is stored at the end
// of the current task, one store at a time. Module.gloomholdStorage.pending tells the page (and its
// test) whether a store is still to come or under way.
var GloomholdStorageLibrary = {
  $GloomholdStorage: {
    folder: '',
    changed: false,
    storing: false,
    broken: false,

    under: function(path) {
      return typeof path === 'string' && path.indexOf(GloomholdStorage.folder + '/') === 0;
    },
    say: function(what, error) {
      // One line for the whole visit: the game goes on with what it has in memory.
      if (!GloomholdStorage.broken) {
        GloomholdStorage.broken = true;
        console.warn('Gloomhold: the browser\'s storage ' + what + ' (' + (error && (error.message || error.name) || error) +
                     '); settings last only for this visit');
      }
    },
    markChanged: function() {
      var storage = GloomholdStorage;
      storage.changed = true;
      Module.gloomholdStorage.pending = true;
      if (!storage.storing) setTimeout(storage.store, 0);
    },
    store: function() {
      var storage = GloomholdStorage;
      if (storage.storing || !storage.changed) return;
      storage.changed = false;
      storage.storing = true;
      FS.syncfs(false, function(error) {
        storage.storing = false;
        if (error) storage.say('is full or forbidden', error);
        if (storage.changed) {
          storage.store();
        } else {
          Module.gloomholdStorage.pending = false;
        }
      });
    },
    watch: function() {
      var storage = GloomholdStorage;
      var close = FS.close;
      FS.close = function(stream) {
        var wrote = stream && (stream.flags & 3) !== 0 && storage.under(stream.path);
        var result = close.apply(this, arguments);
        if (wrote) storage.markChanged();
        return result;
      };
      ['rename', 'unlink', 'rmdir'].forEach(function(name) {
        var original = FS[name];
        FS[name] = function(path, other) {
          var result = original.apply(this, arguments);
          if (storage.under(path) || storage.under(other)) storage.markChanged();
          return result;
        };
      });
    },
  },

  gloomhold_storage_mount__deps: ['$GloomholdStorage'],
  gloomhold_storage_mount: function(folder, ready) {
    var storage = GloomholdStorage;
    storage.folder = UTF8ToString(folder);
    Module.gloomholdStorage = {pending: false};
    var done = function() {
      storage.watch();
      {{{ makeDynCall('v', 'ready') }}}();
    };
    try {
      if (!FS.analyzePath(storage.folder).exists) FS.mkdir(storage.folder);
      FS.mount(IDBFS, {}, storage.folder);
    } catch (error) {
      storage.say('cannot be opened', error);
      done();
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) storage.say('cannot be read', error);
      done();
    });
  },
};

mergeInto(LibraryManager.library, GloomholdStorageLibrary);
