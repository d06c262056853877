// Included ahead of every source by the strict POSIX build (QUELLOR_STRICT_POSIX),
// which hides the GNU extensions of the C library so that a call outside POSIX
// does not compile. GCC's standard library on glibc is built expecting them,
// and its headers call two of them itself: those two, and only those, are
// declared here, with glibc's own signatures. The program's code still sees
// nothing beyond POSIX.
#pragma once

#include <pthread.h>

#include <ctime>

#if defined(__GLIBC__) && defined(__GLIBCXX__)
extern "C" {
// <atomic> waits on a futex through syscall().
long syscall(long number, ...) noexcept;
// <mutex> and <condition_variable> wait on a chosen clock.
int pthread_cond_clockwait(pthread_cond_t* __restrict condition, pthread_mutex_t* __restrict mutex,
                           clockid_t clock, const timespec* __restrict until);
}
#endif
