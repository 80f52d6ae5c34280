// The player's settings text in the page's local storage (src/web/web_settings.cpp). Reading or
// writing local storage throws where the browser blocks it (some private windows, storage turned
// off): the reason goes back to the C++ side instead.
var KelSettingsLibrary = {
  $KelSettings: {
    key: 'kelvora.settings',
  },

  // 0: no entry; 1: its text in *text (malloc'd); 2: storage refused, the reason in *text.
  kel_web_settings_read__deps: ['$KelSettings'],
  kel_web_settings_read: function(textOut) {
    try {
      var text = window.localStorage.getItem(KelSettings.key);
      if (text === null) return 0;
      HEAP32[textOut >> 2] = allocateUTF8(text);
      return 1;
    } catch (e) {
      HEAP32[textOut >> 2] = allocateUTF8(String(e && e.message || e));
      return 2;
    }
  },

  // 0 when kept; otherwise the reason (malloc'd).
  kel_web_settings_write__deps: ['$KelSettings'],
  kel_web_settings_write: function(text) {
    try {
      window.localStorage.setItem(KelSettings.key, UTF8ToString(text));
      return 0;
    } catch (e) {
      return allocateUTF8(String(e && e.message || e));
    }
  },
};
mergeInto(LibraryManager.library, KelSettingsLibrary);
