// A run stopped from outside: Ctrl+C, a request to terminate, the terminal
// or console gone. The handlers only note it. The loops over the values and
// over the pieces of input look at the note between two of them, so that
// the value being worked on is finished (a picture is written whole or not
// at all), the lines of the values done are written, and the program ends
// with the interruption's exit status.
#pragma once

#include <atomic>

namespace fendrilux::cli {

// How a run was interrupted. POSIX: SIGINT, SIGTERM, SIGHUP; Windows: Ctrl+C,
// Ctrl+Break and the console closed (or the session ending).
enum class Interruption { none, interrupt, terminate, hangUp };

// Installs the handlers. The same signal again, or a second Ctrl+C or
// Ctrl+Break, ends the program at once, for a run that does not stop. A
// signal that was ignored when the program started (nohup) stays ignored.
void catchInterruptions();

namespace interruption_detail {
inline std::atomic<Interruption> noted{Interruption::none};
static_assert(std::atomic<Interruption>::is_always_lock_free, "a signal handler sets it");
} // namespace interruption_detail

// Looked at between every two values and pieces of input: a load and
// nothing more.
inline Interruption interruption() noexcept
{
    return interruption_detail::noted.load(std::memory_order_relaxed);
}

inline bool interrupted() noexcept
{
    return interruption() != Interruption::none;
}

// Notes an interruption, as the handlers do; the first one counts.
void noteInterruption(Interruption how) noexcept;
// Forgets it, for a run that goes on afterwards, as a test's does.
void forgetInterruption() noexcept;

// 128 and the signal's number, as shells report a program a signal ended:
// 130 (SIGINT, Ctrl+C), 143 (SIGTERM, Ctrl+Break), 129 (SIGHUP, the
// console closed).
int exitStatusOf(Interruption how) noexcept;

#ifdef _WIN32
// Marks the main thread's wait in a read of standard input: an
// interruption cancels a read that would not end by itself (a pipe whose
// writer goes on, a console being closed). False, and no read is to be
// made, when the run is interrupted already.
class InterruptibleRead {
public:
    InterruptibleRead() noexcept;
    ~InterruptibleRead();
    InterruptibleRead(const InterruptibleRead&) = delete;
    InterruptibleRead& operator=(const InterruptibleRead&) = delete;

    explicit operator bool() const noexcept { return !interruptedBefore_; }

private:
    bool interruptedBefore_;
};

// Ctrl+C and Ctrl+Break end a wait in the console without a character,
// and the handler that notes them runs on a thread of its own: answers
// whether an interruption is noted within a moment.
bool interruptionFollows() noexcept;
#else
// Waits until the descriptor has something to read, or the run is
// interrupted: answers false for that. A signal that comes between the
// look at the note and the wait ends the wait instead of being missed.
bool awaitInput(int descriptor) noexcept;
#endif

} // namespace fendrilux::cli
