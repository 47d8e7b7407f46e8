// Whether the tests run under AddressSanitizer: QV_ASAN is 1 then, else 0.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ASAN 1
#endif
#endif
#ifndef QV_ASAN
#define QV_ASAN 0
#endif
