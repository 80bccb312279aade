/* What the library exports: ZEMOKAR_API marks every public class and call. The shared library is
   built with every other symbol hidden, so only these are seen by a program (nm -D lists them);
   in the static archives the mark changes nothing. C and C++ alike. */
#ifndef ZEMOKAR_EXPORT_H
#define ZEMOKAR_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define ZEMOKAR_API __attribute__((visibility("default")))
#else
#define ZEMOKAR_API
#endif

#endif
