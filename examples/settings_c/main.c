/* The settings example in C: a program with its own loop that shows the settings screen designed
   in ZEMOKAR (examples/settings/settings.obl) modelessly on an embedded screen, prints a line for
   every change the screen tells it of (the name on each key, the sound box, the speed row),
   counts seconds in the screen's title with a timer, and ends when Close is pressed.

   The C face has no drawing calls of its own: a program shows the frame where it likes
   (zemokar_frame and zemokar_palette give the pixels and colours, zemokar_changed the part to
   redraw). This one needs no window: it feeds a scripted user's input through the C input calls,
   advances the screen one frame of 16 ms at a time and counts the frames that changed.
     settings_c [--list FILE] */
#include <stdio.h>
#include <string.h>
#include <zemokar/zemokar_c.h>

enum { kFrameMs = 16, kMaxFrames = 1000 };

static const char* const kSpeeds[] = {"slow", "normal", "fast"};

/* The scripted user: what to do, one step each frame once the wait before it has passed. */
typedef enum { TYPE, CLICK, WAIT } step_kind;
static const struct step {
    step_kind kind;
    const char* text;
    int x, y; /* a click's place in frame pixels; a wait's milliseconds in x */
} kSteps[] = {
    {TYPE, "Ada", 0, 0},     /* the name, into the edit box that has the focus */
    {CLICK, NULL, 230, 170}, /* the sound box */
    {WAIT, NULL, 100, 0},    {CLICK, NULL, 300, 211}, /* the fast row */
    {WAIT, NULL, 1200, 0},   {CLICK, NULL, 375, 293}, /* Close */
};

/* What the callbacks share with the loop. */
struct program {
    zemokar_list* settings;
    int done;
    int seconds;
};

/* Stops at the first call that fails, with its message. */
#define CHECK(call)                                                    \
    do {                                                               \
        if ((call) != ZEMOKAR_OK) {                                    \
            fprintf(stderr, "settings_c: %s\n", zemokar_last_error()); \
            return 2;                                                  \
        }                                                              \
    } while (0)

static void changed(void* user, const char* object, zemokar_change_kind kind) {
    struct program* p = user;
    const char* text = NULL;
    int ticked = 0;
    size_t row = 0;
    if (kind == ZEMOKAR_CHANGE_TEXT && zemokar_text(p->settings, object, &text) == ZEMOKAR_OK) {
        printf("name: %s\n", text);
    } else if (kind == ZEMOKAR_CHANGE_CHECKED &&
               zemokar_checked(p->settings, object, &ticked) == ZEMOKAR_OK) {
        printf("sound: %s\n", ticked ? "on" : "off");
    } else if (kind == ZEMOKAR_CHANGE_ROW && zemokar_row(p->settings, object, &row) == ZEMOKAR_OK &&
               row < 3) {
        printf("speed: %s\n", kSpeeds[row]);
    }
}

static void second_passed(void* user) {
    struct program* p = user;
    char title[40];
    snprintf(title, sizeof title, "Settings (%d s)", ++p->seconds);
    if (zemokar_set_caption(p->settings, "Title", title) == ZEMOKAR_OK) printf("%s\n", title);
}

static int close_settings(void* user, int* result) {
    (void)user;
    *result = 0;
    return ZEMOKAR_ACCEPT;
}

static int about(void* user, int* result) {
    (void)user;
    (void)result;
    printf("about pressed\n");
    return ZEMOKAR_GO_ON;
}

static void ended(void* user, int cancelled, int result) {
    struct program* p = user;
    (void)result;
    printf("settings %s\n", cancelled ? "cancelled" : "closed");
    p->done = 1;
}

/* Hands one step of the scripted user to the screen; *wait_ms gets a wait's time. */
static int play(zemokar_screen* screen, const struct step* s, int* wait_ms) {
    switch (s->kind) {
        case TYPE:
            return zemokar_type_text(screen, s->text);
        case CLICK:
            if (zemokar_pointer_move(screen, s->x, s->y) != ZEMOKAR_OK) return ZEMOKAR_ERROR;
            if (zemokar_pointer_button(screen, ZEMOKAR_BUTTON_LEFT, 1) != ZEMOKAR_OK)
                return ZEMOKAR_ERROR;
            return zemokar_pointer_button(screen, ZEMOKAR_BUTTON_LEFT, 0);
        case WAIT:
            *wait_ms = s->x;
            return ZEMOKAR_OK;
    }
    return ZEMOKAR_ERROR;
}

static int run(zemokar_screen* screen, const char* list_path) {
    static unsigned char pixels[640 * 480], colours[768];
    struct program p = {NULL, 0, 0};
    zemokar_timer timer = 0;
    zemokar_rect part;
    const char* name = NULL;
    size_t next = 0;
    int frames = 0, redrawn = 0, wait_ms = 0;

    CHECK(zemokar_load_file(screen, list_path, &p.settings));
    CHECK(zemokar_set_rows(p.settings, "SpeedList", kSpeeds, 3));
    CHECK(zemokar_set_row(p.settings, "SpeedList", 1));
    CHECK(zemokar_set_focus(p.settings, "NameEdit"));
    CHECK(zemokar_on_change(p.settings, "NameEdit", changed, &p));
    CHECK(zemokar_on_change(p.settings, "SoundBox", changed, &p));
    CHECK(zemokar_on_change(p.settings, "SpeedList", changed, &p));
    CHECK(zemokar_bind(p.settings, "close_settings", close_settings, NULL));
    CHECK(zemokar_bind(p.settings, "about", about, NULL));
    CHECK(zemokar_on_end(p.settings, ended, &p));
    CHECK(zemokar_every(screen, 1000, second_passed, &p, &timer));
    CHECK(zemokar_open(p.settings));

    /* The program's loop: the next step once the last wait is over, then one frame. */
    while (!p.done && frames < kMaxFrames) {
        if (wait_ms > 0) {
            wait_ms -= kFrameMs;
        } else if (next < sizeof kSteps / sizeof kSteps[0]) {
            CHECK(play(screen, &kSteps[next++], &wait_ms));
        }
        CHECK(zemokar_advance(screen, kFrameMs));
        ++frames;
        CHECK(zemokar_changed(screen, &part));
        if (part.width > 0) {
            /* Here a program copies the part into its own window, through the palette. */
            CHECK(zemokar_frame(screen, pixels, sizeof pixels));
            CHECK(zemokar_palette(screen, colours, sizeof colours));
            ++redrawn;
        }
    }
    CHECK(zemokar_cancel(screen, timer));
    CHECK(zemokar_text(p.settings, "NameEdit", &name));
    printf("name at the end: %s\n", name);
    printf("%s after %d frames, %s\n", p.done ? "ended" : "still open", frames,
           redrawn > 0 ? "the screen redrawn" : "nothing drawn");
    zemokar_free_list(p.settings);
    return p.done && redrawn > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    const char* list_path = SETTINGS_LIST;
    zemokar_screen* screen = NULL;
    int status;
    if (argc == 3 && strcmp(argv[1], "--list") == 0) {
        list_path = argv[2];
    } else if (argc != 1) {
        fprintf(stderr, "usage: settings_c [--list FILE]\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    CHECK(zemokar_open_embedded(&screen));
    status = run(screen, list_path);
    zemokar_close_screen(screen);
    return status;
}
