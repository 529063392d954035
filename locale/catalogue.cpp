/*
 * Holds the program's texts in Japanese and English and picks, fills in and lays them out. A Msg
 * is an index into one table of entries; say takes the entry's text in the wanted language and
 * puts the arguments in its placeholders. The option and key tables name their descriptions by
 * Msg, so help_text builds its listing from them through say, with padding counted in terminal
 * columns rather than bytes. The two language_from functions turn locale variables or a Windows
 * language identifier into the Language. The tables are constant, so calls share no changing state
 * here and need no order.
 */
#include "locale/catalogue.h"

#include <cstring>
#include <iterator>

namespace rt {

namespace {

// A macro, not a constant, because adjacent string literals are joined when compiling: both
// languages' usage lines end in this same list. It is kept apart from kOptions, so a new option
// has to be entered in both, or the usage line and the list below it disagree.
#define SF_OPTIONS                                                                              \
  "[--fullscreen] [--scale N] [--integer] [--pace F] [--record FILE | --replay FILE] [--help] " \
  "[--version]"

// In the order of Msg.
constexpr CatalogueEntry kEntries[] = {
    {"usage", "使い方：similar-figures " SF_OPTIONS, "usage: similar-figures " SF_OPTIONS, false},
    {"about",
     "相似な図形を見せる授業用の教材です。五角形 ABCDE が画面の左上の角を中心に拡大されます。",
     "A classroom demonstration of similar figures: a pentagon ABCDE enlarged about the\n"
     "top-left corner of the screen.",
     false},
    {"summary", "相似な図形を見せる授業用の教材", "classroom demonstration of similar figures",
     false},
    {"options-heading", "オプション：", "Options:", false},
    {"lesson-keys-heading", "教材のキー：", "The lesson's keys:", false},
    {"lesson-keys",
     "どのキーでも始まります。\n"
     "導入の終わりの質問に Y で答えると、「エンターキーを押して下さい。」に\n"
     "戻ってキーを待ちます。\n"
     "測定の拡大の途中で Enter を押すと、その段階が終わって描かれる図形の\n"
     "辺 AB と辺 CD の長さを、表の次の行に記録します。\n"
     "終わりのメニューでは、1 で終了し、5 で補助線を引き、\n"
     "9 でもう一度はじめから始めます。",
     "Any key starts. Y at the question goes back to the prompt for the Enter key\n"
     "and waits.\n"
     "Enter during the measurement's growth writes into the next row of the table\n"
     "the lengths of the sides AB and CD of the figure drawn when the current step\n"
     "ends.\n"
     "In the closing menu 1 ends, 5 draws the guide lines, 9 starts again.",
     false},
    {"window-keys-heading", "ウィンドウのキー（教材には届きません）：",
     "The window's keys (they never reach the lesson):", false},
    {"scale-range", "--scale には 1 から 16 までの整数を指定してください。",
     "--scale takes a whole number from 1 to 16.", false},
    {"pace-values", "--pace には 0.25、0.5、1、2 のどれかを指定してください。",
     "--pace takes 0.25, 0.5, 1 or 2.", false},
    {"unknown-option", "{} というオプションはありません。", "unknown option: {}", false},
    {"lesson-cannot-open", "授業の記録 {} を開けません。{}", "cannot open the lesson's log {}: {}",
     false},
    {"lesson-cannot-write", "授業の記録 {} に書き込めません。{}",
     "cannot write the lesson's log {}: {}", false},
    {"lesson-line", "授業の記録 {} の {} 行目：{}", "the lesson's log {}, line {}: {}", false},
    {"lesson-not-a-log", "授業の記録ではありません。", "this is not a lesson's log", false},
    {"lesson-newer-format",
     "新しい形式（{}）の記録です。新しい版の similar-figures で再生してください。",
     "a log of a later format ({}): play it with a newer similar-figures", false},
    {"lesson-expected", "ここには「{}」の行が必要です。", "a line \"{}\" belongs here", false},
    {"lesson-unknown-event", "授業の記録にない種類の行です。",
     "no line of a lesson's log looks like this", false},
    {"lesson-backwards", "前の行より前の時点を指しています。",
     "its pass comes before the line above's", false},
    {"lesson-bad-value", "値が範囲の外です。", "a value out of its range", false},
    {"lesson-after-end", "授業の終わりの後に行があります。", "a line after the lesson's end",
     false},
    {"lesson-may-differ",
     "この記録は別の版（{}）か別の字形で作られました。絵が記録と違うことがあります。",
     "this lesson was recorded by another version ({}) or with other glyphs: its pictures may "
     "differ",
     false},
    {"lesson-options", "--record と --replay は一緒には使えません。",
     "--record and --replay cannot be given together", false},
    {"lesson-needs-file", "{} のあとにファイル名を指定してください。", "{} takes a file's name",
     false},
    {"opt-fullscreen", "全画面で始めます。", "start in fullscreen", false},
    {"opt-scale", "ウィンドウを 672 × 480 の N 倍（1 から 16）の大きさで開きます。",
     "open the window at N times 672 x 480 (1 to 16)", false},
    {"opt-integer", "画面を 672 × 480 の整数倍の大きさだけで表示します。",
     "show the picture only at whole multiples of 672 x 480", false},
    {"opt-pace", "標準の速さの F 倍（0.25、0.5、1、2）で動かします。",
     "run at F times the standard pace: 0.25, 0.5, 1 or 2", false},
    {"opt-record", "授業のキーを押した時点とともに FILE に記録します。",
     "record the lesson's keys, each with its moment, into FILE", false},
    {"opt-replay", "FILE に記録した授業をそのとおりに再生します。",
     "play the lesson recorded in FILE exactly as it was", false},
    {"opt-help", "使い方とキーの説明を表示して終了します。",
     "show the usage and the keys, and exit", false},
    {"opt-version", "バージョンを表示して終了します。", "show the version and exit", false},
    {"key-fullscreen", "全画面表示とウィンドウ表示を切り替えます。", "fullscreen on and off",
     false},
    {"key-leave-fullscreen", "全画面表示をやめます。ウィンドウ表示では教材に届きます。",
     "leave fullscreen (in a window, the lesson's key)", false},
    {"key-save", "画面を画像（PNG）として保存します。", "save the screen as a PNG picture", false},
    {"key-pause", "一時停止と再開を切り替えます。", "pause and resume", false},
    {"key-step", "一時停止中に、次の画面までコマ送りします。",
     "while paused, one step on to the next picture", false},
    {"key-pace", "進み方を遅く / 速くします（×0.25、×0.5、×1、×2）。",
     "slower / faster (x0.25, x0.5, x1, x2)", false},
    {"key-help", "このキーの一覧を表示します。", "these keys", false},
    {"key-enter", "Enter と同じです（リモコンでも）。", "as Enter (a presenter remote too)", false},
    {"help-closes", "どれかのキーで閉じます。", "Any key closes this help", false},
    {"help-to-buttons", "F2、Shift+Tab：ボタンに移ります（Esc で教材の画面に戻ります）。",
     "F2, Shift+Tab: to the buttons (Esc: back to the picture)", false},
    {"paused", "一時停止中", "Paused", false},
    {"paused-title", "{}（一時停止中）", "{} (paused)", false},
    {"paused-kept", "一時停止中（押したキーは再開後に効きます）",
     "Paused (a key pressed acts on resuming)", false},
    {"pace-note", "速さ ×{}", "Pace ×{}", false},
    {"no-display",
     "画面（ディスプレイ）が見つからないため、ウィンドウを開けません。"
     "デスクトップの画面から起動してください。",
     "There is no display to open the window on. Start the program from the desktop.", false},
    {"no-display-variables", "環境変数 DISPLAY と WAYLAND_DISPLAY がどちらも未設定",
     "neither DISPLAY nor WAYLAND_DISPLAY is set", false},
    {"no-display-detail",
     "（開発者向け：{}。デスクトップのない環境では、パッケージ xvfb の Xvfb の上で起動します。）",
     "(for developers: {}; without a desktop, run it under Xvfb, package xvfb)", false},
    {"display-refused",
     "DISPLAY が指す画面「{}」に接続できないため、ウィンドウを開けません。"
     "デスクトップの画面から起動してください。",
     "The display \"{}\" that DISPLAY names cannot be reached, so the window cannot open. "
     "Start the program from the desktop.",
     false},
    {"cannot-draw", "この画面の色の形式には描けないため、ウィンドウを開けません。",
     "The window cannot open: the display's colour format cannot be drawn on.", false},
    {"cannot-draw-depth",
     "この画面（1 ピクセル {} ビット）には描けないため、ウィンドウを開けません。",
     "The window cannot open: a display of {} bits a pixel cannot be drawn on.", false},
    {"cannot-open-window", "ウィンドウを開けません（{}）。", "cannot open a window ({})", false},
    {"scale-does-not-fit",
     "--scale {} はデスクトップ（{} × {}）に収まらないため、{} 倍で表示します。",
     "--scale {} does not fit the desktop ({} x {}), so the window is {} times the screen.", false},
    {"scale-reduced", "--scale {} はデスクトップ（{} × {}）に収まらないため、縮小して表示します。",
     "--scale {} does not fit the desktop ({} x {}), so the picture is shown reduced.", false},
    {"display-error", "画面がエラーを報告しました（{}、要求 {}）。",
     "the display reported an error: {} (request {})", false},
    {"display-lost", "画面（ディスプレイ）との接続が切れたため、教材を終了しました。",
     "The connection to the display was lost, so the program has ended.", false},
    {"box-close", "閉じる", "Close", false},
    {"saved", "{} を保存しました。", "Saved {}", false},
    {"saved-in", "保存先：{}", "In: {}", false},
    {"cannot-save", "画面を保存できませんでした。", "The screen could not be saved.", false},
    {"save-not-allowed", "{} に書き込む許可がありません。",
     "There is no permission to write in {}.", false},
    {"save-full", "{} のディスクがいっぱいです。", "The disk of {} is full.", false},
    {"save-all-taken",
     "{} には similar-figures-001.png から similar-figures-9999.png まですでにあります。"
     "不要なファイルを消してください。",
     "{} already holds similar-figures-001.png to similar-figures-9999.png. Delete the ones no "
     "longer needed.",
     false},
    {"save-failed", "{} に書き込めませんでした。", "Writing in {} failed.", false},
    {"save-remedy",
     // One line of the note (83 cells).
     "別のフォルダーから起動するか、ディスクの空きを作るか、管理者に相談してください。",
     "Start the program from another folder, free some disk space, or ask your administrator.",
     false},
    {"start-folder", "起動したフォルダー", "the folder it started in", false},
    {"cannot-encode", "PNG 画像を作れませんでした。", "The PNG picture could not be made.", false},
    {"no-window-class", "ウィンドウの種類を登録できませんでした。",
     "The program could not register its window class.", false},
    {"no-keyboard", "キーボードを読めませんでした。", "The program could not read the keyboard.",
     false},
    {"no-timer", "タイマーが使えないため、プログラムを始められませんでした。",
     "The program could not start: no timer is available.", false},
    {"no-window", "ウィンドウを開けませんでした。", "The program could not open its window.",
     false},
    {"no-freetype", "FreeType を初期化できません。", "cannot initialise FreeType", false},
    {"font-missing", "フォント {} がないか、読めません。パッケージ {} をインストールしてください。",
     "font {} is missing or unreadable; install the package {}", false},
    {"font-not-bitmap",
     "フォント {} は 16 ドットのビットマップフォントではありません。パッケージ {} "
     "を入れ直してください。",
     "font {} is not a 16-dot bitmap font; reinstall the package {}", false},
    {"font-no-geta",
     "フォント {} にゲタ記号（〓）がありません。パッケージ {} を入れ直してください。",
     "font {} lacks the geta mark; reinstall the package {}", false},
    {"man-name", "名前", "NAME", false},
    {"man-synopsis", "書式", "SYNOPSIS", false},
    {"man-description", "説明", "DESCRIPTION", false},
    {"man-description-text",
     "相似な図形を見せる授業用の教材です。五角形 ABCDE が画面の左上の角を中心に、0.2 秒ごとに "
     "1.05 倍ずつ 20 回拡大され、最初の形はそのまま残ります。次に、1 秒ごとに 20 回拡大されます。"
     "その途中で Enter を押すたびに、その段階が終わって描かれる図形の辺 AB と辺 CD の長さが、"
     "表の次の行に記録されます。長さは小数点以下を切り捨てた整数なので、AB と CD の比はどの行でも"
     "ほぼ同じになり、2 つの行の AB の比と CD の比は、どちらもその 2 つの図形の相似比にほぼ"
     "等しくなります。終わりのメニューでは、1 で終了し、5 で左上の角から各頂点を通る補助線を"
     "引き（左上の角が相似の中心であることを示します）、9 でもう一度はじめから始めます。",
     "A classroom demonstration of similar figures, in Japanese. A pentagon ABCDE grows in "
     "twenty steps of 0.2 seconds, each enlarging it by 1.05 about the top-left corner of the "
     "screen, while its first outline stays behind. Then it grows again in twenty steps of one "
     "second, and each Enter writes into the next row of a table the lengths of the sides AB "
     "and CD of the figure drawn when the current step ends. The lengths are whole numbers, "
     "their fractions cut off, so AB to CD is nearly the same in every row, and two rows' ratio "
     "of AB and their ratio of CD are both nearly the ratio of their figures. A closing menu ends "
     "the program (1), draws the guide lines from the corner through the "
     "vertices, which show the corner as the centre of the enlargement (5), or starts again (9).",
     false},
    {"man-options", "オプション", "OPTIONS", false},
    {"man-lesson-keys", "教材のキー", "LESSON KEYS", false},
    {"man-window-keys", "ウィンドウのキー", "WINDOW KEYS", false},
    {"man-window-keys-text", "次のキーはウィンドウのもので、教材には届きません。",
     "These keys belong to the window and never reach the lesson.", false},
    {"man-pictures", "画像の保存", "SAVED PICTURES", false},
    {"man-pictures-text",
     "F12 または Ctrl+S で、画面を similar-figures-001.png、similar-figures-002.png、…"
     "（672 × 480 ドット）として、起動したフォルダーに保存します。前のファイルは上書きしません。"
     "そこに書き込めないときは、利用者の画像のフォルダー（日本語のデスクトップでは「画像」。"
     "xdg-user-dir PICTURES が示すフォルダー）に保存します。保存したファイルとフォルダーを、"
     "保存できなかったときはその理由とどうすればよいかを、画面にも表示します。",
     "F12 or Ctrl+S saves the screen as similar-figures-001.png, -002.png, ... (672 x 480) in "
     "the folder the program started in, never overwriting a file; where that cannot be "
     "written, in the user's pictures folder (xdg-user-dir PICTURES). The window says what was "
     "saved where, or why nothing could be and what to do.",
     false},
    {"man-environment", "環境変数", "ENVIRONMENT", false},
    {"man-language-variables",
     "最初に設定されているものが日本語（ja_JP.UTF-8 など）なら、メッセージは日本語、"
     "それ以外は英語です。",
     "the first of them that is set chooses the language of the messages: Japanese for "
     "ja_JP.UTF-8 and the like, English otherwise",
     false},
    {"man-font-folder",
     "/usr/share/fonts/X11/misc の代わりに、東雲 16 ドットフォントを読むフォルダー。",
     "the folder of the Shinonome 16-dot fonts, instead of /usr/share/fonts/X11/misc", false},
    {"man-exit-status", "終了ステータス", "EXIT STATUS", false},
    {"man-exit-status-text",
     "メニューで終わったときと、ウィンドウを閉じたときは 0 です。起動できないとき（画面や"
     "フォントがないとき。何が足りないかを標準エラー出力に示します）、画面との接続が切れたとき、"
     "致命的なエラーのときは 1 です。オプションが正しくないときは 2 です。",
     "0 when the program ends through its menu or is closed; 1 when it cannot start (no "
     "display, no font: standard error says what is missing), loses its display or meets a "
     "fatal error; 2 for a wrong option.",
     false},
    {"man-files", "ファイル", "FILES", false},
    {"man-font-files", "16 ドットフォント。パッケージ xfonts-shinonome にあります。",
     "the 16-dot fonts, from the package xfonts-shinonome", false},
    {"man-see-also", "関連項目", "SEE ALSO", false},
    {"man-see-also-text", "英語の説明は LANG=C man similar-figures で読めます。",
     "The Japanese page: LANG=ja_JP.UTF-8 man similar-figures.", false},
    {"man-section", "ユーザーコマンド", "User Commands", false},
    {"fullscreen", "全画面", "Fullscreen", true},
    {"pause", "一時停止", "Pause", true},
    {"resume", "再開", "Resume", true},
    {"save", "画像を保存", "Save picture", true},
    {"keys", "キー", "Keys", true},
    {"integer", "整数倍で表示", "Whole multiples", true},
    {"integerTitle",
     "画面をドットの整数倍の大きさだけで表示します（まわりの黒い帯が広くなります）。",
     "Show the picture only at whole multiples of its pixels (wider black bars)", true},
    {"step", "コマ送り", "Step", true},
    {"stepTitle", "F10：一時停止中に、次の画面まで進めます。",
     "F10: on to the next picture while paused", true},
    {"help", "？", "?", true},
    {"helpLabel", "画面のキーの説明（F1）", "The window keys (F1)", true},
    {"pace", "速さ", "Pace", true},
    {"paceTitle", "F3 / F4：遅く / 速く", "F3 / F4: slower / faster", true},
    {"share", "共有", "Share", true},
    {"restart", "もう一度はじめから", "Start again", true},
    {"ended", "終了しました。", "Finished", true},
    {"failed", "エラーで終了しました。", "Finished (error)", true},
    {"picture", "相似な図形", "Similar figures", true},
    {"hint",
     "教材の画面の上では、キーはすべて教材に届きます。F2 または Shift+Tab でボタンに移り、"
     "Esc で教材の画面に戻ります。",
     "On the picture every key goes to the program. F2 or Shift+Tab moves to the buttons; Esc "
     "moves back to the picture.",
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
    {"siteHttp",
     "このアドレスは http:// のため、この教材はオフラインでは使えず、ホーム画面にも追加できません。"
     "学校の IT 担当者に『このフォルダーを https:// で公開してください』と頼み、その https:// の"
     "アドレスを共有してください。",
     "This address is http://, so this lesson cannot work offline or be installed on the home "
     "screen. Ask the school's IT to serve this folder over https://, and share that https:// "
     "address.",
     true},
    {"siteStatus",
     "この教材はオフラインでは使えません。サーバーが {} に状態 {} を返しました"
     "（404 なら、ファイルがないか、サーバーがその種類を知りません）。学校の IT 担当者に"
     "『フォルダーのファイルをすべてそのまま置き、{} のファイルを {} として返すように"
     "設定してください』と伝えてください。",
     "This lesson cannot work offline: the server answered {} with status {} (404: the "
     "file is missing, or the server does not know its type). Tell the school's IT: \"Put every "
     "file of the folder there as it is, and serve {} files as {}.\"",
     true},
    {"siteType",
     "この教材はオフラインでは使えません。サーバーが {} を種類 {} として返しました。"
     "学校の IT 担当者に『{} のファイルを {} として返すように設定してください』と"
     "伝えてください。",
     "This lesson cannot work offline: the server answered {} as {}. Tell the school's "
     "IT: \"Serve {} files as {}.\"",
     true},
    {"siteChanged",
     "この教材はオフラインでは使えません。サーバーが返した {} が、この版のファイルと違います。"
     "学校の IT 担当者に『フォルダーのファイルをすべて、変えずにそのまま置き直してください。"
     "フィルターやプロキシーが書き換えていないかも確かめてください』と伝えてください。",
     "This lesson cannot work offline: the {} that the server answered is not this version's. "
     "Tell the school's IT: \"Put every file of the folder there again, unchanged, and check that "
     "no filter or proxy rewrites them.\"",
     true},
    {"growthStart", "図形の拡大が始まりました。", "The figure starts to grow.", true},
    {"growthEnd", "図形の拡大が終わりました。", "The figure has stopped growing.", true},
    {"pauseTitle", "F9：一時停止 / 再開", "F9: pause / resume", true},
    {"touchHelp",
     "教材の画面をタップ：Enter\nEnter、Y、N、1、5、9 のボタン：そのキー\n一時停止：止める / 再開\n"
     "コマ送り：止めている間に次の画面へ\n速さ：遅く / 速く\n全画面：画面いっぱいに表示\n"
     "この説明を閉じる：教材の画面をタップ",
     "Tap the picture: Enter\nThe buttons Enter, Y, N, 1, 5, 9: those keys\n"
     "Pause: stop / resume\nStep: on to the next picture while paused\nPace: slower / faster\n"
     "Fullscreen: fill the screen\nClose this help: tap the picture",
     true},
    {"menu", "メニュー", "Menu", true},
    {"saveFailed",
     "画面を保存できませんでした。ブラウザーが画像を作れませんでした。もう一度保存するか、ページを"
     "開き直してください。",
     "The screen could not be saved: the browser could not make the picture. Save again, or open "
     "the page again.",
     true},
    {"lessonOpen", "記録を開く", "Open a lesson", true},
    {"lessonSave", "記録を保存", "Save the lesson", true},
    {"lessonPlaying", "授業の記録を再生しています。", "Playing a recorded lesson.", true},
    {"lessonAddress", "（このページのアドレス）", "(this page's address)", true},
    {"lessonTooLarge", "このファイルは大きすぎて、授業の記録ではありません。",
     "This file is far too large to be a lesson's log.", true},
    {"shareLesson", "ここまでの授業の記録をアドレスにつける",
     "Put the lesson so far in the address", true},
};
// Catches an entry that was forgotten or added without its Msg. It compares only the counts: two
// entries in swapped places still compile, and each Msg then shows the other's text, so a new
// entry goes at the same place as its enumerator.
static_assert(std::size(kEntries) == static_cast<size_t>(Msg::kCount), "one entry for each Msg");

// Rows appear in the help in this order. The second field is the name of the option's value; an
// empty string marks an option that takes none, and help_text tests for that, so it must not be
// null.
constexpr OptionText kOptions[] = {
    {"--fullscreen", "", Msg::kOptFullscreen},
    {"--scale", "N", Msg::kOptScale},
    {"--integer", "", Msg::kOptInteger},
    {"--pace", "F", Msg::kOptPace},
    {"--record", "FILE", Msg::kOptRecord},
    {"--replay", "FILE", Msg::kOptReplay},
    {"--help", "", Msg::kOptHelp},
    {"--version", "", Msg::kOptVersion},
};

// Each row gives the key names as two Japanese and English pairs, then the text of what the keys
// do. In the second pair the fullscreen and save rows leave out F11 and F12, and the Esc row is
// empty. The names are parted as key_names expects, so a new row should use the same separators.
constexpr KeyText kKeys[] = {
    {"F11、Alt+Enter", "F11, Alt+Enter", "Alt+Enter", "Alt+Enter", Msg::kKeyFullscreen},
    {"Esc", "Esc", "", "", Msg::kKeyLeaveFullscreen},
    {"F12、Ctrl+S", "F12, Ctrl+S", "Ctrl+S", "Ctrl+S", Msg::kKeySave},
    {"Pause、F9", "Pause, F9", "Pause、F9", "Pause, F9", Msg::kKeyPause},
    {"F10", "F10", "F10", "F10", Msg::kKeyStep},
    {"F3 / F4", "F3 / F4", "F3 / F4", "F3 / F4", Msg::kKeyPace},
    {"F1", "F1", "F1", "F1", Msg::kKeyHelp},
    {"Page Down、→、クリック", "Page Down, →, click", "Page Down、→、クリック",
     "Page Down, →, click", Msg::kKeyEnter},
};

// Accepts "ja" alone or followed by a territory, codeset, modifier or hyphenated part, as in
// "ja_JP.UTF-8" or "ja-JP". The comparison is case-sensitive, and a longer word that merely begins
// with these letters, such as "jam", is refused by its third character.
bool is_japanese(const char* locale) {
  // The order matters: only when the first two characters match is locale[2] sure to lie within
  // the string, at worst on its terminating null. strchr also finds that null in its set, and this
  // is what lets plain "ja" through.
  return std::strncmp(locale, "ja", 2) == 0 && std::strchr("_.@-", locale[2]) != nullptr;
}

// The text indented by two spaces a line.
std::string indented(const std::string& text) {
  // The first line gets its indent here, since the loop adds one only after a newline.
  std::string out = "  ";
  // Both branches make a std::string so that the conditional has one type. "a\nb" becomes "  a\n
  // b\n" once the last newline is added below.
  for (char c : text)
    out += c == '\n' ? std::string("\n  ") : std::string(1, c);
  // The closing newline is added here, so the text should not end in one itself: that would leave
  // a last line of two spaces.
  return out + "\n";
}

// The columns a UTF-8 text takes on a terminal: a character beyond ASCII two, but
// the arrows and punctuation of U+2000 to U+2FFF (→) one, as most terminals draw
// them.
size_t columns(std::string_view s) {
  // Counted from lead bytes alone, without decoding: "F11、Alt+Enter" is 3 + 2 + 9 = 14 columns,
  // though it has 15 bytes.
  size_t n = 0;
  // Goes byte by byte; the input is taken to be well-formed UTF-8 and is not checked.
  for (char c : s) {
    // Plain char may be signed. Without the cast a byte such as 0xE3 would be negative, pass the
    // ASCII test below and be counted as one column, as would each byte after it.
    const auto b = static_cast<unsigned char>(c);
    // Bytes 0x80 to 0xBF match neither branch and add nothing. The lead byte 0xE2 covers exactly
    // U+2000 to U+2FFF; other characters beyond ASCII count two, even narrow ones such as an
    // accented Latin letter.
    if (b < 0x80)
      n += 1;
    else if (b >= 0xC0)
      n += b == 0xE2 ? 1 : 2;  // a lead byte; the bytes that follow it take none
  }
  // Zero for an empty text, which padded then fills to the whole width.
  return n;
}

// "--scale N" padded to a column, and two spaces at least.
std::string padded(const std::string& s, size_t width) {
  // Columns, not bytes: std::string's own length would count three for each kana and put the
  // Japanese descriptions out of line.
  const size_t used = columns(s);
  // The test comes before the subtraction because both numbers are unsigned: width - used is
  // reached only when width is at least used + 2, so it cannot wrap. To width 14, "--scale N" (9)
  // gets 5 spaces; "--record FILE" (13) gets the minimum of 2, and its description starts one
  // column further right.
  return s + std::string(used + 2 > width ? 2 : width - used, ' ');
}

}  // namespace

// The reference is into the constant table and stays valid for the whole run.
const CatalogueEntry& catalogue_entry(Msg m) {
  // The index is not checked. Msg::kCount is the number of entries, not a message, and would read
  // past the end.
  return kEntries[static_cast<size_t>(m)];
}

// Replaces each "{}" by the next argument, from left to right. Placeholders carry no numbers, so
// the Japanese and English texts of an entry must take their arguments in the same order. Surplus
// arguments are dropped, and placeholders without an argument stay in the text as "{}". The views
// in args need to live only until the call returns, since the result is a string of its own.
std::string say(Language language, Msg m, std::initializer_list<std::string_view> args) {
  const CatalogueEntry& e = catalogue_entry(m);
  // Any language but Japanese falls to the English text.
  const std::string_view text = language == Language::kJapanese ? e.japanese : e.english;
  std::string out;
  // Moves on only when a placeholder is filled.
  auto arg = args.begin();
  // Working on single bytes is sound in UTF-8, where the braces' values never occur inside a
  // longer character.
  for (size_t i = 0; i < text.size(); ++i) {
    // At the last byte compare sees only one character and finds no match, so a lone "{" at the
    // end is copied as it is.
    if (text.compare(i, 2, "{}") == 0 && arg != args.end()) {
      // The argument goes straight to the output and is not searched again: a file name that
      // contains "{}" is shown unchanged and uses up no later argument.
      out += *arg++;
      // Steps over the "{"; the loop's own increment steps over the "}".
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The same in the user's language, which is asked for at every call and not kept here.
std::string say(Msg m, std::initializer_list<std::string_view> args) {
  return say(user_language(), m, args);
}

// A view of the static table, not a copy: callers may keep it for the whole run.
std::span<const OptionText> option_texts() {
  return kOptions;
}

// As option_texts, a view that stays valid for the whole run.
std::span<const KeyText> key_texts() {
  return kKeys;
}

// Splits a key text into its single names: "F3 / F4" gives "F3" and "F4". A space alone does not
// part names, so "Page Down" stays whole, and neither does "+", so "Alt+Enter" does too. An empty
// text gives no names; a null pointer is not allowed, as it is read as a string at once.
std::vector<std::string> key_names(const char* keys) {
  std::vector<std::string> names;
  std::string name;
  const std::string_view s = keys;
  // Runs one step beyond the last byte, so that the end of the text closes the last name just as a
  // separator does. compare accepts a position equal to the size, where none of the separators
  // match.
  for (size_t i = 0; i <= s.size(); ++i) {
    // Names are parted by ", " (in Japanese "、") and " / ".
    const size_t parting = s.compare(i, 2, ", ") == 0    ? 2
                           : s.compare(i, 3, "、") == 0  ? 3
                           : s.compare(i, 3, " / ") == 0 ? 3
                                                         : 0;
    // The number of bytes in the separator is kept in parting, which is 0 at the end of the text;
    // the Japanese comma takes three bytes in UTF-8.
    const bool end = i == s.size() || parting > 0;
    if (!end) {
      // Bytes are gathered singly, so a character such as the arrow is put together again from its
      // three.
      name += s[i];
      continue;
    }
    // Drops the empty name that an empty text or two separators in a row would give.
    if (!name.empty()) names.push_back(name);
    name.clear();
    // Skips the rest of the separator, leaving one byte to the loop's increment: in "F3 / F4" i
    // goes from 2 to 4, then to 5, the second "F". The guard is for the final step, where parting
    // is 0 and the unsigned parting - 1 would wrap.
    if (i < s.size()) i += parting - 1;
  }
  return names;
}

// Builds the whole help as one string ending in a newline: usage, description, options and the
// lesson's keys, then the window's keys when window_keys is set.
std::string help_text(Language language, bool window_keys) {
  std::string out = say(language, Msg::kUsage) + "\n" + say(language, Msg::kAbout) + "\n\n";
  out += say(language, Msg::kOptionsHeading) + "\n";
  for (const OptionText& o : kOptions) {
    // The value's name is added after a space only when there is one, giving "--scale N" but plain
    // "--help".
    const std::string name = *o.value ? std::string(o.name) + " " + o.value : o.name;
    // Width 14 leaves two spaces after "--fullscreen", which has 12 columns.
    out += "  " + padded(name, 14) + say(language, o.does) + "\n";
  }
  // Appended piece by piece: "\n" + a string trips GCC 12's -Wrestrict.
  out += '\n';
  // No newline is added after the keys, because indented ends its text with one.
  out += say(language, Msg::kLessonKeysHeading) + "\n" + indented(say(language, Msg::kLessonKeys));
  // The blank line before the window's keys comes after this return, so the shorter help does not
  // end in an empty line.
  if (!window_keys) return out;
  out += '\n';
  out += say(language, Msg::kWindowKeysHeading) + "\n";
  // Width 24 fits the widest Japanese row: the names of Page Down, the arrow and the click take 9
  // + 2 + 1 + 2 + 8 = 22 columns, which leaves the two spaces that padded guarantees.
  for (const KeyText& k : kKeys)
    out += "  " + padded(k.keys(language, false), 24) + say(language, k.does) + "\n";
  return out;
}

// Takes the variables' values, not their names, and a null pointer stands for one that is not set.
// The order of the parameters is their precedence.
Language language_from_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  // The first value that is neither null nor empty decides alone, even when it is not Japanese:
  // "C" in lc_all gives English although lang is "ja_JP.UTF-8". The null test has to come before
  // the value is read.
  for (const char* v : {lc_all, lc_messages, lang})
    if (v && *v) return is_japanese(v) ? Language::kJapanese : Language::kEnglish;
  // Reached only when all three are null or empty.
  return Language::kEnglish;
}

// The low ten bits hold the primary language and the bits above them the sublanguage, which is
// ignored. 0x0411 masked with 0x3ff leaves 0x11, Japanese; 0x0409 leaves 0x09, so English.
Language language_from_langid(unsigned langid) {
  // Written out as numbers, they need no Windows header, so the function compiles on every
  // platform.
  constexpr unsigned kPrimaryMask = 0x3ff, kLangJapanese = 0x11;  // PRIMARYLANGID, LANG_JAPANESE
  return (langid & kPrimaryMask) == kLangJapanese ? Language::kJapanese : Language::kEnglish;
}

}  // namespace rt
