#pragma once

// Whether the program runs under AddressSanitizer. Its quarantine keeps freed
// memory for a while, so the process's peak memory then counts everything
// allocated, not what was held at once: peak-memory checks mean nothing there.
#if defined(__SANITIZE_ADDRESS__) // GCC
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)      // Clang
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif
