// The engine as a library: a program opens one screen, loads object lists the designer saved,
// binds the routine names typed into "&Proc." to its own code and runs the lists as modal
// dialogs, reading and writing their objects by the names typed into "&Name".
//
// One screen per process: the engine's state (the frame, the keyboard, the pointer, the dialog
// levels) is global, so a second open screen is refused. The screen is 640 x 480 in 256 colours.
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

// The keys a headless script can press beyond typed text.
enum class Key { Tab, Enter, Esc, Space, Backspace, Delete, Up, Down, Left, Right, Home, End };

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
    // An Error when a screen is already open in this process.
    static std::unique_ptr<Screen> open_headless();
    // The real window is opened by zemokar::open_window in <zemokar/sdl.h> (target zemokar::sdl).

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
    // Load refuses is an Error naming it and what is wrong; so is a screen that already holds 64
    // lists. Each object's "&Shortcut key:" text becomes its shortcut, as the export writes it:
    // a decimal or 0x number (Alt+a is 609); a symbol, which only an assembler could resolve,
    // gives no shortcut and one warning (see set_warning_handler). A path that is a FIFO, a
    // device or a socket is refused before it is opened, as not a regular file; null bytes with
    // a size above 0 are an Error. Costs one copy of the file (at most 30,472 bytes).
    List load_file(const std::string& path);
    List load(std::span<const unsigned char> bytes, std::string_view name);
    List load(const unsigned char* bytes, std::size_t size, std::string_view name);

    // The headless host's script and frames; an Error on the real window.
    Script& script();

    struct Impl;

  private:
    explicit Screen(std::unique_ptr<Impl> impl);
    friend std::unique_ptr<Screen> make_screen(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    Script script_;
};

// One loaded object list: its own copy of the objects, so several lists live side by side and
// a run changes only its own list. Names are the designer's texts up to their first space.
// Moving a List keeps its bindings; it must outlive any run of it. Every call on a List moved
// from, or on a List whose screen was closed (even when another screen is open now), is an
// Error; name() stays readable on the latter.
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
    // this list is already running, when the screen is closed, or when a headless script runs out;
    // an exception from a routine ends the run and passes through.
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
