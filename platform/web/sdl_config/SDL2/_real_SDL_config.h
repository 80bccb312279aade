// SDL's configuration for the browser build, which compiles only the SDL host's key tables
// (platform/sdl/scancodes, layout_keys): they use SDL's key enums and no SDL code, so the
// standard C library is all this configuration declares.
#pragma once

#define HAVE_LIBC 1
#define STDC_HEADERS 1
#define HAVE_STDINT_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDARG_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_LIMITS_H 1
#define HAVE_MATH_H 1
#define HAVE_CTYPE_H 1
#define HAVE_WCHAR_H 1
#define HAVE_MALLOC 1
#define HAVE_ALLOCA_H 1
