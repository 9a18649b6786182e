#pragma once
// Runs a check as an unprivileged user: what stops a user need not stop root, and the tests
// usually run as root. The check runs in a child process that gives up root for the user and
// group "nobody"; it must not use test assertions, only return whether it held.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

constexpr uid_t kNobody = 65534;

// Whether `check` held for user nobody; std::nullopt when the tests do not run as root, where
// the test's own user is already an unprivileged one.
inline std::optional<bool> holds_for_other_user(const std::function<bool()>& check) {
    if (::geteuid() != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
