#pragma once

// Whether the program runs under AddressSanitizer. Its quarantine keeps freed
// memory for a while, so the process's peak memory then counts everything
// allocated, not what was held at once: peak-memory checks mean nothing there.
#if defined(__SANITIZE_ADDRESS__) // GCC
#define KESTRILON_UNDER_ASAN 1
#elif defined(__has_feature)      // Clang
#if __has_feature(address_sanitizer)
#define KESTRILON_UNDER_ASAN 1
#endif
#endif

#ifdef KESTRILON_UNDER_ASAN
#include <sanitizer/lsan_interface.h>
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// Runs the leak check now, as the sanitizer does at exit: true when it found
// a leak, which it has reported. A process that ends with _exit() is never
// checked otherwise. Always false without the sanitizer.
inline bool LeaksFound()
{
#ifdef KESTRILON_UNDER_ASAN
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}
