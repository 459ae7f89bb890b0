#include "interruption.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/select.h>
#endif

namespace fendrilux::cli {

void noteInterruption(Interruption how) noexcept
{
    Interruption none = Interruption::none;
    interruption_detail::noted.compare_exchange_strong(none, how);
}

void forgetInterruption() noexcept
{
    interruption_detail::noted.store(Interruption::none);
}

int exitStatusOf(Interruption how) noexcept
{
    switch (how) {
    case Interruption::none: break;
    case Interruption::interrupt: return 128 + 2;
    case Interruption::terminate: return 128 + 15;
    case Interruption::hangUp: return 128 + 1;
    }
    return 0;
}

#ifdef _WIN32

namespace {

// The main thread, whose reads an interruption cancels.
class MainThread {
public:
    MainThread() noexcept
    {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &handle_, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }
    ~MainThread()
    {
        if (handle_ != nullptr)
            CloseHandle(handle_);
    }
    MainThread(const MainThread&) = delete;
    MainThread& operator=(const MainThread&) = delete;

    HANDLE handle() const noexcept { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

MainThread& mainThread()
{
    static MainThread thread;
    return thread;
}

std::atomic<bool> readPending{false};

// Cancels the main thread's read for as long as it is in one: a cancel
// that comes just before it enters the read has nothing to cancel yet.
void cancelPendingRead() noexcept
{
    for (int attempt = 0; readPending.load() && attempt < 300; ++attempt) {
        CancelSynchronousIo(mainThread().handle());
        Sleep(10);
    }
}

BOOL WINAPI noteControlEvent(DWORD event)
{
    const bool keyed = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    // The default handler ends the process at once.
    if (keyed && interrupted())
        return FALSE;
    noteInterruption(event == CTRL_C_EVENT                                        ? Interruption::interrupt
                     : event == CTRL_BREAK_EVENT || event == CTRL_SHUTDOWN_EVENT ? Interruption::terminate
                                                                                  : Interruption::hangUp);
    cancelPendingRead();
    // When the console closes, the process is ended as soon as this
    // handler returns: the main thread ends it first, with the run's
    // status, in the few seconds Windows gives.
    if (!keyed)
        Sleep(INFINITE);
    return TRUE;
}

} // namespace

void catchInterruptions()
{
    mainThread();
    SetConsoleCtrlHandler(noteControlEvent, TRUE);
}

InterruptibleRead::InterruptibleRead() noexcept
{
    // Marked before the look at the note, which the handler sets before it
    // looks at the mark: one of the two sees the other.
    readPending.store(true);
    interruptedBefore_ = interruption_detail::noted.load() != Interruption::none;
}

InterruptibleRead::~InterruptibleRead()
{
    readPending.store(false);
}

bool interruptionFollows() noexcept
{
    for (int wait = 0; wait < 50 && !interrupted(); ++wait)
        Sleep(10);
    return interrupted();
}

#else

namespace {

constexpr int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

void noteSignal(int signal)
{
    noteInterruption(signal == SIGINT    ? Interruption::interrupt
                     : signal == SIGTERM ? Interruption::terminate
                                         : Interruption::hangUp);
}

} // namespace

void catchInterruptions()
{
    for (const int signal : caughtSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        // No SA_RESTART: a read that waits returns, to be given up.
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

bool awaitInput(int descriptor) noexcept
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : caughtSignals)
        sigaddset(&signals, signal);
    sigset_t before;
    if (sigprocmask(SIG_BLOCK, &signals, &before) != 0)
        return !interrupted();
    bool goOn = !interrupted();
    if (goOn) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(descriptor, &readable);
        // What the wait fails for otherwise, the read will say.
        goOn = pselect(descriptor + 1, &readable, nullptr, nullptr, nullptr, &before) >= 0 || errno != EINTR
               || !interrupted();
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return goOn;
}

#endif

} // namespace fendrilux::cli
