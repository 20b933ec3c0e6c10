#pragma once
// The save in a browser page. The page (app/web/save.js) keeps the data folder in the page's
// IndexedDB (IDBFS), reads it back before the game starts and takes the browser's own lock on
// it (Web Locks), since IDBFS has no flock: the first tab of the page holds it, a second one
// plays on what was saved but writes nothing. Only the browser build has these.

namespace throng::browser {

// Whether this tab holds the page's save lock.
bool holdsSaveLock();
// Puts the page's copy of the data folder back into IndexedDB; after each write.
void flushSave();

} // namespace throng::browser
