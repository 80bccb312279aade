/* The sign-in example in C: the designer's screen loaded from its file, its routines bound to C
   functions that read what was typed, ticked and chosen, and print it. In a window by default;
   with --headless SCRIPT on the headless host, the input taken from SCRIPT (one step a line:
   "type TEXT", "key Tab|Enter|Esc|Space|Up|Down", "alt LETTER", "click X Y", "wait MS") and,
   with --png FILE, the last screen written as a picture. --list FILE loads another file. Built
   against a package without the window (no SDL), it runs headless only. */
#include <stdio.h>
#include <string.h>
#include <zemokar/zemokar_c.h>

static const char* const kServers[] = {"north.example", "south.example", "east.example"};

/* Stops at the first call that fails, with its message. */
#define CHECK(call)                                                  \
    do {                                                             \
        if ((call) != ZEMOKAR_OK) {                                  \
            fprintf(stderr, "signin_c: %s\n", zemokar_last_error()); \
            return 2;                                                \
        }                                                            \
    } while (0)

static int sign_in(void* user, int* result) {
    zemokar_list* list = user;
    const char* user_name = NULL;
    int admin = 0;
    size_t server = 0;
    if (zemokar_text(list, "UserEdit", &user_name) != ZEMOKAR_OK || user_name[0] == '\0') {
        return ZEMOKAR_GO_ON; /* nothing typed: stay */
    }
    printf("user: %s\n", user_name);
    if (zemokar_checked(list, "RoleAdmin", &admin) != ZEMOKAR_OK) return ZEMOKAR_CANCEL;
    if (zemokar_row(list, "ServerList", &server) != ZEMOKAR_OK || server > 2) return ZEMOKAR_CANCEL;
    printf("role: %s\nserver: %s\n", admin ? "admin" : "guest", kServers[server]);
    *result = 0;
    return ZEMOKAR_ACCEPT;
}

static int quit(void* user, int* result) {
    (void)user;
    *result = 1;
    return ZEMOKAR_CANCEL;
}

static int nothing(void* user, int* result) {
    (void)user;
    (void)result;
    return ZEMOKAR_GO_ON;
}

/* One step of the script; ZEMOKAR_OK, or a status with zemokar_last_error() set, or 1 for a line
   it does not know. */
static int script_step(zemokar_screen* screen, const char* line) {
    static const struct {
        const char* name;
        zemokar_key key;
    } keys[] = {{"Tab", ZEMOKAR_KEY_TAB}, {"Enter", ZEMOKAR_KEY_ENTER},
                {"Esc", ZEMOKAR_KEY_ESC}, {"Space", ZEMOKAR_KEY_SPACE},
                {"Up", ZEMOKAR_KEY_UP},   {"Down", ZEMOKAR_KEY_DOWN}};
    char word[16], rest[256];
    int x = 0, y = 0;
    if (sscanf(line, "%15s", word) != 1 || word[0] == '#') return ZEMOKAR_OK;
    if (strcmp(word, "type") == 0) {
        const char* text = line + strlen("type");
        while (*text == ' ') ++text;
        return zemokar_script_type(screen, text);
    }
    if (strcmp(word, "alt") == 0 && sscanf(line, "%*s %255s", rest) == 1 && strlen(rest) == 1) {
        return zemokar_script_alt(screen, rest[0]);
    }
    if (strcmp(word, "click") == 0 && sscanf(line, "%*s %d %d", &x, &y) == 2) {
        return zemokar_script_click(screen, x, y);
    }
    if (strcmp(word, "wait") == 0 && sscanf(line, "%*s %d", &x) == 1) {
        return zemokar_script_wait(screen, x);
    }
    if (strcmp(word, "key") == 0 && sscanf(line, "%*s %255s", rest) == 1) {
        for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
            if (strcmp(rest, keys[i].name) == 0) return zemokar_script_key(screen, keys[i].key, 0);
        }
    }
    return 1;
}

static int read_script(zemokar_screen* screen, const char* path) {
    FILE* in = fopen(path, "r");
    char line[300];
    int number = 0;
    if (!in) {
        fprintf(stderr, "signin_c: cannot read %s\n", path);
        return 2;
    }
    while (fgets(line, sizeof line, in)) {
        ++number;
        line[strcspn(line, "\r\n")] = '\0';
        const int status = script_step(screen, line);
        if (status == 1) fprintf(stderr, "signin_c: %s:%d: no step: %s\n", path, number, line);
        if (status == ZEMOKAR_OK) {
            zemokar_script_wait(screen, 50);
            continue;
        }
        if (status != 1)
            fprintf(stderr, "signin_c: %s:%d: %s\n", path, number, zemokar_last_error());
        fclose(in);
        return 2;
    }
    fclose(in);
    return 0;
}

static int run(zemokar_screen* screen, const char* list_path, const char* png_path) {
    zemokar_list* list = NULL;
    zemokar_ending ending;
    const char* ring[] = {"RoleGuest", "RoleAdmin"};
    int status = 0;
    CHECK(zemokar_load_file(screen, list_path, &list));
    if (zemokar_ring(list, ring, 2) != ZEMOKAR_OK ||
        zemokar_set_checked(list, "RoleGuest", 1) != ZEMOKAR_OK ||
        zemokar_set_rows(list, "ServerList", kServers, 3) != ZEMOKAR_OK ||
        zemokar_set_focus(list, "UserEdit") != ZEMOKAR_OK ||
        zemokar_set_default(list, "SignInButton") != ZEMOKAR_OK ||
        zemokar_bind(list, "sign_in", sign_in, list) != ZEMOKAR_OK ||
        zemokar_bind(list, "quit", quit, NULL) != ZEMOKAR_OK ||
        zemokar_bind(list, "role_proc", nothing, NULL) != ZEMOKAR_OK ||
        zemokar_bind(list, "server_proc", nothing, NULL) != ZEMOKAR_OK ||
        zemokar_run(list, &ending) != ZEMOKAR_OK ||
        (png_path && zemokar_script_write_png(screen, png_path) != ZEMOKAR_OK)) {
        fprintf(stderr, "signin_c: %s\n", zemokar_last_error());
        status = 2;
    } else {
        printf("%s\n", ending.cancelled ? "cancelled" : "signed in");
        status = ending.cancelled ? 1 : 0;
    }
    zemokar_free_list(list);
    return status;
}

int main(int argc, char** argv) {
    const char* script_path = NULL;
    const char* png_path = NULL;
    const char* list_path = SIGNIN_LIST;
    zemokar_screen* screen = NULL;
    int status;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--headless") == 0 && i + 1 < argc) {
            script_path = argv[++i];
        } else if (strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png_path = argv[++i];
        } else if (strcmp(argv[i], "--list") == 0 && i + 1 < argc) {
            list_path = argv[++i];
        } else {
            fprintf(stderr, "usage: signin_c [--list FILE] [--headless SCRIPT [--png FILE]]\n");
            return 2;
        }
    }
    if (script_path) {
        CHECK(zemokar_open_headless(&screen));
        if (read_script(screen, script_path) != 0) {
            zemokar_close_screen(screen);
            return 2;
        }
    } else {
#ifdef SIGNIN_WINDOW
        CHECK(zemokar_open_window("Sign in", 0, 0, &screen));
        png_path = NULL; /* the window keeps no frames */
#else
        fprintf(stderr, "signin_c: built without the window; run it with --headless SCRIPT\n");
        return 2;
#endif
    }
    status = run(screen, list_path, png_path);
    zemokar_close_screen(screen);
    return status;
}
