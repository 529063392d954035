// Every text that the programs show outside the demonstration's screen (stderr,
// stdout, message boxes, the window's notes and help, the page's buttons, the
// manual pages), in Japanese and in English, UTF-8. The user reads them in their
// own language: Japanese when it is Japanese, English otherwise.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class Language { kEnglish, kJapanese };

enum class Msg {
  // The command line (app/options.cpp).
  kUsage,
  kAbout,    // what the program is, the first lines of --help
  kSummary,  // the same in a few words: the manual's name line
  kOptionsHeading,
  kLessonKeysHeading,
  kLessonKeys,
  kWindowKeysHeading,
  kScaleRange,
  kPaceValues,
  kUnknownOption,  // {} the option
  // A lesson's log (app/lesson_log.cpp).
  kLessonCannotOpen,   // {} the file, {} why
  kLessonCannotWrite,  // {} the file, {} why
  kLessonLine,         // {} the file, {} the line's number, {} what is wrong
  kLessonNotALog,
  kLessonNewerFormat,  // {} the format's version
  kLessonExpected,     // {} the line's first word
  kLessonUnknownEvent,
  kLessonBackwards,
  kLessonBadValue,
  kLessonAfterEnd,
  kLessonMayDiffer,  // {} the version that recorded it
  kLessonOptions,    // --record and --replay together
  kLessonNeedsFile,  // {} the option
  // What each option does.
  kOptFullscreen,
  kOptScale,
  kOptInteger,
  kOptPace,
  kOptRecord,
  kOptReplay,
  kOptHelp,
  kOptVersion,
  // What each window key does: the help, the window's help (F1), the manuals.
  kKeyFullscreen,
  kKeyLeaveFullscreen,
  kKeySave,
  kKeyPause,
  kKeyStep,
  kKeyPace,
  kKeyHelp,
  kKeyEnter,
  kHelpCloses,
  kHelpToButtons,  // the page's: from the picture to its buttons and back
  // The window's notes and title.
  kPaused,
  kPausedTitle,  // {} the title
  kPausedKept,   // a key pressed while paused waits for the lesson
  kPaceNote,     // {} the factor
  // The Linux window.
  kNoDisplay,
  kNoDisplayVariables,
  kNoDisplayDetail,  // {} why, for whoever runs it without a desktop
  kDisplayRefused,   // {} the display
  kCannotDraw,
  kCannotDrawDepth,   // {} bits a pixel
  kCannotOpenWindow,  // {} why
  kScaleDoesNotFit,   // {} the scale, {} x {} the desktop, {} the scale used
  kScaleReduced,      // {} the scale, {} x {} the desktop
  kDisplayError,      // {} the error, {} the request
  kDisplayLost,
  kBoxClose,  // the button of the window's boxes
  // Saving the screen (every window).
  kSaved,           // {} the file
  kSavedIn,         // {} the folder
  kCannotSave,      // then one of the reasons
  kSaveNotAllowed,  // {} the folder
  kSaveFull,        // {} the folder
  kSaveAllTaken,    // {} the folder
  kSaveFailed,      // {} the folder
  kSaveRemedy,      // what to do, after the reasons
  kStartFolder,     // the working folder, when its path cannot be had
  kCannotEncode,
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
  // The manual pages' own sections.
  kManName,
  kManSynopsis,
  kManDescription,
  kManDescriptionText,
  kManOptions,
  kManLessonKeys,
  kManWindowKeys,
  kManWindowKeysText,
  kManPictures,
  kManPicturesText,
  kManEnvironment,
  kManLanguageVariables,
  kManFontFolder,
  kManExitStatus,
  kManExitStatusText,
  kManFiles,
  kManFontFiles,
  kManSeeAlso,
  kManSeeAlsoText,
  kManSection,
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
  kPageSiteHttp,     // the site from a plain-http address: no worker, no install
  kPageSiteStatus,   // {} the file, {} its status, {} its ending, {} the type to serve
  kPageSiteType,     // {} the file, {} its type, {} its ending, {} the type to serve
  kPageSiteChanged,  // {} the file, not this build's own
  kPageGrowthStart,
  kPageGrowthEnd,
  kPagePauseTitle,
  kPageTouchHelp,
  kPageMenu,
  kPageSaveFailed,
  kPageLessonOpen,     // the button that opens a lesson's log
  kPageLessonSave,     // the button that saves the lesson's log
  kPageLessonPlaying,  // the status while a log plays
  kPageLessonAddress,  // the name of a log from the page's address
  kPageLessonTooLarge,
  kPageShareLesson,  // the share view's box: the address with the lesson so far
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

// A start-up option: its name, its value's name ("" for none), what it does.
struct OptionText {
  const char* name;
  const char* value;
  Msg does;
};
std::span<const OptionText> option_texts();

// A window key: its keys in each language, as on the keyboard ("" on a host that
// leaves them to someone else: the page leaves F11 and F12 to its browser), and
// what it does.
struct KeyText {
  const char* window_ja;
  const char* window_en;
  const char* page_ja;
  const char* page_en;
  Msg does;
  const char* keys(Language language, bool page) const {
    if (page) return language == Language::kJapanese ? page_ja : page_en;
    return language == Language::kJapanese ? window_ja : window_en;
  }
};
std::span<const KeyText> key_texts();

// The keys' names one by one ("F11, Alt+Enter" gives F11 and Alt+Enter).
std::vector<std::string> key_names(const char* keys);

// What --help prints: the usage line, what the program is, the options, the
// lesson's keys and, for a window program (window_keys), the window's.
std::string help_text(Language language, bool window_keys = true);

// The language of the locale variables LC_ALL, LC_MESSAGES and LANG (null when
// unset): the first that is set and not empty; Japanese for "ja" and "ja_...",
// English for anything else, "C" and "POSIX" included.
Language language_from_locale(const char* lc_all, const char* lc_messages, const char* lang);

// The language of a Windows language id (GetUserDefaultUILanguage): Japanese when
// its primary language is LANG_JAPANESE.
Language language_from_langid(unsigned langid);

// The user's language, from the platform (locale/posix, locale/win32).
Language user_language();

}  // namespace rt
