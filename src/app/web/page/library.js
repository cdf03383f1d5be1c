// JavaScript the host links against (--js-library): what SDL's browser sound driver calls
// from JavaScript comes in with the first-frame call every page makes.
mergeInto(LibraryManager.library, {
  prank_js_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  prank_js_first_frame: function () {
    Module.page.firstFrame();
  },
});
