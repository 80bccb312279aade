#!/usr/bin/env python3
"""The C face through Python's ctypes, as a Python program would use the shared library: open a
headless screen, load the sign-in list, script a name and Enter, run it with a Python routine
bound, read the values back (UTF-8 both ways) and meet a refusal's status and message.
    c_face_smoke.py LIBZEMOKAR LIST"""
import ctypes
import sys

lib = ctypes.CDLL(sys.argv[1])
list_path = sys.argv[2].encode()
OK, ERROR, ACCEPT = 0, -1, 1
KEY_ENTER = 1

lib.zemokar_last_error.restype = ctypes.c_char_p
lib.zemokar_version.restype = ctypes.c_char_p
Routine = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int))


class Ending(ctypes.Structure):
    _fields_ = [("cancelled", ctypes.c_int), ("result", ctypes.c_int)]


def check(status):
    if status != OK:
        sys.exit("FAIL: status %d: %s" % (status, lib.zemokar_last_error().decode()))


screen = ctypes.c_void_p()
check(lib.zemokar_open_headless(ctypes.byref(screen)))
signin = ctypes.c_void_p()
check(lib.zemokar_load_file(screen, list_path, ctypes.byref(signin)))

seen = {}


def sign_in(user, result):
    text = ctypes.c_char_p()
    check(lib.zemokar_text(signin, b"UserEdit", ctypes.byref(text)))
    seen["user"] = text.value.decode()
    result[0] = 42
    return ACCEPT


routine = Routine(sign_in)  # kept alive while bound
check(lib.zemokar_bind(signin, b"sign_in", routine, None))
check(lib.zemokar_set_focus(signin, b"UserEdit"))
check(lib.zemokar_set_default(signin, b"SignInButton"))
check(lib.zemokar_script_type(screen, b"py"))
check(lib.zemokar_script_key(screen, KEY_ENTER, 0))
ending = Ending(-1, -1)
check(lib.zemokar_run(signin, ctypes.byref(ending)))
if (ending.cancelled, ending.result, seen.get("user")) != (0, 42, "py"):
    sys.exit("FAIL: the run ended %d %d with %r" % (ending.cancelled, ending.result, seen))

check(lib.zemokar_set_text(signin, b"UserEdit", "\u2302 home".encode()))
text = ctypes.c_char_p()
check(lib.zemokar_text(signin, b"UserEdit", ctypes.byref(text)))
if text.value.decode() != "\u2302 home":
    sys.exit("FAIL: the text read back is %r" % text.value)

status = lib.zemokar_set_text(signin, b"UserEdit", "\u263a".encode())
message = lib.zemokar_last_error().decode()
if status != ERROR or "U+263A" not in message:
    sys.exit("FAIL: a character without a glyph gave %d: %r" % (status, message))

check(lib.zemokar_free_list(signin))
check(lib.zemokar_close_screen(screen))
print("ctypes: version %s, ran to %d, refused: %s" %
      (lib.zemokar_version().decode(), ending.result, message))
