/* The library's calls for C and for languages that call C (Python's ctypes, Rust, Zig): the
   calls of <zemokar/zemokar.h> over opaque handles. C99 and C++ alike.

   Every call returns a status: ZEMOKAR_OK (0), or a negative code, and then
   zemokar_last_error() gives the message the C++ call's zemokar::Error had (it names the file,
   list or object and what is wrong). The message is kept per thread until the next call of this
   header on that thread; a call that succeeds leaves "". What a call answers goes to its out
   pointers, which are written only on success.

   Strings in are UTF-8, zero-terminated. Strings out (texts, captions, rows, names) belong to the
   list handle: valid until the next call with that handle or its freeing. Callbacks get back the
   user pointer given with them; they must not unwind (no C++ exception, no longjmp) out of the
   library. The rules of zemokar.h hold: several screens side by side (one window among them),
   every call from the thread that opened them, lists freed before or after their screen (calls
   on a list whose screen was closed are refused). */
#ifndef ZEMOKAR_ZEMOKAR_C_H
#define ZEMOKAR_ZEMOKAR_C_H

#include <stddef.h>

#include "zemokar/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- Status codes ------------------------------------------------------------------------ */
enum {
    ZEMOKAR_OK = 0,
    ZEMOKAR_ERROR = -1, /* the library refused the call: see zemokar_last_error() */
    ZEMOKAR_INVALID_ARGUMENT =
        -2, /* a null handle, string or out pointer, or a value out of range */
    ZEMOKAR_NO_MEMORY = -3,
    ZEMOKAR_CALLBACK_FAILED = -4 /* a callback of the program's failed (see zemokar_routine) */
};

/* The message of the last call on this thread, "" when it succeeded. Never null. */
ZEMOKAR_API const char* zemokar_last_error(void);
/* The library's version, "MAJOR.MINOR.PATCH". */
ZEMOKAR_API const char* zemokar_version(void);

/* --- Handles and values ------------------------------------------------------------------ */
typedef struct zemokar_screen zemokar_screen;
typedef struct zemokar_list zemokar_list;

/* What a routine answers (the C++ Action): the dialog goes on, or ends accepted or cancelled. */
enum { ZEMOKAR_GO_ON = 0, ZEMOKAR_ACCEPT = 1, ZEMOKAR_CANCEL = 2 };
/* The window closed: an ending's result. */
enum { ZEMOKAR_WINDOW_CLOSED = -1 };

typedef struct zemokar_ending {
    int cancelled; /* 0 or 1 */
    int result;
} zemokar_ending;

typedef struct zemokar_scroll_values {
    int position;
    int range;
    int visible;
} zemokar_scroll_values;

/* The keys of zemokar::Key, in its order; the modifiers are for the embedded screen's input. */
typedef enum zemokar_key {
    ZEMOKAR_KEY_TAB,
    ZEMOKAR_KEY_ENTER,
    ZEMOKAR_KEY_ESC,
    ZEMOKAR_KEY_SPACE,
    ZEMOKAR_KEY_BACKSPACE,
    ZEMOKAR_KEY_DELETE,
    ZEMOKAR_KEY_UP,
    ZEMOKAR_KEY_DOWN,
    ZEMOKAR_KEY_LEFT,
    ZEMOKAR_KEY_RIGHT,
    ZEMOKAR_KEY_HOME,
    ZEMOKAR_KEY_END,
    ZEMOKAR_KEY_SHIFT,
    ZEMOKAR_KEY_CTRL,
    ZEMOKAR_KEY_ALT
} zemokar_key;

/* A routine of the program, bound by name: answers ZEMOKAR_GO_ON, ZEMOKAR_ACCEPT or
   ZEMOKAR_CANCEL, and for the last two may set *result (0 when it does not). Any other answer ends
   the run, and zemokar_run returns ZEMOKAR_CALLBACK_FAILED. */
typedef int (*zemokar_routine)(void* user, int* result);
/* One warning line, without its newline. */
typedef void (*zemokar_warning_handler)(void* user, const char* line);

/* Where warnings go, for the whole process; a null handler puts them back on stderr. */
ZEMOKAR_API int zemokar_set_warning_handler(zemokar_warning_handler handler, void* user);

/* --- Screen ------------------------------------------------------------------------------ */
/* The headless screen (scripted input, virtual clock); an error when a screen is open. */
ZEMOKAR_API int zemokar_open_headless(zemokar_screen** screen);
/* The real window (in the zemokar-sdl library): title (null for "ZEMOKAR"), scale 0 to 8 (0: the
   largest the desktop holds), full_screen 0 or 1. */
ZEMOKAR_API int zemokar_open_window(const char* title, int scale, int full_screen,
                                    zemokar_screen** screen);
/* Closes the screen and frees the handle; null does nothing. */
ZEMOKAR_API int zemokar_close_screen(zemokar_screen* screen);
ZEMOKAR_API int zemokar_set_scheme(zemokar_screen* screen, int scheme);
ZEMOKAR_API int zemokar_set_font(zemokar_screen* screen, int font);
ZEMOKAR_API int zemokar_load_file(zemokar_screen* screen, const char* path, zemokar_list** list);
/* bytes may be null only for size 0; name is used in messages. */
ZEMOKAR_API int zemokar_load(zemokar_screen* screen, const unsigned char* bytes, size_t size,
                             const char* name, zemokar_list** list);

/* --- The headless script and frames ------------------------------------------------------ */
ZEMOKAR_API int zemokar_script_key(zemokar_screen* screen, zemokar_key key, int shift);
ZEMOKAR_API int zemokar_script_type(zemokar_screen* screen, const char* text);
ZEMOKAR_API int zemokar_script_alt(zemokar_screen* screen, char letter);
ZEMOKAR_API int zemokar_script_click(zemokar_screen* screen, int x, int y);
ZEMOKAR_API int zemokar_script_wait(zemokar_screen* screen, int ms);
ZEMOKAR_API int zemokar_script_close_window(zemokar_screen* screen);
ZEMOKAR_API int zemokar_script_pending(zemokar_screen* screen, size_t* steps);
/* The screen as shown: 640 * 480 palette indices into pixels, which holds size bytes (at least
   640 * 480). */
ZEMOKAR_API int zemokar_script_frame(zemokar_screen* screen, unsigned char* pixels, size_t size);
ZEMOKAR_API int zemokar_script_write_png(zemokar_screen* screen, const char* path);

/* --- List -------------------------------------------------------------------------------- */
/* Frees the list (its screen may be closed already); null does nothing. */
ZEMOKAR_API int zemokar_free_list(zemokar_list* list);
ZEMOKAR_API int zemokar_list_name(zemokar_list* list, const char** name);
/* Binds routine to code; user comes back to it and must outlive the binding. A null code is
   refused. */
ZEMOKAR_API int zemokar_bind(zemokar_list* list, const char* routine, zemokar_routine code,
                             void* user);
/* The unbound routine names: *names holds *count strings. */
ZEMOKAR_API int zemokar_unbound(zemokar_list* list, const char* const** names, size_t* count);
ZEMOKAR_API int zemokar_run(zemokar_list* list, zemokar_ending* ending);
ZEMOKAR_API int zemokar_show(zemokar_list* list);
ZEMOKAR_API int zemokar_set_focus(zemokar_list* list, const char* object);
/* "" for no default object. */
ZEMOKAR_API int zemokar_set_default(zemokar_list* list, const char* object);

ZEMOKAR_API int zemokar_text(zemokar_list* list, const char* object, const char** text);
ZEMOKAR_API int zemokar_set_text(zemokar_list* list, const char* object, const char* text);
ZEMOKAR_API int zemokar_checked(zemokar_list* list, const char* object, int* ticked);
ZEMOKAR_API int zemokar_set_checked(zemokar_list* list, const char* object, int ticked);
ZEMOKAR_API int zemokar_ring(zemokar_list* list, const char* const* objects, size_t count);
ZEMOKAR_API int zemokar_set_rows(zemokar_list* list, const char* object, const char* const* rows,
                                 size_t count);
ZEMOKAR_API int zemokar_rows(zemokar_list* list, const char* object, const char* const** rows,
                             size_t* count);
ZEMOKAR_API int zemokar_row(zemokar_list* list, const char* object, size_t* row);
ZEMOKAR_API int zemokar_set_row(zemokar_list* list, const char* object, size_t row);
ZEMOKAR_API int zemokar_scroll(zemokar_list* list, const char* object,
                               zemokar_scroll_values* values);
ZEMOKAR_API int zemokar_set_scroll_position(zemokar_list* list, const char* object, int position);
ZEMOKAR_API int zemokar_set_scroll_range(zemokar_list* list, const char* object, int range,
                                         int visible);
ZEMOKAR_API int zemokar_caption(zemokar_list* list, const char* object, const char** caption);
ZEMOKAR_API int zemokar_set_caption(zemokar_list* list, const char* object, const char* caption);
ZEMOKAR_API int zemokar_active(zemokar_list* list, const char* object, int* active);
ZEMOKAR_API int zemokar_set_active(zemokar_list* list, const char* object, int active);

/* --- The program's own loop: the embedded screen, timers and modeless lists ---------------- */
typedef enum zemokar_button { ZEMOKAR_BUTTON_LEFT, ZEMOKAR_BUTTON_RIGHT } zemokar_button;
/* Which value of an object changed. */
typedef enum zemokar_change_kind {
    ZEMOKAR_CHANGE_TEXT,
    ZEMOKAR_CHANGE_CHECKED,
    ZEMOKAR_CHANGE_ROW,
    ZEMOKAR_CHANGE_SCROLL
} zemokar_change_kind;
typedef struct zemokar_rect {
    int x, y, width, height; /* width 0: nothing */
} zemokar_rect;
typedef int zemokar_timer; /* > 0; 0 is never a timer */

typedef void (*zemokar_timer_code)(void* user);
/* An open list ended by an action's accept or cancel (it is closed then). */
typedef void (*zemokar_end_code)(void* user, int cancelled, int result);
/* object is the name of the object whose value changed; valid during the call. */
typedef void (*zemokar_change_code)(void* user, const char* object, zemokar_change_kind kind);

/* A screen without a window of the library's: the program hands it input and calls
   zemokar_advance from its own loop. */
ZEMOKAR_API int zemokar_open_embedded(zemokar_screen** screen);
/* Runs the engine until it waits for input or ms milliseconds have passed. */
ZEMOKAR_API int zemokar_advance(zemokar_screen* screen, int ms);
/* The frame: 640 * 480 palette indices (pixels holds size bytes); the palette: 256 * (r, g, b)
   (colours holds size bytes, at least 768); the part changed by the last advance. */
ZEMOKAR_API int zemokar_frame(zemokar_screen* screen, unsigned char* pixels, size_t size);
ZEMOKAR_API int zemokar_palette(zemokar_screen* screen, unsigned char* colours, size_t size);
ZEMOKAR_API int zemokar_changed(zemokar_screen* screen, zemokar_rect* changed);
/* Input of an embedded screen. */
ZEMOKAR_API int zemokar_pointer_move(zemokar_screen* screen, int x, int y);
ZEMOKAR_API int zemokar_pointer_button(zemokar_screen* screen, zemokar_button button, int down);
ZEMOKAR_API int zemokar_key_down(zemokar_screen* screen, zemokar_key key);
ZEMOKAR_API int zemokar_key_up(zemokar_screen* screen, zemokar_key key);
ZEMOKAR_API int zemokar_type_text(zemokar_screen* screen, const char* utf8);
/* Timers on the screen's clock; *timer gets the timer to cancel. user must outlive it. */
ZEMOKAR_API int zemokar_after(zemokar_screen* screen, int ms, zemokar_timer_code code, void* user,
                              zemokar_timer* timer);
ZEMOKAR_API int zemokar_every(zemokar_screen* screen, int ms, zemokar_timer_code code, void* user,
                              zemokar_timer* timer);
ZEMOKAR_API int zemokar_cancel(zemokar_screen* screen, zemokar_timer timer);

/* Modeless lists: shown at once, worked while the program goes on. */
ZEMOKAR_API int zemokar_open(zemokar_list* list);
ZEMOKAR_API int zemokar_close(zemokar_list* list);
ZEMOKAR_API int zemokar_is_open(zemokar_list* list, int* open);
ZEMOKAR_API int zemokar_raise(zemokar_list* list);
ZEMOKAR_API int zemokar_on_end(zemokar_list* list, zemokar_end_code code, void* user);
ZEMOKAR_API int zemokar_on_change(zemokar_list* list, const char* object, zemokar_change_code code,
                                  void* user);
/* Inside a routine or change call: the object that acted ("" outside). */
ZEMOKAR_API int zemokar_acting(zemokar_list* list, const char** object);

#ifdef __cplusplus
}
#endif

#endif
