// The web host's calls into the page (platform/web/web_host.cpp declares them): each hands its
// work to Module.page, the page's side that page.js builds (canvas, event queue, files).
mergeInto(LibraryManager.library, {
  // Shows the rectangle (x, y, w, h) of the frame of width x height RGBA pixels at rgba; first:
  // the first rectangle of a present.
  zemokar_web_show: function (rgba, width, height, x, y, w, h, first) {
    Module.page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                     x, y, w, h, first !== 0);
  },

  zemokar_web_layout: function (backingW, backingH, shownW, shownH, filtered) {
    Module.page.layout(backingW, backingH, shownW, shownH, filtered !== 0);
  },

  // Moves the oldest queued event into fields (six 32-bit integers); its kind, 0 for none.
  zemokar_web_next_event: function (fields) {
    var event = Module.page.queue.shift();
    if (!event) return 0;
    for (var i = 0; i < 6; ++i) HEAP32[(fields >> 2) + i] = event[i] | 0;
    return event[0];
  },

  // Sleeps in the browser's event loop until an event is queued or ms milliseconds passed
  // (ms < 0: until an event).
  zemokar_web_wait__deps: ['$Asyncify'],
  zemokar_web_wait: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = Module.page;
      ++page.waits;
      var timer = 0;
      var done = false;
      var finish = function () {
        if (done) return;
        done = true;
        if (timer) clearTimeout(timer);
        page.wake = null;
        wakeUp();
      };
      if (page.queue.length) {
        finish();
        return;
      }
      page.wake = finish;
      if (ms >= 0) timer = setTimeout(finish, ms);
    });
  },

  zemokar_web_mode: function (text) {
    Module.page.mode(text !== 0);
  },

  zemokar_web_title: function (title) {
    document.title = UTF8ToString(title);
  },

  zemokar_web_chirp: function () {
    Module.page.chirp();
  },

  zemokar_web_console: function (text, length, highlighted) {
    var bytes = HEAPU8.subarray(text, text + length);
    Module.page.console(new TextDecoder('latin1').decode(bytes), highlighted !== 0);
  },

  // A file changed in the file system: the kept folders are written through to IndexedDB; with
  // download, the file at path is offered to the user as well.
  zemokar_web_file_changed: function (path, download) {
    Module.page.fileChanged(UTF8ToString(path), download !== 0);
  },

  zemokar_web_ended: function (status) {
    Module.page.ended(status);
  },
});
