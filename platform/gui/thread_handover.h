#pragma once
// Hand-overs between the program thread and the GUI thread that pass through Qt: a posted or
// blocking queued call, the queued repaint. Qt is not built with ThreadSanitizer, so the sanitizer
// cannot see that what one thread wrote before handing over happens before the other thread runs
// the call. These tell it; without the sanitizer they compile to nothing.
#if defined(__SANITIZE_THREAD__)
#define PLATFORM_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLATFORM_THREAD_SANITIZER 1
#endif
#endif

#ifdef PLATFORM_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace platform::detail {

// The handing thread, just before the hand-over: its writes so far are published at `token`.
inline void handover_release([[maybe_unused]] const void* token) {
#ifdef PLATFORM_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(token));
#endif
}

// The receiving thread, as the handed-over work starts: it sees what was published at `token`.
inline void handover_acquire([[maybe_unused]] const void* token) {
#ifdef PLATFORM_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(token));
#endif
}

}  // namespace platform::detail
