// The engine as a library: a program opens one screen, loads object lists the designer saved,
// binds the routine names typed into "&Proc." to its own code and runs the lists as modal
// dialogs, or opens them modelessly while its own loop goes on, reading and writing their
// objects by the names typed into "&Name" and told of every change of their values.
//
// Two ways to drive a screen: run() a list and the engine waits for input in the host until an
// action ends it; or open() lists and call Screen::advance() from the program's own loop, which
// runs the engine until it waits for input or the time given has passed and returns. An
// embedded screen (open_embedded) has no window of the library's: the program hands it input
// and draws its frame where it likes (<zemokar/sdl.h> does both for an SDL program).
//
// Several screens may be open at once (embedded and headless ones, and one window): each has its
// own engine state (the frame, the keyboard, the pointer, the dialog levels, the timers), and
// every call works on the state of the screen it is made on. Going from one screen's calls to
// another's swaps their states (about 1 MB copied, a fraction of a millisecond), so a program
// that drives two screens does best to make each screen's calls together. A screen is 640 x 480
// in 256 colours.
// Every refusal, here and in every call below, is a zemokar::Error whose message names the file,
// list or object and says what is wrong; no call crashes or answers wrongly in silence.
// Not thread-safe: call everything from the thread that opened the screen.
//
// Texts are UTF-8 in every call. Captions, rows and edit-box texts are drawn by the fonts' 96
// glyphs: printable ASCII (U+0020 to U+007E) and the house sign U+2302 ('\u2302'); a text
// holding any other character (a control character, U+263A, a zero) or bytes that are no UTF-8
// is an Error naming the character and where it is. Lengths count characters, not bytes. The
// texts read back are UTF-8; a byte a loaded file holds that no glyph stands for comes back as
// U+FFFD. Object and routine names are the designer's ASCII names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "zemokar/export.h"

namespace zemokar {

// The one error of the library.
class ZEMOKAR_API Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a bound routine answers: the dialog goes on, or it ends accepted or cancelled with a
// result that run() hands back.
struct Action {
    bool ends = false;
    bool cancelled = false;
    int result = 0;

    static Action go_on() { return {}; }
    static Action accept(int result = 0) { return {true, false, result}; }
    static Action cancel(int result = 0) { return {true, true, result}; }
};

// How a run ended. An action's accept or cancel gives its result; the window closed gives
// cancelled with kWindowClosed.
struct Ending {
    bool cancelled = false;
    int result = 0;
};
inline constexpr int kWindowClosed = -1;

// A scroll bar's values: position from 0 to range, visible the thumb's share.
struct ScrollValues {
    int position = 0;
    int range = 0;
    int visible = 0;
};

// The keys a headless script or a program's input calls can press beyond typed text.
enum class Key {
    Tab,
    Enter,
    Esc,
    Space,
    Backspace,
    Delete,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    Shift,
    Ctrl,
    Alt
};

// The pointer's buttons, for an embedded screen's input.
enum class Button { Left, Right };

// A rectangle of the frame; width 0: nothing.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A timer of a screen (Screen::after, Screen::every): greater than 0; 0 is never a timer.
using TimerId = int;

// What changed in an object (List::on_change): its name and which of its values.
enum class ChangeKind { Text, Checked, Row, Scroll };
struct Change {
    std::string object;
    ChangeKind kind;
};

class List;

// Where the library's warnings go (a shortcut text that is no number, routines left unbound): one
// line at a time, without its newline. The handler holds for the whole process; an empty one
// (the default) writes each line and a newline to stderr. Call it before opening a screen or
// between runs, from the screen's thread.
using WarningHandler = std::function<void(std::string_view line)>;
ZEMOKAR_API void set_warning_handler(WarningHandler code);

// The scripted input and captured frames of a headless screen: each step happens at the
// script's time and wait() moves that on (the clock is virtual: a script runs as fast as the
// machine goes). A run that uses up the script is ended with an Error, never left waiting.
class ZEMOKAR_API Script {
  public:
    // Press and release a key; with shift as well (Shift+Tab).
    Script& key(Key key, bool shift = false);
    // Type printable ASCII text as the keyboard would (other characters are an Error).
    Script& type(std::string_view text);
    // Alt and a letter or digit, as an object's shortcut (its "&Shortcut key:" number) takes it.
    Script& alt(char letter);
    // Move the pointer to (x, y) of the 640 x 480 screen and click the left button (a point off
    // the screen is an Error).
    Script& click(int x, int y);
    // Lets ms milliseconds of the script's clock pass before the next step; a negative time is
    // an Error.
    Script& wait(int ms);
    // The user closes the window: the running list ends with Ending{true, kWindowClosed}.
    Script& close_window();
    // Steps not yet delivered.
    std::size_t pending() const;

    // The screen as shown now: 640 * 480 palette indices, row by row (costs one copy).
    std::vector<unsigned char> frame() const;
    // The screen as shown now as an indexed PNG; an Error when the file cannot be written.
    void write_png(const std::string& path) const;

    struct Impl;

  private:
    friend class Screen;
    Script() = default;
    Impl* impl_ = nullptr;
};

class ZEMOKAR_API Screen {
  public:
    // The headless host: no window, input from script(), frames kept for the program's tests.
    static std::unique_ptr<Screen> open_headless();
    // The real window is opened by zemokar::open_window in <zemokar/sdl.h> (target zemokar::sdl).
    // A screen without a window of the library's, inside the program's own loop: the program
    // hands it input (the calls below, or zemokar::feed_event in <zemokar/sdl.h>), calls
    // advance() every frame and draws frame() (zemokar::draw_frame). Its clock is the sum of the
    // advances, so it runs exactly as the program drives it. run() on it works only from a
    // routine or a change call of an open list (a dialog over it); from the program it would
    // block the program's loop and is an Error.
    static std::unique_ptr<Screen> open_embedded();

    // Closes the screen; another may be opened afterwards. Lists loaded on it must not run again.
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The colour scheme (1 to 4: grey, red, blue, green) and the font (1 to 4), as the designer's
    // Miscellaneous dialog offers them. They hold for every list from the next drawing on; any
    // other number is an Error.
    void set_scheme(int scheme);
    void set_font(int font);

    // Load a list from an object-list file or from its bytes in memory (the header
    // zemokar_add_lists makes holds them), named in messages by name. Every file the designer's
    // Load refuses is an Error naming it and what is wrong; so is a 65th list loaded (on all the
    // screens of the process together). Each object's "&Shortcut key:" text becomes its shortcut,
    // as the export writes it: a decimal or 0x number (Alt+a is 609); a symbol, which only an
    // assembler could resolve, gives no shortcut and one warning (see set_warning_handler). A
    // path that is a FIFO, a device or a socket is refused before it is opened, as not a regular
    // file; null bytes with a size above 0 are an Error. Costs one copy of the file (at most
    // 30,472 bytes).
    List load_file(const std::string& path);
    List load(std::span<const unsigned char> bytes, std::string_view name);
    List load(const unsigned char* bytes, std::size_t size, std::string_view name);

    // The headless host's script and frames; an Error on the real window.
    Script& script();

    // --- The program's own loop ------------------------------------------------------------
    // Runs the engine until it waits for input or ms milliseconds of the screen's clock have
    // passed, and returns: the open lists take the input handed over, routines, change calls and
    // timers run, and the frame is drawn. On the window the clock is the real one (the call
    // takes ms of real time, input comes from the window); on a headless screen the script's
    // steps due by then are taken; on an embedded screen the clock moves on by exactly ms. An
    // exception from a routine, change call or timer passes through. A negative time, a call
    // from inside a routine, change call or timer, or a call while a list runs modally from the
    // program are Errors. Costs two stack switches when nothing is pending (a few microseconds),
    // plus what the engine does.
    void advance(int ms);
    // The frame as shown after the last advance or run: 640 * 480 palette indices, row by row,
    // and the palette, 256 * (red, green, blue) from 0 to 255. Each costs one copy.
    std::vector<unsigned char> frame() const;
    std::vector<unsigned char> palette() const;
    // The part of the frame the last advance changed (width 0: nothing changed). On the window
    // the whole frame when the last advance showed anything.
    Rect changed() const;
    // The input of an embedded screen, delivered at the next advance in the order given (an
    // Error on another screen): the pointer to frame pixel (x, y), clamped to the frame; a
    // button pressed or released where the pointer is; a key pressed (an automatic repeat when
    // pressed again without a release) or released, Shift, Ctrl and Alt included; and typed
    // text as the keyboard types it, with Shift where needed (printable ASCII: any other
    // character is an Error naming it, and nothing of the text is taken). Costs a few queue
    // entries each.
    void pointer_move(int x, int y);
    void pointer_button(Button button, bool down);
    void key_down(Key key);
    void key_up(Key key);
    void type_text(std::string_view utf8);

    // --- Timers ------------------------------------------------------------------------------
    // Calls code once after ms milliseconds of the screen's clock, or every ms milliseconds
    // until cancelled (a timer that fell behind runs once and keeps its rhythm from then on).
    // Timers run while the engine waits: during advance(), and during a modal run() on any
    // screen (between the dialog's steps, at most a few milliseconds late on the window). A
    // negative time (every: less than 1 ms) or an empty function is an Error. cancel() of an
    // unknown or ended timer does nothing; a timer may cancel itself. Costs a look through the
    // timers at every wait (a few at most, in practice).
    TimerId after(int ms, std::function<void()> code);
    TimerId every(int ms, std::function<void()> code);
    void cancel(TimerId timer);

    struct Impl;

  private:
    explicit Screen(std::unique_ptr<Impl> impl);
    friend std::unique_ptr<Screen> make_screen(std::unique_ptr<Impl> impl);
    friend Impl& impl_of(const Screen& screen);
    std::unique_ptr<Impl> impl_;
    Script script_;
};

// One loaded object list: its own copy of the objects, so several lists live side by side and
// a run changes only its own list. Names are the designer's texts up to their first space.
// Moving a List keeps its bindings; it must outlive any run of it. A list open modelessly is
// closed when it is destroyed. Every call on a List moved from, or on a List whose screen was
// closed (even when another screen is open now), is an Error; name() stays readable on the
// latter.
class ZEMOKAR_API List {
  public:
    List(List&&) noexcept;
    List& operator=(List&&) noexcept;
    ~List();

    // The name given at loading (the file's path for load_file).
    const std::string& name() const;

    // --- Routines --------------------------------------------------------------------------
    // Calls routine whenever an object whose "&Proc." text is this name acts (a button pressed,
    // a box ticked, a row chosen, a bar moved). A name no object of the list uses is an Error;
    // binding a name again replaces its routine; an empty callable is an Error. Costs one copy
    // of the name and the callable.
    void bind(std::string_view routine, std::function<Action()> code);
    // The routine names the list's objects use that were not bound, in list order, each once.
    // Their objects do nothing; the first run also gives them as one warning line.
    std::vector<std::string> unbound() const;

    // --- Running ---------------------------------------------------------------------------
    // Runs the list as a modal dialog until an action ends it. At the top the screen is cleared
    // to the scheme's face colour first; run from an action of another list, it draws over that
    // list and, when it ends, gives back what was under it and that list's focus. An Error when
    // this list is already running or open modelessly, when the screen is closed, or when a
    // headless script runs out; an exception from a routine ends the run and passes through.
    // From the program (not from a routine or change call) it is an Error on an embedded screen
    // and while lists are open modelessly on the screen: the engine of those runs on a stack of
    // its own, which the program's loop drives with advance(). Timers run while it runs.
    Ending run();
    // Draws the list on the cleared screen as run() starts it, without running it, so that a
    // program can show a screen and change it before (or without) a run: one clear and one
    // drawing of each object. An Error while a list runs.
    void show();
    // The object that has the focus when the next run starts (else the first one that can take
    // it), or at once while the list runs (when a dialog over it ends, if one runs); an object
    // that cannot take the focus (not active, or NeZaKey) is an Error, and one made inactive
    // before the run leaves the focus to the first that can. The default object (Enter's), ""
    // for none.
    void set_focus(std::string_view object);
    void set_default(std::string_view object);

    // --- Modeless -----------------------------------------------------------------------------
    // Shows the list over the others open on the screen and returns at once; the user works it
    // at the program's advance() (or during a modal run of the program's on the window). Several
    // lists may be open at once, each with its own focus; a click on one that is covered, or
    // raise(), puts it on top, and the top one takes the keys. The first list opened on a screen
    // that shows nothing clears it to the scheme's face colour. An action's accept or cancel
    // closes the list and calls on_end with how it ended. open() of an open list raises it; a
    // list running modally is an Error. From a routine of an open list the change takes effect
    // when that routine returns. Costs one drawing of the list.
    void open();
    // Takes the list off the screen (the others are drawn again, bottom to top) without calling
    // on_end; nothing when it is not open.
    void close();
    bool is_open() const;
    void raise();
    // Called when an action's accept or cancel ends the open list (it is closed by then), or the
    // window closes (cancelled, kWindowClosed). Replaces the one before; an empty function
    // removes it.
    void on_end(std::function<void(Ending)> code);

    // --- Change calls ----------------------------------------------------------------------
    // Calls code whenever that object's value changes, by the user or by the program: an
    // EditBox's text (on every key that changes it), a check box ticked or cleared, a ListBox's
    // row, a scroll bar's position; with the object's name and what changed. Changes are seen
    // after each step of the engine and after each call of the program that sets a value, so
    // code runs once for each change and never inside the engine's drawing. Code may read and
    // change objects of any list, its own included; changes it makes are told after it
    // returns. An object of another type, an unknown name or an empty function is an Error.
    // Costs a comparison of the object's value at every wait.
    void on_change(std::string_view object, std::function<void(const Change&)> code);
    // Inside a bound routine or change call of this list: the name of the object that acted;
    // "" outside them.
    std::string acting() const;

    // --- Objects by name: each is an Error for an unknown name, a name two objects share, or
    // an object of another type, naming both. Changes are drawn at once while the list is on
    // the screen, as the engine draws them. Each call costs a look through the list's names (at
    // most 117) and one object's drawing at most; set_rows also copies the rows. -------------
    // EditBox: the text without its trailing spaces; set_text takes a text of up to the box's
    // length in characters and refuses a longer one or a character the fonts do not draw.
    std::string text(std::string_view object) const;
    void set_text(std::string_view object, std::string_view text);
    // CheckBoxKruzic (round) or CheckBoxKvadratic (square): ticked or not. Ticking a round box
    // clears the others of its ring, as a click does.
    bool checked(std::string_view object) const;
    void set_checked(std::string_view object, bool ticked);
    // Joins round boxes (CheckBoxKruzic) into a ring, in this order: ticking one, by the user
    // or set_checked, clears the others. The designer saves every round box alone, so a program
    // makes its rings here. Fewer than two boxes, another type or a box named twice is an Error.
    void ring(std::initializer_list<std::string_view> objects);
    void ring(std::span<const std::string_view> objects);
    // ListBox: its rows (the program's texts; a row with a character the fonts do not draw, a
    // zero among them, or rows beyond 65,000 characters and ends in all, are an Error) and the
    // current row, 0 first; set_row refuses a row past the end and scrolls it into view.
    void set_rows(std::string_view object, const std::vector<std::string>& rows);
    std::vector<std::string> rows(std::string_view object) const;
    std::size_t row(std::string_view object) const;
    void set_row(std::string_view object, std::size_t row);
    // HorizontalScrollBar or VerticalScrollBar: position is kept within 0..range (a position
    // past the range is an Error), range and visible from 0 to 65,535.
    ScrollValues scroll(std::string_view object) const;
    void set_scroll_position(std::string_view object, int position);
    void set_scroll_range(std::string_view object, int range, int visible);
    // NormalButton, PanelBox or a check box: the caption shown ('&' before the shortcut
    // letter); set_caption refuses a text of more characters than the record holds, or with
    // one the fonts do not draw.
    std::string caption(std::string_view object) const;
    void set_caption(std::string_view object, std::string_view caption);
    // Any object: the Aktivan flag (an object that is not active neither acts nor takes the
    // focus; it is still drawn). Made inactive while it has the focus, it gives the focus on to
    // the next object that can take it, as Tab would.
    bool active(std::string_view object) const;
    void set_active(std::string_view object, bool active);

    struct Impl;

  private:
    friend class Screen;
    explicit List(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zemokar
