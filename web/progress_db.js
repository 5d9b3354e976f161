// Where the page keeps the game's progress so that it survives the browser being killed. The
// game's store (engine/backends/web/browser_store.cpp) reads and writes entries here
// synchronously, from memory; a commit then makes them durable:
//  - in the Android app, through the app's file bridge (window.stageSaves), which writes its
//    file atomically and syncs it before the call returns;
//  - elsewhere, in IndexedDB (database "burger-counter", object store "progress", one record
//    per entry: key = the entry's name, value = its decimal text), in "strict" transactions,
//    which the browser syncs to disk before it reports them complete;
//  - and always in localStorage as well, the second copy, and the only one where neither of
//    the above can be used.
// An entry counts as saved only once its durable write completed; until then it is retried
// (after a failure, at the next commit, and when the page is hidden or left). Everything is
// read before the game starts: the durable copy first, localStorage for what it lacks (which
// is how progress saved by earlier versions, in localStorage only, carries over).
"use strict";

(function () {
  const DB_NAME = "burger-counter";
  const DB_STORE = "progress";
  const RETRY_MS = 1000;
  // Long enough for a slow disk; a database that never answers must not keep the game waiting.
  const OPEN_TIMEOUT_MS = 4000;
  // Why saving does not work right now, as the game's store reads it.
  const NONE = 0, FULL = 1, BLOCKED = 2, OTHER = 3;

  const app = window.stageSaves;  // the Android app's file bridge, when the page runs there
  const values = new Map();       // name -> text of every entry read or set
  const unsaved = new Map();      // name -> text set but not yet durable
  let db = null;
  let dbUsable = false;           // opened once: IndexedDB holds the durable copy from then on
  const fresh = new Map();        // name -> text not yet sent to IndexedDB
  const uncopied = new Map();     // name -> text not yet written to localStorage
  let dbWriteQueued = false;
  let reopening = false;
  let retryTimer = 0;
  let durableProblem = NONE;      // of the last durable write
  let copyProblem = NONE;         // of the last localStorage write

  function causeOf(error) {
    const name = error && error.name;
    if (name === "QuotaExceededError") return FULL;
    if (name === "SecurityError" || name === "NotAllowedError" || name === "InvalidAccessError") {
      return BLOCKED;
    }
    return OTHER;
  }

  function hasIndexedDb() {
    try {
      return !app && typeof indexedDB !== "undefined" && indexedDB !== null;
    } catch (e) {
      return false;  // some browsers throw on the mere look when storage is blocked
    }
  }

  // The database, or null where it cannot be opened (blocked, private mode, missing).
  function openDb() {
    return new Promise(resolve => {
      let settled = false;
      const finish = value => {
        if (settled) {
          if (value) value.close();
          return;
        }
        settled = true;
        resolve(value);
      };
      setTimeout(() => finish(null), OPEN_TIMEOUT_MS);
      let request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (error) {
        durableProblem = causeOf(error);
        finish(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
      request.onsuccess = () => {
        const opened = request.result;
        // Another version of the page wants the database: let it, and open it again later.
        opened.onversionchange = () => {
          opened.close();
          if (db === opened) db = null;
        };
        opened.onclose = () => {
          if (db === opened) db = null;
        };
        finish(opened);
      };
      request.onerror = () => {
        durableProblem = causeOf(request.error);
        finish(null);
      };
    });
  }

  function readAll(database) {
    return new Promise(resolve => {
      try {
        const store = database.transaction(DB_STORE, "readonly").objectStore(DB_STORE);
        const request = store.openCursor();
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return resolve();
          if (typeof cursor.key === "string" && typeof cursor.value === "string") {
            values.set(cursor.key, cursor.value);
          }
          cursor.continue();
        };
        request.onerror = () => resolve();
      } catch (error) {
        resolve();
      }
    });
  }

  // The app's file holds one "name=text" line per entry.
  function readAppFile() {
    let text = null;
    try {
      text = app.load();
    } catch (error) {
      console.warn("progress: the app's save file cannot be read: " + error);
    }
    if (typeof text !== "string") return;
    for (const line of text.split("\n")) {
      const equals = line.indexOf("=");
      if (equals <= 0) continue;
      const name = line.slice(0, equals), value = line.slice(equals + 1);
      values.set(name, value);
      // The second copy follows the file, so that it is as new as the file wherever it is used.
      try {
        if (window.localStorage.getItem(name) !== value) window.localStorage.setItem(name, value);
      } catch (error) {
        // No copy then; the file is what counts.
      }
    }
  }

  async function load() {
    if (app) {
      readAppFile();
    } else if (hasIndexedDb()) {
      db = await openDb();
      dbUsable = db !== null;
      if (db) {
        await readAll(db);
      } else {
        console.warn("progress: IndexedDB cannot be used; saving to localStorage only");
      }
    }
  }

  function readCopy(name) {
    try {
      return window.localStorage.getItem(name);
    } catch (error) {
      return null;
    }
  }

  // Each entry once per change: a first launch seeds some seventy entries with a commit each,
  // and writing every entry not yet durable again at each one took a third of the first frame.
  // A copy that fails stays for the next commit.
  function writeCopies() {
    copyProblem = NONE;
    for (const [name, text] of uncopied) {
      try {
        window.localStorage.setItem(name, text);
        uncopied.delete(name);
      } catch (error) {
        copyProblem = causeOf(error);
      }
    }
  }

  function scheduleRetry() {
    if (retryTimer) return;
    retryTimer = setTimeout(() => {
      retryTimer = 0;
      resendAll();
      commit();
    }, RETRY_MS);
  }

  function writeAppFile() {
    const lines = [];
    for (const [name, text] of values) lines.push(name + "=" + text + "\n");
    let answer = OTHER;
    try {
      answer = Number(app.save(lines.join("")));
    } catch (error) {
      answer = OTHER;
    }
    durableProblem = answer >= NONE && answer <= OTHER ? answer : OTHER;
    if (durableProblem === NONE) unsaved.clear();
  }

  // Sends what changed since the last transaction in one strict transaction. Transactions are
  // not waited for: the browser runs them in order, and a save made while one is under way
  // goes out at once rather than one sync later.
  function writeDb() {
    dbWriteQueued = false;
    if (!db) {
      reopenAndCommit();
      return;
    }
    const batch = new Map(fresh);
    fresh.clear();
    if (batch.size === 0) return;
    let transaction;
    try {
      transaction = db.transaction(DB_STORE, "readwrite", {durability: "strict"});
      const store = transaction.objectStore(DB_STORE);
      for (const [name, text] of batch) store.put(text, name);
    } catch (error) {
      // The connection is gone (closed by the browser, say): open it again on the retry.
      durableProblem = causeOf(error);
      db = null;
      resendAll();
      scheduleRetry();
      return;
    }
    transaction.oncomplete = () => {
      durableProblem = NONE;
      for (const [name, text] of batch) {
        if (unsaved.get(name) === text) unsaved.delete(name);
      }
    };
    transaction.onabort = () => {
      durableProblem = causeOf(transaction.error);
      resendAll();
      scheduleRetry();
    };
  }

  // Every entry not known to be durable goes out again with the next transaction.
  function resendAll() {
    for (const [name, text] of unsaved) fresh.set(name, text);
  }

  async function reopenAndCommit() {
    if (reopening) return;
    reopening = true;
    db = await openDb();
    reopening = false;
    resendAll();
    if (db) {
      commit();
    } else {
      scheduleRetry();
    }
  }

  // Makes every entry set so far durable, or keeps trying. The app's file is written at once;
  // IndexedDB's transaction starts when the running task ends, so that the saves of one frame
  // (a level's unlock and its coins) share one transaction and one sync.
  function commit() {
    if (unsaved.size === 0) return;
    writeCopies();
    if (app) {
      writeAppFile();
      if (unsaved.size > 0) scheduleRetry();
    } else if (!dbUsable) {
      // localStorage is all there is; the browser writes it out in its own time.
      durableProblem = copyProblem;
      if (copyProblem === NONE) unsaved.clear(); else scheduleRetry();
    } else if (!dbWriteQueued) {
      dbWriteQueued = true;
      queueMicrotask(writeDb);
    }
  }

  // The page is hidden or left: whatever is not durable goes out now, failed writes included.
  function flushNow() {
    if (retryTimer) {
      clearTimeout(retryTimer);
      retryTimer = 0;
    }
    if (unsaved.size === 0) return;
    resendAll();
    commit();
    if (dbWriteQueued) writeDb();
  }

  const ready = load();

  const saves = (window.burgerSaves = {
    // Resolves once every entry is in memory; the game starts after it.
    ready,
    // Where the durable copy lives: "app-file", "indexeddb" or "localstorage".
    backend: () => (app ? "app-file" : db ? "indexeddb" : "localstorage"),
    // An entry's text, or null. An entry only localStorage has is copied to the durable store.
    get(name) {
      if (values.has(name)) return values.get(name);
      const copy = readCopy(name);
      if (copy !== null) {
        values.set(name, copy);
        if (app || db) {
          unsaved.set(name, copy);
          fresh.set(name, copy);
          setTimeout(commit, 0);
        }
      }
      return copy;
    },
    // Sets an entry in memory; durable after the next commit.
    set(name, text) {
      values.set(name, String(text));
      unsaved.set(name, String(text));
      fresh.set(name, String(text));
      uncopied.set(name, String(text));
    },
    commit,
    flushNow,
    // Why saving does not work right now (0 none, 1 full, 2 blocked, 3 other).
    problem: () => (unsaved.size === 0 ? NONE : durableProblem),
    // How many entries are set and not yet durable.
    unsavedCount: () => unsaved.size,
    // Holds the game's start until everything is read, and hands it this object.
    attach(module) {
      module.stageSaves = saves;
      module.preRun = [].concat(module.preRun || [], () => {
        module.addRunDependency("progress");
        ready.then(() => module.removeRunDependency("progress"));
      });
    },
  });

  // A page being hidden or left may be the last chance: whatever waits goes out now.
  window.addEventListener("pagehide", flushNow);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flushNow();
  });
})();
