// Every text that the programs show outside the demonstration's screen (stderr,
// stdout, message boxes, the page's buttons), in Japanese and in English, UTF-8.
// The user reads them in their own language: Japanese when it is Japanese,
// English otherwise.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

enum class Language { kEnglish, kJapanese };

enum class Msg {
  // The command line (app/options.cpp).
  kUsage,
  kHelp,  // after the usage line
  kScaleRange,
  kPaceValues,
  kUnknownOption,  // {} the option
  // The Linux window.
  kNoDisplay,  // {} why
  kDisplayNotSet,
  kDisplayRefused,    // {} the display, {} why
  kCannotDraw,        // {} why
  kCannotDrawDepth,   // {} bits a pixel, {} why
  kCannotOpenWindow,  // {} why
  kScaleDoesNotFit,   // {} the scale, {} x {} the desktop, {} what is shown instead
  kReducedPicture,
  kDisplayError,  // {} the error, {} the request
  // Saving the screen (every window).
  kSaved,        // {} the file
  kCannotSave,   // {} why
  kNotInFolder,  // {} why
  kErrorCode,    // {} a system's error number
  // The Windows program's start.
  kNoWindowClass,
  kNoKeyboard,
  kNoTimer,
  kNoWindow,
  // The fonts.
  kNoFreeType,
  kFontMissing,    // {} the file, {} the package
  kFontNotBitmap,  // {} the file, {} the package
  kFontNoGeta,     // {} the file, {} the package
  // The page's own texts; their names are the page's keys (tools/page_values.cpp).
  kPageFullscreen,
  kPagePause,
  kPageResume,
  kPageSave,
  kPageKeys,
  kPageInteger,
  kPageIntegerTitle,
  kPageStep,
  kPageStepTitle,
  kPageHelp,
  kPageHelpLabel,
  kPagePace,
  kPagePaceTitle,
  kPageShare,
  kPageRestart,
  kPageEnded,
  kPageFailed,
  kPagePicture,
  kPageHint,
  kPageKeyGroup,
  kPageShareTitle,
  kPageClose,
  kPageNoWasm,
  kPageShareLoopback,
  kPageGrowthStart,
  kPageGrowthEnd,
  kPagePauseTitle,
  kPageTouchHelp,
  kPageMenu,
  kCount
};

struct CatalogueEntry {
  const char* name;  // the page's key for the page's texts
  const char* japanese;
  const char* english;
  bool page;  // one of the page's texts
};

const CatalogueEntry& catalogue_entry(Msg m);

// The text in the language given, each {} replaced by the next argument.
std::string say(Language language, Msg m, std::initializer_list<std::string_view> args = {});
// The same in the user's language.
std::string say(Msg m, std::initializer_list<std::string_view> args = {});

// The language of the locale variables LC_ALL, LC_MESSAGES and LANG (null when
// unset): the first that is set and not empty; Japanese for "ja" and "ja_...",
// English for anything else, "C" and "POSIX" included.
Language language_from_locale(const char* lc_all, const char* lc_messages, const char* lang);

// The language of a Windows language id (GetUserDefaultUILanguage): Japanese when
// its primary language is LANG_JAPANESE.
Language language_from_langid(unsigned langid);

// The user's language, from the platform (hosts/posix, hosts/win32).
Language user_language();

}  // namespace rt
