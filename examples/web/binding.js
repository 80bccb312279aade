// A small JavaScript binding of the library on a web page: load a designed list, bind its
// routine names to JavaScript functions, read and set its objects' texts, run it.
//
//   const list = await Zemokar.load('signin.obl');   // fetched, then loaded by the library
//   list.bind('sign_in', () => Zemokar.accept(0));   // undefined from a routine: go on
//   list.setText('UserEdit', 'ada');  list.text('UserEdit');
//   list.setFocus('UserEdit');  list.setDefault('SignInButton');
//   const ending = await list.run();                 // {cancelled, result}
//
// Every refusal of the library is thrown as an Error with its message. text and setText are
// for routines and for the times no run is waiting; run one list at a time.
(function () {
  'use strict';

  var routines = [];  // by list number: routine name to function
  var ready = new Promise(function (resolve) {
    var before = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      if (before) before();
      resolve();
    };
  });

  function check(answer) {
    var message = Module.UTF8ToString(Module._zemokar_error());
    if (message) throw new Error(message);
    return answer;
  }

  Module.zemokarRoutine = function (list, name) {
    var answer = routines[list][name]();
    return answer || { kind: 0, result: 0 };
  };

  function List(number) {
    this.number = number;
    routines[number] = {};
  }
  List.prototype.bind = function (routine, code) {
    routines[this.number][routine] = code;
    check(Module.ccall('zemokar_bind', 'number', ['number', 'string'], [this.number, routine]));
  };
  List.prototype.text = function (object) {
    var text = Module.ccall('zemokar_text', 'number', ['number', 'string'], [this.number, object]);
    check(0);
    return Module.UTF8ToString(text);
  };
  List.prototype.setText = function (object, text) {
    check(Module.ccall('zemokar_set_text', 'number', ['number', 'string', 'string'],
                       [this.number, object, text]));
  };
  List.prototype.setFocus = function (object) {
    check(Module.ccall('zemokar_set_focus', 'number', ['number', 'string'], [this.number, object]));
  };
  List.prototype.setDefault = function (object) {
    check(Module.ccall('zemokar_set_default', 'number', ['number', 'string'],
                       [this.number, object]));
  };
  List.prototype.run = function () {
    return Module.ccall('zemokar_run', 'number', ['number'], [this.number], { async: true })
      .then(function (result) {
        check(result);
        return { cancelled: Module._zemokar_cancelled() !== 0, result: result };
      });
  };

  var opened = false;
  window.Zemokar = {
    accept: function (result) { return { kind: 1, result: result || 0 }; },
    cancel: function (result) { return { kind: 2, result: result || 0 }; },
    // Fetches the list file at url into the page's working folder and loads it.
    load: function (url) {
      return ready.then(function () {
        if (!opened) {
          check(Module._zemokar_open());
          opened = true;
        }
        return fetch(url);
      }).then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (buffer) {
        var name = url.replace(/^.*\//, '');
        Module.FS.writeFile(name, new Uint8Array(buffer));
        return new List(check(Module.ccall('zemokar_load', 'number', ['string'], [name])));
      });
    },
  };
})();
