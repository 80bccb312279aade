/* The settings example in C: a program with its own loop that shows the settings screen designed
   in ZEMOKAR (examples/settings/settings.obl) modelessly on an embedded screen, prints a line for
   every change the screen tells it of (the name on each key, the sound box, the speed row),
   counts seconds in the screen's title with a timer, and ends when Close is pressed. A second
   embedded screen beside it shows a badge (examples/settings/about.obl) whose title follows the
   speed chosen on the first.

   The C face has no drawing calls of its own: a program shows the frame where it likes
   (zemokar_frame and zemokar_palette give the pixels and colours, zemokar_changed the part to
   redraw). This one needs no window: every frame it draws its own scene (a square moving over a
   dark background, 800 x 600 RGB) with the settings screen over it at (80, 60), feeding a
   scripted user's input through the C input calls and advancing both screens one frame of 16 ms
   at a time.
     settings_c [--list FILE] [--badge FILE] */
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
    zemokar_list* badge; /* on the second screen */
    int done;
    int seconds;
};

enum { kSceneWidth = 800, kSceneHeight = 600, kScreenX = 80, kScreenY = 60, kSquare = 24 };

/* The program's own scene, drawn whole every frame: a dark background, a square moving along
   the top, and the settings screen's frame over it through its palette. */
static void draw_scene(unsigned char* scene, int frame, const unsigned char* pixels,
                       const unsigned char* colours) {
    const int square_x = (frame * 4) % (kSceneWidth - kSquare);
    int x, y;
    for (y = 0; y < kSceneHeight; ++y) {
        for (x = 0; x < kSceneWidth; ++x) {
            unsigned char* rgb = scene + 3 * (y * kSceneWidth + x);
            const int in_square =
                x >= square_x && x < square_x + kSquare && y >= 16 && y < 16 + kSquare;
            const int sx = x - kScreenX, sy = y - kScreenY;
            if (sx >= 0 && sx < 640 && sy >= 0 && sy < 480) {
                const unsigned char* c = colours + 3 * pixels[sy * 640 + sx];
                rgb[0] = c[0], rgb[1] = c[1], rgb[2] = c[2];
            } else {
                rgb[0] = in_square ? 230 : 20, rgb[1] = in_square ? 180 : 24;
                rgb[2] = in_square ? 40 : 32;
            }
        }
    }
}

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
        char caption[24];
        printf("speed: %s\n", kSpeeds[row]);
        /* The other screen's list, changed from this screen's change call. */
        snprintf(caption, sizeof caption, "Speed: %s", kSpeeds[row]);
        zemokar_set_caption(p->badge, "AboutTitle", caption);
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

static int run(zemokar_screen* screen, zemokar_screen* badge_screen, const char* list_path,
               const char* badge_path) {
    static unsigned char pixels[640 * 480], colours[768], scene[kSceneWidth * kSceneHeight * 3];
    struct program p = {NULL, NULL, 0, 0};
    const char* badge_title = NULL;
    zemokar_timer timer = 0;
    zemokar_rect part;
    const char* name = NULL;
    size_t next = 0;
    int frames = 0, redrawn = 0, wait_ms = 0;

    CHECK(zemokar_load_file(badge_screen, badge_path, &p.badge));
    CHECK(zemokar_set_caption(p.badge, "AboutTitle", "Speed: normal"));
    CHECK(zemokar_open(p.badge));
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
        CHECK(zemokar_advance(badge_screen, kFrameMs));
        CHECK(zemokar_changed(screen, &part));
        if (part.width > 0) {
            /* The screen's changed part; this program takes the whole frame again. */
            CHECK(zemokar_frame(screen, pixels, sizeof pixels));
            CHECK(zemokar_palette(screen, colours, sizeof colours));
            ++redrawn;
        }
        draw_scene(scene, frames, pixels, colours);
        ++frames;
    }
    CHECK(zemokar_cancel(screen, timer));
    CHECK(zemokar_text(p.settings, "NameEdit", &name));
    printf("name at the end: %s\n", name);
    CHECK(zemokar_caption(p.badge, "AboutTitle", &badge_title));
    printf("badge: %s\n", badge_title);
    printf("%s after %d frames, %s\n", p.done ? "ended" : "still open", frames,
           redrawn > 0 ? "the screen redrawn" : "nothing drawn");
    zemokar_free_list(p.settings);
    zemokar_free_list(p.badge);
    return p.done && redrawn > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    const char* list_path = SETTINGS_LIST;
    const char* badge_path = BADGE_LIST;
    zemokar_screen* screen = NULL;
    zemokar_screen* badge_screen = NULL;
    int status, i;
    for (i = 1; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (strcmp(argv[i], "--list") == 0) {
            list_path = argv[i + 1];
        } else if (strcmp(argv[i], "--badge") == 0) {
            badge_path = argv[i + 1];
        } else {
            break;
        }
    }
    if (i != argc) {
        fprintf(stderr, "usage: settings_c [--list FILE] [--badge FILE]\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    /* Two screens at once, each with its own engine state. */
    CHECK(zemokar_open_embedded(&screen));
    CHECK(zemokar_open_embedded(&badge_screen));
    status = run(screen, badge_screen, list_path, badge_path);
    zemokar_close_screen(badge_screen);
    zemokar_close_screen(screen);
    return status;
}
