/*
 * Turns a message number into Japanese or English text. The texts sit in one constant table
 * indexed directly by Msg, so the table and the enum must change together. say() picks the
 * language's column and fills its {} marks from the arguments; the form without a language asks
 * user_language() first. Two further functions work out a language from locale strings or from a
 * Windows language id. They look only at the values passed in, and fall back to English when
 * nothing points to Japanese. Nothing here changes after start-up, so calls may come in any order.
 */
#include "hosts/kit/catalogue.h"

#include <cstring>
#include <iterator>

namespace rt {

namespace {

// A macro rather than a constant, because it is joined to the neighbouring string literals at
// compile time. Both usage lines take it, so the option list cannot differ between the languages.
#define SF_OPTIONS "[--fullscreen] [--scale N] [--integer] [--pace F] [--help] [--version]"

// In the order of Msg.
constexpr CatalogueEntry kEntries[] = {
    {"usage", "使い方: similar-figures " SF_OPTIONS, "usage: similar-figures " SF_OPTIONS, false},
    {"help",
     "相似な図形を見せます。五角形が左上の角を中心に拡大されます。\n"
     "  --fullscreen  全画面で始めます\n"
     "  --scale N     ウィンドウを 672 x 480 の N 倍の大きさで開きます\n"
     "  --integer     絵を 672 x 480 の整数倍の大きさだけで表示します\n"
     "  --pace F      授業の速さの F 倍で動かします（0.25、0.5、1、2）\n"
     "キー: どのキーでも始まります。Y で導入をもう一度見せます。Enter で AB と CD を記録します。\n"
     "終わりのメニューでは 1 で終了、5 で補助線、9 でもう一度はじめからです。\n"
     "Alt+Enter または F11 で全画面（Esc で戻る）、F12 または Ctrl+S で画面を PNG に保存、\n"
     "Pause または F9 で一時停止、一時停止中に F10 で次の絵まで進み、F3 と F4 で遅く・速く、\n"
     "F1 でキーの一覧を表示します。Page Down、右矢印、絵のクリックは Enter と同じです。\n",
     "Shows similar figures: a pentagon enlarged about the top-left corner.\n"
     "  --fullscreen  start in fullscreen\n"
     "  --scale N     open the window at N times 672 x 480\n"
     "  --integer     show the picture only at whole multiples of 672 x 480\n"
     "  --pace F      run at F times the lesson's pace: 0.25, 0.5, 1 or 2\n"
     "Keys: any key starts; Y repeats the introduction; Enter records AB and CD;\n"
     "in the closing menu 1 ends, 5 draws the guide lines, 9 starts again.\n"
     "Alt+Enter or F11 fullscreen (Esc leaves it), F12 or Ctrl+S saves the screen as\n"
     "PNG, Pause or F9 pauses, F10 steps on to the next picture while paused, F3 and\n"
     "F4 slower and faster, F1 shows the keys; Page Down, the right arrow and a\n"
     "click on the picture act as Enter.\n",
     false},
    {"scale-range", "--scale には 1 から 16 までの整数を指定してください",
     "--scale takes a whole number from 1 to 16", false},
    {"pace-values", "--pace には 0.25、0.5、1、2 のどれかを指定してください",
     "--pace takes 0.25, 0.5, 1 or 2", false},
    {"unknown-option", "知らないオプションです: {}", "unknown option {}", false},
    {"no-display",
     "画面（ディスプレイ）がないため、ウィンドウを開けません。デスクトップで起動するか、"
     "パッケージ xvfb の Xvfb の上で起動してください（{}）",
     "cannot open a window, no display; start it on a desktop, or under Xvfb from the package "
     "xvfb ({})",
     false},
    {"display-not-set", "DISPLAY が設定されていません", "DISPLAY is not set", false},
    {"display-refused", "DISPLAY が指す画面 \"{}\" にウィンドウを開けません（{}）",
     "cannot open a window on the display \"{}\" that DISPLAY names ({})", false},
    {"cannot-draw", "この画面には描けません（{}）", "cannot draw on this display ({})", false},
    {"cannot-draw-depth", "この画面（1 ピクセル {} ビット）には描けません（{}）",
     "cannot draw on this display of {} bits a pixel ({})", false},
    {"cannot-open-window", "ウィンドウを開けません（{}）", "cannot open a window ({})", false},
    {"scale-does-not-fit", "--scale {} はデスクトップ（{} x {}）に収まりません。{}で表示します",
     "--scale {} does not fit the desktop ({} x {}); using {}", false},
    {"reduced-picture", "縮小した絵", "a reduced picture", false},
    {"display-error", "画面がエラーを報告しました: {}（要求 {}）",
     "the display reported an error: {} (request {})", false},
    {"saved", "{} に保存しました", "saved {}", false},
    {"cannot-save", "画面を保存できません: {}", "cannot save the screen {}", false},
    {"not-in-folder", "このフォルダーに書けません（{}）", "in this folder: {}", false},
    {"error-code", "（エラー {}）", "(error {})", false},
    {"no-window-class", "ウィンドウの種類を登録できませんでした。",
     "The program could not register its window class.", false},
    {"no-keyboard", "キーボードを読めませんでした。", "The program could not read the keyboard.",
     false},
    {"no-timer", "タイマーが使えないため、プログラムを始められませんでした。",
     "The program could not start: no timer is available.", false},
    {"no-window", "ウィンドウを開けませんでした。", "The program could not open its window.",
     false},
    {"no-freetype", "FreeType を初期化できません", "cannot initialise FreeType", false},
    {"font-missing", "フォント {} がないか、読めません。パッケージ {} をインストールしてください",
     "font {} is missing or unreadable; install the package {}", false},
    {"font-not-bitmap",
     "フォント {} は 16 ドットのビットマップフォントではありません。パッケージ {} "
     "を入れ直してください",
     "font {} is not a 16-dot bitmap font; reinstall the package {}", false},
    {"font-no-geta", "フォント {} にゲタ記号（〓）がありません。{} を入れ直してください",
     "font {} lacks the geta mark; reinstall {}", false},
    {"fullscreen", "全画面", "Fullscreen", true},
    {"pause", "一時停止", "Pause", true},
    {"resume", "再開", "Resume", true},
    {"save", "画像を保存", "Save picture", true},
    {"keys", "キー", "Keys", true},
    {"integer", "整数倍だけ", "Whole multiples", true},
    {"integerTitle", "絵をドットの整数倍の大きさだけで表示します（まわりの黒い帯が広くなります）",
     "Show the picture only at whole multiples of its pixels (wider black bars)", true},
    {"step", "一歩進む", "Step", true},
    {"stepTitle", "F10：一時停止中に次の絵まで進めます", "F10: on to the next picture while paused",
     true},
    {"help", "？", "?", true},
    {"helpLabel", "画面のキーの説明 (F1)", "The window keys (F1)", true},
    {"pace", "速さ", "Pace", true},
    {"paceTitle", "F3 / F4：遅く / 速く", "F3 / F4: slower / faster", true},
    {"share", "共有", "Share", true},
    {"restart", "もう一度はじめから", "Start again", true},
    {"ended", "終了しました", "Finished", true},
    {"failed", "終了しました（エラー）", "Finished (error)", true},
    {"picture", "相似な図形", "Similar figures", true},
    {"hint", "絵の上ではキーはすべて教材へ。F2 でボタンへ、Esc で絵へ。",
     "On the picture every key goes to the program. F2: to the buttons. Esc: back to the picture.",
     true},
    {"keyGroup", "画面のキー", "On-screen keys", true},
    {"shareTitle", "この教材のアドレス", "The address of this page", true},
    {"close", "閉じる", "Close", true},
    {"nowasm", "このブラウザーは WebAssembly に対応していないため、この教材を表示できません。",
     "This browser has no WebAssembly, so it cannot show this lesson.", true},
    {"shareLoopback",
     "このアドレスはこのコンピューターでしか開けません。生徒の端末からは、このコンピューターの"
     "ネットワーク上の名前か IP アドレス（例：http://192.168.1.10:8000/）でこのページを開き直し、"
     "そこから共有してください。",
     "Only this computer can open this address. For the pupils' devices, open this page again by "
     "this computer's network name or IP address (such as http://192.168.1.10:8000/) and share it "
     "from there.",
     true},
    {"growthStart", "図形が大きくなり始めました。", "The figure starts to grow.", true},
    {"growthEnd", "図形が大きくなり終わりました。", "The figure has stopped growing.", true},
    {"pauseTitle", "F9：一時停止 / 再開", "F9: pause / resume", true},
    {"touchHelp",
     "絵をタップ：Enter\nEnter、Y、N、1、5、9 のボタン：そのキー\n一時停止：止める / 再開\n"
     "一歩進む：止めている間に次の絵へ\n速さ：遅く / 速く\n全画面：画面いっぱいに表示\n"
     "この説明を閉じる：絵をタップ",
     "Tap the picture: Enter\nThe buttons Enter, Y, N, 1, 5, 9: those keys\n"
     "Pause: stop / resume\nStep: on to the next picture while paused\nPace: slower / faster\n"
     "Fullscreen: fill the screen\nClose this help: tap the picture",
     true},
    {"menu", "メニュー", "Menu", true},
};
// Compares only the counts: two swapped entries would still compile and show each other's text. A
// new Msg needs its entry at the same position in the table.
static_assert(std::size(kEntries) == static_cast<size_t>(Msg::kCount), "one entry for each Msg");

// True for "ja" alone or followed by a separator, as in "ja_JP.UTF-8"; "jam" is refused. The match
// is case-sensitive.
bool is_japanese(const char* locale) {
  // strchr also finds the terminating null, which is how plain "ja" passes. locale[2] is read only
  // after the first two characters matched, so it is at worst the terminator.
  return std::strncmp(locale, "ja", 2) == 0 && std::strchr("_.@-", locale[2]) != nullptr;
}

}  // namespace

// The number is used as the index without a range check, so m must be a real message and not
// kCount. The reference points into the static table and stays valid for the whole run.
const CatalogueEntry& catalogue_entry(Msg m) {
  return kEntries[static_cast<size_t>(m)];
}

// Arguments fill the {} marks from left to right, so both languages must name them in the same
// order. With "a.png", "saved {}" gives "saved a.png". Surplus arguments are ignored, and a mark
// without an argument stays in the text as {}.
std::string say(Language language, Msg m, std::initializer_list<std::string_view> args) {
  const CatalogueEntry& e = catalogue_entry(m);
  const std::string_view text = language == Language::kJapanese ? e.japanese : e.english;
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    // At the last character compare() sees just one character, which cannot equal the two of "{}",
    // so the test needs no bounds check of its own.
    if (text.compare(i, 2, "{}") == 0 && arg != args.end()) {
      // The argument goes straight to the output and is not scanned, so braces inside a file name
      // are not taken for a mark.
      out += *arg++;
      // Skips the closing brace; the loop's own increment skips the opening one.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The language is asked for again at each call and not stored here.
std::string say(Msg m, std::initializer_list<std::string_view> args) {
  return say(user_language(), m, args);
}

// Takes the values in the POSIX order of precedence. The first one that is neither null nor empty
// decides alone: LC_ALL "C" with LANG "ja_JP.UTF-8" gives English, as LANG is not looked at.
Language language_from_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* v : {lc_all, lc_messages, lang})
    if (v && *v) return is_japanese(v) ? Language::kJapanese : Language::kEnglish;
  // Reached only when all three are null or empty.
  return Language::kEnglish;
}

// The low 10 bits of a Windows language id hold the primary language and the bits above them the
// regional variant, which is masked off. So 0x0411 becomes 0x11, Japanese, while 0x0409 becomes
// 0x09 and gives English.
Language language_from_langid(unsigned langid) {
  constexpr unsigned kPrimaryMask = 0x3ff, kLangJapanese = 0x11;  // PRIMARYLANGID, LANG_JAPANESE
  return (langid & kPrimaryMask) == kLangJapanese ? Language::kJapanese : Language::kEnglish;
}

}  // namespace rt
