// openpty and forkpty, from the header that declares them here: <pty.h> on
// Linux, <util.h> on macOS and the BSDs but FreeBSD, <libutil.h> on FreeBSD
// (found by tests/CMakeLists.txt, which also links the library they need).
#pragma once

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#if defined(QUELLOR_HAVE_PTY_H)
#include <pty.h>
#elif defined(QUELLOR_HAVE_UTIL_H)
#include <util.h>
#elif defined(QUELLOR_HAVE_LIBUTIL_H)
#include <libutil.h>
#else
#error "no header declares openpty and forkpty (pty.h, util.h, libutil.h)"
#endif
