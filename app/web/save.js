// Built into throng.js before the game (--pre-js), where the page's file system is in reach.
// The data folder lives in the page's IndexedDB: /save is mounted from it and read back before
// main runs, and every write the game makes is put back (Module.throngSave.flush, called by
// engine/platform/BrowserStorage after each change). IndexedDB has no file locks, so the
// first tab of the page takes the browser's own lock on the save and a second tab plays
// without saving, as a second copy of the desktop game does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    // $XDG_DATA_HOME/throng is the data folder, as on the desktop; the log stays in memory
    // (every line reaches the console).
    ENV.XDG_DATA_HOME = '/save';
    ENV.XDG_STATE_HOME = '/state';
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('throng-save');

    var save = (Module.throngSave = { locked: false, flushing: false, again: false });
    save.flush = function () {
        if (!save.locked) {
            return;
        }
        // One put-back at a time; a write during one is put back after it.
        if (save.flushing) {
            save.again = true;
            return;
        }
        save.flushing = true;
        FS.syncfs(false, function (error) {
            save.flushing = false;
            if (error) {
                console.warn('throng: the save could not be stored in this browser: ' + error);
            }
            if (save.again) {
                save.again = false;
                save.flush();
            }
        });
    };

    var readBack = function (held) {
        save.locked = held;
        if (!held && Module.throngSecondTab) {
            Module.throngSecondTab();
        }
        FS.syncfs(true, function (error) {
            if (error) {
                console.warn('throng: the saved game could not be read from this browser (' +
                    error + '); playing from a new one');
            }
            removeRunDependency('throng-save');
        });
    };
    if (!navigator.locks) {
        console.warn('throng: this browser has no Web Locks; a second tab would not be told apart');
        readBack(true);
        return;
    }
    navigator.locks.request('throng-save', { ifAvailable: true }, function (lock) {
        readBack(lock !== null);
        // Held while the tab lives: the promise never settles.
        return lock ? new Promise(function () {}) : undefined;
    });
});
