#pragma once
// Runs a check as an unprivileged user: what stops a user need not stop root, and the tests
// usually run as root. The check runs in a child process that gives up root for the user and
// group "nobody"; it must not use test assertions, only return what it saw.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

constexpr uid_t kNobody = 65534;

// What `observe` sees as user nobody (as root) or as the test's own user: a value of plain
// bytes, passed back from the child through a pipe. A child that passes back nothing (it could
// not give up root, it crashed) gives std::nullopt.
template <typename T>
std::optional<T> seen_as_unprivileged_user(const std::function<T()>& observe) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (::geteuid() != 0) return observe();
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        const T seen = observe();
        ::_exit(::write(pipe_ends[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    T seen{};
    const bool passed = child > 0 && ::read(pipe_ends[0], &seen, sizeof seen) == sizeof seen;
    ::close(pipe_ends[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    if (!passed) return std::nullopt;
    return seen;
}

// Whether `check` held for user nobody; std::nullopt when the tests do not run as root, where
// the test's own user is already an unprivileged one.
inline std::optional<bool> holds_for_other_user(const std::function<bool()>& check) {
    if (::geteuid() != 0) return std::nullopt;
    return seen_as_unprivileged_user(check).value_or(false);
}

// The text `check` gives for user nobody (its first 255 bytes), so that a failure can show what
// the other user saw; std::nullopt when the tests do not run as root, or when the child passed
// back nothing.
inline std::optional<std::string> text_seen_by_other_user(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return std::nullopt;
    struct Text {
        char bytes[256];
    };
    const std::optional<Text> seen = seen_as_unprivileged_user<Text>([&] {
        Text text{};
        check().copy(text.bytes, sizeof text.bytes - 1);
        return text;
    });
    if (!seen) return std::nullopt;
    return std::string(seen->bytes);
}
