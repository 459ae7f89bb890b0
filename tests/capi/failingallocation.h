// Allocations that fail on request: every operator new of the process, the
// library's too (the executable's definitions come first when the dynamic
// linker binds them), throws std::bad_alloc once a thread's allowance is
// spent.
#pragma once

namespace fendrilux::tests {

// The allocations this thread may still make before the next one fails;
// -1 for no limit. Set only around a call under test.
extern thread_local long allocationsLeft;
// Whether an allocation failed since this was last cleared.
extern thread_local bool allocationFailed;

} // namespace fendrilux::tests
